// Labels: painting with and without transparency, and measuring captions as they are shown.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/Label.h"
#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"

#include <gtest/gtest.h>

#include <vector>

#include <utility>

#include <tuple>

#include <algorithm>

namespace {

// Puts labels on a fixture form and checks them from outside: by the pixels of the rendered form,
// by the size a label gives itself and by the lines it reports. Expected widths are mostly asked
// of GraphicsBackend with the label's own font, so few pixel sizes are written down. Where a test
// needs a known box it turns automatic size off before setting the bounds, since a caption or font
// change would otherwise resize the label. Captions holding text beyond ASCII are set after the
// encoding. The parameterised tests each read a table whose Name field names the case.
struct TLabelPaintCase {
    const char* Name;
    bool Transparent;
    TColor Background; // what the label's empty area shows
};

class TLabelPaintTest : public TFormFixture, public ::testing::WithParamInterface<TLabelPaintCase> {};

TEST_P(TLabelPaintTest, ATransparentLabelPaintsOnlyItsText) {
    // The graphic is made before the label and reaches past it on every side, so red shows
    // wherever the label leaves its area unpainted.
    Build({Graphic("Below", 0, 0, 200, 60, Red)});
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    // With automatic size left on, the caption would shrink or stretch the box, and the fixed
    // sample points below would no longer fall where they should.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 100, 30);
    label->SetColor(Green);
    label->Font()->SetColor(clBlack);
    label->SetCaption("WWW");
    label->SetTransparent(GetParam().Transparent);

    const auto shot = RenderForm(*FForm);
    int text = 0;
    // The loops cover exactly the label's box, x 10 to 109 and y 10 to 39. A pixel that is neither
    // red nor green counts as text, which takes in blended glyph edges as well as pure black.
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 110; ++x) {
            const TColor p = shot->Pixel(x, y);
            if (p != Red && p != Green) ++text;
            if (GetParam().Transparent) {
                // An assertion that ends the test at the first green pixel, instead of reporting
                // up to 3000 of them.
                ASSERT_NE(p, Green) << x << "," << y;
            }
        }
    EXPECT_GT(text, 0);
    // This point is inside the box but near its lower right corner, away from the text, so it
    // shows the bare background.
    EXPECT_EQ(shot->Pixel(105, 35), GetParam().Background);
    // Five pixels past the label's right edge at 110 yet still on the graphic: red in both cases,
    // as an opaque label fills no more than its own box.
    EXPECT_EQ(shot->Pixel(115, 35), Red);
}

const TLabelPaintCase LabelPaintCases[] = {{"Transparent", true, Red}, {"Opaque", false, Green}};

INSTANTIATE_TEST_SUITE_P(Framework, TLabelPaintTest, ::testing::ValuesIn(LabelPaintCases), CaseName<TLabelPaintCase>);

// ---------------------------------------------------------------------------------------
// Label captions

struct TCaptionCase {
    const char* Name;
    const char* Caption;
    // The caption once its ampersands are resolved; this text, not Caption, is what the label has
    // to measure.
    const char* Shown;
};

class TCaptionTest : public TFormFixture, public ::testing::WithParamInterface<TCaptionCase> {};

TEST_P(TCaptionTest, AnAutoSizedLabelMeasuresTheTextAsShown) {
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    label->SetTextEncoding(TTextEncoding::Utf8);
    label->SetCaption(GetParam().Caption);
    TBitmap scratch;
    // One pixel is enough, as the canvas is only used to measure and nothing is drawn on it.
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    // The canvas has a font of its own, so it must take the label's before TextHeight is asked.
    canvas.Font.Assign(*label->Font());
    EXPECT_EQ(label->Width(), GraphicsBackend().TextWidth(*label->Font(), GetParam().Shown));
    EXPECT_EQ(label->Height(), canvas.TextHeight(GetParam().Shown));
}

