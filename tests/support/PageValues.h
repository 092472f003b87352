#pragma once

// Every value the page reader gives a page, by section and key: what a test or fuzz target of the
// page writer holds the written page to. Header-only, for the fuzz targets and the Windows build.

#include "pages/PageKeys.h"
#include "platform/CodePages.h"
#include "vcl/core/IniFile.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Letter case folded as the reader folds it.
inline std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
    return text;
}

// The values by (section, key), both folded.
using TReadValues = std::map<std::pair<std::string, std::string>, std::string>;

inline TReadValues ReadAll(const TIniFile& ini) {
    TReadValues values;
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    for (const std::string& section : sections) {
        std::vector<std::string> keys;
        ini.ReadSection(section, keys);
        for (const std::string& key : keys)
            values[{Lower(section), Lower(key)}] = ini.ReadString(section, key, "");
    }
    return values;
}

// A value as the reader gives it, made UTF-8 again in the code page the key table gives: a Russian
// text in windows-1251, the rest in the ANSI code page, everything UTF-8 after a byte order mark.
inline std::string AsUtf8(const std::string& value, const std::string& section, const std::string& key, bool utf8) {
    return utf8 ? value : Platform::AnsiToUtf8(value, PageKeys::CodePageOf(section, key));
}
