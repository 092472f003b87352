// Fitting the top bar to a page: flags, tool buttons, back button and reader offers.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "pages/PageReader.h"
#include "window/MenuWindow.h"

namespace {

// A strip control cut down to what the layout cases compare. StripControls reads these from the
// running window, and the parameterised test holds them against the case's list one by one, so
// both must be in order of Left.
struct TPlaced {
    std::string Name;
    int Left;
    int Width;
};

struct TLayoutCase {
    const char* Name;
    const char* Ini;
    std::vector<TPlaced> Expected; // visible flags and tool buttons, in strip order
    int StripUnits;
};

// The four flags are recognised by pointer and tool buttons by class name alone, so a visible
// picture belonging to the page would be counted too. Top 12 and height 24 are checked here
// because they are the same for each strip control and would only clutter the cases.
std::vector<TPlaced> StripControls(TMenuWindow& window) {
    std::vector<TPlaced> out;
    for (TControl* c : window.ControlList()) {
        const bool flag =
            c == window.PolishFlag || c == window.EnglishFlag || c == window.GermanFlag || c == window.RussianFlag;
        if ((flag || c->ClassNameIs("TItemPicture")) && c->Visible()) {
            EXPECT_EQ(c->Top(), 12) << c->Name();
            EXPECT_EQ(c->Height(), 24) << c->Name();
            out.push_back({c->Name(), c->Left(), c->Width()});
        }
    }
    // The window's control list need not run from left to right. Sorting by Left makes the
    // comparison independent of the order in which controls were created.
    std::sort(out.begin(), out.end(), [](const TPlaced& a, const TPlaced& b) { return a.Left < b.Left; });
    return out;
}

// The strip's right end cap stands at 250 + 40 units; none is painted for 0 units.
int PaintedStripUnits(TMenuWindow& window) {
    TBitmap cap;
    cap.LoadFromResourceID(3007);
    // Nine is the last count tried: 250 + 40 * 9 = 610 still lies within a page 640 wide, while
    // ten units would give 650. The first count whose 4 by 32 pixels all equal the cap is the
    // answer.
    for (int u = 1; u <= 9; ++u) {
        bool match = true;
        for (int y = 0; y < 32 && match; ++y)
            for (int x = 0; x < 4 && match; ++x)
                if (250 + 40 * u + x < 640)
                    match = window.Frame().Background().Pixel(250 + 40 * u + x, 8 + y) == cap.Pixel(x, y);
        if (match) return u;
    }
    return 0;
}

class FrameLayout : public TMenuFixture, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(FrameLayout, PlacesFlagsAndToolButtonsOnOneStrip) {
    FDisc.WriteContents("autorun.ini", GetParam().Ini);
    StartMenu();
    const std::vector<TPlaced> got = StripControls(Window());
    // Fatal on purpose: the loop below indexes the expected list with positions from the found
    // list.
    ASSERT_EQ(got.size(), GetParam().Expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].Name, GetParam().Expected[i].Name);
        EXPECT_EQ(got[i].Left, GetParam().Expected[i].Left) << got[i].Name;
        EXPECT_EQ(got[i].Width, GetParam().Expected[i].Width) << got[i].Name;
    }
    EXPECT_EQ(PaintedStripUnits(Window()), GetParam().StripUnits);
}