// A single ampersand vanishes and a doubled one leaves one behind. In "&&&X" the first two give
// "&" and the third marks the X, so "&X" is shown.
const TCaptionCase CaptionCases[] = {
    {"Plain", "File", "File"},
    {"LeadingAccelerator", "&File", "File"},
    {"InnerAccelerator", "Fi&le", "File"},
    {"DoubledAmpersand", "A&&B", "A&B"},
    {"SingleAmpersand", "A&B", "AB"},
    {"DoubledThenAccelerator", "&&&X", "&X"},
    // The layout that draws the text measures it as the system measures any text: with its
    // trailing blanks, tabs, ligatures, kerning and scripts of either direction.
    {"TrailingBlanks", "Tail  ", "Tail  "},
    {"Tab", "a\tb", "a\tb"},
    {"LigaturesAndKerning", "office AV Wa To", "office AV Wa To"},
    {"Polish", "Zaż\u00F3\u0142\u0107 g\u0119\u015Bl\u0105", "Zaż\u00F3\u0142\u0107 g\u0119\u015Bl\u0105"},
    {"Cyrillic", "\u0421\u044A\u0435\u0448\u044C \u0436\u0435", "\u0421\u044A\u0435\u0448\u044C \u0436\u0435"},
    {"RightToLeft", "\u05E9\u05DC\u05D5\u05DD", "\u05E9\u05DC\u05D5\u05DD"},
    {"Long", "The quick brown fox jumps over the lazy dog 0123456789",
     "The quick brown fox jumps over the lazy dog 0123456789"},
};

INSTANTIATE_TEST_SUITE_P(Framework, TCaptionTest, ::testing::ValuesIn(CaptionCases), CaseName<TCaptionCase>);

// Lines once laid out are kept by font and text: the same words in another face, size, style or
// character set are laid out in that font, whatever was laid out before.
TEST_F(TFormFixture, TheSameWordsInAnotherFontMeasureInThatFont) {
    // Each call makes a fresh label and gives back its own width beside the one the backend
    // measures for the same font and words.
    const auto measured = [&](const char* name, int size, TFontStyles style, int charset) {
        auto* label = new TLabel(FForm);
        label->SetParent(FForm);
        label->Font()->SetName(name);
        label->Font()->SetSize(size);
        label->Font()->SetStyle(style);
        label->Font()->SetCharset(charset);
        label->SetCaption("Same words, other fonts");
        return std::pair{label->Width(), GraphicsBackend().TextWidth(*label->Font(), "Same words, other fonts")};
    };
    std::vector<int> widths;
    // The second round asks for the same ten fonts again after all the others have been laid out,
    // so a line kept under too coarse a key would come back with another font's width.
    for (int round = 0; round < 2; ++round)
        for (const auto& [name, size, style] :
             {std::tuple{"Liberation Sans", 10, TFontStyles(0)}, std::tuple{"Liberation Sans", 10, TFontStyles(fsBold)},
              std::tuple{"Liberation Sans", 10, TFontStyles(fsItalic)},
              std::tuple{"Liberation Sans", 16, TFontStyles(0)}, std::tuple{"Liberation Serif", 10, TFontStyles(0)}})
            for (const int charset : {238, 204}) {
                const auto [width, expected] = measured(name, size, style, charset);
                EXPECT_EQ(width, expected) << name << " " << size << " " << int(style) << " " << charset;
                widths.push_back(width);
            }
    // Sorted first because std::unique drops only equal neighbours.
    std::sort(widths.begin(), widths.end());
    // Guards the comparisons above: if all the fonts measured alike, a mix-up between them would
    // go unseen. Four distinct widths among the twenty leave room for some to coincide.
    EXPECT_GE(std::unique(widths.begin(), widths.end()) - widths.begin(), 4) << "the fonts differ in width";
}

// A new label has the classic label's box, laid out from nothing; its caption or its font sizes
// it, and a label made without automatic size keeps the box it is given through both.
TEST_F(TFormFixture, ALabelSizesItselfOnlyOnceItsCaptionOrFontChanges) {
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    EXPECT_EQ(label->BoundsRect(), (TRect{0, 0, 65, 17}));
    // No caption has been set yet, so only the height is compared, and with the font's metrics
    // rather than with 30.
    label->Font()->SetHeight(-30);
    EXPECT_EQ(label->Height(), GraphicsBackend().FontMetrics(*label->Font()).Height);
    label->SetCaption("Wide caption");
    EXPECT_EQ(label->Width(), GraphicsBackend().TextWidth(*label->Font(), "Wide caption"));

    auto* fixed = new TLabel(FForm);
    fixed->SetParent(FForm);
    fixed->SetAutoSize(false);
    fixed->SetBounds(5, 6, 40, 10);
    fixed->Font()->SetHeight(-30);
    fixed->SetCaption("Wide caption");
    // The rectangle holds edges, not sizes: 5 + 40 gives 45 and 6 + 10 gives 16.
    EXPECT_EQ(fixed->BoundsRect(), (TRect{5, 6, 45, 16}));
    // Turning automatic size on sizes it to what it holds now.
    fixed->SetAutoSize(true);
    // Both labels now have the same font height and caption, so the first serves as the measure
    // for the second.
    EXPECT_EQ(fixed->Width(), label->Width());
    EXPECT_EQ(fixed->Height(), label->Height());
}

