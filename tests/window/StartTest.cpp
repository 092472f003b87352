// Start-up: where the menu finds its disc, the state it starts in, and the first page timer.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "window/MenuWindow.h"
#include "window/Settings.h"

namespace {

// One row of the folder rule. AppDir is the expected result, closing slash included. An empty
// DiscFolder leaves the folder to ExeName, so /media/cd/velmora gives /media/cd/; otherwise
// DiscFolder wins and the program's own folder, /usr/bin/ in these rows, plays no part.
struct TFolderCase {
    const char* Name;
    const char* ExeName;
    const char* DiscFolder;
    const char* AppDir;
};

class FolderRules : public TMenuFixture, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(FolderRules, DerivesTheDiscFolders) {
    const TFolderCase& c = GetParam();
    // Both inputs have to be set before CreateWindow, since the folders are read straight after
    // it, with no Show and no timer in between.
    FStart.DiscFolder = c.DiscFolder;
    Application->SetExeName(c.ExeName);
    CreateWindow();
    EXPECT_EQ(Window().Disc().Folder(), c.AppDir);
    EXPECT_EQ(Window().Disc().ContentsFolder(), std::string(c.AppDir) + "Contents/");
    EXPECT_EQ(Window().Disc().MainPage(), std::string(c.AppDir) + "Contents/autorun.ini");
}

// The Name of a row becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(
    Start, FolderRules,
    ::testing::Values(TFolderCase{"ProgramAtTheRoot", "/velmora", "", "/"},
                      TFolderCase{"ProgramInASubfolder", "/media/cd/velmora", "", "/media/cd/"},
                      TFolderCase{"DiscFolderArgument", "/usr/bin/velmora", "/media/cd", "/media/cd/"},
                      TFolderCase{"DiscFolderWithSeparator", "/usr/bin/velmora", "/media/cd/", "/media/cd/"},
                      TFolderCase{"DiscFolderIsTheRoot", "/usr/bin/velmora", "/", "/"}),
    [](const auto& info) { return std::string(info.param.Name); });

using StartSequence = TMenuFixture;

// --page and --language: the first page and its frame are that page's, in that language; the
// publisher is still the main page's. The page may be named below the disc folder or below Contents.
class StartPage : public TMenuFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartPage, StartsAtTheNamedPageInTheNamedLanguage) {
    // The two pages share no content, so each expectation below tells which one supplied it: the
    // address and picture 1 exist only here, the text and the back entry only in the sub page.
    FDisc.WriteContents("autorun.ini", "[FORM]\n[Publisher]\nWebAddress=www.main.test\n"
                                       "[IMAGE1]\nLeft=1\nTop=1\nWidth=10\nHeight=10\n");
    FDisc.WriteContents("sub/page.ini", "[FORM]\nback=1\n[TEXT4]\nLeft=5\nTop=5\nTextPol=Strona\nTextDou=Seite\n");
    FStart.Page = GetParam();
    FStart.Language = 3;
    StartMenuWithPage();
    EXPECT_EQ(Window().LanguageSwitch().Current(), 3);
    EXPECT_EQ(Window().Navigation().ShownPage(), Window().Disc().ContentsFolder() + PageBelowContents(GetParam()));
    ASSERT_NE(MenuPage().FreeText(4), nullptr);
    EXPECT_EQ(MenuPage().FreeText(4)->Caption(), "Seite");
    // Picture 1 belongs to the main page, which is read for its publisher here but must leave none
    // of its items behind.
    EXPECT_EQ(MenuPage().Picture(1), nullptr);
    EXPECT_TRUE(Window().BackButton->Visible());
    EXPECT_EQ(Window().WebLink->Caption(), "www.main.test");
}

