/*
 * Reads the measured text files below the reference folder and turns them into bytes, lines,
 * bracketed texts and region bands. ReferenceBytes does the file reading, ReferenceLines splits
 * what it gives, and LoadReferenceRegion parses those lines against the sizes stated in the file
 * name. A missing or malformed file shows up as a failure of the running test, so these readers
 * belong inside one.
 */
#include "ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

fs::path ReferencePath(const std::string& relative) {
    return fs::path(VELMORA_REFERENCE_DIR) / relative;
}

std::string ReferenceBytes(const std::string& relative) {
    std::ifstream in(ReferencePath(relative), std::ios::binary);
    // EXPECT and not ASSERT: the bare return inside ASSERT does not compile in a function that
    // gives a value.
    EXPECT_TRUE(in) << "reference file missing: " << ReferencePath(relative);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReferenceLines(const std::string& relative) {
    std::istringstream in(ReferenceBytes(relative));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> BracketedText(const std::string& line, const std::string& prefix) {
    const std::string open = prefix + "[";
    // Searching backwards from position 0 can match only at the start of the line. For "a[b]c]"
    // with prefix "a", 6 - 2 - 1 = 3 characters are taken: "b]c".
    if (line.rfind(open, 0) != 0 || line.size() < open.size() + 1 || line.back() != ']') return std::nullopt;
    return line.substr(open.size(), line.size() - open.size() - 1);
}

bool TReferenceRegion::Contains(int x, int y) const {
    // Right and Bottom are exclusive: a band from 0 to 10 holds x = 0 to 9.
    return std::ranges::any_of(Bands, [x, y](const Platform::TRegionBand& b) {
        return x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom;
    });
}

std::vector<std::string> ReferenceRegionFiles() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(ReferencePath("round-rect-regions"), error))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting keeps the list the same from run to run.
    std::ranges::sort(names);
    return names;
}

// Reads the numbers of a line laid out as `format` (scanf's conversions), the whole line and nothing more.
// Without <regex>, whose std::function the sanitizer build's GCC takes for uninitialised.
template <typename... TInts> static bool ScanWhole(const std::string& text, const char* format, TInts*... values) {
    int end = -1;
    // %n stores how many characters were read and is not counted as a field. If the text after the
    // last number differs, all fields may be filled, but end stays -1 and the line is refused.
    const int fields = std::sscanf(text.c_str(), (std::string(format) + "%n").c_str(), values..., &end);
    return fields == static_cast<int>(sizeof...(values)) && end == static_cast<int>(text.size());
}

// Each ASSERT returns at once, so after a failure the region may hold the header's numbers with no
// bands or only some of them.
void LoadReferenceRegion(const std::string& fileName, TReferenceRegion& region) {
    int width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0;
    ASSERT_TRUE(ScanWhole(fileName, "rrect-%dx%d-ellipse-%dx%d.txt", &width, &height, &ellipseWidth, &ellipseHeight))
        << fileName;

    const std::vector<std::string> lines = ReferenceLines("round-rect-regions/" + fileName);
    ASSERT_FALSE(lines.empty()) << fileName;
    ASSERT_TRUE(ScanWhole(lines.front(), "# rounded-rectangle region %d, %d, %d, %d with a %d x %d ellipse",
                          &region.Left, &region.Top, &region.Right, &region.Bottom, &region.EllipseWidth,
                          &region.EllipseHeight))
        << lines.front();
    ASSERT_EQ(region.Right - region.Left, width) << fileName;
    ASSERT_EQ(region.Bottom - region.Top, height) << fileName;
    ASSERT_EQ(region.EllipseWidth, ellipseWidth) << fileName;
    ASSERT_EQ(region.EllipseHeight, ellipseHeight) << fileName;

    region.Bands.clear();
    for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
        if (line->empty() || line->front() == '#') continue;
        Platform::TRegionBand band{};
        std::istringstream fields(*line);
        ASSERT_TRUE(fields >> band.Left >> band.Top >> band.Right >> band.Bottom) << fileName << ": " << *line;
        region.Bands.push_back(band);
    }
    ASSERT_FALSE(region.Bands.empty()) << fileName;
}
