#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Windows ANSI code pages that page definitions are written in.
constexpr int CodePageCentralEurope = 1250;
constexpr int CodePageCyrillic = 1251;

// Decodes the UTF-8 sequence that starts at pos. Returns its length in bytes, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms and surrogates included).
size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& codePoint);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Decodes 8-bit text of a supported code page (1250, 1251) into UTF-8. Text of any
// other code page is returned unchanged.
std::string AnsiToUtf8(const std::string& text, int codePage);

// Encodes UTF-8 into a supported code page; characters the page lacks become '?'.
// Bytes that are not valid UTF-8 are passed through as they are.
std::string Utf8ToAnsi(const std::string& text, int codePage);

} // namespace Platform
