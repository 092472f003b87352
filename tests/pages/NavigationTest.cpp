// Page changes: the request, the tick, the teardown, and what may happen while they pump.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "window/MenuWindow.h"

#include <filesystem>
#include <set>
#include <utility>

namespace {

// A main page with tool buttons, a background, pictures and texts, and a second page.
class Navigation : public TMenuFixture {
protected:
    void WritePages() {
        FDisc.WriteContents("bg.bmp", SolidBmp(10, 10, 0x00FF00));
        FDisc.WriteContents("autorun.ini",
                            "[FORM]\nbgBitmap=bg.bmp\n[TOOLBUTTON1]\nShellFile=sub\\next.ini\n"
                            "[TOOLBUTTON2]\nHint=b\n[IMAGE1]\nTitle=one\nShellFile=sub\\NEXT.INI\n"
                            "[TEXT1]\nText=t1\nTop=300\n[IMAGE3]\nTitle=three\nLeft=100\n[TEXT3]\nText=t3\nTop=320\n");
        FDisc.WriteContents("sub/next.ini", "[FORM]\nback=1\n[IMAGE7]\nTitle=seven\nBitmap=bg.bmp\n");
        FDisc.WriteContents("other.ini", "[IMAGE9]\nTitle=nine\n");
    }

    void Request(const std::string& relative) {
        Window().Navigation().Request(Window().Disc().ContentsFolder() + relative);
    }

    // Calls `action` at the pump number `at` (counted from now) of whatever runs next.
    void AtPump(int at, std::function<void()> action) {
        auto count = std::make_shared<int>(0);
        Application->OnProcessMessages = [count, at, action = std::move(action)] {
            if (++*count == at) action();
        };
    }

    const std::vector<std::string> MainItems{"ToolButton1", "ToolButton2", "PageBackground", "Picture1", "Title1",
                                             "FreeText1",   "Picture3",    "Title3",         "FreeText3"};
};

TEST_F(Navigation, TearsDownInCreationOrderThenBuildsTheNextPage) {
    WritePages();
    StartMenuWithPage();
    ASSERT_EQ(ItemNames(), MainItems);
    std::vector<std::string> deleted;
    std::set<std::string> seen(MainItems.begin(), MainItems.end());
    Application->OnProcessMessages = [&] {
        if (!Window().PageBuilder().Busy()) return;
        for (const std::string& name : MainItems)
            if (seen.contains(name) && !Window().FindComponent(name)) {
                deleted.push_back(name);
                seen.erase(name);
            }
    };
    PostClick(12 + 25, 48 + 25); // picture 1, whose target is a page
    Pump(1);
    EXPECT_TRUE(Window().PageChangeTimer->Enabled());
    EXPECT_EQ(Window().Navigation().RequestedPage(), Window().Disc().ContentsFolder() + "sub\\NEXT.INI");
    Clock().Advance(100);
    Application->OnProcessMessages = nullptr;
    EXPECT_EQ(deleted, MainItems);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));
    // Pictures of a page in a sub-folder are still named from Contents.
    EXPECT_EQ(Find<TItemPicture>("Picture7")->Picture()->Width(), 10);
    EXPECT_TRUE(Window().BackFace->Visible());
    EXPECT_TRUE(MenuPage().Description().empty());
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_TRUE(FShell.Requests.empty());
}

TEST_F(Navigation, TwoRequestsWithinTheIntervalLoadOnlyTheLaterPageOnce) {
    WritePages();
    StartMenuWithPage();
    Request("sub\\next.ini");
    Clock().Advance(50);
    Request("other.ini");
    int teardowns = 0;
    Application->OnProcessMessages = [&] {
        if (Window().PageBuilder().Busy() && Window().FindComponent("ToolButton1") && !Window().FindComponent("Title3"))
            ++teardowns;
    };
    Clock().Advance(50);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
    Clock().Advance(1000);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
    EXPECT_FALSE(Window().PageChangeTimer->Enabled());
}

TEST_F(Navigation, BackDuringABuildIsIgnored) {
    WritePages();
    StartMenu();
    AtPump(1, [&] { Window().Frame().Button(TFrameButtonKind::Back).Click(); });
    Clock().Advance(10);
    EXPECT_FALSE(Window().PageChangeTimer->Enabled());
    EXPECT_TRUE(Window().Navigation().RequestedPage().empty());
    EXPECT_EQ(ItemNames(), MainItems);
}

TEST_F(Navigation, DiscOutBetweenClickAndTickKeepsThePage) {
    WritePages();
    StartMenuWithPage();
    Window().Activation().PictureClick(Find("Picture1"));
    const std::string saved = FDisc.Root() + "-saved";
    std::filesystem::rename(FDisc.Root() + "/Contents", saved);
    Clock().Advance(100);
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    EXPECT_EQ(ItemNames(), MainItems);
    std::filesystem::rename(saved, FDisc.Root() + "/Contents");
    Window().Activation().PictureClick(Find("Picture1"));
    EXPECT_FALSE(Window().Disc().ContentsMissing());
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));
}

