#pragma once

#include <string_view>

class TIniFile;

// Numbers of a page definition that place and size things, kept to ranges in which nothing
// built from them can overflow: a title's box adds three of them.

// Coordinates and sizes of items, as far as the window system takes them.
inline constexpr int MinCoordinate = -32768;
inline constexpr int MaxCoordinate = 32767;
int ReadCoordinate(const TIniFile& ini, std::string_view section, std::string_view key, int defaultValue);

// Font sizes in points, either sign; a larger text would not fit the window many times over.
inline constexpr int MaxFontSize = 400;
int ReadFontSize(const TIniFile& ini, std::string_view section, std::string_view key, int defaultValue);
