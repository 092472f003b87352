// Drawing at a scale: where a unit's edges land in pixels and back, and the one resampler that
// stretches pictures: whole ratios repeat pixels exactly, fractional ones are smooth and keep
// flat colours flat.

#include "../../support/CaseName.h"

#include "vcl/core/Pixels.h"
#include "vcl/graphics/Resample.h"
#include "vcl/graphics/Scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

struct TScaleCase {
    const char* Name;
    double Factor;
};

const TScaleCase Scales[] = {{"Whole1", 1}, {"Quarter125", 1.25},   {"Half150", 1.5}, {"Odd175", 1.75},
                             {"Whole2", 2}, {"Dpi110", 110 / 96.0}, {"Whole3", 3},    {"Whole4", 4}};

class Scale : public testing::TestWithParam<TScaleCase> {};

// Every pixel belongs to exactly one unit, the one whose edges hold it; neighbouring units share
// their edge, so nothing is left between rectangles that touch.
TEST_P(Scale, EachPixelBelongsToTheUnitWhoseEdgesHoldIt) {
    const TScale s(GetParam().Factor);
    for (int unit = -20; unit < 700; ++unit) {
        ASSERT_LT(s.Pixel(unit), s.Pixel(unit + 1)) << unit;
        for (int pixel = s.Pixel(unit); pixel < s.Pixel(unit + 1); ++pixel)
            ASSERT_EQ(s.Unit(pixel), unit) << "pixel " << pixel;
    }
    EXPECT_EQ(s.Pixel(0), 0);
    EXPECT_EQ(s.Pixel(640), int(std::floor(640 * GetParam().Factor + 0.5)));
}

TEST_P(Scale, TheUnitsOfPixelsCoverThemAndNoMore) {
    const TScale s(GetParam().Factor);
    for (const TRect units : {TRect{0, 0, 640, 480}, TRect{3, 7, 4, 8}, TRect{29, 201, 171, 221}}) {
        const TRect pixels = s.Pixels(units);
        EXPECT_EQ(s.Units(pixels), units);
        // One pixel more on each side reaches into the next unit, never two further.
        const TRect wider = s.Units(pixels.Inflate(1));
        EXPECT_EQ(wider, units.Inflate(1));
    }
    EXPECT_EQ(s.Units({}), TRect{});
}

INSTANTIATE_TEST_SUITE_P(Graphics, Scale, testing::ValuesIn(Scales), CaseName<TScaleCase>);

TEST(ScaleFactors, FollowTheScreensDotsPerInchWithinOneToFour) {
    EXPECT_EQ(TScale::OfDpi(96).Factor(), 1.0);
    EXPECT_EQ(TScale::OfDpi(120).Factor(), 1.25);
    EXPECT_EQ(TScale::OfDpi(144).Factor(), 1.5);
    EXPECT_EQ(TScale::OfDpi(192).Factor(), 2.0);
    EXPECT_EQ(TScale::OfDpi(72).Factor(), 1.0);
    EXPECT_EQ(TScale::OfDpi(960).Factor(), 4.0);
    EXPECT_EQ(TScale(0.0 / 0.0).Factor(), 1.0);
    EXPECT_TRUE(TScale(2).Whole());
    EXPECT_FALSE(TScale(1.5).Whole());
}

// A picture of four flat quarters with a one-pixel checkered seam between them.
TPixels Quarters(int w, int h, bool alpha) {
    TPixels p(w, h, 0, alpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.At(x, y) = x < w / 2 ? (y < h / 2 ? ArgbOf(200, 0, 0, alpha ? 128 : 255) : ArgbOf(0, 150, 0))
                                   : (y < h / 2 ? ArgbOf(0, 0, 220) : ArgbOf(230, 220, 0, alpha ? 0 : 255));
    return p;
}

TPixels Stretched(const TPixels& picture, int w, int h, bool smooth) {
    const TResampler r(picture, {10, 20, 10 + w, 20 + h}, smooth);
    TPixels out(w, h, 0, picture.HasAlpha);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.At(x, y) = r.At(10 + x, 20 + y);
    return out;
}

struct TWholeCase {
    const char* Name;
    int Times;
};

class WholeRatio : public testing::TestWithParam<TWholeCase> {};

TEST_P(WholeRatio, RepeatsEachPixelExactly) {
    const TWholeCase& c = GetParam();
    TPixels picture(7, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            picture.At(x, y) = ArgbOf(x * 30, y * 50, (x * y) % 256);
    const TPixels out = Stretched(picture, 7 * c.Times, 5 * c.Times, false);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x)
            ASSERT_EQ(out.At(x, y), picture.At(x / c.Times, y / c.Times)) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Graphics, WholeRatio,
                         testing::Values(TWholeCase{"Once", 1}, TWholeCase{"Twice", 2}, TWholeCase{"ThreeTimes", 3},
                                         TWholeCase{"FourTimes", 4}),
                         CaseName<TWholeCase>);

struct TSmoothCase {
    const char* Name;
    int Width, Height; // the picture is 40 x 30
    bool Alpha;
};

class SmoothRatio : public testing::TestWithParam<TSmoothCase> {};

int Distance(std::uint32_t a, std::uint32_t b) {
    return std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b)) +
           std::abs(AlphaOf(a) - AlphaOf(b));
}

