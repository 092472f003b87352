// Every box a page shows, from its model, the languages it was built and shown in, and the sizes
// of its pictures: no window, no files.

#include "pages/PageLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Layout::TBox;

// Boxes compared as the rectangles controls report.
TRect Rect(const TBox& box) {
    // The expected boxes in these tables are left, top, width, height, so {10, 20, 50, 40} is
    // compared as the edges 10, 20, 60, 60.
    return {box.Left, box.Top, box.Right(), box.Bottom()};
}

// Keeps the order, so comparing two results checks the number of boxes and their sequence as well
// as each position.
std::vector<TRect> Rects(const std::vector<TBox>& boxes) {
    std::vector<TRect> rects;
    rects.reserve(boxes.size());
    for (const TBox& box : boxes)
        rects.push_back(Rect(box));
    return rects;
}

// The sizes the pictures of these pages have; a name not here cannot be read.
std::optional<TPictureSize> Sizes(const std::string& path) {
    // A picture of 0 x 0 is a different case from an unlisted name: it can be read but has no size
    // to give to a box.
    static const std::map<std::string, TPictureSize> sizes = {
        {"pol.bmp", {30, 12}}, {"eng.bmp", {40, 16}}, {"empty.bmp", {0, 0}}};
    const auto found = sizes.find(path);
    // Stands for a picture that is missing or cannot be decoded, such as gone.bmp.
    if (found == sizes.end()) return std::nullopt;
    return found->second;
}

// A picture item at (10, 20), 50 x 40 by its keys, Polish picture pol.bmp, English `english`.
TPictureItem Item(bool autoSize, const std::string& english) {
    TPictureItem item;
    item.Number = 1;
    item.Left = 10;
    item.Top = 20;
    item.Width = 50;
    item.Height = 40;
    // When set, the box takes the size of its picture and the 50 x 40 from the keys is not used.
    item.AutoSize = autoSize;
    item.Keys.Normal.Base = "pol.bmp";
    // One name per language in the order Polish, English, German, Russian. The last two get the
    // same picture as English.
    item.Keys.Normal.Lang = {"pol.bmp", english, english, english};
    return item;
}

struct TPictureCase {
    const char* Name;
    // Built by the helpers above, and always numbered 1, which the test and the Hovered values
    // rely on.
    TPictureItem Item;
    // Language whose picture sets the title's place and the first size of an autosized box.
    int BuiltIn;
    // Language switched to after the build, or the same one for no switch. It may lie outside 1 to
    // 4: one case passes 7 and expects the built picture to stay.
    int Shown;
    // Follows the shown language and the hover when the item is autosized.
    TBox Picture;
    // Follows the built language only.
    TBox Title;
    // The item under the pointer; 0 for none.
    int Hovered = 0;
};

class PictureBoxes : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(PictureBoxes, FollowWhatTheMenuLoaded) {
    TPageModel page;
    page.Pictures.push_back(GetParam().Item);
    // Sizes stands in for decoding real files, so a case can make a picture missing or empty just
    // by its name.
    const TPageBoxes boxes = LayoutPage(page, {GetParam().BuiltIn, GetParam().Shown, GetParam().Hovered}, Sizes);
    // Must hold before the first element is read below.
    ASSERT_EQ(boxes.Pictures.size(), 1u);
    EXPECT_EQ(boxes.Pictures[0].Number, 1);
    EXPECT_EQ(Rect(boxes.Pictures[0].Picture), Rect(GetParam().Picture));
    EXPECT_EQ(Rect(boxes.Pictures[0].Title), Rect(GetParam().Title));
}

// The offsets are added to the title's default box under the picture. For the 50 x 40 box at 10,
// 20 that box is {10, 60, 50, 20} and becomes {0, 64, 70, 25}. The item is taken by value, so the
// caller's one is unchanged.
TPictureItem WithTitleOffsets(TPictureItem item) {
    item.TitleLeft = -10;
    item.TitleTop = 4;
    item.TitleWidth = 20;
    item.TitleHeight = 5;
    return item;
}

// The same item with a hover picture in every language.
TPictureItem WithHover(TPictureItem item, const std::string& hover) {
    item.Keys.Hover.Base = hover;
    item.Keys.Hover.Lang = {hover, hover, hover, hover};
    return item;
}

