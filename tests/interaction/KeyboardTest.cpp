// The menu without a mouse: the keyboard's order through the page and the frame, arrows by
// position, Enter and Space as clicks under the same rules, and where the focus goes.

#include "../support/CaseName.h"
#include "../support/FakeDesktop.h"
#include "../support/Keys.h"
#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "vcl/controls/InputDispatcher.h"
#include "window/MenuWindow.h"

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace {

// Pictures in a grid, numbered with gaps: 1 (a document, with a hover picture), 3 (another
// page), 4 (nothing to start), 5 (a PDF), 7 (a document in Polish only); a free text; a tool
// button; two flags; Back.
//   1   3   4
//   5   7
const char* const MainPage =
    "[FORM]\npol=1\neng=1\nback=1\nAcrobatReaderPol=1\n"
    "[IMAGE1]\nLeft=10\nTop=10\nWidth=40\nHeight=40\nBitmap1=a1.bmp\nBitmap2=a2.bmp\nShellFile=doc.txt\n"
    "Title=One\nTitleEng=One en\nText=First\\nsecond\n"
    "[IMAGE3]\nLeft=110\nTop=10\nWidth=40\nHeight=40\nShellFile=other.ini\nTitle=Three\n"
    "[IMAGE4]\nLeft=210\nTop=10\nWidth=40\nHeight=40\nTitle=Four\n"
    "[IMAGE5]\nLeft=10\nTop=110\nWidth=40\nHeight=40\nShellFile=guide.pdf\nTitle=Five\n"
    "[IMAGE7]\nLeft=110\nTop=110\nWidth=40\nHeight=40\nShellFilePol=pl.txt\nTitle=Seven\n"
    "[TEXT2]\nLeft=300\nTop=200\nText=Heading\n"
    "[TOOLBUTTON1]\nShellFile=tool.exe\nHint=Tool\n";
const char* const OtherPage =
    "[FORM]\nback=1\n"
    "[IMAGE6]\nLeft=10\nTop=10\nShellFile=x.txt\n[IMAGE2]\nLeft=60\nTop=10\nShellFile=y.txt\n";

class Keyboard : public TMenuFixture {
protected:
    void SetUp() override {
        TMenuFixture::SetUp();
        Platform::SetQuestionHandler([this](const std::string&, const std::string& question) {
            FQuestions.push_back(question);
            return Platform::TAnswer::No;
        });
        FDisc.WriteContents("a1.bmp", SolidBmp(4, 4, 0x112233));
        FDisc.WriteContents("a2.bmp", SolidBmp(4, 4, 0x445566));
        FDisc.WriteContents("autorun.ini", MainPage);
        FDisc.WriteContents("other.ini", OtherPage);
    }
    void TearDown() override {
        Platform::SetQuestionHandler({});
        TMenuFixture::TearDown();
    }
    void Press(const std::vector<TKey>& keys) {
        for (const TKey& k : keys)
            PostKeyDown(k.Key, k.Shift);
        Pump();
    }
    std::string Focused() const {
        const TControl* c = Window().Input().FocusControl();
        return c ? c->Name() : "";
    }
    // Where the focus is after each of so many presses of a key.
    std::vector<std::string> Walk(TKey key, int presses) {
        std::vector<std::string> seen;
        for (int i = 0; i < presses; ++i) {
            Press({key});
            seen.push_back(Focused());
        }
        return seen;
    }
    std::vector<std::string> Launched() const {
        std::vector<std::string> files;
        for (const Platform::TShellRequest& r : FShell.Requests)
            files.push_back(r.File.substr(Window().Disc().Folder().size()));
        return files;
    }

    TFakeDesktop FDesktop;
    std::vector<std::string> FQuestions;
};

TEST_F(Keyboard, TabGoesThroughPicturesWithATargetThenTheFrameAndWraps) {
    StartMenuWithPage();
    EXPECT_EQ(Walk(Tab, 13), (std::vector<std::string>{"Picture1", "Picture3", "Picture5", "Picture7", "ToolButton1",
                                                       "PolishFlag", "EnglishFlag", "LogoButton", "WebLink", "MailLink",
                                                       "BackButton", "CloseButton", "Picture1"}));
    EXPECT_TRUE(FShell.Requests.empty());
}

struct TKeyCase {
    const char* Name;
    std::vector<TKey> Keys;
    const char* Focused;
    std::vector<std::string> Launched;
    // The page asked for, "" none.
    const char* Page = "";
    size_t Questions = 0;
};

class KeySequences : public Keyboard, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(KeySequences, DoWhatTheMouseWould) {
    const TKeyCase& c = GetParam();
    StartMenuWithPage();
    Press(c.Keys);
    EXPECT_EQ(Focused(), c.Focused);
    EXPECT_EQ(Launched(), c.Launched);
    EXPECT_EQ(FQuestions.size(), c.Questions);
    if (*c.Page) {
        EXPECT_TRUE(Window().PageChangeTimer->Enabled());
        EXPECT_EQ(Window().Navigation().RequestedPage(), Window().Disc().ContentsFolder() + c.Page);
    } else {
        EXPECT_FALSE(Window().PageChangeTimer->Enabled());
    }
}

const TKeyCase KeyCases[] = {
    {"EnterOnADocumentOpensIt", {Tab, Enter}, "Picture1", {"doc.txt"}},
    {"EnterOnTheFirstItemWorksBeforeTheFocusIsShown", {Enter}, "Picture1", {"doc.txt"}},
    {"EnterOnAPageLinkAsksForThePage", {Tab, Tab, Enter}, "Picture3", {}, "other.ini"},
    {"SpaceOnAPdfAsksAboutTheReaderFirst", {Tab, Tab, Tab, Space}, "Picture5", {"guide.pdf"}, "", 1},
    {"EnterOnAToolButtonStartsIt", {Tab, Tab, Tab, Tab, Tab, Enter}, "ToolButton1", {"tool.exe"}},
    // The first key shows the focus where the page put it; the next goes back from there.
    {"ShiftTabFromTheFirstItemGoesToClose", {BackTab, BackTab}, "CloseButton", {}},
    {"ArrowsMoveByPositionAmongThePictures", {Tab, Right, Down, Left, Up}, "Picture1", {}},
    {"RightPassesOverAPictureWithNothingToStart", {Tab, Right, Right}, "Picture3", {}},
    {"DownFromTheBottomRowStays", {Tab, Down, Down}, "Picture5", {}},
    // From Close: Back, then the nearest to the left in the top bar, the tool button.
    {"ArrowsOnTheFrameMoveAlongIt", {Tab, BackTab, Left, Left}, "ToolButton1", {}},
    {"OtherKeysDoNothing", {{VK_ESCAPE}, {'A'}, {VK_F11 - 1}}, "Picture1", {}},
};

INSTANTIATE_TEST_SUITE_P(Menu, KeySequences, ::testing::ValuesIn(KeyCases), CaseName<TKeyCase>);

TEST_F(Keyboard, TheFocusedPictureLooksHoveredAndLeavingItPutsThePageAtRest) {
    StartMenuWithPage();
    auto* one = Find<TItemPicture>("Picture1");
    auto* title = Find<TItemTitle>("Title1");
    Press({Tab});
    EXPECT_EQ(one->PictureState(), TPictureState::Hover);
    EXPECT_EQ(title->Font()->Color(), clFuchsia);
    EXPECT_EQ(MenuPage().Description(), (std::vector<std::string>{"First", "second"}));
    Press({Tab});
    EXPECT_EQ(one->PictureState(), TPictureState::Normal);
    EXPECT_EQ(title->Font()->Color(), clBlue);
    EXPECT_EQ(MenuPage().Description(), std::vector<std::string>{""});
    EXPECT_EQ(Find<TItemTitle>("Title3")->Font()->Color(), clFuchsia);
}

TEST_F(Keyboard, AFocusedToolButtonShowsWhatItDoes) {
    StartMenuWithPage();
    Press({Tab, Tab, Tab, Tab, Tab});
    ASSERT_EQ(Focused(), "ToolButton1");
    EXPECT_EQ(MenuPage().Description(), std::vector<std::string>{"Tool"});
}

TEST_F(Keyboard, TheMouseTakesTheFocusOverAndTheKeyboardGoesOnFromThere) {
    StartMenuWithPage();
    Press({Tab});
    MoveTo(Find<TItemPicture>("Picture5"));
    EXPECT_EQ(Focused(), "Picture5");
    EXPECT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Normal);
    EXPECT_EQ(Find<TItemTitle>("Title5")->Font()->Color(), clFuchsia);
    Press({Tab});
    EXPECT_EQ(Focused(), "Picture7");
}

