// Painting a form: its colour at its size, and a panel in its box; at a scale, boxes on the
// pixels their edges scale to, whole scales the 1x picture with each pixel repeated.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using TRenderTest = TFormFixture;

// The 200 by 150 size is the one the fixture gives its form, so this test must change together
// with it.
TEST_F(TRenderTest, AnEmptyFormIsItsColourAtItsSize) {
    const auto shot = RenderForm(*FForm);
    ASSERT_EQ(shot->Width(), 200);
    ASSERT_EQ(shot->Height(), 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(shot->Pixel(x, y), FormColour) << x << "," << y;
}

TEST_F(TRenderTest, APanelFillsItsBoxWithItsColour) {
    Build({Windowed("P", 10, 20, 50, 40, Green)});
    const auto shot = RenderForm(*FForm);
    // The scan takes in five pixels of form around the panel, so a box one pixel too large or too
    // small fails. The right and bottom edges are exclusive: column 59 is panel, column 60 is
    // form.
    for (int y = 15; y < 65; ++y)
        for (int x = 5; x < 65; ++x) {
            const bool inside = x >= 10 && x < 60 && y >= 20 && y < 60;
            ASSERT_EQ(shot->Pixel(x, y), inside ? Green : FormColour) << x << "," << y;
        }
}

struct TScaleCase {
    const char* Name;
    double Factor;
};

const TScaleCase Scales[] = {{"Whole1", 1},    {"Quarter125", 1.25}, {"Half150", 1.5},
                             {"Odd175", 1.75}, {"Whole2", 2},        {"Whole3", 3}};

class TScaledRenderTest : public TFormFixture, public testing::WithParamInterface<TScaleCase> {
protected:
    // Panels inside panels, and a picture of stripes one pixel wide drawn at its own size.
    void BuildPage() {
        Build({Windowed("P", 10, 20, 50, 40, Green), In(Windowed("Q", 3, 5, 7, 11, Blue), "P"),
               Graphic("G", 61, 20, 1, 1, Yellow)});
        auto* image = new TImage(FForm);
        image->SetParent(FForm);
        image->SetBounds(100, 30, 9, 6);
        auto stripes = SolidBitmap(9, 6, Red);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; x += 2)
                stripes->SetPixel(x, y, Purple);
        image->Picture()->SetGraphic(std::move(stripes));
    }
};

// Each box covers the pixels from its scaled left and top edges up to its scaled right and
// bottom edges, no more and no less, at every scale.
TEST_P(TScaledRenderTest, BoxesCoverThePixelsTheirEdgesScaleTo) {
    BuildPage();
    const TScale scale(GetParam().Factor);
    const auto shot = RenderForm(*FForm, scale);
    ASSERT_EQ(shot->Width(), scale.Pixel(200));
    ASSERT_EQ(shot->Height(), scale.Pixel(150));
    const TRect p = scale.Pixels({10, 20, 60, 60}), q = scale.Pixels({13, 25, 20, 36}),
                g = scale.Pixels({61, 20, 62, 21});
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < scale.Pixel(90); ++x) {
            const TColor expected = q.Contains(x, y)   ? Blue
                                    : p.Contains(x, y) ? Green
                                    : g.Contains(x, y) ? Yellow
                                                       : FormColour;
            ASSERT_EQ(shot->Pixel(x, y), expected) << x << ", " << y;
        }
}

// Whole scales repeat the 1x picture exactly; fractional ones draw the stripes smoothly, in
// colours between the two, and never outside the picture's box.
TEST_P(TScaledRenderTest, PicturesRepeatAtWholeScalesAndBlendAtOthers) {
    BuildPage();
    const TScale scale(GetParam().Factor);
    const auto once = RenderForm(*FForm);
    const auto shot = RenderForm(*FForm, scale);
    const TRect box = scale.Pixels({100, 30, 109, 36});
    std::set<TColor> seen;
    for (int y = box.Top - 2; y < box.Bottom + 2; ++y)
        for (int x = box.Left - 2; x < box.Right + 2; ++x) {
            const TColor p = shot->Pixel(x, y);
            if (!box.Contains(x, y)) {
                ASSERT_EQ(p, FormColour) << x << ", " << y;
                continue;
            }
            seen.insert(p);
            if (scale.Whole()) {
                ASSERT_EQ(p, once->Pixel(scale.Unit(x), scale.Unit(y))) << x << ", " << y;
            }
        }
    if (scale.Whole()) {
        EXPECT_EQ(seen, (std::set<TColor>{Red, Purple}));
    } else {
        EXPECT_GT(seen.size(), 2u) << "no blend between the stripes";
        for (const TColor c : seen) {
            EXPECT_GE(GetRValue(c), std::min(GetRValue(Red), GetRValue(Purple)));
            EXPECT_LE(GetRValue(c), std::max(GetRValue(Red), GetRValue(Purple)));
            EXPECT_LE(GetBValue(c), GetBValue(Purple));
        }
    }
}

// A caption's lines are laid out in units, once, whatever the scale: at every scale the label
// draws the lines it draws at 1, each at the scaled size, inside the label's scaled box.
TEST_P(TScaledRenderTest, TextBreaksAsAtOneAndIsDrawnAtTheScaledSize) {
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    label->SetTransparent(true);
    label->SetLeft(10);
    label->SetTop(10);
    label->Font()->SetColor(clWhite);
    label->Font()->SetHeight(-14);
    label->SetCaption("Install the reader\nfirst, then open\nthe guide");
    const auto texts = [&] {
        std::vector<std::string> t;
        for (const TLabelLine& line : label->DrawnLines())
            t.push_back(line.Text);
        return t;
    };
    const std::vector<std::string> lines = texts();
    ASSERT_EQ(lines.size(), 3u);

    const TScale scale(GetParam().Factor);
    const auto shot = RenderForm(*FForm, scale);
    EXPECT_EQ(texts(), lines);
    // Rows with ink, grouped into runs: one run a line.
    int runs = 0, top = shot->Height(), bottom = 0;
    bool inRun = false;
    for (int y = 0; y < shot->Height(); ++y) {
        bool ink = false;
        for (int x = 0; x < shot->Width() && !ink; ++x)
            ink = shot->Pixel(x, y) != FormColour;
        if (ink) {
            top = std::min(top, y);
            bottom = y + 1;
        }
        runs += ink && !inRun;
        inRun = ink;
    }
    EXPECT_EQ(runs, int(lines.size()));
    const TRect box = scale.Pixels(label->BoundsRect());
    EXPECT_GE(top, box.Top);
    EXPECT_LE(bottom, box.Bottom);
    // The text is as tall as the scale makes it: the lines span the scaled height they span at 1.
    const auto once = RenderForm(*FForm);
    int onceTop = once->Height(), onceBottom = 0;
    for (int y = 0; y < once->Height(); ++y)
        for (int x = 0; x < once->Width(); ++x)
            if (once->Pixel(x, y) != FormColour) {
                onceTop = std::min(onceTop, y);
                onceBottom = y + 1;
            }
    EXPECT_NEAR(bottom - top, (onceBottom - onceTop) * GetParam().Factor, 2 * GetParam().Factor + 1);
}

INSTANTIATE_TEST_SUITE_P(Framework, TScaledRenderTest, testing::ValuesIn(Scales), CaseName<TScaleCase>);

} // namespace
