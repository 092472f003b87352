// Start-up: where the menu finds its disc, the state it starts in, and the first page timer.

#include "../support/MenuFixture.h"

#include "shell/CdRunMain.h"
#include "shell/Settings.h"

namespace {

struct TFolderCase {
    const char* Name;
    const char* ExeName;
    const char* DiscFolder;
    const char* AppDir;
};

class FolderRules : public TMenuFixture, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(FolderRules, DerivesTheDiscFolders) {
    const TFolderCase& c = GetParam();
    DiscFolder = c.DiscFolder;
    Application->SetExeName(c.ExeName);
    Application->CreateForm(Form1);
    EXPECT_EQ(Form1->AppDir, c.AppDir);
    EXPECT_EQ(Form1->ContentsDir, std::string(c.AppDir) + "Contents/");
    EXPECT_EQ(Form1->MainIniPath, std::string(c.AppDir) + "Contents/autorun.ini");
    DiscFolder.clear();
}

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
    EXPECT_EQ(Form1->Language, 1);
    EXPECT_EQ(Form1->HoverKey, 0);
    EXPECT_EQ(Form1->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Label1->Caption(), VELMORA_WEB_ADDRESS);
    EXPECT_EQ(Form1->Label2->Caption(), VELMORA_CONTACT_ADDRESS);
    EXPECT_EQ(Form1->Label1->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Label2->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Memo->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->AboutPage, "about.htm");
    EXPECT_EQ(Application->Title(), "Velmora");
    EXPECT_FALSE(Form1->Closed());
    EXPECT_EQ(Form1->TimerLogo->Interval(), 10);
    EXPECT_TRUE(Form1->TimerLogo->Enabled());
    EXPECT_FALSE(Form1->TimerNewIni->Enabled());
    EXPECT_FALSE(Form1->TimerProgress->Enabled());
}

// Each menu has a state of its own: what a first menu was left with, closed, reaches no second
// menu made in the same process.
TEST_F(StartSequence, ASecondMenuStartsAfresh) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nTitle=one\n[IMAGE2]\nTitle=two\n");
    StartMenuWithPage();
    TForm1* first = Form1;
    first->Close();
    ASSERT_TRUE(first->Closed());
    first->Language = 3;
    first->HoverKey = 700;
    first->NextIniPath = "elsewhere.ini";
    first->ReaderOfferPol = "left over";
    first->ContentsMissing = true;
    first->Busy = true;

    Application->CreateForm(Form1);
    ASSERT_NE(Form1, first);
    Form1->Show();
    EXPECT_FALSE(Form1->Closed());
    EXPECT_EQ(Form1->Language, 1);
    EXPECT_EQ(Form1->HoverKey, 0);
    EXPECT_TRUE(Form1->NextIniPath.empty());
    EXPECT_EQ(Form1->ReaderOfferPol, "1");
    EXPECT_FALSE(Form1->ContentsMissing);
    EXPECT_EQ(Form1->MenuLogoLabel->Hint(), "Kontakt");
    EXPECT_EQ(Form1->Background.Width(), 640);
    // Its first page builds whole: the first menu's close stops nothing here.
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"UserImg1", "UserLab1", "UserImg2", "UserLab2"}));
    EXPECT_FALSE(Form1->Busy);
    EXPECT_EQ(first->Language, 3);
}

TEST_F(StartSequence, LogoTimerFiresOnceAfterTenMilliseconds) {
    StartMenu();
    EXPECT_TRUE(Form1->Image1->Visible());
    Clock().Advance(9);
    EXPECT_TRUE(Form1->Image1->Visible()) << "fired before 10 ms";
    Clock().Advance(1);
    EXPECT_FALSE(Form1->Image1->Visible());
    EXPECT_FALSE(Form1->TimerLogo->Enabled());
    // Once only: nothing hides the picture a second time.
    Form1->Image1->SetVisible(true);
    Clock().Advance(1000);
    Pump();
    EXPECT_TRUE(Form1->Image1->Visible());
}

TEST_F(StartSequence, WithoutContentsTheWindowStillOpensAndCloses) {
    StartMenu();
    Clock().Advance(50);
    Pump();
    EXPECT_EQ(Form1->Background.Width(), 0);
    EXPECT_FALSE(Application->Terminated());
    Application->PostKeyDown(VK_F11);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Form1->Closed());
}

} // namespace
