/*
 * Reads reference files and turns them into strings, lines or region bands for tests to compare
 * with. ReferenceBytes does the file reading, ReferenceLines splits its result, and
 * LoadReferenceRegion parses those lines. Problems are reported as test failures through
 * GoogleTest, except that an unreadable region folder gives an empty list.
 */
#include "ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

fs::path ReferencePath(const std::string& relative) {
    return fs::path(VELMORA_REFERENCE_DIR) / relative;
}

std::string ReferenceBytes(const std::string& relative) {
    std::ifstream in(ReferencePath(relative), std::ios::binary);
    // EXPECT is used because ASSERT cannot return from a function with a result. Reading the
    // failed stream then yields an empty string.
    EXPECT_TRUE(in) << "reference file missing: " << ReferencePath(relative);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReferenceLines(const std::string& relative) {
    std::istringstream in(ReferenceBytes(relative));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes only the LF, so the CR of a CRLF file is dropped here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> BracketedText(const std::string& line, const std::string& prefix) {
    const std::string open = prefix + "[";
    // The line must hold the opening part plus one more character for the closing bracket. With
    // prefix "x", "x[]" gives an empty text and "x[a]b]" gives "a]b".
    if (line.rfind(open, 0) != 0 || line.size() < open.size() + 1 || line.back() != ']') return std::nullopt;
    return line.substr(open.size(), line.size() - open.size() - 1);
}

// Bands are half-open: one from 0 to 10 holds x = 9 but not x = 10.
bool TReferenceRegion::Contains(int x, int y) const {
    return std::ranges::any_of(Bands, [x, y](const Platform::TRegionBand& b) {
        return x >= b.Left && x < b.Right && y >= b.Top && y < b.Bottom;
    });
}

std::vector<std::string> ReferenceRegionFiles() {
    std::vector<std::string> names;
    std::error_code error;
    // The error code keeps a missing folder from throwing; the loop then has no entries.
    for (const auto& entry : fs::directory_iterator(ReferencePath("round-rect-regions"), error))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting keeps the order of cases stable.
    std::ranges::sort(names);
    return names;
}

void LoadReferenceRegion(const std::string& fileName, TReferenceRegion& region) {
    static const std::regex namePattern(R"(rrect-(\d+)x(\d+)-ellipse-(\d+)x(\d+)\.txt)");
    static const std::regex headerPattern(
        R"(# rounded-rectangle region (-?\d+), (-?\d+), (-?\d+), (-?\d+) with a (\d+) x (\d+) ellipse)");
    std::smatch name;
    ASSERT_TRUE(std::regex_match(fileName, name, namePattern)) << fileName;

    const std::vector<std::string> lines = ReferenceLines("round-rect-regions/" + fileName);
    ASSERT_FALSE(lines.empty()) << fileName;
    // The match holds iterators into the first line, so `lines` must outlive it.
    std::smatch call;
    ASSERT_TRUE(std::regex_match(lines.front(), call, headerPattern)) << lines.front();

    region.Left = std::stoi(call[1]);
    region.Top = std::stoi(call[2]);
    region.Right = std::stoi(call[3]);
    region.Bottom = std::stoi(call[4]);
    region.EllipseWidth = std::stoi(call[5]);
    region.EllipseHeight = std::stoi(call[6]);
    // The name states sizes and the header states edges: for "rrect-640x480", Right - Left must be
    // 640.
    ASSERT_EQ(region.Right - region.Left, std::stoi(name[1])) << fileName;
    ASSERT_EQ(region.Bottom - region.Top, std::stoi(name[2])) << fileName;
    ASSERT_EQ(region.EllipseWidth, std::stoi(name[3])) << fileName;
    ASSERT_EQ(region.EllipseHeight, std::stoi(name[4])) << fileName;

    // Bands from an earlier load into the same object are dropped. After a failure the region may
    // be partly filled.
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
