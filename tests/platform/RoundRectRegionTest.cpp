/*
 * Checks RoundRectRegion, which describes a rounded rectangle as a list of horizontal bands, and
 * RegionContains, which looks a pixel up in them. Bands are compared with reference files, then a
 * table of shapes is tested for stacking, symmetry and widening, with RowRuns turning bands into
 * single rows. The remaining tests cover fixed pixels, swapped edges, empty results and extreme
 * numbers. A band's right and bottom edges are exclusive, and the region leaves out the
 * rectangle's last column and row, so 640 by 480 covers x 0 to 638 and y 0 to 478.
 */
#include "platform/RoundRectRegion.h"

#include "../support/CaseName.h"
#include "../support/ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
// Lets failures show bands as the reference files write them.
void PrintTo(const TRegionBand& band, std::ostream* out) {
    *out << band.Left << ' ' << band.Top << ' ' << band.Right << ' ' << band.Bottom;
}
} // namespace Platform

namespace {

using Platform::RegionContains;
using Platform::RoundRectRegion;
using Platform::TRegionBand;

// An empty folder would leave the parameterised test below with nothing to compare, so it is
// reported here with its path.
TEST(ReferenceRegionFiles, FolderHoldsReferences) {
    EXPECT_FALSE(ReferenceRegionFiles().empty()) << ReferencePath("round-rect-regions");
}

class ReferenceRegionTest : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceRegionTest, GivesTheSameBands) {
    TReferenceRegion reference;
    ASSERT_NO_FATAL_FAILURE(LoadReferenceRegion(GetParam(), reference));
    EXPECT_EQ(RoundRectRegion(reference.Left, reference.Top, reference.Right, reference.Bottom, reference.EllipseWidth,
                              reference.EllipseHeight),
              reference.Bands);
}

