#include "platform/Paths.h"
#include "platform/CodePages.h"

#include "../support/TestDisc.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace Platform;

namespace {

// ---------------------------------------------------------------------------------------
// Name splitting.

struct TSplitCase {
    const char* Name;
    std::string Input;
    std::string Expected;
};

class ExtractFileDirCases : public testing::TestWithParam<TSplitCase> {};

TEST_P(ExtractFileDirCases, GivesFolder) {
    EXPECT_EQ(ExtractFileDir(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExtractFileDirCases,
                         testing::Values(TSplitCase{"LinuxRoot", "/velmora", "/"},
                                         TSplitCase{"DriveRoot", "D:\\autorun.exe", "D:\\"},
                                         TSplitCase{"DriveRootForwardSlash", "D:/autorun.exe", "D:/"},
                                         TSplitCase{"LinuxSubfolder", "/media/cd/velmora", "/media/cd"},
                                         TSplitCase{"DriveSubfolder", "D:\\CD\\menu.exe", "D:\\CD"},
                                         TSplitCase{"DriveWithoutSeparator", "D:menu.exe", "D:"},
                                         TSplitCase{"DotInFolderName", "/media/cd.rom/menu", "/media/cd.rom"},
                                         TSplitCase{"MixedSeparators", "disc\\sub/menu.exe", "disc\\sub"},
                                         TSplitCase{"TrailingSeparator", "/media/cd/", "/media/cd"},
                                         TSplitCase{"DoubledSeparatorKeepsOne", "disc\\\\menu.exe", "disc\\\\"},
                                         TSplitCase{"NetworkShare", "\\\\server\\share\\menu.exe", "\\\\server\\share"},
                                         TSplitCase{"NoFolder", "menu.exe", ""}, TSplitCase{"Empty", "", ""}),
                         [](const testing::TestParamInfo<TSplitCase>& info) { return info.param.Name; });

class ExtractFileExtCases : public testing::TestWithParam<TSplitCase> {};

TEST_P(ExtractFileExtCases, GivesExtension) {
    EXPECT_EQ(ExtractFileExt(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExtractFileExtCases,
    testing::Values(TSplitCase{"Simple", "page.INI", ".INI"}, TSplitCase{"InFolder", "D:\\CD\\doc.pdf", ".pdf"},
                    TSplitCase{"LastDotWins", "archive.tar.gz", ".gz"},
                    TSplitCase{"DotInBackslashFolder", "Contents\\sub.dir\\page", ""},
                    TSplitCase{"DotInSlashFolder", "/media/cd.rom/page", ""}, TSplitCase{"ColonAfterDot", "a.b:c", ""},
                    TSplitCase{"NoExtension", "readme", ""}, TSplitCase{"TrailingDot", "file.", "."},
                    TSplitCase{"OnlyExtension", ".bmp", ".bmp"}, TSplitCase{"Empty", "", ""}),
    [](const testing::TestParamInfo<TSplitCase>& info) { return info.param.Name; });

struct TDelimiterCase {
    const char* Name;
    std::string Delimiters;
    std::string Text;
    int Expected;
};

class LastDelimiterCases : public testing::TestWithParam<TDelimiterCase> {};

TEST_P(LastDelimiterCases, GivesOneBasedPosition) {
    EXPECT_EQ(LastDelimiter(GetParam().Delimiters, GetParam().Text), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, LastDelimiterCases,
                         testing::Values(TDelimiterCase{"DriveRootEndsInIt", "\\", "D:\\", 3},
                                         TDelimiterCase{"FolderAfterRoot", "\\", "D:\\CD", 3},
                                         TDelimiterCase{"OnlyCharacter", "\\", "\\", 1},
                                         TDelimiterCase{"AnyOfSeveral", "\\/", "a/b\\c/d", 6},
                                         TDelimiterCase{"None", "\\", "/media/cd", 0},
                                         TDelimiterCase{"EmptyText", "\\", "", 0},
                                         TDelimiterCase{"NoDelimiters", "", "a\\b", 0}),
                         [](const testing::TestParamInfo<TDelimiterCase>& info) { return info.param.Name; });

// ---------------------------------------------------------------------------------------
// Resolving page-definition paths in a small disc tree.

class DiscTree : public testing::Test {
protected:
    void SetUp() override {
        FDir.MakeFolder("Contents/Sub Dir");
        FDir.Write("Contents/autorun.ini", "[Form]\n");
        FDir.Write("Contents/Sub Dir/Pic.BMP", "BM");
        FDir.MakeFolder("\xC5\xB9r\xC3\xB3"
                        "d\xC5\x82o"); // Źródło
        FDir.Write("\xC5\xB9r\xC3\xB3"
                   "d\xC5\x82o/\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt",
                   "");                                             // Файл.txt
        FDir.Write("Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.bmp", "BM"); // Zażółć.bmp
        // Named byte for byte in windows-1250, as a disc written without name translation holds
        // them: PÓŁKA.bmp, whose bytes happen to be valid UTF-8 too, and Żółw.txt, whose are not.
        FDir.Write("P\xD3\xA3KA.bmp", "BM");
        FDir.Write("\xAF\xF3\xB3w.txt", "");
        FDir.MakeFolder("Both");
        FDir.Write("Both/pic.bmp", "lower");
        FDir.Write("Both/Pic.bmp", "upper");
    }

    std::string Root() const { return FDir.Root() + "/"; }

    TTestDisc FDir;
};

struct TResolveCase {
    const char* Name;
    std::string Query;    // relative to the tree
    std::string Expected; // relative to the tree
};

class NativePathCases : public DiscTree, public testing::WithParamInterface<TResolveCase> {};

TEST_P(NativePathCases, ResolvesToEntryOnDisk) {
    EXPECT_EQ(NativePath(Root() + GetParam().Query), Root() + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NativePathCases,
    testing::Values(
        TResolveCase{"ExactPathUnchanged", "Contents/Sub Dir/Pic.BMP", "Contents/Sub Dir/Pic.BMP"},
        TResolveCase{"Backslashes", "Contents\\Sub Dir\\Pic.BMP", "Contents/Sub Dir/Pic.BMP"},
        TResolveCase{"WrongCaseLastName", "Contents\\Sub Dir\\pic.bmp", "Contents/Sub Dir/Pic.BMP"},
        TResolveCase{"WrongCaseEveryName", "CONTENTS\\sub dir\\PIC.bmp", "Contents/Sub Dir/Pic.BMP"},
        TResolveCase{"FolderWithTrailingSeparator", "contents\\SUB DIR\\", "Contents/Sub Dir/"},
        TResolveCase{"MissingFileKeepsItsName", "contents\\Missing.BMP", "Contents/Missing.BMP"},
        TResolveCase{"MissingFolderKeepsTheRest", "Nope\\sub dir\\pic.bmp", "Nope/sub dir/pic.bmp"},
        TResolveCase{"FileUsedAsFolder", "contents\\AUTORUN.INI\\x", "Contents/autorun.ini/x"},
        TResolveCase{"DotDotKept", "contents\\..\\CONTENTS\\autorun.ini", "Contents/../Contents/autorun.ini"},
        TResolveCase{"Utf8LettersIgnoreCase",
                     "\xC5\xBAR\xC3\x93"
                     "D\xC5\x81O/\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.TXT", // źRÓDŁO/файл.TXT
                     "\xC5\xB9r\xC3\xB3"
                     "d\xC5\x82o/\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB.txt"},
        TResolveCase{"Utf8NameOtherCase", "ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86.BMP", // ZAŻÓŁĆ.BMP
                     "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.bmp"},
        TResolveCase{"EightBitEntryByteForByte", "P\xC3\x93\xC5\x81KA.bmp", "P\xD3\xA3KA.bmp"},     // PÓŁKA.bmp
        TResolveCase{"EightBitEntryOtherCase", "p\xC3\xB3\xC5\x82ka.BMP", "P\xD3\xA3KA.bmp"},       // półka.BMP
        TResolveCase{"EightBitEntryNotUtf8", "\xC5\xBB\xC3\xB3\xC5\x82w.TXT", "\xAF\xF3\xB3w.txt"}, // Żółw.TXT
        TResolveCase{"BytesAreNeverGuessed", "Za\xBF\xF3\xB3\xE6.bmp", "Za\xBF\xF3\xB3\xE6.bmp"},
        TResolveCase{"ExactLowerNameWins", "Both/pic.bmp", "Both/pic.bmp"},
        TResolveCase{"ExactUpperNameWins", "Both/Pic.bmp", "Both/Pic.bmp"},
        TResolveCase{"AmbiguousCasePicksSmallestName", "both/PIC.BMP", "Both/Pic.bmp"}),
    [](const testing::TestParamInfo<TResolveCase>& info) { return info.param.Name; });

struct TExistsCase {
    const char* Name;
    std::string Query;
    bool IsDirectory;
    bool IsFile;
};

class ExistsCases : public DiscTree, public testing::WithParamInterface<TExistsCase> {};

TEST_P(ExistsCases, AnswersThroughResolver) {
    EXPECT_EQ(DirectoryExists(Root() + GetParam().Query), GetParam().IsDirectory);
    EXPECT_EQ(FileExists(Root() + GetParam().Query), GetParam().IsFile);
}

INSTANTIATE_TEST_SUITE_P(Paths, ExistsCases,
                         testing::Values(TExistsCase{"FolderTrailingBackslash", "Contents\\", true, false},
                                         TExistsCase{"FolderTrailingSlash", "Contents/", true, false},
                                         TExistsCase{"FolderOtherCase", "contents\\sub dir\\", true, false},
                                         TExistsCase{"File", "Contents\\AUTORUN.INI", false, true},
                                         TExistsCase{"FileWithTrailingSeparator", "Contents\\autorun.ini\\", false,
                                                     false},
                                         TExistsCase{"Missing", "Missing\\", false, false}),
                         [](const testing::TestParamInfo<TExistsCase>& info) { return info.param.Name; });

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

INSTANTIATE_TEST_SUITE_P(
    Paths, SystemTextCases,
    testing::Values(
        TSystemTextCase{"OLInAnsiPage", "WSP\xD3\xA3PRACA", TTextEncoding::Ansi, "WSP\xC3\x93\xC5\x81PRACA"},
        TSystemTextCase{"OZInAnsiPage", "\xD3\xAF", TTextEncoding::Ansi, "\xC3\x93\xC5\xBB"},
        TSystemTextCase{"SameBytesInUtf8Page", "WSP\xD3\xA3PRACA", TTextEncoding::Utf8, "WSP\xD3\xA3PRACA"},
        TSystemTextCase{"CyrillicBytesStillReadAsAnsiPage", "\xC4\xA8", TTextEncoding::Ansi, "\xC3\x84\xC2\xA8"},
        TSystemTextCase{"Ascii", "Docs\\a.pdf", TTextEncoding::Ansi, "Docs\\a.pdf"}),
    [](const testing::TestParamInfo<TSystemTextCase>& info) { return info.param.Name; });

TEST_F(DiscTree, EightBitPageNamesFindTheirFilesBelowAPolishFolder) {
    // The disc folder is the system's own text, a Polish volume label included; only the page's
    // part is 8-bit.
    const std::string disc = Root() + "\xC5\xB9r\xC3\xB3"
                                      "d\xC5\x82o/";
    FDir.Write("\xC5\xB9r\xC3\xB3"
               "d\xC5\x82o/P\xC3\x93\xC5\x81KA.bmp",
               "BM"); // Źródło/PÓŁKA.bmp
    EXPECT_TRUE(FileExists(disc + SystemText("p\xF3\xB3ka.BMP", TTextEncoding::Ansi)));
    EXPECT_TRUE(FileExists(Root() + SystemText("P\xD3\xA3KA.bmp", TTextEncoding::Ansi)));
    EXPECT_TRUE(FileExists(Root() + SystemText("za\xBF\xF3\xB3\xE6.BMP", TTextEncoding::Ansi)));
}

TEST(Paths, EmptyPathIsNothing) {
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_FALSE(FileExists(""));
    std::string out = "stale";
    EXPECT_FALSE(ReadFileBytes("", out, 10));
    EXPECT_EQ(out, "");
}

// ---------------------------------------------------------------------------------------

struct TReadCase {
    const char* Name;
    std::string (*Path)(const TTestDisc& dir);
    size_t MaxBytes;
    bool Ok;
    std::string Expected;
};

class ReadFileBytesCases : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadFileBytesCases, ReadsOnlyRegularFiles) {
    TTestDisc dir;
    dir.MakeFolder("Contents");
    dir.Write("Contents/data.bin", std::string("0123\0"
                                               "56789",
                                               10));
    dir.Write("Contents/empty.bin", "");
    std::string out = "stale";
    EXPECT_EQ(ReadFileBytes(GetParam().Path(dir), out, GetParam().MaxBytes), GetParam().Ok);
    EXPECT_EQ(out, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReadFileBytesCases,
    testing::Values(
        TReadCase{"WholeFile", [](const TTestDisc& d) { return d.Root() + "/Contents/data.bin"; }, 100, true,
                  std::string("0123\0"
                              "56789",
                              10)},
        TReadCase{"CappedAtMaxBytes", [](const TTestDisc& d) { return d.Root() + "/Contents/data.bin"; }, 4, true,
                  "0123"},
        TReadCase{"EmptyFile", [](const TTestDisc& d) { return d.Root() + "/Contents/empty.bin"; }, 100, true, ""},
        TReadCase{"WrongCaseBackslashes", [](const TTestDisc& d) { return d.Root() + "\\CONTENTS\\Data.BIN"; }, 100,
                  true,
                  std::string("0123\0"
                              "56789",
                              10)},
        TReadCase{"Missing", [](const TTestDisc& d) { return d.Root() + "/Contents/missing.bin"; }, 100, false, ""},
        TReadCase{"Folder", [](const TTestDisc& d) { return d.Root() + "/Contents"; }, 100, false, ""},
        TReadCase{"Device", [](const TTestDisc&) { return std::string("/dev/zero"); }, 100, false, ""},
        TReadCase{"Pipe",
                  [](const TTestDisc& d) {
                      const std::string path = d.Root() + "/pipe";
                      EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                      return path;
                  },
                  100, false, ""}),
    [](const testing::TestParamInfo<TReadCase>& info) { return info.param.Name; });

// ---------------------------------------------------------------------------------------
// Code pages that page definitions are written in.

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

INSTANTIATE_TEST_SUITE_P(Paths, CodePageCases,
                         testing::Values(TCodePageCase{"PolishIn1250", 1250, "Za\xBF\xF3\xB3\xE6 G\xEA\x9Cl\xB9",
                                                       "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 G\xC4\x99\xC5\x9Bl\xC4\x85"},
                                         TCodePageCase{"EuroIn1250", 1250, "\x80", "\xE2\x82\xAC"},
                                         TCodePageCase{"UndefinedByteKeptAsControl", 1250, "\x81", "\xC2\x81"},
                                         TCodePageCase{"RussianIn1251", 1251, "\xCF\xF0\xE8\xE2\xE5\xF2",
                                                       "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                                         TCodePageCase{"YoIn1251", 1251, "\xA8\xB8", "\xD0\x81\xD1\x91"},
                                         TCodePageCase{"AsciiUnchanged", 1251, "Contents\\a.bmp", "Contents\\a.bmp"},
                                         TCodePageCase{"UnsupportedPageUnchanged", 437, "\x81", "\x81"}),
                         [](const testing::TestParamInfo<TCodePageCase>& info) { return info.param.Name; });

TEST(CodePages, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const int codePage : {1250, 1251}) {
        const std::string utf8 = AnsiToUtf8(all, codePage);
        EXPECT_TRUE(IsValidUtf8(utf8)) << codePage;
        EXPECT_EQ(Utf8ToAnsi(utf8, codePage), all) << codePage;
    }
}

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

INSTANTIATE_TEST_SUITE_P(
    Paths, Utf8Cases,
    testing::Values(TUtf8Case{"Ascii", "abc", true}, TUtf8Case{"TwoAndThreeBytes", "\xC5\xBC\xE2\x82\xAC", true},
                    TUtf8Case{"FourBytes", "\xF0\x9F\x98\x80", true}, TUtf8Case{"AnsiLetter", "Za\xBF", false},
                    TUtf8Case{"Truncated", "\xE2\x82", false}, TUtf8Case{"Overlong", "\xC0\xAF", false},
                    TUtf8Case{"Surrogate", "\xED\xA0\x80", false},
                    TUtf8Case{"AboveUnicode", "\xF4\x90\x80\x80", false}),
    [](const testing::TestParamInfo<TUtf8Case>& info) { return info.param.Name; });

} // namespace
