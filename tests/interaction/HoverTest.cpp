// Hovering pictures and titles: hover pictures, highlighted titles and the description box.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "window/MenuWindow.h"

#include <sstream>
#include <vector>

namespace {

// Three pictures with titles (C without a hover picture), a tool button with a hover picture,
// a free text, and the English flag.
const char* const Items = "[IMAGE1]\nLeft=10\nTop=10\nWidth=40\nHeight=40\nBitmap1=a1.bmp\nBitmap2=a2.bmp\n"
                          "Text=Alpha\nTextEng=Alpha en\nTitle=A\n"
                          "[IMAGE2]\nLeft=110\nTop=10\nWidth=40\nHeight=40\nBitmap1=b1.bmp\nBitmap2=b2.bmp\n"
                          "Text=Beta\\nsecond\nTitle=B\n"
                          "[IMAGE3]\nLeft=210\nTop=10\nWidth=40\nHeight=40\nBitmap1=c1.bmp\nText=Gamma\nTitle=C\n"
                          "[TEXT1]\nLeft=300\nTop=200\nText=free\nColor=0x00FF00\n"
                          "[TOOLBUTTON1]\nBitmap1=t1.bmp\nBitmap2=t2.bmp\nText=Tool\n";
// The items are kept apart from the [FORM] section so that another test can put its own form keys
// in front of them.
const std::string Page = std::string("[FORM]\neng=1\n") + Items;

// The same value as the Color key of TEXT1. The sequences check at their end that hovering has not
// recoloured the free text.
constexpr TColor FreeTextColor = 0x00FF00;

class Hover : public TMenuFixture {
protected:
    // Every picture file gets colours of its own for each generation, so a pixel tells which
    // file is up and when it was loaded.
    static TColor Colour(char item, char kind, int generation) {
        // For A, B and C each argument has a byte of its own in 0x00BBGGRR: the generation in
        // blue, the kind in green, the item in red. Colour('A', 'N', 0) is 0x204030 and
        // Colour('B', 'H', 1) is 0x608060. Generations 0 to 3 fit the blue byte, 3 giving 0xE0.
        return TColor((generation * 0x40 + 0x20) << 16 | (kind == 'N' ? 0x40 : 0x80) << 8 | (item - 'A' + 1) * 0x30);
    }
    // Overwrites the files on the disc only. A picture already shown keeps its old pixels until
    // the menu loads its file again, and that difference is what the generation makes visible.
    void Repaint(int generation) {
        for (char item : {'A', 'B', 'C', 'T'})
            for (char kind : {'N', 'H'}) {
                // Adding 32 turns the ASCII capital into its small letter, so 'A' gives a1.bmp for
                // the normal picture and a2.bmp for the hover picture, the names used in Items. A
                // c2.bmp is written as well, though picture 3 does not name it.
                const std::string name = std::string(1, char(item + 32)) + (kind == 'N' ? "1" : "2") + ".bmp";
                FDisc.WriteContents(name, SolidBmp(4, 4, Colour(item, kind, generation)));
            }
    }
    void StartPage() {
        // Generation 0 has to be on the disc before the page is built, because the normal pictures
        // are loaded from it.
        Repaint(0);
        FDisc.WriteContents("autorun.ini", Page);
        StartMenuWithPage();
        // Checked here because the tests go on to dereference what Picture and Title return.
        ASSERT_TRUE(Picture('A') && Picture('B') && Picture('C') && Picture('T') && Title('A'));
    }
    // Letters stand for the numbers in the component names: 'C' gives Picture3, while 'T' is the
    // tool button.
    TItemPicture* Picture(char item) const {
        return Find<TItemPicture>(item == 'T' ? "ToolButton1" : "Picture" + std::to_string(item - 'A' + 1));
    }
    TItemTitle* Title(char item) const { return Find<TItemTitle>("Title" + std::to_string(item - 'A' + 1)); }
    // Somewhere on the page that no item covers.
    void MoveAway() {
        PostMouseMove(400, 300);
        Pump();
    }
    // Looks at the hovered item and the titles but not at the pictures, because a reset leaves a
    // hover picture showing.
    void ExpectNothingHovered() {
        EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
        for (char item : {'A', 'B', 'C'})
            EXPECT_EQ(Title(item)->Font()->Color(), clBlue) << item;
    }
    std::vector<std::string> Lines() const { return MenuPage().Description(); }
};

enum class TAct { MoveA, MoveAElsewhere, MoveC, TitleA, TitleB, TitleC, Link, Tool, Away, FlagEng, Mark, Repaint };

// One sequence of mouse moves and other steps on a freshly started page, with the state expected
// after the last of them. Nothing is checked in between.
struct THoverCase {
    const char* Name;
    std::vector<TAct> Acts;
    // The item's number and the language it was described in: {1, 1} is item 1 in the first
    // language, {1, 2} the same item after the switch to English. An empty value means that
    // nothing is hovered.
    THoveredItem Hovered;
    std::vector<std::string> DescriptionBox;
    char Highlighted; // the title in the highlighted look, '-' for none
    // Entries separated by spaces, each with the picture, its state and the generation of the file
    // it shows: "A:H0" is picture A with its hover picture loaded from generation 0. Pictures left
    // out are not checked.
    const char* Pictures;
};

class HoverSequence : public Hover, public ::testing::WithParamInterface<THoverCase> {};

TEST_P(HoverSequence, LeavesTheExpectedLooks) {
    const THoverCase& c = GetParam();
    StartPage();
    // Matches the Repaint(0) in StartPage, so the first Repaint step writes generation 1.
    int generation = 0;
    for (TAct act : c.Acts) {
        switch (act) {
        case TAct::MoveA:
            MoveTo(Picture('A'));
            break;
        case TAct::MoveAElsewhere:
            // Another point of the same picture, so the mouse does move but the item under it
            // stays the same.
            MoveTo(Picture('A'), 7);
            break;
        case TAct::MoveC:
            MoveTo(Picture('C'));
            break;
        case TAct::TitleA:
            MoveTo(Title('A'));
            break;
        case TAct::TitleB:
            MoveTo(Title('B'));
            break;
        case TAct::TitleC:
            MoveTo(Title('C'));
            break;
        case TAct::Tool:
            MoveTo(Picture('T'));
            break;
        case TAct::Away:
            MoveAway();
            break;
        case TAct::Link:
            // Over the web link and off it again.
            MoveTo(Window().WebLink);
            PostMouseMove(225, 40);
            Pump();
            break;
        case TAct::FlagEng: {
            const TRect r = Window().EnglishFlag->FormRect();
            // A real click through the input queue, so the mouse also travels to the flag as it
            // would for a user.
            PostClick(r.Left + 4, r.Top + 4);
            Pump();
            break;
        }
        // A line the description box gets only here: it survives only if nothing is described.
        case TAct::Mark:
            Window().DescriptionBox->Add("marker");
            break;
        case TAct::Repaint:
            Repaint(++generation);
            break;
        }
    }
    EXPECT_EQ(Window().Hover().Hovered(), c.Hovered);
    EXPECT_EQ(Lines(), c.DescriptionBox);
    for (char item : {'A', 'B', 'C'}) {
        // '-' equals none of the letters, so such a case expects all three titles in the plain
        // look.
        const bool lit = item == c.Highlighted;
        EXPECT_EQ(Title(item)->Font()->Color(), lit ? clFuchsia : clBlue) << item;
        EXPECT_EQ(Title(item)->Font()->Size(), lit ? 12 : 10) << item;
    }
    std::istringstream pictures(c.Pictures);
    for (std::string expected; pictures >> expected;) {
        SCOPED_TRACE(expected);
        // The entry is read by position, with the colon at index 1. The generation is therefore a
        // single digit.
        const char item = expected[0], kind = expected[2];
        const int shownGeneration = expected[3] - '0';
        // The colour tells which file was loaded and when, and the state is checked separately, so
        // a right picture with a wrong state fails too.
        EXPECT_EQ(Picture(item)->Picture()->Bitmap()->Pixel(0, 0), Colour(item, kind, shownGeneration));
        EXPECT_EQ(Picture(item)->PictureState(), kind == 'N' ? TPictureState::Normal : TPictureState::Hover);
    }
    EXPECT_EQ(Find<TFreeTextLabel>("FreeText1")->Font()->Color(), FreeTextColor);
}

using A = TAct;

// In PictureAToTitleB the page and the first hover load generation 0, then the files become
// generation 1. Hovering title B loads b2.bmp (B:H1) and puts a1.bmp back from the disc (A:N1),
// while C and T are not loaded again and stay at N0. In PictureAThenLinkThenPictureC the link has
// already emptied the hovered item, yet picture A still goes back to normal, so what to restore
// cannot depend on the hovered item alone.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HoverSequence,
    ::testing::Values(
        THoverCase{"FirstMoveDescribes", {A::MoveA}, {1, 1}, {"Alpha"}, 'A', "A:H0 B:N0 C:N0 T:N0"},
        THoverCase{"MovingWithinOnePictureChangesNothing",
                   {A::MoveA, A::Mark, A::Repaint, A::MoveAElsewhere},
                   {1, 1},
                   {"Alpha", "marker"},
                   'A',
                   "A:H0 B:N0"},
        THoverCase{"PictureToItsOwnTitleChangesNothing",
                   {A::MoveA, A::Mark, A::TitleA},
                   {1, 1},
                   {"Alpha", "marker"},
                   'A',
                   "A:H0"},
        THoverCase{"PictureAToTitleB",
                   {A::MoveA, A::Repaint, A::TitleB},
                   {2, 1},
                   {"Beta", "second"},
                   'B',
                   "A:N1 B:H1 C:N0 T:N0"},
        THoverCase{"PictureAToTitleBAndBackToPictureA",
                   {A::MoveA, A::TitleB, A::Repaint, A::MoveA},
                   {1, 1},
                   {"Alpha"},
                   'A',
                   "A:H1 B:N1 C:N0"},
        THoverCase{"LeavingForTheEmptyPageChangesNothing", {A::MoveA, A::Away}, {1, 1}, {"Alpha"}, 'A', "A:H0"},
        THoverCase{"LinkResetsTitlesButNotPictures", {A::MoveA, A::Link}, {}, {}, '-', "A:H0 B:N0"},
        THoverCase{"AfterResetTheSamePictureIsDescribedWithoutReload",
                   {A::MoveA, A::Link, A::Repaint, A::MoveA},
                   {1, 1},
                   {"Alpha"},
                   'A',
                   "A:H0"},
        THoverCase{"PictureWithoutHoverPictureKeepsIt", {A::Repaint, A::MoveC}, {3, 1}, {"Gamma"}, 'C', "C:N0"},
        THoverCase{"TitleOfAPictureWithoutHoverPicture",
                   {A::MoveA, A::Repaint, A::TitleC},
                   {3, 1},
                   {"Gamma"},
                   'C',
                   "A:N1 C:N0"},
        THoverCase{"ToolButtonIsNeverHovered", {A::Tool}, {}, {}, '-', "T:N0"},
        THoverCase{"ToolButtonLeavesTheHoveredItem",
                   {A::MoveA, A::Mark, A::Tool},
                   {1, 1},
                   {"Alpha", "marker"},
                   'A',
                   "A:H0 T:N0"},
        THoverCase{"LanguageSwitchEndsTheHover", {A::MoveA, A::FlagEng}, {}, {}, '-', "A:N0 B:N0"},
        // A hover puts back only what the hovers before it lit: these sequences leave a lit
        // picture or title behind the description's back (a title hovered, a link's reset).
        THoverCase{"TitleBThenPictureC", {A::TitleB, A::Repaint, A::MoveC}, {3, 1}, {"Gamma"}, 'C', "A:N0 B:N1 C:N0"},
        THoverCase{"PictureAThenLinkThenPictureC",
                   {A::MoveA, A::Link, A::Repaint, A::MoveC},
                   {3, 1},
                   {"Gamma"},
                   'C',
                   "A:N1 B:N0 C:N0"},
        THoverCase{"PictureAThenTitleBThenPictureC",
                   {A::MoveA, A::TitleB, A::Repaint, A::MoveC},
                   {3, 1},
                   {"Gamma"},
                   'C',
                   "A:N0 B:N1 C:N0"},
        THoverCase{"AfterLanguageSwitchTheSamePictureIsDescribedAgain",
                   {A::MoveA, A::FlagEng, A::MoveA},
                   {1, 2},
                   {"Alpha en"},
                   'A',
                   "A:H0"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Hover, BackgroundPictureNeverChanges) {
    FDisc.WriteContents("tile.bmp", SolidBmp(8, 8, 0x336699));
    Repaint(0);
    FDisc.WriteContents("autorun.ini", std::string("[FORM]\nbgBitmap=tile.bmp\n") + Items);
    StartMenuWithPage();
    // The background is a TItemPicture like the others, so it could be taken for an item to hover.
    auto* background = Find<TItemPicture>("PageBackground");
    ASSERT_NE(background, nullptr);
    MoveTo(Picture('A'));
    MoveTo(Title('B'));
    MoveTo(background);
    EXPECT_EQ(background->Picture()->Bitmap()->Pixel(0, 0), TColor(0x336699));
    // Moving from title B onto the background neither hovers the background nor ends the hover of
    // item 2.
    EXPECT_EQ(Window().Hover().Hovered(), (THoveredItem{2, 1}));
}

TEST_F(Hover, MissingContentsFolderMakesHoveringInertUntilAClickFindsIt) {
    StartPage();
    // The page is already built, so its items are still there to be hovered. Only the files behind
    // them are gone.
    FDisc.Remove("Contents");
    MoveTo(Picture('A'));
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    ExpectNothingHovered();
    EXPECT_TRUE(Lines().empty());

    // The disc is back, but hovering does not look again.
    Repaint(1);
    // Repaint has written the files again, so the folder exists at this point. The flag still
    // stops both kinds of hover, over a picture and over a title.
    MoveTo(Picture('B'));
    MoveTo(Title('C'));
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    ExpectNothingHovered();
    EXPECT_EQ(Picture('B')->PictureState(), TPictureState::Normal);

    // A click on an item (even one without a target) looks and finds it.
    const TRect r = Picture('C')->FormRect();
    // Picture 3 has no file to start, so the only effect tested is that the click looks for the
    // folder and clears the flag.
    PostClick(r.Left + 2, r.Top + 2);
    Pump();
    EXPECT_FALSE(Window().Disc().ContentsMissing());
    MoveTo(Picture('B'));
    EXPECT_EQ(Window().Hover().Hovered(), (THoveredItem{2, 1}));
    // The files were rewritten as generation 1 when the disc came back, so this colour proves that
    // the hover picture was loaded after that.
    EXPECT_EQ(Picture('B')->Picture()->Bitmap()->Pixel(0, 0), Colour('B', 'H', 1));
}

TEST_F(Hover, FolderIsTestedBeforeTheSameItemTest) {
    StartPage();
    MoveTo(Picture('A'));
    FDisc.Remove("Contents");
    // Still on picture A, where a hover normally changes nothing. The missing folder is noticed
    // all the same, so its test must stay ahead of the early return for an unchanged item.
    MoveTo(Picture('A'), 5);
    EXPECT_TRUE(Window().Disc().ContentsMissing());
}

TEST_F(Hover, NothingHappensWhileBusy) {
    StartPage();
    MoveTo(Picture('A'));
    Window().PageBuilder().SetBusy(true);
    MoveTo(Picture('B'));
    MoveTo(Title('C'));
    // A reset is ignored while busy as well. Otherwise the box would be empty and title A blue in
    // the checks below.
    Window().Hover().Reset();
    // The moves made while busy are dropped, not saved up: once the state ends, item 1 is still
    // the hovered one.
    Window().PageBuilder().SetBusy(false);
    EXPECT_EQ(Window().Hover().Hovered(), (THoveredItem{1, 1}));
    EXPECT_EQ(Lines(), std::vector<std::string>{"Alpha"});
    EXPECT_EQ(Title('A')->Font()->Color(), clFuchsia);
    EXPECT_EQ(Picture('B')->PictureState(), TPictureState::Normal);
}

TEST_F(Hover, BusyStopsAfterTheFolderTest) {
    StartPage();
    Window().PageBuilder().SetBusy(true);
    FDisc.Remove("Contents");
    MoveTo(Picture('A'));
    // The folder is looked at before the busy state, so its loss is recorded even though the hover
    // itself goes no further.
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    FDisc.MakeFolder("Contents");
    // Cleared by hand, because hovering does not look for the folder again once it is marked as
    // missing. The next move then passes the folder test and has to stop at the busy state.
    Window().Disc().SetContentsMissing(false);
    MoveTo(Title('B'));
    Window().PageBuilder().SetBusy(false);
    EXPECT_FALSE(Window().Disc().ContentsMissing());
    ExpectNothingHovered();
}

TEST_F(Hover, ResetHoverEmptiesTheBoxAndDimsEveryTitle) {
    StartPage();
    MoveTo(Title('B'));
    // A look that came from elsewhere is dimmed as well.
    Title('C')->Font()->SetColor(clFuchsia);
    Window().Hover().Reset();
    ExpectNothingHovered();
    EXPECT_TRUE(Lines().empty());
    // The hover picture stays up after a reset. Only a later hover of another item puts the normal
    // one back.
    EXPECT_EQ(Picture('B')->PictureState(), TPictureState::Hover);
}

struct TDescriptionCase {
    const char* Name;
    const char* Text;
    std::vector<std::string> Lines;
};

class Description : public TMenuFixture, public ::testing::WithParamInterface<TDescriptionCase> {};

// Calls ShowDescription directly on a menu started without a page, so no item is involved.
TEST_P(Description, SplitsAtBackslashN) {
    FDisc.MakeFolder("Contents");
    StartMenu();
    Window().DescriptionBox->Add("old");
    // Gives the box a selection other than the start, so that the two zeros checked below prove
    // that it was reset. The line "old" shows in the same way that earlier text is replaced.
    Window().DescriptionBox->SetSelection(2, 1);
    Window().Hover().ShowDescription(GetParam().Text);
    EXPECT_EQ(MenuPage().Description(), GetParam().Lines);
    EXPECT_EQ(Window().DescriptionBox->SelStart(), 0);
    EXPECT_EQ(Window().DescriptionBox->SelLength(), 0);
}

// A text with n breaks gives n + 1 lines, so an empty text is one empty line and two breaks alone
// are three. Only a backslash directly followed by a small n counts. In the characters \\n the
// first backslash is plain text and the second forms the break, giving a line with one backslash
// and an empty one. A real line feed does not split the text.
INSTANTIATE_TEST_SUITE_P(Texts, Description,
                         ::testing::Values(TDescriptionCase{"TwoLines", "a\\nb", {"a", "b"}},
                                           TDescriptionCase{"Empty", "", {""}},
                                           TDescriptionCase{"EndsInBreak", "a\\n", {"a", ""}},
                                           TDescriptionCase{"OnlyTwoBreaks", "\\n\\n", {"", "", ""}},
                                           TDescriptionCase{"StartsWithBreak", "\\nx", {"", "x"}},
                                           TDescriptionCase{"BackslashBeforeBreak", "\\\\n", {"\\", ""}},
                                           TDescriptionCase{"OtherEscapesStay", "a\\tb\\Nc\\", {"a\\tb\\Nc\\"}},
                                           TDescriptionCase{"RealLineFeedStays", "a\nb", {"a\nb"}},
                                           TDescriptionCase{"LetterNAfterBreak", "x\\nn", {"x", "n"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
