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
    ResetSharedState();
    DiscFolder = c.DiscFolder;
    Application->SetExeName(c.ExeName);
    Application->CreateForm(Form1);
    EXPECT_EQ(AppDir, c.AppDir);
    EXPECT_EQ(ContentsDir, std::string(c.AppDir) + "Contents/");
    EXPECT_EQ(MainIniPath, std::string(c.AppDir) + "Contents/autorun.ini");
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
    Language = 3;
    HoverKey = 700;
    StartMenu(false);
    EXPECT_EQ(Language, 1);
    EXPECT_EQ(HoverKey, 0);
    EXPECT_EQ(Form1->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Label1->Caption(), VELMORA_WEB_ADDRESS);
    EXPECT_EQ(Form1->Label2->Caption(), VELMORA_CONTACT_ADDRESS);
    EXPECT_EQ(Form1->Label1->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Label2->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(Form1->Memo->Color(), TColor(0xCFB9AF));
    EXPECT_EQ(AboutPage, "about.htm");
    EXPECT_EQ(Application->Title(), "Velmora");
    ASSERT_NE(Background, nullptr);
    EXPECT_EQ(Form1->TimerLogo->Interval(), 10);
    EXPECT_TRUE(Form1->TimerLogo->Enabled());
    EXPECT_FALSE(Form1->TimerNewIni->Enabled());
    EXPECT_FALSE(Form1->TimerProgress->Enabled());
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
    EXPECT_EQ(Background->Width(), 0);
    EXPECT_FALSE(Application->Terminated());
    Application->PostKeyDown(VK_F11);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Background, nullptr);
}

} // namespace