// A switch or hover resizes an autosized box only if the new picture can be read and is not empty;
// otherwise the box keeps its last size. In TitleOffsetsUnderAnAutoSizedBox the build in English
// gives 40 x 16, so the title's top is 20 + 16 + 4 = 40 and its width 40 + 20 = 60. The switch to
// Polish then shrinks the box to 30 x 12 and leaves the title there.
INSTANTIATE_TEST_SUITE_P(
    Pages, PictureBoxes,
    ::testing::Values(
        TPictureCase{"KeysBoxInEveryLanguage", Item(false, "eng.bmp"), 1, 2, {10, 20, 50, 40}, {10, 60, 50, 20}},
        TPictureCase{"AutoSizeTakesThePicture", Item(true, "eng.bmp"), 1, 1, {10, 20, 30, 12}, {10, 32, 30, 20}},
        TPictureCase{"AutoSizeBuiltInEnglish", Item(true, "eng.bmp"), 2, 2, {10, 20, 40, 16}, {10, 36, 40, 20}},
        // The title stays under the box the build left; the box follows the new picture.
        TPictureCase{"SwitchMovesTheBoxNotTheTitle", Item(true, "eng.bmp"), 1, 2, {10, 20, 40, 16}, {10, 32, 30, 20}},
        TPictureCase{
            "SwitchToAMissingPictureKeepsTheOld", Item(true, "gone.bmp"), 1, 2, {10, 20, 30, 12}, {10, 32, 30, 20}},
        TPictureCase{"SwitchToNoPictureKeepsTheOld", Item(true, ""), 1, 2, {10, 20, 30, 12}, {10, 32, 30, 20}},
        TPictureCase{
            "SwitchToAnEmptyPictureKeepsTheBox", Item(true, "empty.bmp"), 1, 2, {10, 20, 30, 12}, {10, 32, 30, 20}},
        TPictureCase{"BuiltWithoutAPictureIsEmpty", Item(true, "gone.bmp"), 2, 2, {10, 20, 0, 0}, {10, 20, 0, 20}},
        TPictureCase{
            "BuiltWithoutAPictureThenSwitched", Item(true, "gone.bmp"), 2, 1, {10, 20, 30, 12}, {10, 20, 0, 20}},
        TPictureCase{"LanguageOutsideTheTableKeepsTheBuiltPicture",
                     Item(true, "eng.bmp"),
                     2,
                     7,
                     {10, 20, 40, 16},
                     {10, 36, 40, 20}},
        TPictureCase{"TitleOffsets", WithTitleOffsets(Item(false, "eng.bmp")), 1, 1, {10, 20, 50, 40}, {0, 64, 70, 25}},
        TPictureCase{"TitleOffsetsUnderAnAutoSizedBox",
                     WithTitleOffsets(Item(true, "eng.bmp")),
                     2,
                     1,
                     {10, 20, 30, 12},
                     {0, 40, 60, 25}},
        // Under the pointer a box that takes its picture's size takes the hover picture's; the
        // title stays.
        TPictureCase{"HoverTakesTheHoverPicturesSize",
                     WithHover(Item(true, "pol.bmp"), "eng.bmp"),
                     1,
                     1,
                     {10, 20, 40, 16},
                     {10, 32, 30, 20},
                     1},
        TPictureCase{"HoverOfAnotherItemLeavesTheBox",
                     WithHover(Item(true, "pol.bmp"), "eng.bmp"),
                     1,
                     1,
                     {10, 20, 30, 12},
                     {10, 32, 30, 20},
                     2},
        TPictureCase{"HoverPictureMissingKeepsTheBox",
                     WithHover(Item(true, "pol.bmp"), "gone.bmp"),
                     1,
                     1,
                     {10, 20, 30, 12},
                     {10, 32, 30, 20},
                     1},
        // Without a normal picture the item has no hover look at all.
        TPictureCase{"HoverWithoutANormalPictureDoesNothing",
                     WithHover(Item(true, ""), "eng.bmp"),
                     2,
                     2,
                     {10, 20, 0, 0},
                     {10, 20, 0, 20},
                     1},
        TPictureCase{"HoverOnAKeysBoxKeepsIt",
                     WithHover(Item(false, "eng.bmp"), "pol.bmp"),
                     1,
                     2,
                     {10, 20, 50, 40},
                     {10, 60, 50, 20},
                     1}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TStripCase {
    const char* Name;
    // In the order Polish, English, German, Russian.
    TPerLanguage<bool> Flags;
    // One entry per button on the page, true for a wide one.
    std::vector<bool> WideButtons;
    bool Back;
    // Lists only the flags that are shown, from left to right.
    std::vector<TBox> FlagBoxes;
    std::vector<TBox> Buttons;
    // A flag or a narrow button takes one unit and a wide button two, so one wide and one narrow
    // button make 3.
    int Units;
};

class Strip : public ::testing::TestWithParam<TStripCase> {};

TEST_P(Strip, PlacesFlagsThenToolButtonsOnOneCounter) {
    TPageModel page;
    page.Settings.Flags = GetParam().Flags;
    page.Settings.Back = GetParam().Back;
    for (size_t i = 0; i < GetParam().WideButtons.size(); ++i) {
        TToolButton button;
        button.Number = int(i) + 1;
        button.Wide = GetParam().WideButtons[i];
        page.ToolButtons.push_back(button);
    }
    const TStripLayout strip = LayoutStrip(page);
    std::vector<TBox> flags;
    // Drops the empty slots but keeps the language order. Shown flags leave no gaps: with English
    // and Russian alone they stand at 250 and 290.
    for (const std::optional<TBox>& flag : strip.Flags)
        if (flag) flags.push_back(*flag);
    EXPECT_EQ(Rects(flags), Rects(GetParam().FlagBoxes));
    std::vector<TBox> buttons;
    buttons.reserve(strip.ToolButtons.size());
    for (const TStripButton& button : strip.ToolButtons)
        buttons.push_back(button.Box);
    EXPECT_EQ(Rects(buttons), Rects(GetParam().Buttons));
    EXPECT_EQ(strip.Units, GetParam().Units);
    // Counts flags only, so it stays at 250 on a page that has buttons but no flags.
    EXPECT_EQ(strip.FlagsEnd, 250 + 40 * int(flags.size()));
    if (GetParam().Units == 0) {
        // With no flags and no buttons there is no painted strip at all, rather than one of zero
        // width.
        EXPECT_FALSE(strip.Painted);
    } else {
        // Has to stop the test when empty, since the value is dereferenced next.
        ASSERT_TRUE(strip.Painted);
        // Caps of four pixels at both ends of a flag's unit for every unit.
        EXPECT_EQ(Rect(*strip.Painted), Rect(TBox{246, 8, 40 * GetParam().Units + 8, 32}));
    }
    EXPECT_EQ(strip.BackSocket.has_value(), GetParam().Back);
    if (strip.BackSocket) {
        // The socket has a fixed place that does not depend on how many flags or buttons the page
        // has.
        EXPECT_EQ(Rect(*strip.BackSocket), Rect(TBox{561, 5, 35, 35}));
    }
}

// A button starts at 250 plus 24 for each unit already taken. In ButtonOverAFlag two flags take
// two units, so the button starts at 250 + 48 = 298, inside the second flag, which spans 290 to
// 330.
INSTANTIATE_TEST_SUITE_P(
    Pages, Strip,
    ::testing::Values(
        TStripCase{"Nothing", {false, false, false, false}, {}, false, {}, {}, 0},
        TStripCase{"FourFlags",
                   {true, true, true, true},
                   {},
                   true,
                   {{250, 12, 40, 24}, {290, 12, 40, 24}, {330, 12, 40, 24}, {370, 12, 40, 24}},
                   {},
                   4},
        TStripCase{
            "EnglishAndRussian", {false, true, false, true}, {}, false, {{250, 12, 40, 24}, {290, 12, 40, 24}}, {}, 2},
        TStripCase{"NarrowButtons",
                   {false, false, false, false},
                   {false, false, false},
                   false,
                   {},
                   {{250, 12, 24, 24}, {274, 12, 24, 24}, {298, 12, 24, 24}},
                   3},
        TStripCase{"WideAndNarrow",
                   {false, false, false, false},
                   {true, false},
                   true,
                   {},
                   {{250, 12, 48, 24}, {298, 12, 24, 24}},
                   3},
        // A button after flags starts inside their row: its unit is narrower.
        TStripCase{"ButtonOverAFlag",
                   {true, true, false, false},
                   {false},
                   false,
                   {{250, 12, 40, 24}, {290, 12, 40, 24}},
                   {{298, 12, 24, 24}},
                   3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StripButtons, CountTheUnitsTakenSoFar) {
    TPageModel page;
    page.Settings.Flags = {true, false, false, false};
    for (const bool wide : {true, false}) {
        TToolButton button;
        // The numbers have a gap to show that each placed button keeps its number from the page
        // and is not renumbered by position.
        button.Number = wide ? 3 : 7;
        button.Wide = wide;
        page.ToolButtons.push_back(button);
    }
    const TStripLayout strip = LayoutStrip(page);
    ASSERT_EQ(strip.ToolButtons.size(), 2u);
    EXPECT_EQ(strip.ToolButtons[0].Number, 3);
    // The total includes the button itself and the flags before it: one flag and a wide button
    // make 1 + 2 = 3, and the narrow button after them makes 4.
    EXPECT_EQ(strip.ToolButtons[0].UnitsAfter, 3);
    EXPECT_EQ(strip.ToolButtons[1].Number, 7);
    EXPECT_EQ(strip.ToolButtons[1].UnitsAfter, 4);
}

TEST(FreeTexts, StartWhereTheirKeysSay) {
    TPageModel page;
    TFreeText text;
    text.Number = 4;
    // A negative start is passed through and not clamped to the page's edge.
    text.Left = -3;
    text.Top = 70;
    page.Texts.push_back(text);
    // The hovered item is left out here, as a free text's place comes from its own keys.
    const TPageBoxes boxes = LayoutPage(page, {1, 1}, Sizes);
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_EQ(boxes.Texts[0].Number, 4);
    EXPECT_EQ(boxes.Texts[0].Left, -3);
    EXPECT_EQ(boxes.Texts[0].Top, 70);
}

} // namespace
