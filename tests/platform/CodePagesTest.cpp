// The code pages page definitions are written in, UTF-8 checks, and page text as the system's text.

#include "platform/CodePages.h"

#include "../support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// The two strings hold the same text, and the test converts in both directions. A row therefore
// needs a lossless pair; a letter the code page lacks belongs in a test of its own.
struct TCodePageCase {
    const char* Name;
    int CodePage;
    std::string Ansi;
    std::string Utf8;
};

class CodePageCases : public testing::TestWithParam<TCodePageCase> {};

TEST_P(CodePageCases, ConvertsBothWays) {
    EXPECT_EQ(AnsiToUtf8(GetParam().Ansi, GetParam().CodePage), GetParam().Utf8);
    EXPECT_EQ(Utf8ToAnsi(GetParam().Utf8, GetParam().CodePage), GetParam().Ansi);
}

// Byte 0x81 has no letter in 1250 and becomes the control character U+0081, "\xC2\x81", so that it
// can be turned back. Page 437 is not supported, and its text passes through untouched even though
// a lone 0x81 is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(CodePages, CodePageCases,
                         testing::Values(TCodePageCase{"PolishIn1250", 1250, "Za\xBF\xF3\xB3\xE6 G\xEA\x9Cl\xB9",
                                                       "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 G\xC4\x99\xC5\x9Bl\xC4\x85"},
                                         TCodePageCase{"EuroIn1250", 1250, "\x80", "\xE2\x82\xAC"},
                                         TCodePageCase{"UndefinedByteKeptAsControl", 1250, "\x81", "\xC2\x81"},
                                         TCodePageCase{"RussianIn1251", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2",
                                                       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                                         TCodePageCase{"YoIn1251", 1251, "\xA8\xB8", "\xD0\x81\xD1\x91"},
                                         TCodePageCase{"AsciiUnchanged", 1251, "Contents\\a.bmp", "Contents\\a.bmp"},
                                         TCodePageCase{"UnsupportedPageUnchanged", 437, "\x81", "\x81"}),
                         CaseName<TCodePageCase>);

// The round trip works only if no two bytes of a page share a character. If undefined bytes were
// all replaced by one mark, they could not be told apart on the way back.
TEST(CodePages, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // The counter is an int because an unsigned 8-bit one would never reach 256. The string starts
    // with a zero byte, so the conversions must go by length and not stop at a terminator.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const int codePage : {1250, 1251}) {
        const std::string utf8 = AnsiToUtf8(all, codePage);
        EXPECT_TRUE(IsValidUtf8(utf8)) << codePage;
        EXPECT_EQ(Utf8ToAnsi(utf8, codePage), all) << codePage;
    }
}

// The two bytes form one letter and give one question mark: the replacement is per character, not
// per byte.
TEST(CodePages, LetterMissingFromPageBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToAnsi("\xD0\x96", 1250), "?"); // Ж has no place in 1250
}

struct TUtf8Case {
    const char* Name;
    std::string Bytes;
    bool Valid;
};

class Utf8Cases : public testing::TestWithParam<TUtf8Case> {};

TEST_P(Utf8Cases, Validates) {
    EXPECT_EQ(IsValidUtf8(GetParam().Bytes), GetParam().Valid);
}

// The rejected rows each break a different rule. "\xC0\xAF" spells a slash in two bytes where one
// is enough, "\xED\xA0\x80" encodes the surrogate U+D800, and "\xF4\x90\x80\x80" would be
// U+110000, one past the last Unicode character. "\xE2\x82" is the start of a three-byte sequence
// whose last byte is absent.
INSTANTIATE_TEST_SUITE_P(
    CodePages, Utf8Cases,
    testing::Values(TUtf8Case{"Ascii", "abc", true}, TUtf8Case{"TwoAndThreeBytes", "\xC5\xBC\xE2\x82\xAC", true},
                    TUtf8Case{"FourBytes", "\xF0\x9F\x98\x80", true}, TUtf8Case{"AnsiLetter", "Za\xBF", false},
                    TUtf8Case{"Truncated", "\xE2\x82", false}, TUtf8Case{"Overlong", "\xC0\xAF", false},
                    TUtf8Case{"Surrogate", "\xED\xA0\x80", false},
                    TUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false}),
    CaseName<TUtf8Case>);

// A page's name becomes the system's text by where it came from, never by its bytes: the 8-bit
// bytes of ÓŁ and ÓŻ form valid UTF-8 pairs.
struct TSystemTextCase {
    const char* Name;
    std::string Page;
    TTextEncoding Encoding;
    std::string System;
};

class SystemTextCases : public testing::TestWithParam<TSystemTextCase> {};

TEST_P(SystemTextCases, ReadsThePagesBytesAsItsEncodingSays) {
    EXPECT_EQ(SystemText(GetParam().Page, GetParam().Encoding), GetParam().System);
}

