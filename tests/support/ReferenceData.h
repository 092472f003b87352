#pragma once

// The facts measured on the platform the menu was first written for, as copied into
// tests/data/reference: read here, in one place, for every test that compares against them.

#include "platform/RoundRectRegion.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A file or folder below tests/data/reference.
std::filesystem::path ReferencePath(const std::string& relative);

// The whole file, byte for byte; a missing file fails the test and gives nothing.
std::string ReferenceBytes(const std::string& relative);

// The file's lines without their line ends (LF or CRLF); a missing file fails the test.
std::vector<std::string> ReferenceLines(const std::string& relative);

// The text of a line "<prefix>[<text>]", up to the line's last ']': brackets inside the text stay
// part of it. Nothing when the line is not of that form.
std::optional<std::string> BracketedText(const std::string& line, const std::string& prefix);

// A measured rounded-rectangle region: the call that made it and the bands it gave.
struct TReferenceRegion {
    int Left = 0, Top = 0, Right = 0, Bottom = 0, EllipseWidth = 0, EllipseHeight = 0;
    std::vector<Platform::TRegionBand> Bands;

    // Whether the measured region holds the pixel; worked out here, not by the program's code.
    bool Contains(int x, int y) const;
};

// The names of the measured regions in round-rect-regions/, sorted.
std::vector<std::string> ReferenceRegionFiles();

// Reads round-rect-regions/<fileName>. The file name and the header line both state the call
// and must agree; a file that cannot be read or disagrees fails the test (call it inside
// ASSERT_NO_FATAL_FAILURE).
void LoadReferenceRegion(const std::string& fileName, TReferenceRegion& region);

// The region measured for the menu's window: 640 x 480 with a 45 x 45 corner ellipse.
inline constexpr const char* WindowRegionFile = "rrect-640x480-ellipse-45x45.txt";