TEST_F(Keyboard, AfterAPageChangeTheFocusStartsOnTheFirstItem) {
    StartMenuWithPage();
    Press({Tab, Tab, Enter});
    Clock().Advance(100);
    Pump();
    ASSERT_NE(Find<TItemPicture>("Picture6"), nullptr);
    EXPECT_EQ(Focused(), "Picture2");
    EXPECT_EQ(Find<TItemPicture>("Picture2")->Tag, 2);
    // Shown, as the keyboard was in use: Enter starts it.
    Press({Enter});
    EXPECT_EQ(Launched(), std::vector<std::string>{"y.txt"});
}

TEST_F(Keyboard, AfterALanguageSwitchTheFocusStaysOnTheFlag) {
    StartMenuWithPage();
    Press({Tab, Tab, Tab, Tab, Tab, Tab, Tab});
    ASSERT_EQ(Focused(), "EnglishFlag");
    Press({Enter});
    EXPECT_EQ(Window().LanguageSwitch().Current(), 2);
    EXPECT_EQ(Focused(), "EnglishFlag");
    // Picture 7 starts nothing in English: the way back passes over it.
    EXPECT_EQ(Walk(BackTab, 4), (std::vector<std::string>{"PolishFlag", "ToolButton1", "Picture5", "Picture3"}));
}