// The paths hold slashes, dots and backslashes, which a test name may not, so the index names the
// cases instead.
INSTANTIATE_TEST_SUITE_P(Start, StartPage,
                         ::testing::Values("Contents/sub/page.ini", "sub/page.ini", "contents\\sub\\page.ini"),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StartSequence, FormCreateSetsTheStartState) {
    StartMenu(false);
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
    // A TColor keeps blue in its high byte: CF, B9, AF is blue 207, green 185, red 175.
    EXPECT_EQ(Window().Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Window().WebLink->Caption(), VELMORA_WEB_ADDRESS);
    EXPECT_EQ(Window().MailLink->Caption(), VELMORA_CONTACT_ADDRESS);
    EXPECT_EQ(Window().WebLink->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Window().MailLink->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Window().DescriptionBox->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Window().Disc().AboutPage, "about.htm");
    EXPECT_EQ(Application->Title(), "Velmora");
    EXPECT_FALSE(Window().Closed());
    // The clock has not been advanced yet, so the first page is still waiting on its timer while
    // the other two timers stay idle.
    EXPECT_EQ(Window().FirstPageTimer->Interval(), 10);
    EXPECT_TRUE(Window().FirstPageTimer->Enabled());
    EXPECT_FALSE(Window().PageChangeTimer->Enabled());
    EXPECT_FALSE(Window().LaunchGaugeTimer->Enabled());
}

// Each menu has a state of its own: what a first menu was left with, closed, reaches no second
// menu made in the same process.
TEST_F(StartSequence, ASecondMenuStartsAfresh) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nTitle=one\n[IMAGE2]\nTitle=two\n");
    StartMenuWithPage();
    // This pointer is used again after the second CreateWindow, so the fixture has to keep the
    // first window alive until the test ends.
    TMenuWindow* first = &Window();
    first->Close();
    ASSERT_TRUE(first->Closed());
    // Each value set here differs from the one a new menu starts with, such as language 3 against
    // 1, so any state shared between the two would show in the checks below.
    first->LanguageSwitch().SetCurrent(3);
    first->Hover().SetHovered({188, 2});
    first->Disc().SetContentsMissing(true);
    first->PageBuilder().SetBusy(true);

    CreateWindow();
    ASSERT_NE(&Window(), first);
    Window().Show();
    EXPECT_FALSE(Window().Closed());
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
    EXPECT_TRUE(Window().Navigation().RequestedPage().empty());
    // The value comes from AcrobatReaderPol in autorun.ini. It is there before the clock moves, so
    // the page's settings do not wait for the first page timer as its items do.
    EXPECT_EQ(Window().Frame().PageSettings().ReaderOfferPol, "1");
    EXPECT_FALSE(Window().Disc().ContentsMissing());
    EXPECT_EQ(Window().LogoButton->Hint(), "Kontakt");
    EXPECT_EQ(Window().Frame().Background().Width(), 640);
    // Its first page builds whole: the first menu's close stops nothing here.
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1", "Picture2", "Title2"}));
    EXPECT_FALSE(Window().PageBuilder().Busy());
    // The separation holds the other way too: starting the second menu has not reset the first.
    EXPECT_EQ(first->LanguageSwitch().Current(), 3);
}

TEST_F(StartSequence, LogoTimerFiresOnceAfterTenMilliseconds) {
    StartMenu();
    EXPECT_TRUE(Window().PageCover->Visible());
    // Steps of 9 and then 1 bracket the interval, so a timer that is early or late by a
    // millisecond fails.
    Clock().Advance(9);
    EXPECT_TRUE(Window().PageCover->Visible()) << "fired before 10 ms";
    Clock().Advance(1);
    EXPECT_FALSE(Window().PageCover->Visible());
    EXPECT_FALSE(Window().FirstPageTimer->Enabled());
    // Once only: nothing hides the picture a second time.
    Window().PageCover->SetVisible(true);
    // The cover was shown again by hand, so a second firing would hide it; 1000 ms leaves room for
    // a hundred intervals.
    Clock().Advance(1000);
    Pump();
    EXPECT_TRUE(Window().PageCover->Visible());
}

TEST_F(StartSequence, WithoutContentsTheWindowStillOpensAndCloses) {
    StartMenu();
    // 50 ms is well past the 10 ms timer, so the attempt to show the first page is over before the
    // checks. The background stays 0 wide, where a menu with a page has 640.
    Clock().Advance(50);
    Pump();
    EXPECT_EQ(Window().Frame().Background().Width(), 0);
    EXPECT_FALSE(Application->Terminated());
    // The key takes effect in the Pump that follows, which is why Terminated is checked as false
    // before it and true after.
    PostKeyDown(VK_F11);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Window().Closed());
}

} // namespace
