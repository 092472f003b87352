// The Windows painter on a picture's pixels: fills and pictures exact to the pixel, text and
// metafiles drawn by the system where we ask for them.

#include "vcl/controls/WindowSystem.h"
#include "vcl/core/Pixels.h"
#include "vcl/graphics/Font.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Metafile.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/TextLayout.h"

#include "../../support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/windows/WinApi.h"

namespace {

// Opaque white, alpha in the top byte. Comparisons take all 32 bits, so a pixel that keeps its
// colour but loses its alpha counts as changed.
constexpr std::uint32_t White = 0xFFFFFFFFu;

// Pixels that differ from white inside r.
int Inked(const TPixels& p, const TRect& r) {
    // Right and Bottom are left out, so rectangles that share an edge count no pixel twice.
    // Nothing is clamped here: r has to lie within the picture.
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            n += p.At(x, y) != White;
    return n;
}

// Clip and Fill are given relative to the moved origin, while Expected is what remains on the
// picture after moving and cutting.
struct TFillCase {
    const char* Name;
    TPoint Translate;
    TRect Clip;
    TRect Fill;
    TRect Expected; // on the pixels
};

class Fills : public testing::TestWithParam<TFillCase> {};

TEST_P(Fills, CoverExactlyTheirPixels) {
    const TFillCase& c = GetParam();
    TPixels pixels(20, 20, White);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        // The origin moves before the clip is set, so the clip moves too. In ClipMovesWithOrigin
        // the clip 0..3 becomes 2..5 and the fill 0..20 becomes 2..22, which leaves 2..5 both
        // ways.
        p->Translate(c.Translate.X, c.Translate.Y);
        p->ClipTo(c.Clip);
        p->FillRect(c.Fill, clRed);
    }
    // The whole picture is compared, so a fill one pixel too wide fails as surely as one too
    // narrow.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(pixels.At(x, y), c.Expected.Contains(x, y) ? 0xFFFF0000u : White) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(
    GdiPainter, Fills,
    testing::Values(TFillCase{"Plain", {0, 0}, {0, 0, 20, 20}, {2, 3, 5, 9}, {2, 3, 5, 9}},
                    TFillCase{"Moved", {4, 1}, {-10, -10, 30, 30}, {2, 3, 5, 9}, {6, 4, 9, 10}},
                    TFillCase{"Clipped", {0, 0}, {3, 0, 20, 5}, {2, 3, 5, 9}, {3, 3, 5, 5}},
                    TFillCase{"ClipMovesWithOrigin", {2, 2}, {0, 0, 3, 3}, {0, 0, 20, 20}, {2, 2, 5, 5}},
                    TFillCase{"OffThePicture", {0, 0}, {0, 0, 20, 20}, {15, 15, 40, 40}, {15, 15, 20, 20}}),
    CaseName<TFillCase>);

TEST(GdiPainter, SaveAndRestoreBracketOriginAndClip) {
    TPixels pixels(10, 10, White);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        p->Save();
        p->Translate(5, 5);
        p->ClipTo({0, 0, 1, 1});
        // Both settings have to go. With the origin left behind, the fill would start at 5, 5;
        // with only the clip left behind, it would be cut away entirely.
        p->Restore();
        p->FillRect({0, 0, 2, 2}, clBlue);
    }
    EXPECT_EQ(pixels.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixels.At(1, 1), 0xFF0000FFu);
    EXPECT_EQ(pixels.At(5, 5), White);
}

TEST(GdiPainter, PicturesAreCopiedScaledAndBlended) {
    TPixels picture(2, 1, 0);
    picture.At(0, 0) = ArgbOf(0, 0, 255);
    picture.At(1, 0) = ArgbOf(0, 255, 0);
    TPixels half(1, 1, ArgbOf(0, 0, 0, 128), true);
    TPixels pixels(8, 4, White);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        p->DrawPixels(picture, {0, 0, 2, 1}); // as it is
        p->DrawPixels(picture, {0, 2, 4, 4}); // twice the size: each pixel a 2 x 2 block
        p->DrawPixels(half, {6, 0, 7, 1});    // half black over white
    }
    EXPECT_EQ(pixels.At(0, 0), 0xFF0000FFu);
    EXPECT_EQ(pixels.At(1, 0), 0xFF00FF00u);
    // The exact colours on both sides of the seam between columns 1 and 2 also show that scaling
    // mixes no neighbouring pixels.
    for (int y = 2; y < 4; ++y) {
        EXPECT_EQ(pixels.At(0, y), 0xFF0000FFu);
        EXPECT_EQ(pixels.At(1, y), 0xFF0000FFu);
        EXPECT_EQ(pixels.At(2, y), 0xFF00FF00u);
        EXPECT_EQ(pixels.At(3, y), 0xFF00FF00u);
    }
    // Black at alpha 128 leaves 255 - 128 = 127 parts of the white in each channel.
    EXPECT_EQ(pixels.At(6, 0), ArgbOf(127, 127, 127));
    // The box ends before x = 7, so this pixel stays untouched.
    EXPECT_EQ(pixels.At(7, 0), White);
}

struct TTextCase {
    const char* Name;
    int Charset;
    std::string Text; // UTF-8
};

class Texts : public testing::TestWithParam<TTextCase> {};