// A flag takes one unit and is 40 wide; a tool button takes one or two units of 24. In
// FlagsThenButton the button follows two units, so it stands at 250 + 2 * 24 = 298, and the strip
// is painted for 3. In Widths, 25 and 100 become 48, while 24, 0, -7 and "wide" become 24, giving
// 2 + 1 + 1 + 1 + 2 + 1 = 8 units. GapsInNumbers shows that missing numbers leave no gap and that
// sections 0 and 9 give no button.
INSTANTIATE_TEST_SUITE_P(
    Pages, FrameLayout,
    ::testing::Values(
        TLayoutCase{
            "AllFourFlags",
            "[FORM]\npol=1\neng=1\ndou=1\nrus=1\n",
            {{"PolishFlag", 250, 40}, {"EnglishFlag", 290, 40}, {"GermanFlag", 330, 40}, {"RussianFlag", 370, 40}},
            4},
        TLayoutCase{"EnglishAndRussianOnly",
                    "[FORM]\neng=1\nrus=-1\npol=yes\n",
                    {{"EnglishFlag", 250, 40}, {"RussianFlag", 290, 40}},
                    2},
        TLayoutCase{"ThreeToolButtons",
                    "[TOOLBUTTON1]\nHint=a\n[TOOLBUTTON2]\nHint=b\n[TOOLBUTTON3]\nHint=c\n",
                    {{"ToolButton1", 250, 24}, {"ToolButton2", 274, 24}, {"ToolButton3", 298, 24}},
                    3},
        TLayoutCase{"FlagsThenButton",
                    "[form]\npol=1\neng=1\n[TOOLBUTTON1]\nWidth=24\n",
                    {{"PolishFlag", 250, 40}, {"EnglishFlag", 290, 40}, {"ToolButton1", 298, 24}},
                    3},
        TLayoutCase{"GapsInNumbers",
                    "[TOOLBUTTON3]\nx=1\n[TOOLBUTTON7]\nx=1\n[TOOLBUTTON0]\nx=1\n[TOOLBUTTON9]\nx=1\n",
                    {{"ToolButton3", 250, 24}, {"ToolButton7", 274, 24}},
                    2},
        TLayoutCase{"Widths",
                    "[TOOLBUTTON1]\nWidth=25\n[TOOLBUTTON2]\nWidth=24\n[TOOLBUTTON3]\nWidth=0\n"
                    "[TOOLBUTTON4]\nWidth=-7\n[TOOLBUTTON5]\nWidth=100\n[TOOLBUTTON6]\nWidth=wide\n",
                    {{"ToolButton1", 250, 48},
                     {"ToolButton2", 298, 24},
                     {"ToolButton3", 322, 24},
                     {"ToolButton4", 346, 24},
                     {"ToolButton5", 370, 48},
                     {"ToolButton6", 418, 24}},
                    8},
        TLayoutCase{
            "EmptySectionTakesNoUnit", "[TOOLBUTTON1]\n[TOOLBUTTON2]\nWidth=24\n", {{"ToolButton2", 250, 24}}, 1},
        TLayoutCase{"NoFormSection", "[IMAGE1]\nTitle=t\n", {}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

using FrameBuilder = TMenuFixture;

// Transparent=yes, ShowHint=2 and Stretch=1 are three spellings that all switch a button property
// on. A flag is stricter: pol=yes in the layout cases leaves it hidden.
TEST_F(FrameBuilder, ToolButtonsCarryTheirKeysAndPageWideSettingsAreRead) {
    FDisc.WriteContents("btn.bmp", SolidBmp(20, 20, 0x00FF00));
    FDisc.WriteContents("autorun.ini", "[FORM]\nback=1\nAcrobatReaderPol=tak\nAcrobatReaderEng=\n"
                                       "[TOOLBUTTON2]\nBitmap=btn.bmp\nHint=help\nShellFile=help.pdf\n"
                                       "Transparent=yes\nShowHint=2\nStretch=1\n");
    StartMenu();
    auto* button = Find<TItemPicture>("ToolButton2");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Tag, 102);
    EXPECT_EQ(button->Parent(), &Window());
    EXPECT_TRUE(button->Transparent());
    EXPECT_TRUE(button->ShowHint());
    EXPECT_TRUE(button->Stretch());
    EXPECT_TRUE(button->Center());
    EXPECT_FALSE(button->OnMouseMove);
    EXPECT_TRUE(button->OnClick);
    EXPECT_EQ(button->NormalPicture(), Window().Disc().ContentsFolder() + "btn.bmp");
    EXPECT_EQ(button->Picture()->Width(), 20);
    EXPECT_EQ(button->Hint(), "help");
    EXPECT_EQ(button->TargetFile(), "help.pdf");
    // The reader offers are kept as the text from the page, not turned into a yes or no, so "tak"
    // and an empty value must both arrive unchanged.
    EXPECT_EQ(Window().Frame().PageSettings().ReaderOfferPol, "tak");
    EXPECT_EQ(Window().Frame().PageSettings().ReaderOfferEng, "");
    EXPECT_TRUE(Window().BackFace->Visible());
    EXPECT_TRUE(Window().BackButton->Visible());
}

// Nothing is written to the disc before the start, so the frame has no page to fit: the background
// stays without size and the close face without a picture.
TEST_F(FrameBuilder, WithoutContentsOnlyTheMissingFlagChanges) {
    StartMenu();
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    EXPECT_EQ(Window().Frame().Background().Width(), 0);
    EXPECT_FALSE(Window().PolishFlag->Visible());
    EXPECT_EQ(Window().CloseFace->Picture()->Graphic(), nullptr);
}

TEST_F(FrameBuilder, StartUpDoesNotInvalidateButNavigationDoes) {
    FDisc.WriteContents("autorun.ini", "[FORM]\npol=1\n");
    StartMenu(false);
    const TPageModel page = ReadPage(Window().Disc().MainPage(), Window().Disc().ContentsFolder());
    // The log starts after StartMenu, so what it holds first comes from the start-up build alone.
    TInvalidationLog invalidated(Window());
    Window().Frame().Build(page, TFrameBuild::Startup);
    EXPECT_TRUE(invalidated.Take().empty());
    Window().Show();
    // Throws away what showing the window invalidated. Otherwise those rectangles could satisfy
    // the check on the page change below.
    invalidated.Take();
    Window().Frame().Build(page, TFrameBuild::PageChange);
    const std::vector<TRect> rects = invalidated.Take();
    // The full page area must be among the rectangles; further, smaller ones are allowed.
    EXPECT_NE(std::find(rects.begin(), rects.end(), TRect{0, 0, 640, 480}), rects.end());
}

} // namespace
