/*
 * Takes file names and addresses apart purely as text, without touching the disk; the folder and
 * extension functions both build on the 1-based delimiter search.
 */
#include "platform/Paths.h"

#include <cctype>

namespace Platform {

int LastDelimiter(const std::string& delimiters, const std::string& s) {
    const size_t pos = s.find_last_of(delimiters);
    return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string ExtractFileDir(const std::string& fileName) {
    static const std::string Delimiters = "\\/:";
    // As a 1-based position, i is also the length up to and including the delimiter: "C:\a\b"
    // gives 5, cut to 4 for "C:\a".
    int i = LastDelimiter(Delimiters, fileName);
    // Keep the separator of a root ("D:\", "/"); drop it everywhere else.
    if (i > 1 && fileName[i - 1] != ':' && Delimiters.find(fileName[i - 2]) == std::string::npos) --i;
    return fileName.substr(0, static_cast<size_t>(i));
}

std::string ExtractFileExt(const std::string& fileName) {
    // Searching for separators along with the dot makes "a.b/c" stop at the slash and yield no
    // extension.
    const int i = LastDelimiter(".\\/:", fileName);
    if (i > 0 && fileName[i - 1] == '.') return fileName.substr(static_cast<size_t>(i - 1));
    return {};
}

bool IsAddress(const std::string& file) {
    const size_t colon = file.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(file[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        // The character functions are undefined for negative values, which a plain char above 127
        // may have.
        const auto c = static_cast<unsigned char>(file[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

} // namespace Platform
