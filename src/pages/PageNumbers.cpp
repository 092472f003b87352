/*
 * Reads page numbers and clamps them, defaults included, to the nearest limit: a coordinate of
 * 40000 becomes 32767, a font size of -900 becomes -400.
 */
#include "pages/PageNumbers.h"

#include "vcl/core/IniFile.h"

#include <algorithm>

int ReadCoordinate(const TIniFile& ini, std::string_view section, std::string_view key, int defaultValue) {
    return std::clamp(ini.ReadInteger(section, key, defaultValue), MinCoordinate, MaxCoordinate);
}

int ReadFontSize(const TIniFile& ini, std::string_view section, std::string_view key, int defaultValue) {
    return std::clamp(ini.ReadInteger(section, key, defaultValue), -MaxFontSize, MaxFontSize);
}