// ---------------------------------------------------------------------------------------
// The lines a label draws, as others write them out

// Fields in the order a case reads.
struct TDrawnLinesCase { // NOLINT(clang-analyzer-optin.performance.Padding)
    const char* Name;
    const char* Caption;
    TAlignment Alignment;
    // The expected lines from top to bottom, without accelerator marks.
    std::vector<std::string> Lines;
    // The underlined character of the line that has one: its line, first byte and length.
    int UnderlineLine;
    // Counted in bytes of the shown line, after the ampersand has been taken out.
    size_t UnderlineStart;
    size_t UnderlineLength;
};

class TDrawnLinesTest : public TFormFixture, public ::testing::WithParamInterface<TDrawnLinesCase> {};

TEST_P(TDrawnLinesTest, TheLinesAreTheShownTextWherePaintPutsThem) {
    const TDrawnLinesCase& c = GetParam();
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    label->SetAutoSize(false);
    // The width of 300 is the one the expected left edges below are worked out from.
    label->SetBounds(0, 0, 300, 60);
    label->SetAlignment(c.Alignment);
    label->SetTextEncoding(TTextEncoding::Utf8);
    label->SetCaption(c.Caption);

    const std::vector<TLabelLine> lines = label->DrawnLines();
    // Must stop the test on a mismatch, because the loop indexes c.Lines by the number of lines
    // the label returned.
    ASSERT_EQ(lines.size(), c.Lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].Text, c.Lines[i]);
        const int width = GraphicsBackend().TextWidth(*label->Font(), c.Lines[i]);
        EXPECT_EQ(lines[i].Width, width);
        // Each line is placed by its own width: one 61 wide starts at (300 - 61) / 2 = 119 when
        // centred and at 239 when right-aligned.
        const int left = c.Alignment == taCenter ? (300 - width) / 2 : c.Alignment == taRightJustify ? 300 - width : 0;
        EXPECT_EQ(lines[i].Left, left);
        // Lines follow one another without a gap, all stepped by the height of the first.
        EXPECT_EQ(lines[i].Top, int(i) * lines[0].Height);
        // A case without an underline gives -1, which no index equals, so every line is then
        // expected to have length 0.
        const bool underlined = int(i) == c.UnderlineLine;
        EXPECT_EQ(lines[i].UnderlineLength, underlined ? c.UnderlineLength : 0u);
        if (underlined) {
            EXPECT_EQ(lines[i].UnderlineStart, c.UnderlineStart);
        }
    }
}

const TDrawnLinesCase DrawnLinesCases[] = {
    {"OneLine", "Read me", taLeftJustify, {"Read me"}, -1, 0, 0},
    {"LinesBreakAtNewLines", "One\nTwo", taLeftJustify, {"One", "Two"}, -1, 0, 0},
    {"CentredLinesEachCentred", "Wide line\nx", taCenter, {"Wide line", "x"}, -1, 0, 0},
    {"RightAligned", "Right", taRightJustify, {"Right"}, -1, 0, 0},
    {"AcceleratorOnSecondLine", "One\nTw&o", taLeftJustify, {"One", "Two"}, 1, 2, 1},
    {"AcceleratorOnTwoByteCharacter", "&\u0141\u00F3d\u017A", taLeftJustify, {"\u0141\u00F3d\u017A"}, 0, 0, 2},
    {"DoubledAmpersandUnderlinesNothing", "A&&B", taLeftJustify, {"A&B"}, -1, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Framework, TDrawnLinesTest, ::testing::ValuesIn(DrawnLinesCases), CaseName<TDrawnLinesCase>);

} // namespace
