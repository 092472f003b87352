// The bitmaps' generator draws the frame's corners for its own idea of the window region; the
// program cuts its window with Platform::RoundRectRegion. Where the two disagree, frame pixels
// are cut away or white corners show. The generator writes its idea as an outline file (ctest
// runs it first); this holds every pixel of it against the program's region.

#include "layout/LayoutData.h"
#include "platform/RoundRectRegion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Platform::RegionContains;
using Platform::RoundRectRegion;

constexpr int WindowWidth = LayoutData::Window[0];
constexpr int WindowHeight = LayoutData::Window[1];
constexpr int WindowEllipse = LayoutData::WindowEllipse[0];

// Reads the outline, failing when it is not one line of '0' and '1' per window row, each as long
// as the window is wide.
void LoadOutline(std::vector<std::string>& rows) {
    std::ifstream in(VELMORA_OUTLINE_FILE);
    ASSERT_TRUE(in.is_open()) << "cannot read " << VELMORA_OUTLINE_FILE;
    for (std::string line; std::getline(in, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(WindowHeight)) << VELMORA_OUTLINE_FILE;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        ASSERT_EQ(rows[y].size(), static_cast<std::size_t>(WindowWidth)) << "row " << y;
        ASSERT_EQ(rows[y].find_first_not_of("01"), std::string::npos) << "row " << y << ": " << rows[y];
    }
}

TEST(GeneratorOutline, IsTheProgramsWindowRegionPixelForPixel) {
    std::vector<std::string> rows;
    ASSERT_NO_FATAL_FAILURE(LoadOutline(rows));
    const auto region = RoundRectRegion(0, 0, WindowWidth, WindowHeight, WindowEllipse, WindowEllipse);

    constexpr int Shown = 10;
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < WindowHeight; ++y)
        for (int x = 0; x < WindowWidth; ++x) {
            const bool generator = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '1';
            if (generator == RegionContains(region, x, y)) continue;
            if (differing++ < Shown)
                first << "\n  (" << x << ", " << y << "): inside for "
                      << (generator ? "the generator, outside for the program"
                                    : "the program, outside for the generator");
        }
    EXPECT_EQ(differing, 0) << "pixels where the generator's outline and the program's region differ; the first:"
                            << first.str();
}

} // namespace