TEST_P(Texts, AreLaidOutAndDrawnInsideTheirWidth) {
    TFont font;
    font.SetName("Arial");
    font.SetHeight(-16);
    font.SetCharset(GetParam().Charset);
    const auto layout = GraphicsBackend().LayoutText(font, GetParam().Text);
    const TFontMetrics metrics = GraphicsBackend().FontMetrics(font);
    // Stops here if the measurements are useless, since the picture's size and the counted areas
    // below derive from them.
    ASSERT_GT(layout->Width(), 10);
    ASSERT_GT(metrics.Height, 10);
    EXPECT_GT(GraphicsBackend().TextWidth(font, GetParam().Text + GetParam().Text), layout->Width());

    // Leaves a margin of 20 at either side and 10 above and below the text, so that ink outside
    // its box has somewhere to show.
    TPixels pixels(layout->Width() + 40, metrics.Height + 20, White, true);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        p->DrawText(*layout, 20, 10, clBlack);
    }
    EXPECT_GT(Inked(pixels, {20, 10, 20 + layout->Width(), 10 + metrics.Height}), 20);
    EXPECT_EQ(Inked(pixels, {0, 0, pixels.Width, 10}), 0);
    // Stops at 18, not 20: the two columns just before the text may take a glyph's overhang or
    // smoothed edge.
    EXPECT_EQ(Inked(pixels, {0, 0, 18, pixels.Height}), 0);
    // What the system drew is opaque: its alpha is not lost on a picture that keeps alpha.
    for (std::uint32_t p : pixels.Data)
        ASSERT_EQ(AlphaOf(p), 255);
}

INSTANTIATE_TEST_SUITE_P(GdiPainter, Texts,
                         testing::Values(TTextCase{"Polish", 1, "Ważne uwagi"},
                                         TTextCase{"Russian", 204, "Важные замечания"},
                                         TTextCase{"Latin", 1, "Velmora"}),
                         CaseName<TTextCase>);

// A metafile made by the system: a red rectangle over its whole frame.
std::string RedEmf() {
    const RECT frame{0, 0, 2540, 1270}; // 0.01 mm: 96 x 48 pixels
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    SelectObject(dc, GetStockObject(NULL_PEN));
    // Turns the frame into pixels of the reference display, from its size in pixels and in
    // millimetres. At 1920 pixels over 508 mm, 1920 * 2540 / 50800 = 96. Multiplying first keeps
    // the integer division from losing the fraction early.
    const int w = GetDeviceCaps(dc, HORZRES) * 2540 / (GetDeviceCaps(dc, HORZSIZE) * 100);
    const int h = GetDeviceCaps(dc, VERTRES) * 1270 / (GetDeviceCaps(dc, VERTSIZE) * 100);
    // Without a pen, Rectangle comes out one pixel smaller each way; the extra one makes the red
    // reach the frame's edge.
    Rectangle(dc, 0, 0, w + 1, h + 1);
    const HENHMETAFILE emf = CloseEnhMetaFile(dc);
    // The brush stays selected until the metafile is closed, so it can only be deleted after that.
    DeleteObject(red);
    // The first call, without a buffer, only asks for the size; the second copies the bytes, which
    // then outlive the handle.
    std::string bytes(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    GetEnhMetaFileBits(emf, UINT(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    DeleteEnhMetaFile(emf);
    return bytes;
}

TEST(GdiMetafile, EnhancedMetafileHasItsSizeAndPlaysIntoItsBox) {
    TMetafile metafile;
    metafile.LoadFromBytes(RedEmf());
    EXPECT_TRUE(metafile.Enhanced());
    // One pixel of tolerance, as the frame is in hundredths of a millimetre and has to be rounded
    // to pixels.
    EXPECT_NEAR(metafile.Width(), 96, 1);
    EXPECT_NEAR(metafile.Height(), 48, 1);
    TPixels pixels(60, 40, White);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        // The box is 40 x 20, away from the origin: its centre has to be red, and points outside
        // it on both sides white.
        metafile.DrawTo(*p, {10, 10, 50, 30});
    }
    EXPECT_EQ(pixels.At(30, 20), 0xFFFF0000u);
    EXPECT_EQ(pixels.At(5, 5), White);
    EXPECT_EQ(pixels.At(55, 35), White);
}

TEST(GdiMetafile, WindowsMetafileTakesItsFirstWindow) {
    const HDC dc = CreateMetaFileW(nullptr);
    // The bits taken from the handle below carry no header with a size, so this recorded window
    // extent is what gives 200 x 100.
    SetWindowExtEx(dc, 200, 100, nullptr);
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, blue);
    Rectangle(dc, 0, 0, 200, 100);
    const HMETAFILE wmf = CloseMetaFile(dc);
    DeleteObject(blue);
    std::string bytes(GetMetaFileBitsEx(wmf, 0, nullptr), '\0');
    GetMetaFileBitsEx(wmf, UINT(bytes.size()), bytes.data());
    DeleteMetaFile(wmf);

    TMetafile metafile;
    metafile.LoadFromBytes(bytes);
    EXPECT_FALSE(metafile.Enhanced());
    EXPECT_EQ(metafile.Width(), 200);
    EXPECT_EQ(metafile.Height(), 100);
    TPixels pixels(40, 20, White);
    {
        auto p = GraphicsBackend().PaintOn(pixels);
        // The window shrinks to a fifth, 200 x 100 to 40 x 20, so the blue rectangle has to cover
        // the centre at 20, 10.
        metafile.DrawTo(*p, {0, 0, 40, 20});
    }
    EXPECT_EQ(pixels.At(20, 10), 0xFF0000FFu);
}

TEST(GdiMetafile, BytesThatAreNoMetafileAreRefused) {
    TMetafile metafile;
    EXPECT_THROW(metafile.LoadFromBytes(std::string(100, 'x')), Exception);
    // A refused load leaves the new metafile without a size.
    EXPECT_EQ(metafile.Width(), 0);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The window system gets a count of zero, so the command line's arguments are not offered to
    // it. It is initialized before any test paints or measures text.
    int zero = 0;
    WindowSystem().Initialize(zero, argv);
    return RUN_ALL_TESTS();
}