TEST_F(Navigation, ARequestDuringAPageChangeFollowsItOnce) {
    WritePages();
    StartMenuWithPage();
    Request("sub\\next.ini");
    // While the new page builds, another request comes and its tick falls due.
    AtPump(12, [&] {
        Application->OnProcessMessages = nullptr;
        Request("other.ini");
        Clock().Advance(100);
        // Not inside this change: the page being built is still whole.
        EXPECT_TRUE(Window().Navigation().Changing());
    });
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
    Clock().Advance(1000);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
}

// Closing the window at any step of a page change stops it without touching what the close freed.
struct TCloseCase {
    const char* Name;
    int Pump; // counted from the tick
};

class CloseDuringPageChange : public Navigation, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(CloseDuringPageChange, StopsTheChangeCleanly) {
    WritePages();
    FDisc.WriteContents("sub/next.ini", "[FORM]\nback=1\n[TOOLBUTTON1]\nx=1\n[TOOLBUTTON2]\nx=1\n[TOOLBUTTON3]\nx=1\n"
                                        "[IMAGE7]\nTitle=seven\n[IMAGE8]\nTitle=eight\n[TEXT8]\nText=x\n");
    StartMenuWithPage();
    Request("sub\\next.ini");
    AtPump(GetParam().Pump, [&] { PostClick(615, 20); }); // the Close button
    Clock().Advance(100);
    Pump();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Window().Closed());
    EXPECT_TRUE(ItemNames().empty());
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_FALSE(Window().Navigation().Changing());
}

// The teardown pumps twice per item (18 pumps for the main page), the frame build once per tool
// button, then the page build once per item.
INSTANTIATE_TEST_SUITE_P(Phases, CloseDuringPageChange,
                         ::testing::Values(TCloseCase{"TeardownStart", 1}, TCloseCase{"Teardown", 7},
                                           TCloseCase{"FrameBuild", 20}, TCloseCase{"FrameBuildEnd", 21},
                                           TCloseCase{"PageBuild", 23}, TCloseCase{"PageBuildEnd", 25}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An error that escapes a nested handler at any step of a page change goes on to its report, and
// the menu is left answering: not busy, no page change under way, the next change carried out.
struct TErrorCase {
    const char* Name;
    int Pump; // counted from the tick
};

class ErrorDuringPageChange : public Navigation, public ::testing::WithParamInterface<TErrorCase> {};

TEST_P(ErrorDuringPageChange, NeverLeavesTheMenuInert) {
    WritePages();
    StartMenuWithPage();
    Request("sub\\next.ini");
    AtPump(GetParam().Pump, [] { throw Exception("handler failed"); });
    EXPECT_THROW(Clock().Advance(100), Exception);
    Application->OnProcessMessages = nullptr;
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_FALSE(Window().Navigation().Changing());
    Request("other.ini");
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
}

INSTANTIATE_TEST_SUITE_P(Phases, ErrorDuringPageChange,
                         ::testing::Values(TErrorCase{"Teardown", 3}, TErrorCase{"PageBuild", 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Navigation, ErrorDuringTheFirstPageBuildLeavesTheMenuAnswering) {
    WritePages();
    StartMenu();
    AtPump(2, [] { throw Exception("handler failed"); });
    EXPECT_THROW(Clock().Advance(10), Exception);
    Application->OnProcessMessages = nullptr;
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_FALSE(Window().Navigation().Changing());
}

// The disc taken out at any step of a page change: the change stops where it notices, the menu is
// not left busy, and once the disc is back the next page change builds the page whole.
class DiscOutDuringPageChange : public Navigation, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(DiscOutDuringPageChange, LeavesTheMenuReadyForTheDiscsReturn) {
    WritePages();
    StartMenuWithPage();
    Request("sub\\next.ini");
    const std::string disc = FDisc.Root();
    AtPump(GetParam().Pump, [&] { std::filesystem::rename(disc + "/Contents", disc + "/Away"); });
    Clock().Advance(100);
    Application->OnProcessMessages = nullptr;
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_FALSE(Window().Navigation().Changing());
    std::filesystem::rename(disc + "/Away", disc + "/Contents");
    Request("other.ini");
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture9", "Title9"}));
    EXPECT_FALSE(Window().Disc().ContentsMissing());
}

INSTANTIATE_TEST_SUITE_P(Phases, DiscOutDuringPageChange,
                         ::testing::Values(TCloseCase{"TeardownStart", 1}, TCloseCase{"Teardown", 7},
                                           TCloseCase{"TeardownEnd", 19}, TCloseCase{"PageBuild", 20}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Navigation, CloseDuringTheFirstPageBuildStopsIt) {
    WritePages();
    StartMenu();
    AtPump(2, [&] { Window().Frame().Button(TFrameButtonKind::Close).Click(); });
    Clock().Advance(10);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(Window().Closed());
    EXPECT_TRUE(ItemNames().empty());
}

TEST_F(Navigation, APageThatLinksToItselfIsRebuilt) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFile=autorun.ini\nTitle=again\n");
    StartMenuWithPage();
    const TWeak<TComponent> before(Find("Picture1"));
    Window().Activation().TitleClick(Find("Title1"));
    Clock().Advance(100);
    EXPECT_FALSE(before);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1"}));
}

} // namespace
