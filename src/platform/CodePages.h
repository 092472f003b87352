#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// Windows ANSI code pages that page definitions are written in.
constexpr int CodePageCentralEurope = 1250;
constexpr int CodePageCyrillic = 1251;

// How the bytes of a page definition's string are to be read. The page decides, by its byte
// order mark; the bytes never do: Polish capitals in 8-bit text often form valid UTF-8 pairs.
enum class TTextEncoding {
    Ansi, // 8-bit text in the code page of the font's character set
    Utf8,
};

// The code page of character set 1 (the system's ANSI code page), a build setting.
int AnsiCodePage();

// A file name or parameter from a page definition as the system takes it (UTF-8). 8-bit text is
// read in the ANSI code page whatever language is shown, so a name always means the same file.
std::string SystemText(const std::string& text, TTextEncoding encoding);

// Decodes the UTF-8 sequence that starts at pos. Returns its length in bytes, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms and surrogates included).
size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& codePoint);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// UTF-8 as it is drawn: each byte that does not start a well-formed sequence becomes U+FFFD.
std::string Utf8WithReplacements(std::string_view text);

// A file name of the disc as the menu shows it and as a site names it: UTF-8 when it is, else
// 8-bit text of the ANSI code page (as NativePath matches it), anything left over replaced.
std::string ShownFileName(const std::string& name);

// Text for a terminal: C0 controls, DEL and bytes that are not UTF-8 become "\x1b", C1 controls
// and the bidirectional controls (U+061C, U+200E, U+200F, U+202A..U+202E, U+2066..U+2069)
// "\u202e"; everything else stays as it is. What a page holds can then neither move the cursor,
// erase a line nor turn the text around it.
std::string EscapedControls(std::string_view text);
// The same for a page's lines shown as they are, as in a diff: tabs, carriage returns (a page's
// line ends) and bytes that are not UTF-8 (8-bit text in a code page) stay, so that the lines
// still apply.
std::string EscapedControlsInLine(std::string_view line);

// Decodes 8-bit text of a supported code page (1250, 1251) into UTF-8. Text of any
// other code page is returned unchanged.
std::string AnsiToUtf8(const std::string& text, int codePage);

// Encodes UTF-8 into a supported code page; characters the page lacks become '?'.
// Bytes that are not valid UTF-8 are passed through as they are.
std::string Utf8ToAnsi(const std::string& text, int codePage);

// Encodes UTF-8 into a supported code page only when every character has its place there.
bool Utf8ToAnsiExactly(const std::string& text, int codePage, std::string& out);

} // namespace Platform