TEST_F(Keyboard, KeysDuringAPageBuildAreHandledAsClicksAre) {
    StartMenu();
    // Handled at the first pump of the build, after picture 1 is made: the menu is busy.
    PostKeyDown(VK_TAB);
    PostKeyDown(VK_RETURN);
    Clock().Advance(10);
    Pump();
    ASSERT_NE(Find<TItemPicture>("Picture7"), nullptr);
    EXPECT_TRUE(FShell.Requests.empty());
    // Once the page is complete the focused item looks as under the mouse, and the same key
    // starts it.
    EXPECT_EQ(Focused(), "Picture1");
    EXPECT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Hover);
    Press({Enter});
    EXPECT_EQ(Launched(), std::vector<std::string>{"doc.txt"});
}

TEST_F(Keyboard, AHeldEnterStartsTheItemOnce) {
    StartMenuWithPage();
    Press({Tab, Enter});
    for (int i = 0; i < 5; ++i)
        Window().Input().KeyDown(VK_RETURN, 0, true);
    Pump();
    EXPECT_EQ(Launched(), std::vector<std::string>{"doc.txt"});
}

TEST_F(Keyboard, ALanguageThatTakesTheFocusedItemsTargetMovesTheFocusOn) {
    StartMenuWithPage();
    Press({Tab, Tab, Tab, Tab});
    ASSERT_EQ(Focused(), "Picture7");
    // As a screen reader presses the flag: the focus stays where it was until then.
    Window().LanguageSwitch().FlagClick(Window().EnglishFlag);
    EXPECT_EQ(Focused(), "ToolButton1");
    EXPECT_EQ(MenuPage().Description(), std::vector<std::string>{"Tool"});
}

TEST_F(Keyboard, EnterOnCloseClosesTheMenu) {
    StartMenuWithPage();
    Press({Tab, BackTab});
    ASSERT_EQ(Focused(), "CloseButton");
    Press({Enter});
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Keyboard, AMousePressHidesTheFocusAndPutsThePageAtRest) {
    StartMenuWithPage();
    Press({Tab});
    ASSERT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Hover);
    PostMouseMove(400, 300);
    PostMouseDown(400, 300);
    PostMouseUp(400, 300);
    Pump();
    EXPECT_FALSE(Window().Input().FocusShown());
    EXPECT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Normal);
    EXPECT_EQ(Find<TItemTitle>("Title1")->Font()->Color(), clBlue);
    EXPECT_TRUE(MenuPage().Description().empty());
    // Shown again where it rests by the next key, without moving.
    Press({Down});
    EXPECT_TRUE(Window().Input().FocusShown());
    EXPECT_EQ(Focused(), "Picture1");
    EXPECT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Hover);
}

TEST_F(Keyboard, APressOnTheFocusedItemsTitleKeepsItsLook) {
    StartMenuWithPage();
    Press({Tab});
    const TRect title = Find<TItemTitle>("Title1")->FormRect();
    PostMouseMove(title.Left + 20, title.Top + 5);
    PostMouseDown(title.Left + 20, title.Top + 5);
    Pump();
    EXPECT_FALSE(Window().Input().FocusShown());
    EXPECT_EQ(Find<TItemPicture>("Picture1")->PictureState(), TPictureState::Hover);
    EXPECT_EQ(MenuPage().Description(), (std::vector<std::string>{"First", "second"}));
}

} // namespace