// The bytes D3 A3 appear under both encodings to show that only the encoding argument decides. As
// 8-bit text they are two letters, U+00D3 and U+0141, and become C3 93 C5 81; as UTF-8 they are
// already one character and stay. 8-bit text is read as 1250 here, so C4 A8 becomes U+00C4 and
// U+00A8.
INSTANTIATE_TEST_SUITE_P(
    CodePages, SystemTextCases,
    testing::Values(
        TSystemTextCase{"OLInAnsiPage", "WSP\xD3\xA3PRACA", TTextEncoding::Ansi, "WSP\xC3\x93\xC5\x81PRACA"},
        TSystemTextCase{"OZInAnsiPage", "\xD3\xAF", TTextEncoding::Ansi, "\xC3\x93\xC5\xBB"},
        TSystemTextCase{"SameBytesInUtf8Page", "WSP\xD3\xA3PRACA", TTextEncoding::Utf8, "WSP\xD3\xA3PRACA"},
        TSystemTextCase{"CyrillicBytesStillReadAsAnsiPage", "\xC4\xA8", TTextEncoding::Ansi, "\xC3\x84\xC2\xA8"},
        TSystemTextCase{"Ascii", "Docs\\a.pdf", TTextEncoding::Ansi, "Docs\\a.pdf"}),
    CaseName<TSystemTextCase>);

// ---- Text as it is drawn, and file names as they are shown

struct TShownCase {
    const char* Name;
    std::string Bytes;
    std::string Drawn;
    std::string ShownName;
};

class ShownCases : public testing::TestWithParam<TShownCase> {};

// Valid UTF-8 gives the same result from both functions. They differ on invalid bytes: drawn text
// keeps its valid parts and marks the rest with U+FFFD, while a file name is read again as
// windows-1250.
TEST_P(ShownCases, UnicodeByTheMenusRule) {
    EXPECT_EQ(Utf8WithReplacements(GetParam().Bytes), GetParam().Drawn);
    EXPECT_EQ(ShownFileName(GetParam().Bytes), GetParam().ShownName);
}

// Each invalid byte gets its own mark, so the cut sequence E2 82 gives two and the surrogate's
// three bytes give three. The same E2 82 in a file name becomes the 1250 characters U+00E2 and
// U+201A, with the "!" after them kept in both results.
INSTANTIATE_TEST_SUITE_P(
    CodePages, ShownCases,
    testing::Values(
        TShownCase{"Ascii", "a b.txt", "a b.txt", "a b.txt"},
        TShownCase{"Utf8", "z\xC5\x82ota.txt", "z\xC5\x82ota.txt", "z\xC5\x82ota.txt"},
        // One byte of a Polish name in windows-1250: not UTF-8, so the name is 8-bit text.
        TShownCase{"Windows1250Name", "z\xB3ota.txt", "z\xEF\xBF\xBDota.txt", "z\xC5\x82ota.txt"},
        TShownCase{"CutSequenceAtTheEnd", "Z\xC3", "Z\xEF\xBF\xBD", "Z\xC4\x82"},
        TShownCase{"TwoBytesOfAThreeByteSequence", "\xE2\x82!", "\xEF\xBF\xBD\xEF\xBF\xBD!", "\xC3\xA2\xE2\x80\x9A!"},
        TShownCase{"OverlongSlash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD", "\xC5\x94\xC5\xBB"},
        TShownCase{"Surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        TShownCase{"ControlByte", "a\x98", "a\xEF\xBF\xBD", "a\xC2\x98"}),
    CaseName<TShownCase>);

// ---- A page's text on a terminal

struct TEscapeCase {
    const char* Name;
    std::string Text;
    std::string Shown;
};

class EscapedText : public ::testing::TestWithParam<TEscapeCase> {};

TEST_P(EscapedText, ShowsControlsAsEscapes) {
    EXPECT_EQ(EscapedControls(GetParam().Text), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(Characters, EscapedText,
                         ::testing::Values(TEscapeCase{"Plain", "Title=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \\n",
                                                       "Title=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \\n"},
                                           TEscapeCase{"EraseLine", "\x1b[2K\x1b[1A", "\\x1b[2K\\x1b[1A"},
                                           TEscapeCase{"LineEndsAndTab", "a\r\nb\tc", "a\\x0d\\x0ab\\x09c"},
                                           TEscapeCase{"Nul", std::string("a\0b", 3), "a\\x00b"},
                                           TEscapeCase{"Delete", "a\x7F", "a\\x7f"},
                                           TEscapeCase{"C1AsUtf8",
                                                       "\xC2\x9B"
                                                       "31m\xC2\x85",
                                                       "\\u009b31m\\u0085"},
                                           TEscapeCase{"RightToLeftOverride",
                                                       "abc\xE2\x80\xAE"
                                                       "fdp.exe",
                                                       "abc\\u202efdp.exe"},
                                           TEscapeCase{"IsolatesAndMarks",
                                                       "\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8F\xD8\x9C",
                                                       "\\u2066\\u2069\\u200f\\u061c"},
                                           TEscapeCase{"NoBreakSpaceStays",
                                                       "a\xC2\xA0"
                                                       "b",
                                                       "a\xC2\xA0"
                                                       "b"},
                                           TEscapeCase{"NotUtf8",
                                                       "a\x9B"
                                                       "b\xFF",
                                                       "a\\x9bb\\xff"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Unlike EscapedControls, this variant leaves the tab, the carriage returns and the 8-bit bytes BF
// F3 as they are. Escape, delete and the direction override are still made visible, because they
// could change how the line appears on a terminal.
TEST(EscapedText, LinesOfAPageKeepTabsLineEndsAndEightBitText) {
    EXPECT_EQ(EscapedControlsInLine("Title\t=\xBF\xF3\x1b[2K\xE2\x80\xAE\x7F\rTop=1\r"),
              "Title\t=\xBF\xF3\\x1b[2K\\u202e\\x7f\rTop=1\r");
}

} // namespace
