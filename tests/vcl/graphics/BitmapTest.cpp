// Bitmaps: sizes, pixels, and drawing a transparent bitmap after its canvas changed.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {

using TBitmapTest = TAppFixture;

TEST_F(TBitmapTest, WidthThenHeightGivesAWhiteBitmap) {
    TBitmap b;
    b.SetWidth(7);
    // A width without a height holds no pixels, so the bitmap still counts as empty.
    EXPECT_TRUE(b.Empty());
    b.SetHeight(5);
    ASSERT_EQ(b.Width(), 7);
    ASSERT_EQ(b.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(b.Pixel(x, y), clWhite) << x << "," << y;
}

struct TResizeCase {
    const char* Name;
    int Width;
    int Height;
};

class TResizeTest : public TBitmapTest, public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(TResizeTest, KeepsTheOverlappingPixelsAndWhitensTheRest) {
    // Gives each of the 20 pixels its own colour, none of them white, so a shifted row or column
    // cannot pass for a kept one.
    auto colourAt = [](int x, int y) { return RGBColor(x * 40, y * 50, 99); };
    TBitmap b;
    b.SetSize(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            b.SetPixel(x, y, colourAt(x, y));

    // The size changes in two steps, and the pixels must survive both: WiderAndLower goes from 5 x
    // 4 through 8 x 4 to 8 x 2.
    b.SetWidth(GetParam().Width);
    b.SetHeight(GetParam().Height);
    ASSERT_EQ(b.Width(), GetParam().Width);
    ASSERT_EQ(b.Height(), GetParam().Height);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            EXPECT_EQ(b.Pixel(x, y), x < 5 && y < 4 ? colourAt(x, y) : clWhite) << x << "," << y;
}

const TResizeCase ResizeCases[] = {
    {"Grow", 8, 6}, {"Shrink", 3, 2}, {"WiderAndLower", 8, 2}, {"NarrowerAndTaller", 2, 7}};

INSTANTIATE_TEST_SUITE_P(Framework, TResizeTest, ::testing::ValuesIn(ResizeCases), CaseName<TResizeCase>);

TEST_F(TBitmapTest, PixelsReadBackWhatWasDrawn) {
    TBitmap b;
    b.SetSize(6, 4);
    TCanvas& c = *b.Canvas();
    c.SetPixels(2, 1, RGBColor(1, 2, 3));
    b.SetPixel(4, 3, RGBColor(250, 128, 7));
    c.Brush.Color = Purple;
    // Right and bottom are left out: columns 0 and 1 of rows 2 and 3 turn purple, so (1, 3) is
    // filled and (2, 3) stays white.
    c.FillRect({0, 2, 2, 4});
    EXPECT_EQ(c.Pixels(2, 1), RGBColor(1, 2, 3));
    EXPECT_EQ(b.Pixel(2, 1), RGBColor(1, 2, 3));
    EXPECT_EQ(c.Pixels(4, 3), RGBColor(250, 128, 7));
    EXPECT_EQ(c.Pixels(1, 3), Purple);
    EXPECT_EQ(c.Pixels(2, 3), clWhite);
}

TEST_F(TBitmapTest, ATransparentBitmapRedrawnAfterCanvasChangesShowsTheChanges) {
    auto source = SolidBitmap(3, 3, Yellow);
    // The bottom-left pixel gives the colour that a transparent draw leaves out.
    source->SetPixel(0, 2, clFuchsia);
    source->SetTransparent(true);
    auto target = SolidBitmap(3, 3, Green);
    // Drawn once before the changes, so that anything kept from this draw would show up as stale
    // pixels in the second.
    target->Canvas()->Draw(0, 0, *source);
    ASSERT_EQ(target->Pixel(0, 0), Yellow);

    // Drawn through the canvas, not pixel by pixel.
    source->Canvas()->Brush.Color = Blue;
    source->Canvas()->FillRect({0, 0, 2, 1});
    // The corner still holds fuchsia, so this pixel becomes transparent too and the target's green
    // must show at (2, 2).
    source->Canvas()->SetPixels(2, 2, clFuchsia);
    target->Canvas()->Brush.Color = Green;
    // Wipes out the first draw; otherwise its yellow at (2, 0) could pass for the result of the
    // second.
    target->Canvas()->FillRect({0, 0, 3, 3});
    target->Canvas()->Draw(0, 0, *source);
    EXPECT_EQ(target->Pixel(0, 0), Blue);
    EXPECT_EQ(target->Pixel(1, 0), Blue);
    EXPECT_EQ(target->Pixel(2, 0), Yellow);
    EXPECT_EQ(target->Pixel(2, 2), Green);
    EXPECT_EQ(target->Pixel(0, 2), Green);
}

} // namespace