// Inside each quarter the colour is the quarter's, exactly; across a seam it changes in steps
// between the two sides, never past them.
TEST_P(SmoothRatio, KeepsFlatColoursFlatAndBlendsOnlyAtTheSeams) {
    const TSmoothCase& c = GetParam();
    const TPixels picture = Quarters(40, 30, c.Alpha);
    const TPixels out = Stretched(picture, c.Width, c.Height, true);
    const double sx = double(c.Width) / 40, sy = double(c.Height) / 30;
    int blended = 0;
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            const double px = (x + 0.5) / sx, py = (y + 0.5) / sy; // on the picture
            const std::uint32_t here = out.At(x, y);
            if (std::abs(px - 20) > 1 && std::abs(py - 15) > 1) {
                ASSERT_EQ(here, picture.At(int(px), int(py))) << x << ", " << y;
                continue;
            }
            ++blended;
            // Between the nearest pixels of the picture on either side of the seam.
            const int x0 = std::max(0, int(px) - 1), x1 = std::min(39, int(px) + 1);
            const int y0 = std::max(0, int(py) - 1), y1 = std::min(29, int(py) + 1);
            int nearest = 1 << 30;
            for (int v = y0; v <= y1; ++v)
                for (int u = x0; u <= x1; ++u)
                    nearest = std::min(nearest, Distance(here, picture.At(u, v)));
            const int spread =
                Distance(picture.At(x0, y0), picture.At(x1, y1)) + Distance(picture.At(x1, y0), picture.At(x0, y1));
            ASSERT_LE(nearest, spread) << x << ", " << y;
        }
    EXPECT_GT(blended, 0);
}

// A transparent pixel's colour does not bleed into its neighbours: at the edge of the clear
// quarter the red half-opaque quarter keeps its colour and fades only in alpha.
TEST(SmoothRatioAlpha, AClearPixelAddsNoColour) {
    TPixels picture(4, 1, 0, true);
    picture.At(0, 0) = picture.At(1, 0) = ArgbOf(200, 0, 0, 255);
    picture.At(2, 0) = picture.At(3, 0) = ArgbOf(0, 255, 0, 0);
    const TPixels out = Stretched(picture, 6, 1, true);
    for (int x = 0; x < 6; ++x) {
        const std::uint32_t p = out.At(x, 0);
        if (AlphaOf(p) == 0) continue;
        EXPECT_EQ(GreenOf(p), 0) << x;
        EXPECT_EQ(RedOf(p), 200) << x;
    }
    EXPECT_EQ(AlphaOf(out.At(0, 0)), 255);
    EXPECT_EQ(AlphaOf(out.At(5, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(Graphics, SmoothRatio,
                         testing::Values(TSmoothCase{"Quarter125", 50, 38, false},
                                         TSmoothCase{"Half150", 60, 45, false},
                                         TSmoothCase{"Odd175WithAlpha", 70, 53, true},
                                         TSmoothCase{"Smaller", 30, 20, false}),
                         CaseName<TSmoothCase>);

TEST(Blend, SourceOverDestination) {
    EXPECT_EQ(BlendOver(ArgbOf(10, 20, 30, 255), ArgbOf(200, 200, 200)), ArgbOf(10, 20, 30, 255));
    EXPECT_EQ(BlendOver(ArgbOf(10, 20, 30, 0), ArgbOf(200, 200, 200)), ArgbOf(200, 200, 200));
    const std::uint32_t half = BlendOver(ArgbOf(255, 0, 0, 128), ArgbOf(0, 0, 255));
    EXPECT_EQ(AlphaOf(half), 255);
    EXPECT_NEAR(RedOf(half), 128, 1);
    EXPECT_NEAR(BlueOf(half), 127, 1);
}

} // namespace
