// Start-up: where the menu finds its disc, the state it starts in, and the first page timer.

#include "../support/MenuFixture.h"

#include "shell/MenuWindow.h"
#include "shell/Settings.h"

namespace {

// One row of the folder rules: the program's path and the disc folder go in, and AppDir must come
// out with its closing separator.
struct TFolderCase {
    const char* Name;
    const char* ExeName;
    const char* DiscFolder;
    const char* AppDir;
};

class FolderRules : public TMenuFixture, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(FolderRules, DerivesTheDiscFolders) {
    const TFolderCase& c = GetParam();
    // Both inputs are set before CreateForm because the derived folders are read straight after
    // it, with no Show or clock tick between.
    DiscFolder = c.DiscFolder;
    Application->SetExeName(c.ExeName);
    Application->CreateForm(MenuWindow);
    EXPECT_EQ(MenuWindow->AppDir, c.AppDir);
    EXPECT_EQ(MenuWindow->ContentsDir, std::string(c.AppDir) + "Contents/");
    EXPECT_EQ(MenuWindow->MainIniPath, std::string(c.AppDir) + "Contents/autorun.ini");
    // EXPECT lets the test run on after a mismatch, so the folder is emptied even when a case
    // fails.
    DiscFolder.clear();
}

// With an empty disc folder, AppDir is the program's path less its last part, so "/velmora" gives
// "/". A disc folder that is given wins over the path and gains a separator only when it lacks
// one, so "/" stays "/".
INSTANTIATE_TEST_SUITE_P(
    Start, FolderRules,
    ::testing::Values(TFolderCase{"ProgramAtTheRoot", "/velmora", "", "/"},
                      TFolderCase{"ProgramInASubfolder", "/media/cd/velmora", "", "/media/cd/"},
                      TFolderCase{"DiscFolderArgument", "/usr/bin/velmora", "/media/cd", "/media/cd/"},
                      TFolderCase{"DiscFolderWithSeparator", "/usr/bin/velmora", "/media/cd/", "/media/cd/"},
                      TFolderCase{"DiscFolderIsTheRoot", "/usr/bin/velmora", "/", "/"}),
    [](const auto& info) { return std::string(info.param.Name); });

using StartSequence = TMenuFixture;

TEST_F(StartSequence, FormCreateSetsTheStartState) {
    StartMenu(false);
    EXPECT_EQ(MenuWindow->Language, 1);
    EXPECT_EQ(MenuWindow->Hovered, THoveredItem{});
    EXPECT_EQ(MenuWindow->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(MenuWindow->WebLink->Caption(), VELMORA_WEB_ADDRESS);
    EXPECT_EQ(MenuWindow->MailLink->Caption(), VELMORA_CONTACT_ADDRESS);
    EXPECT_EQ(MenuWindow->WebLink->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(MenuWindow->MailLink->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(MenuWindow->DescriptionBox->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(MenuWindow->AboutPage, "about.htm");
    EXPECT_EQ(Application->Title(), "Velmora");
    EXPECT_FALSE(MenuWindow->Closed());
    EXPECT_EQ(MenuWindow->FirstPageTimer->Interval(), 10);
    EXPECT_TRUE(MenuWindow->FirstPageTimer->Enabled());
    EXPECT_FALSE(MenuWindow->PageChangeTimer->Enabled());
    EXPECT_FALSE(MenuWindow->LaunchGaugeTimer->Enabled());
}

// Each menu has a state of its own: what a first menu was left with, closed, reaches no second
// menu made in the same process.
TEST_F(StartSequence, ASecondMenuStartsAfresh) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nTitle=one\n[IMAGE2]\nTitle=two\n");
    StartMenuWithPage();
    // CreateForm below points MenuWindow at the new form, so the old one is kept here to be
    // checked at the end.
    TMenuWindow* first = MenuWindow;
    first->Close();
    ASSERT_TRUE(first->Closed());
    // Each value differs from what a new menu must show, so one that leaked across would fail a
    // check below.
    first->Language = 3;
    first->Hovered = {188, 2};
    first->NextIniPath = "elsewhere.ini";
    first->ReaderOfferPol = "left over";
    first->ContentsMissing = true;
    first->Busy = true;

    Application->CreateForm(MenuWindow);
    ASSERT_NE(MenuWindow, first);
    MenuWindow->Show();
    EXPECT_FALSE(MenuWindow->Closed());
    EXPECT_EQ(MenuWindow->Language, 1);
    EXPECT_EQ(MenuWindow->Hovered, THoveredItem{});
    EXPECT_TRUE(MenuWindow->NextIniPath.empty());
    // The 1 matches AcrobatReaderPol in the autorun.ini written above, neither the value left in
    // the first menu nor an empty one.
    EXPECT_EQ(MenuWindow->ReaderOfferPol, "1");
    EXPECT_FALSE(MenuWindow->ContentsMissing);
    EXPECT_EQ(MenuWindow->LogoButton->Hint(), "Kontakt");
    EXPECT_EQ(MenuWindow->Background.Width(), 640);
    // Its first page builds whole: the first menu's close stops nothing here.
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1", "Picture2", "Title2"}));
    EXPECT_FALSE(MenuWindow->Busy);
    // The other direction: starting the second menu did not reset the first.
    EXPECT_EQ(first->Language, 3);
}

TEST_F(StartSequence, LogoTimerFiresOnceAfterTenMilliseconds) {
    StartMenu();
    EXPECT_TRUE(MenuWindow->PageCover->Visible());
    // 9 ms and then 1 ms bracket the 10 ms interval, so both an early and a late tick fail.
    Clock().Advance(9);
    EXPECT_TRUE(MenuWindow->PageCover->Visible()) << "fired before 10 ms";
    Clock().Advance(1);
    EXPECT_FALSE(MenuWindow->PageCover->Visible());
    EXPECT_FALSE(MenuWindow->FirstPageTimer->Enabled());
    // Once only: nothing hides the picture a second time.
    MenuWindow->PageCover->SetVisible(true);
    // A timer repeating at 10 ms would tick about 100 times in this second and hide the cover
    // again.
    Clock().Advance(1000);
    Pump();
    EXPECT_TRUE(MenuWindow->PageCover->Visible());
}

TEST_F(StartSequence, WithoutContentsTheWindowStillOpensAndCloses) {
    StartMenu();
    // 50 ms is well past the 10 ms first page timer, so that tick is over before the key arrives.
    Clock().Advance(50);
    Pump();
    EXPECT_EQ(MenuWindow->Background.Width(), 0);
    EXPECT_FALSE(Application->Terminated());
    Application->PostKeyDown(VK_F11);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(MenuWindow->Closed());
}

} // namespace
