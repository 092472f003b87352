// The boxes the page layout gives a page and the boxes the menu window's controls take, for the
// same page built in one language and switched to another: the two must agree.

#include "../support/MenuFixture.h"

#include "disc/Disc.h"
#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "pages/PageLayout.h"
#include "pages/PageReader.h"
#include "window/MenuWindow.h"

namespace {

// Starts the menu on a page written to a test disc, reads the same page into a model, lays that
// model out, and compares the resulting boxes with the bounds of the real controls. One suite
// covers pictures, titles and free texts after an optional language switch and hover; the other
// covers the flags, tool buttons and back button. The disc files must be written before the menu
// starts, and the switch and hover must be done before any bounds are compared.
constexpr std::uint32_t Red = 0x0000FF;

// A layout box keeps a position and a size while a control reports edges, so the box is converted
// first: left 5 and width 70 become the edges 5 and 75.
TRect Rect(const Layout::TBox& box) {
    return {box.Left, box.Top, box.Right(), box.Bottom()};
}

// Flags of all four languages, so that every switch has a flag to click.
const std::string Flags = "[FORM]\npol=1\neng=1\ndou=1\nrus=1\n";

struct TAgreementCase {
    // Used as the test's name suffix, so gtest needs it to be unique in the list and made of
    // letters and digits.
    const char* Name;
    // Page text that follows the [FORM] section; the test itself puts the four flags in front.
    const char* Items;
    // Language the menu starts in: 1 Polish, 2 English, 3 German, 4 Russian. The title is placed
    // under the picture loaded for this one.
    int BuiltIn;
    // Language shown when the boxes are compared. If it equals BuiltIn, no flag is clicked.
    int Shown;
    // Where the layout puts item 1, so that the two agreeing on a wrong box fails too.
    TRect Picture;
    // Edges, not sizes. A title without offsets is 20 high and starts at the bottom of the box as
    // it was built, even when a switch or hover has resized the picture since.
    TRect Title;
    // The item the pointer rests on at the end; 0 for none.
    int Hovered = 0;
};

class LayoutAgreement : public TMenuFixture, public ::testing::WithParamInterface<TAgreementCase> {};

TEST_P(LayoutAgreement, BoxesAreTheControlsBoxes) {
    FDisc.WriteContents("pol.bmp", SolidBmp(30, 12, Red));
    FDisc.WriteContents("eng.bmp", SolidBmp(40, 16, Red));
    // The file exists but cannot be decoded, which is a different failure from gone.bmp, a name
    // that one case uses without writing any such file.
    FDisc.WriteContents("dou.wmf", "not a metafile");
    FDisc.WriteContents("autorun.ini", Flags + GetParam().Items);
    // Must be set before the start, because the titles of autosized items depend on the language
    // the page is built in.
    FStart.Language = GetParam().BuiltIn;
    StartMenuWithPage();
    if (GetParam().Shown != GetParam().BuiltIn) {
        MenuPage().ClickFlag(GetParam().Shown);
        // Stops here if the click did not switch the language; the layout below would otherwise be
        // asked for a language the window is not showing.
        ASSERT_EQ(Window().LanguageSwitch().Current(), GetParam().Shown);
    }
    // The hover comes after the switch, so the hover picture is the one of the language now shown,
    // such as BitmapEng2 after a switch to English.
    if (GetParam().Hovered != 0) MenuPage().HoverItem(GetParam().Hovered);
    const TPageModel page = ReadPage(Window().Disc().MainPage(), Window().Disc().ContentsFolder());
    const TPageBoxes boxes =
        LayoutPage(page, {GetParam().BuiltIn, GetParam().Shown, GetParam().Hovered}, DecodedPictureSize);
    ASSERT_EQ(boxes.Pictures.size(), page.Pictures.size());
    // Keeps the loop from passing with nothing to compare and makes the Pictures[0] reads at the
    // end valid.
    ASSERT_FALSE(boxes.Pictures.empty());
    for (const TPictureBoxes& item : boxes.Pictures) {
        SCOPED_TRACE("IMAGE" + std::to_string(item.Number));
        const auto* picture = MenuPage().Picture(item.Number);
        const auto* title = MenuPage().Title(item.Number);
        // Both pointers are dereferenced next, so a missing control has to end the test here.
        ASSERT_TRUE(picture && title);
        EXPECT_EQ(Rect(item.Picture), picture->BoundsRect());
        EXPECT_EQ(Rect(item.Title), title->BoundsRect());
    }
    // Free texts are compared by their starting point only. Of the cases below, Center is the one
    // with a text, at 7, 300.
    for (const TFreeTextPlace& place : boxes.Texts) {
        const auto* text = MenuPage().FreeText(place.Number);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(place.Left, text->Left());
        EXPECT_EQ(place.Top, text->Top());
    }
    // Agreement alone would also hold if both sides were wrong in the same way, so the first item
    // is checked against fixed numbers too.
    EXPECT_EQ(Rect(boxes.Pictures[0].Picture), GetParam().Picture);
    EXPECT_EQ(Rect(boxes.Pictures[0].Title), GetParam().Title);
}

// In AutoSizeSwitched the item at 5, 6 is built with the 30 x 12 picture, so its title spans 5 to
// 35 from 18 down. English then brings the 40 x 16 picture: the box grows to 45, 22 and the title
// stays. TitleOffsets adds its keys to the title's own box: left 20 - 10 = 10, top 46 + 2 = 48,
// width 40 + 20 = 60, height 20 + 5 = 25.
INSTANTIATE_TEST_SUITE_P(
    SizingModes, LayoutAgreement,
    ::testing::Values(
        TAgreementCase{"KeysBox",
                       "[IMAGE1]\nLeft=5\nTop=6\nWidth=70\nHeight=30\nBitmap=pol.bmp\nTitle=T\n",
                       1,
                       1,
                       {5, 6, 75, 36},
                       {5, 36, 75, 56}},
        TAgreementCase{"AutoSize",
                       "[IMAGE1]\nAutoSize=1\nLeft=5\nTop=6\nBitmap=pol.bmp\nTitle=T\n",
                       1,
                       1,
                       {5, 6, 35, 18},
                       {5, 18, 35, 38}},
        TAgreementCase{"AutoSizeSwitched",
                       "[IMAGE1]\nAutoSize=1\nLeft=5\nTop=6\nBitmap=pol.bmp\nBitmapEng1=eng.bmp\nTitle=T\n"
                       "[IMAGE2]\nAutoSize=1\nBitmapPol1=gone.bmp\nBitmapEng1=eng.bmp\nTitle=T\n",
                       1,
                       2,
                       {5, 6, 45, 22},
                       {5, 18, 35, 38}},
        TAgreementCase{"AutoSizeSwitchedToAnUnreadablePicture",
                       "[IMAGE1]\nAutoSize=1\nBitmap=eng.bmp\nBitmapDou1=dou.wmf\nTitle=T\n"
                       "[IMAGE2]\nAutoSize=1\nBitmapEng1=pol.bmp\nBitmapDou1=\nTitle=T\n",
                       2,
                       3,
                       {0, 0, 40, 16},
                       {0, 16, 40, 36}},
        TAgreementCase{"AutoSizeBuiltInEnglishSwitchedBack",
                       "[IMAGE1]\nAutoSize=1\nBitmapPol1=pol.bmp\nBitmapEng1=eng.bmp\nTitle=T\nTitleTop=3\n",
                       2,
                       1,
                       {0, 0, 30, 12},
                       {0, 19, 40, 39}},
        TAgreementCase{"Stretch",
                       "[IMAGE1]\nStretch=1\nWidth=60\nHeight=20\nBitmap=pol.bmp\nTitle=T\n",
                       1,
                       2,
                       {0, 0, 60, 20},
                       {0, 20, 60, 40}},
        TAgreementCase{"Proportional",
                       "[IMAGE1]\nProportional=1\nStretch=1\nWidth=60\nHeight=60\nBitmap=pol.bmp\nTitle=T\n",
                       1,
                       4,
                       {0, 0, 60, 60},
                       {0, 60, 60, 80}},
        TAgreementCase{"Center",
                       "[IMAGE1]\nCenter=1\nLeft=100\nWidth=90\nHeight=40\nBitmapRus1=eng.bmp\nBitmap=pol.bmp\n"
                       "Title=T\n[TEXT1]\nLeft=7\nTop=300\nText=free\n",
                       1,
                       4,
                       {100, 0, 190, 40},
                       {100, 40, 190, 60}},
        TAgreementCase{"TitleOffsets",
                       "[IMAGE1]\nAutoSize=1\nLeft=20\nTop=30\nBitmap=eng.bmp\nTitle=T\nTitleLeft=-10\n"
                       "TitleTop=2\nTitleWidth=20\nTitleHeight=5\n",
                       1,
                       2,
                       {20, 30, 60, 46},
                       {10, 48, 70, 73}},
        TAgreementCase{"AutoSizeHovered",
                       "[IMAGE1]\nAutoSize=1\nLeft=5\nTop=6\nBitmap=pol.bmp\nBitmap2=eng.bmp\nTitle=T\n",
                       1,
                       1,
                       {5, 6, 45, 22},
                       {5, 18, 35, 38},
                       1},
        TAgreementCase{"AutoSizeSwitchedThenHovered",
                       "[IMAGE1]\nAutoSize=1\nLeft=5\nTop=6\nBitmap=pol.bmp\nBitmapEng2=eng.bmp\nTitle=T\n"
                       "[IMAGE2]\nAutoSize=1\nTop=200\nBitmap=eng.bmp\nBitmap2=pol.bmp\n",
                       1,
                       2,
                       {5, 6, 45, 22},
                       {5, 18, 35, 38},
                       1},
        TAgreementCase{"HoverPictureUnreadable",
                       "[IMAGE1]\nAutoSize=1\nBitmap=pol.bmp\nBitmap2=dou.wmf\nTitle=T\n",
                       1,
                       1,
                       {0, 0, 30, 12},
                       {0, 12, 30, 32},
                       1}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TStripAgreementCase {
    const char* Name;
    // The whole page text, [FORM] section included. No expected boxes are listed, since this suite
    // checks agreement only.
    const char* Page;
};

class StripAgreement : public TMenuFixture, public ::testing::WithParamInterface<TStripAgreementCase> {};

TEST_P(StripAgreement, FlagsButtonsAndBackAreTheFramesControls) {
    FDisc.WriteContents("button.bmp", SolidBmp(24, 24, Red));
    FDisc.WriteContents("autorun.ini", GetParam().Page);
    StartMenuWithPage();
    const TPageModel page = ReadPage(Window().Disc().MainPage(), Window().Disc().ContentsFolder());
    const TStripLayout strip = LayoutStrip(page);
    for (const TLanguage& language : Languages()) {
        SCOPED_TRACE(language.FlagKey);
        const TImage* flag = language.Flag(Window());
        // The strip keeps one slot per language, and an empty slot means the page shows no such
        // flag. A hidden flag's bounds are therefore not compared.
        const std::optional<Layout::TBox>& box = strip.Flags[language.Index()];
        EXPECT_EQ(flag->Visible(), box.has_value());
        if (box) {
            EXPECT_EQ(Rect(*box), flag->BoundsRect());
        }
    }
    ASSERT_EQ(strip.ToolButtons.size(), page.ToolButtons.size());
    for (const TStripButton& placed : strip.ToolButtons) {
        SCOPED_TRACE(placed.Number);
        // Buttons are matched by their number on the page, not by position in the list, because
        // pages may skip numbers, as with 1, 3 and 4 below.
        const auto* button = Find<TItemPicture>(ToolButtonName(placed.Number));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Rect(placed.Box), button->BoundsRect());
    }
    // Compares only whether the back button is shown, not where it is.
    EXPECT_EQ(strip.BackSocket.has_value(), Window().BackButton->Visible());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StripAgreement,
    ::testing::Values(
        TStripAgreementCase{"FlagsAndBack", "[FORM]\npol=1\ndou=1\nrus=1\nback=1\n"},
        TStripAgreementCase{"NarrowButtons",
                            "[TOOLBUTTON1]\nBitmap=button.bmp\n[TOOLBUTTON3]\nWidth=24\n[TOOLBUTTON4]\nHint=x\n"},
        TStripAgreementCase{"WideButtonOverAFlag", "[FORM]\neng=1\nback=1\n[TOOLBUTTON2]\nWidth=48\nBitmap=button.bmp\n"
                                                   "[TOOLBUTTON5]\nWidth=1\n[TOOLBUTTON8]\nWidth=30\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
