#pragma once

// Numbers of a page definition that place and size things, kept to ranges in which nothing
// built from them can overflow: a title's box adds three of them. The key table gives each key
// its range.

// Coordinates and sizes of items, as far as the window system takes them.
inline constexpr int MinCoordinate = -32768;
inline constexpr int MaxCoordinate = 32767;

// Font sizes in points, either sign; a larger text would not fit the window many times over.
inline constexpr int MaxFontSize = 400;