INSTANTIATE_TEST_SUITE_P(Files, ReferenceRegionTest, testing::ValuesIn(ReferenceRegionFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names allow only letters, digits and underscores, so the file
                             // name is cut at its first dot and other characters become
                             // underscores: a-b.txt gives a_b. Files that end up with the same
                             // name would clash.
                             std::string name = info.param.substr(0, info.param.find('.'));
                             // isalnum is undefined for negative values, hence the unsigned char.
                             std::ranges::replace_if(
                                 name, [](unsigned char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

struct TShape {
    const char* Name;
    int Left, Top, Right, Bottom, EllipseWidth, EllipseHeight;
};

// Odd and even sizes are mixed because the halves of an odd axis are not whole pixels. The rows
// also cover ellipses as large as the rectangle or larger, and negative coordinates.
const TShape Shapes[] = {
    {"Window", 0, 0, 640, 480, 45, 45},
    {"EvenEllipse", 0, 0, 100, 60, 20, 30},
    {"OddRectangleOddEllipse", 0, 0, 101, 61, 21, 31},
    {"OddRectangleEvenEllipse", 0, 0, 77, 51, 16, 10},
    {"EllipseFillsRectangle", 0, 0, 64, 64, 64, 64},
    {"EllipseLargerThanRectangle", 0, 0, 40, 90, 200, 500},
    {"FlatEllipse", 0, 0, 300, 200, 120, 4},
    {"AwayFromOrigin", -30, 17, 70, 77, 20, 30},
    {"Tiny", 5, 5, 8, 8, 3, 3},
};

void PrintTo(const TShape& shape, std::ostream* out) {
    *out << shape.Name;
}

class RegionShapeTest : public testing::TestWithParam<TShape> {};

// Each row of a rounded rectangle is one run of pixels; the map holds each row's run.
std::map<int, std::pair<int, int>> RowRuns(const std::vector<TRegionBand>& bands) {
    std::map<int, std::pair<int, int>> runs;
    // The band {0, 1, 99, 59} fills rows 1 to 58 with the run {0, 99}, whose second number is
    // exclusive. A second band on the same row would overwrite the first, so this relies on the
    // bands not overlapping.
    for (const TRegionBand& band : bands)
        for (int y = band.Top; y < band.Bottom; ++y)
            runs[y] = {band.Left, band.Right};
    return runs;
}

TEST_P(RegionShapeTest, BandsStackWithoutGapsAndLeaveLastColumnAndRowOut) {
    const TShape& s = GetParam();
    const auto bands = RoundRectRegion(s.Left, s.Top, s.Right, s.Bottom, s.EllipseWidth, s.EllipseHeight);
    // front and back are undefined on an empty vector, so the test has to stop here.
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands.front().Top, s.Top);
    EXPECT_EQ(bands.back().Bottom, s.Bottom - 1);
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(bands[i]));
        EXPECT_LT(bands[i].Left, bands[i].Right);
        EXPECT_LT(bands[i].Top, bands[i].Bottom);
        EXPECT_GE(bands[i].Left, s.Left);
        EXPECT_LE(bands[i].Right, s.Right - 1);
        if (i > 0) {
            // Equality rules out both a gap and an overlap between neighbouring bands.
            EXPECT_EQ(bands[i].Top, bands[i - 1].Bottom);
        }
    }
    for (int y = s.Top; y < s.Bottom; ++y)
        EXPECT_FALSE(RegionContains(bands, s.Right - 1, y)) << y;
    for (int x = s.Left; x < s.Right; ++x)
        EXPECT_FALSE(RegionContains(bands, x, s.Bottom - 1)) << x;
}

TEST_P(RegionShapeTest, IsMirroredLeftRightAndTopBottom) {
    const TShape& s = GetParam();
    const auto runs = RowRuns(RoundRectRegion(s.Left, s.Top, s.Right, s.Bottom, s.EllipseWidth, s.EllipseHeight));
    // The region spans Left .. Right - 2 and Top .. Bottom - 2; the mirror lines lie midway.
    const int yMirror = s.Top + s.Bottom - 2;
    for (const auto& [y, run] : runs) {
        // Both sides are insets: in a rectangle from 0 to 100 the run {8, 91} starts 8 pixels in
        // and ends 99 - 91 = 8 pixels short.
        EXPECT_EQ(run.first - s.Left, s.Right - 1 - run.second) << "row " << y;
        // With Top 0 and Bottom 60 the rows run from 0 to 58, so row 0 pairs with row 58. The
        // partner must exist before at is called, which throws on a missing key.
        ASSERT_TRUE(runs.contains(yMirror - y)) << "row " << y;
        EXPECT_EQ(runs.at(yMirror - y), run) << "row " << y;
    }
}

TEST_P(RegionShapeTest, WidensTowardsTheMiddleAndCoversTheCentre) {
    const TShape& s = GetParam();
    const auto bands = RoundRectRegion(s.Left, s.Top, s.Right, s.Bottom, s.EllipseWidth, s.EllipseHeight);
    const auto runs = RowRuns(bands);
    // For rows 0 to 58 this is row 29, the widest part, where the run must reach both straight
    // sides.
    const int middle = (s.Top + s.Bottom - 2) / 2;
    // Only left edges are compared, since the mirror test ties each right edge to its left one.
    // The first row has no row above it, so the loop starts one below.
    for (int y = s.Top + 1; y <= middle; ++y)
        EXPECT_LE(runs.at(y).first, runs.at(y - 1).first) << "row " << y;
    EXPECT_EQ(runs.at(middle), std::make_pair(s.Left, s.Right - 1));
    EXPECT_TRUE(RegionContains(bands, (s.Left + s.Right - 2) / 2, middle));
}

INSTANTIATE_TEST_SUITE_P(Shapes, RegionShapeTest, testing::ValuesIn(Shapes), CaseName<TShape>);

TEST(RoundRectRegion, WindowCornersAreCutAndEdgesKept) {
    // The last pixels are at 638 and 478, two less than the sizes, and 319 and 239 lie halfway
    // along the edges.
    const auto bands = RoundRectRegion(0, 0, 640, 480, 45, 45);
    EXPECT_FALSE(RegionContains(bands, 0, 0));
    EXPECT_FALSE(RegionContains(bands, 638, 0));
    EXPECT_FALSE(RegionContains(bands, 0, 478));
    EXPECT_FALSE(RegionContains(bands, 638, 478));
    EXPECT_TRUE(RegionContains(bands, 319, 0));
    EXPECT_TRUE(RegionContains(bands, 0, 239));
    EXPECT_TRUE(RegionContains(bands, 638, 239));
    EXPECT_TRUE(RegionContains(bands, 319, 478));
}

TEST(RoundRectRegion, TransposedEllipseGivesTransposedPixels) {
    const auto wide = RoundRectRegion(0, 0, 100, 60, 20, 30);
    const auto tall = RoundRectRegion(0, 0, 60, 100, 30, 20);
    // Bands run along rows, so the two lists differ in form and only pixels can be compared, with
    // x and y exchanged. ASSERT stops at the first mismatch instead of reporting up to 6000.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(RegionContains(wide, x, y), RegionContains(tall, y, x)) << x << ',' << y;
}

struct TEquivalentCall {
    const char* Name;
    int Left, Top, Right, Bottom, EllipseWidth, EllipseHeight;
};

TEST(RoundRectRegion, ReversedEdgesAndNegativeEllipseAreNormalised) {
    // Each call below names the same rectangle with its edges swapped, or the same ellipse with
    // negative axes, so each must give exactly these bands.
    const auto expected = RoundRectRegion(10, 20, 110, 80, 20, 30);
    const TEquivalentCall calls[] = {
        {"LeftRightSwapped", 110, 20, 10, 80, 20, 30},
        {"TopBottomSwapped", 10, 80, 110, 20, 20, 30},
        {"BothSwapped", 110, 80, 10, 20, 20, 30},
        {"NegativeEllipse", 10, 20, 110, 80, -20, -30},
    };
    for (const auto& c : calls)
        EXPECT_EQ(RoundRectRegion(c.Left, c.Top, c.Right, c.Bottom, c.EllipseWidth, c.EllipseHeight), expected)
            << c.Name;
}

TEST(RoundRectRegion, RectangleWithoutPixelsGivesNoBands) {
    EXPECT_TRUE(RoundRectRegion(5, 5, 5, 50, 10, 10).empty());
    // One pixel wide is as empty as none, because the last column is left out; the next line shows
    // the same for rows.
    EXPECT_TRUE(RoundRectRegion(5, 5, 6, 50, 10, 10).empty());
    EXPECT_TRUE(RoundRectRegion(5, 5, 50, 6, 10, 10).empty());
}

TEST(RoundRectRegion, EllipseTooSmallToRoundLeavesThePlainRectangle) {
    // Right 53 and bottom 44 become 52 and 43 because the last column and row are dropped. An axis
    // of 0 or 1, in either direction, is enough to leave one band with square corners.
    const std::vector<TRegionBand> rectangle = {{3, 4, 52, 43}};
    EXPECT_EQ(RoundRectRegion(3, 4, 53, 44, 1, 30), rectangle);
    EXPECT_EQ(RoundRectRegion(3, 4, 53, 44, 30, 1), rectangle);
    EXPECT_EQ(RoundRectRegion(3, 4, 53, 44, 0, 0), rectangle);
}

TEST(RoundRectRegion, ExtremeArgumentsStayBounded) {
    // Top and bottom arrive swapped. The width, INT_MAX - INT_MIN, does not fit in an int, and
    // neither does the magnitude of INT_MIN, so the calculation needs a wider type.
    const auto bands = RoundRectRegion(INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MIN);
    ASSERT_FALSE(bands.empty());
    // The rectangle has about four billion rows, so the limit holds only if equal rows are merged
    // and the rounded corners are bounded too.
    EXPECT_LE(bands.size(), 70000u);
    EXPECT_EQ(bands.front().Top, INT_MIN);
    EXPECT_EQ(bands.back().Bottom, INT_MAX - 1);
    EXPECT_FALSE(RegionContains(bands, INT_MIN, INT_MIN));
    EXPECT_TRUE(RegionContains(bands, INT_MIN, 0));
    EXPECT_TRUE(RegionContains(bands, 0, INT_MIN));
}

TEST(RegionContains, UsesExclusiveRightAndBottomEdges) {
    // The narrow band covers x 8 to 90 on row 0 and the wide one x 0 to 98 on rows 1 to 58. The
    // probes sit on each side of those limits, so an edge off by one shows up by name.
    const std::vector<TRegionBand> bands = {{8, 0, 91, 1}, {0, 1, 99, 59}};
    struct TProbe {
        const char* Name;
        int X, Y;
        bool Inside;
    } const probes[] = {
        {"FirstPixelOfNarrowBand", 8, 0, true},
        {"LeftOfNarrowBand", 7, 0, false},
        {"LastPixelOfNarrowBand", 90, 0, true},
        {"RightEdgeOfNarrowBand", 91, 0, false},
        {"LastColumnOfWideBand", 98, 30, true},
        {"RightEdgeOfWideBand", 99, 30, false},
        {"LastRow", 50, 58, true},
        {"BottomEdge", 50, 59, false},
        {"AboveTheRegion", 50, -1, false},
        {"LeftOfTheRegion", -1, 30, false},
    };
    for (const auto& p : probes)
        EXPECT_EQ(RegionContains(bands, p.X, p.Y), p.Inside) << p.Name;
}

} // namespace
