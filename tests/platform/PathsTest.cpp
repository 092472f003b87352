// Splitting names as page definitions write them: folder, extension, last delimiter.

#include "platform/Paths.h"

#include "../support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace {

// Shared by the folder and extension tests. Backslashes are doubled in the literals, so "D:\\" is
// three characters long.
struct TSplitCase {
    const char* Name;
    std::string Input;
    std::string Expected;
};

// The folder and extension tests need separate classes because googletest ties a table of values
// to the suite's class name.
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
                         CaseName<TSplitCase>);

class ExtractFileExtCases : public testing::TestWithParam<TSplitCase> {};

TEST_P(ExtractFileExtCases, GivesExtension) {
    EXPECT_EQ(ExtractFileExt(GetParam().Input), GetParam().Expected);
}

// The extension starts at the last dot and includes it, so "file." gives "." and ".bmp" gives all
// of itself. A slash, backslash or colon after that dot means it is not part of the file name's
// end, so a.b:c has no extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExtractFileExtCases,
    testing::Values(TSplitCase{"Simple", "page.INI", ".INI"}, TSplitCase{"InFolder", "D:\\CD\\doc.pdf", ".pdf"},
                    TSplitCase{"LastDotWins", "archive.tar.gz", ".gz"},
                    TSplitCase{"DotInBackslashFolder", "Contents\\sub.dir\\page", ""},
                    TSplitCase{"DotInSlashFolder", "/media/cd.rom/page", ""}, TSplitCase{"ColonAfterDot", "a.b:c", ""},
                    TSplitCase{"NoExtension", "readme", ""}, TSplitCase{"TrailingDot", "file.", "."},
                    TSplitCase{"OnlyExtension", ".bmp", ".bmp"}, TSplitCase{"Empty", "", ""}),
    CaseName<TSplitCase>);

struct TDelimiterCase {
    const char* Name;
    std::string Delimiters;
    std::string Text;
    // Positions count from 1, which leaves 0 free to mean that nothing was found.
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
                         CaseName<TDelimiterCase>);

} // namespace
