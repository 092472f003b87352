/*
 * Converts text between UTF-8 and two 8-bit Windows code pages, and makes control characters and
 * broken bytes visible for display. Every walk over UTF-8 goes through DecodeUtf8At, which returns
 * 0 for a byte it cannot take; each caller then decides whether to copy, escape, replace or refuse
 * it, and moves on by one byte. HighTable picks the table for a code page, and both directions of
 * conversion use that same table, so they stay each other's inverse. Nothing here keeps state
 * between calls.
 */
#include "platform/CodePages.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Platform {

namespace {

// Upper halves of the code pages, from byte 0x80 on. Bytes a page leaves undefined map to the
// control character of the same value, as the Windows conversion does, so nothing is lost.
const std::array<char16_t, 128> Cp1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Laid out as the table above: the entry at index i belongs to byte 0x80 + i, so entries must not
// be moved or left out.
const std::array<char16_t, 128> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Null means the code page has no table, and every caller must test for it before use.
const std::array<char16_t, 128>* HighTable(int codePage) {
    switch (codePage) {
    case CodePageCentralEurope:
        return &Cp1250High;
    case CodePageCyrillic:
        return &Cp1251High;
    default:
        return nullptr;
    }
}

// Picks the shortest form for the code point, by the same limits DecodeUtf8At demands, so what is
// written here decodes again. 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

// Returns how many bytes the character at pos takes, or 0 at the end of the text and for a
// malformed sequence. After a 0 codePoint may be unset or half built, so callers must look at the
// length first.
size_t DecodeUtf8At(std::string_view text, size_t pos, char32_t& codePoint) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length;
    char32_t minimum;
    // C0 and C1 are left out because they could only start overlong forms, and F5 upwards because
    // they would pass 0x10FFFF. Bytes 80 to BF are continuation bytes and cannot lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    if (text.size() - pos < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Catches what the byte patterns alone let through: E0 80 80 decodes to 0, below its minimum
    // of 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
    return length;
}

namespace {

// With line set, tabs, carriage returns and bytes that are not UTF-8 pass unchanged; a line feed
// is still escaped. The bidirectional marks are escaped because they can make text show in another
// order than it is stored.
std::string Escaped(std::string_view text, bool line) {
    const auto bidirectional = [](char32_t c) {
        return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
               (c >= 0x2066 && c <= 0x2069);
    };
    std::string out;
    out.reserve(text.size());
    char escaped[16];
    for (size_t pos = 0; pos < text.size();) {
        char32_t codePoint = 0;
        const size_t length = DecodeUtf8At(text, pos, codePoint);
        // Must stand before the next test, which would escape these same bytes.
        if (line && (length == 0 || codePoint == '\t' || codePoint == '\r')) {
            out += text[pos++];
            continue;
        }
        // Each case here covers a single byte, so printing text[pos] shows all of it: an escape
        // character becomes \x1b, a stray FF becomes \xff.
        if (length == 0 || codePoint < 0x20 || codePoint == 0x7F) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[pos]));
            out += escaped;
            ++pos;
            continue;
        }
        if ((codePoint >= 0x80 && codePoint <= 0x9F) || bidirectional(codePoint)) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(codePoint));
            out += escaped;
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out;
}

} // namespace

std::string EscapedControls(std::string_view text) {
    return Escaped(text, false);
}

std::string EscapedControlsInLine(std::string_view line) {
    return Escaped(line, true);
}

// Empty text is valid. Overlong forms and surrogates are not, as DecodeUtf8At refuses them.
bool IsValidUtf8(std::string_view text) {
    char32_t codePoint;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = DecodeUtf8At(text, pos, codePoint);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// A code page without a table returns the text unchanged. Otherwise each byte from 0x80 on is
// looked up: byte 0x80 in the Central European page is entry 0, 0x20AC, and comes out as three
// bytes.
std::string AnsiToUtf8(const std::string& text, int codePage) {
    const auto* table = HighTable(codePage);
    if (table == nullptr) return text;
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // char may be signed, and a negative value would pass the ASCII test or index before the
        // table.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            AppendUtf8(out, (*table)[byte - 0x80]);
    }
    return out;
}

namespace {

// Encodes UTF-8 into the table's code page; a character the page lacks becomes '?' and counts.
std::string EncodeAnsi(const std::string& text, const std::array<char16_t, 128>& table, size_t& missing) {
    std::string out;
    out.reserve(text.size());
    // Reset here, so callers may pass a variable they have not set.
    missing = 0;
    char32_t codePoint;
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = DecodeUtf8At(text, pos, codePoint);
        // A byte that is not UTF-8 is copied as it is and does not count as missing.
        if (length == 0) {
            out += text[pos++];
            continue;
        }
        pos += length;
        if (codePoint < 0x80) {
            out += static_cast<char>(codePoint);
            continue;
        }
        // The place in the table gives the byte back: 0x20AC is entry 0 of the Central European
        // table, so byte 0x80, but entry 8 of the Cyrillic one, so 0x88. Code points above 0xFFFF
        // match no 16-bit entry, and the whole character becomes one '?'.
        const auto* const found = std::find(table.begin(), table.end(), codePoint);
        if (found == table.end()) {
            ++missing;
            out += '?';
        } else {
            out += static_cast<char>(0x80 + (found - table.begin()));
        }
    }
    return out;
}

} // namespace

std::string Utf8ToAnsi(const std::string& text, int codePage) {
    const auto* table = HighTable(codePage);
    if (table == nullptr) return text;
    size_t missing;
    return EncodeAnsi(text, *table, missing);
}

// When characters are missing, out still receives the text with its question marks, though the
// result is false. Without a table out is left untouched.
bool Utf8ToAnsiExactly(const std::string& text, int codePage, std::string& out) {
    const auto* table = HighTable(codePage);
    if (table == nullptr) return false;
    size_t missing;
    out = EncodeAnsi(text, *table, missing);
    return missing == 0;
}

// Fixed when the program is built; it does not ask the running system.
int AnsiCodePage() {
    return VELMORA_ANSI_CODEPAGE;
}

// Convert a text only once: passing the result through again as 8-bit text would encode its
// non-ASCII bytes a second time.
std::string SystemText(const std::string& text, TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf8 ? text : AnsiToUtf8(text, AnsiCodePage());
}

// Puts one U+FFFD for each bad byte, not for each broken sequence: E2 82 at the end of a text
// gives two. The result is valid UTF-8 whatever came in.
std::string Utf8WithReplacements(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        char32_t codePoint;
        const size_t length = DecodeUtf8At(text, pos, codePoint);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++pos;
        } else {
            out.append(text, pos, length);
            pos += length;
        }
    }
    return out;
}

// A name that reads as UTF-8 is taken as such, and any other as 8-bit text. The outer call matters
// when the code page has no table, since AnsiToUtf8 then hands the bad bytes back unchanged.
std::string ShownFileName(const std::string& name) {
    return Utf8WithReplacements(IsValidUtf8(name) ? name : AnsiToUtf8(name, AnsiCodePage()));
}

} // namespace Platform
