// The file services on a disc tree: the resolver, what exists, and reading whole files.

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include "../../support/CaseName.h"
#include "../../support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// Builds a fresh tree for each test, with names in mixed case and two encodings. It needs a file
// system that tells case apart and takes names of arbitrary bytes, because Both holds pic.bmp and
// Pic.bmp side by side.
class DiscTree : public testing::Test {
protected:
    void SetUp() override {
        FDir.MakeFolder("Contents/Sub Dir");
        FDir.Write("Contents/autorun.ini", "[Form]\n");
        FDir.Write("Contents/Sub Dir/Pic.BMP", "BM");
        // The literal is split before the d because a hex escape takes in every hex digit that
        // follows; unsplit, B3 and d would be read as one number.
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

    // Ends in a slash so that a case's relative query can be appended as it stands.
    std::string Root() const { return FDir.Root() + "/"; }

    TTempFolder FDir;
};

struct TResolveCase {
    const char* Name;
    std::string Query;    // relative to the tree
    std::string Expected; // relative to the tree
};

// Uses WithParamInterface because DiscTree already brings in testing::Test; TestWithParam would
// bring in a second one.
class NativePathCases : public DiscTree, public testing::WithParamInterface<TResolveCase> {};

TEST_P(NativePathCases, ResolvesToEntryOnDisk) {
    EXPECT_EQ(NativePath(Root() + GetParam().Query), Root() + GetParam().Expected);
}

// Names are resolved one by one. An existing name gets its spelling on disk, and from the first
// missing name on the text is kept, with only the separators changed: contents\Missing.BMP becomes
// Contents/Missing.BMP. An exact name wins over one that differs in case; among several of those
// the smallest in byte order is taken, so both/PIC.BMP gives Pic.bmp, as P (0x50) sorts before p
// (0x70). A UTF-8 query also finds an entry stored in windows-1250, but a query in raw 8-bit bytes
// is not converted to find a UTF-8 entry.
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
    CaseName<TResolveCase>);

struct TExistsCase {
    const char* Name;
    std::string Query;
    bool IsDirectory;
    bool IsFile;
};

class ExistsCases : public DiscTree, public testing::WithParamInterface<TExistsCase> {};

// Asks both questions of each path, so a folder must not pass as a file or the reverse. A file
// followed by a separator is neither.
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
                         CaseName<TExistsCase>);

TEST_F(DiscTree, EightBitPageNamesFindTheirFilesBelowAPolishFolder) {
    // The disc folder is the system's own text, a Polish volume label included; only the page's
    // part is 8-bit.
    const std::string disc = Root() + "\xC5\xB9r\xC3\xB3"
                                      "d\xC5\x82o/";
    FDir.Write("\xC5\xB9r\xC3\xB3"
               "d\xC5\x82o/P\xC3\x93\xC5\x81KA.bmp",
               "BM"); // Źródło/PÓŁKA.bmp
    // In windows-1250 the bytes F3 B3 are ół, so the converted name is półka.BMP, which then
    // matches PÓŁKA.bmp by ignoring case.
    EXPECT_TRUE(FileExists(disc + SystemText("p\xF3\xB3ka.BMP", TTextEncoding::Ansi)));
    // Here the entry itself is stored in 8-bit bytes: the name is converted to UTF-8 first and the
    // resolver still finds the raw entry.
    EXPECT_TRUE(FileExists(Root() + SystemText("P\xD3\xA3KA.bmp", TTextEncoding::Ansi)));
    EXPECT_TRUE(FileExists(Root() + SystemText("za\xBF\xF3\xB3\xE6.BMP", TTextEncoding::Ansi)));
}

TEST(Paths, EmptyPathIsNothing) {
    EXPECT_FALSE(DirectoryExists(""));
    EXPECT_FALSE(FileExists(""));
    // Filled beforehand to show that a failed read empties the output instead of leaving old
    // content.
    std::string out = "stale";
    EXPECT_FALSE(ReadFileBytes("", out, 10));
    EXPECT_EQ(out, "");
}

// ---------------------------------------------------------------------------------------

struct TReadCase {
    const char* Name;
    // A function instead of a string, because the temporary folder exists only once the test runs.
    // Lambdas without captures convert to this pointer type.
    std::string (*Path)(const TTempFolder& dir);
    size_t MaxBytes;
    bool Ok;
    std::string Expected;
};

class ReadFileBytesCases : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadFileBytesCases, ReadsOnlyRegularFiles) {
    TTempFolder dir;
    dir.MakeFolder("Contents");
    // The length is given because the data holds a zero byte, at which a plain conversion would
    // stop after four characters. The literal is split after the zero so that the digits 5 and 6
    // do not join its octal escape: 4 + 1 + 5 bytes make 10.
    dir.Write("Contents/data.bin", std::string("0123\0"
                                               "56789",
                                               10));
    dir.Write("Contents/empty.bin", "");
    std::string out = "stale";
    EXPECT_EQ(ReadFileBytes(GetParam().Path(dir), out, GetParam().MaxBytes), GetParam().Ok);
    EXPECT_EQ(out, GetParam().Expected);
}

// The limit cuts the result short and is no failure: 4 of the 10 bytes give 0123 and true.
// Folders, devices and pipes must be refused before reading, since /dev/zero has no end and
// opening a pipe without a writer would normally block.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReadFileBytesCases,
    testing::Values(
        TReadCase{"WholeFile", [](const TTempFolder& d) { return d.Path("Contents/data.bin"); }, 100, true,
                  std::string("0123\0"
                              "56789",
                              10)},
        TReadCase{"CappedAtMaxBytes", [](const TTempFolder& d) { return d.Path("Contents/data.bin"); }, 4, true,
                  "0123"},
        TReadCase{"EmptyFile", [](const TTempFolder& d) { return d.Path("Contents/empty.bin"); }, 100, true, ""},
        TReadCase{"WrongCaseBackslashes", [](const TTempFolder& d) { return d.Root() + "\\CONTENTS\\Data.BIN"; }, 100,
                  true,
                  std::string("0123\0"
                              "56789",
                              10)},
        TReadCase{"Missing", [](const TTempFolder& d) { return d.Path("Contents/missing.bin"); }, 100, false, ""},
        TReadCase{"Folder", [](const TTempFolder& d) { return d.Path("Contents"); }, 100, false, ""},
        TReadCase{"Device", [](const TTempFolder&) { return std::string("/dev/zero"); }, 100, false, ""},
        TReadCase{"Pipe", [](const TTempFolder& d) { return d.MakePipe("pipe"); }, 100, false, ""}),
    CaseName<TReadCase>);

} // namespace
