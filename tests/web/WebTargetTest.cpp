// What a click's target becomes on the site, on a small disc with a file outside it: a table of
// what page definitions may name and what the site may link.

#include "../support/CaseName.h"
#include "../support/TempFolder.h"

#include "web/WebTarget.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Web::TTargetKind;

struct TTargetCase {
    const char* Name;
    // As the page definition writes it, and whether the menu takes it for a page (".ini").
    const char* Written;
    // Also chooses the folder the name is joined to: Contents for a page, the disc's root for the
    // rest.
    bool Page;
    TTargetKind Kind;
    // Files and folders are named from the disc's root with forward slashes, pages from Contents
    // without ".ini", and addresses stay as written. It is empty for an empty or a refused target.
    const char* SiteName;
};

class TWebTargetTest : public ::testing::TestWithParam<TTargetCase> {
protected:
    // The folder is built once for the whole suite, so a case may only read it; a change made by
    // one would reach those after it.
    static void SetUpTestSuite() {
        Folder = new TTempFolder;
        // This file really exists just above the disc, so "..\secret.txt" must be refused for
        // where it lies and not because nothing is there.
        Folder->Write("secret.txt", "not the disc's\n");
        Folder->Write("disc/Contents/autorun.ini", "[FORM]\n");
        Folder->Write("disc/Contents/sub/Page2.ini", "[FORM]\n");
        Folder->Write("disc/Docs/readme.txt", "read me\n");
        Folder->Write("disc/Docs/Read Me #1.txt", "read me\n");
        Folder->Write("disc/Install/setup.exe", "MZ");
        Folder->Write("disc/tools/run.sh", "#!/bin/sh\n");
        Folder->Write("disc/tools/notes", "just words\n");
        // A pipe has a name like any file, but opening it for reading would wait for a writer.
        Folder->MakePipe("disc/Docs/pipe");
        std::filesystem::create_symlink(Folder->Path("secret.txt"), Folder->Path("disc/Docs/secret.txt"));
        std::filesystem::create_directory_symlink(Folder->Root(), Folder->Path("disc/Docs/up"));
    }
    static void TearDownTestSuite() {
        delete Folder;
        // A null pointer keeps a repeated set-up or tear-down from meeting the deleted folder.
        Folder = nullptr;
    }
    static TTempFolder* Folder;
};

TTempFolder* TWebTargetTest::Folder = nullptr;

TEST_P(TWebTargetTest, TheSiteLinksOnlyWhatIsOnTheDisc) {
    const TTargetCase& c = GetParam();
    const Web::TDiscFolders folders(Folder->Path("disc"));
    // The menu joins the name to its folder as it stands.
    const std::string opened = Folder->Path(c.Page ? "disc/Contents/" : "disc/") + c.Written;
    const Web::TWebTarget target = Web::ClassifyTarget(folders, c.Written, opened, c.Page);
    // Compared as integers so that a failure prints readable numbers, with the reason for a
    // refusal beside them.
    EXPECT_EQ(int(target.Kind), int(c.Kind)) << target.Why;
    EXPECT_EQ(target.Name, c.SiteName);
    // A reason must be given exactly when the target is refused: an empty target yields no link
    // either, but needs no explanation.
    EXPECT_EQ(target.Why.empty(), c.Kind != TTargetKind::Refused);
}

// Where letter case differs, the expected name is the disc's spelling: "docs\README.TXT" gives
// "Docs/readme.txt". A path with ".." is refused even when it comes back to a file of the disc, as
// in ClimbsWithinTheDisc. Paths rooted at "/", "\" or a drive are refused too, as are missing
// files and a folder named as a page.
const TTargetCase TargetCases[] = {
    {"Nothing", "", false, TTargetKind::None, ""},
    {"Document", "Docs\\readme.txt", false, TTargetKind::Document, "Docs/readme.txt"},
    {"DocumentInAnyLetterCase", "docs\\README.TXT", false, TTargetKind::Document, "Docs/readme.txt"},
    {"DocumentWithSpaceAndHash", "Docs\\Read Me #1.txt", false, TTargetKind::Document, "Docs/Read Me #1.txt"},
    {"FileWithoutExtension", "tools\\notes", false, TTargetKind::Document, "tools/notes"},
    {"WindowsInstaller", "Install\\setup.exe", false, TTargetKind::Download, "Install/setup.exe"},
    {"NativeScript", "tools\\run.sh", false, TTargetKind::Download, "tools/run.sh"},
    {"Folder", "docs", false, TTargetKind::Folder, "Docs"},
    {"Page", "sub\\page2.ini", true, TTargetKind::Page, "sub/Page2"},
    {"WebAddress", "http://www.example.com/", false, TTargetKind::Address, "http://www.example.com/"},
    {"MailAddress", "mailto:office@example.com", false, TTargetKind::Address, "mailto:office@example.com"},
    {"ScriptAddress", "javascript:alert(1)", false, TTargetKind::Refused, ""},
    {"FileAddress", "file:///etc/passwd", false, TTargetKind::Refused, ""},
    {"ClimbsOut", "..\\secret.txt", false, TTargetKind::Refused, ""},
    {"ClimbsOutThroughAFolder", R"(Docs\..\..\secret.txt)", false, TTargetKind::Refused, ""},
    {"ClimbsWithinTheDisc", R"(Docs\..\Docs\readme.txt)", false, TTargetKind::Refused, ""},
    {"AbsolutePath", "/etc/passwd", false, TTargetKind::Refused, ""},
    {"AbsoluteWithBackslash", "\\etc\\passwd", false, TTargetKind::Refused, ""},
    {"DriveLetter", "C:\\Windows\\notepad.exe", false, TTargetKind::Refused, ""},
    {"LinkToAFileOutside", "Docs\\secret.txt", false, TTargetKind::Refused, ""},
    {"LinkToAFolderOutside", "Docs\\up\\secret.txt", false, TTargetKind::Refused, ""},
    {"Pipe", "Docs\\pipe", false, TTargetKind::Refused, ""},
    {"Missing", "Docs\\missing.txt", false, TTargetKind::Refused, ""},
    {"PageOutsideContents", "..\\Docs\\x.ini", true, TTargetKind::Refused, ""},
    {"PageThatIsAFolder", "sub", true, TTargetKind::Refused, ""},
    {"MissingPage", "nowhere.ini", true, TTargetKind::Refused, ""},
};

INSTANTIATE_TEST_SUITE_P(Web, TWebTargetTest, ::testing::ValuesIn(TargetCases), CaseName<TTargetCase>);

} // namespace
