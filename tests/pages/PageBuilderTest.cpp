// Building a page from its definition: background, pictures with titles, free texts.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "pages/PageReader.h"
#include "vcl/controls/Renderer.h"
#include "window/MenuWindow.h"

#include <filesystem>

namespace {

// Writes small autorun.ini pages and bitmaps to a scratch disc, has the menu window build them,
// and checks the components that result: names, boxes, stacking, fonts, pointers and rendered
// pixels. StartMenu makes the window with its first page still to come, and advancing the clock
// runs that build; StartMenuWithPage returns once the page is there. Tests that step in before or
// during the first build therefore begin with StartMenu and set up their interference before they
// move the clock. Several tests also check that the builder is no longer busy at the end.
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Grey = 0x808080;

using PageBuilder = TMenuFixture;

// The colour goes straight to the page area. It is the bgBitmap key that brings a PageBackground
// component into being, so a page with bgColor alone must have none; compare BadBackground, where
// the key is there with a useless value.
TEST_F(PageBuilder, BackgroundColourAloneMakesNoBackgroundPicture) {
    FDisc.WriteContents("autorun.ini", "[Form]\nbgColor=0xFF0000\n");
    StartMenuWithPage();
    EXPECT_EQ(Window().PageArea->Color(), TColor(0xFF0000));
    EXPECT_EQ(Find("PageBackground"), nullptr);
    EXPECT_FALSE(Window().PageBuilder().Busy());
}

// The page area is 615 by 352, so a 100 by 100 tile starts at x = 0 to 600 and y = 0 to 300: seven
// columns, the last cut to 15 pixels, and four rows, the last cut to 52.
TEST_F(PageBuilder, BackgroundTilesRunColumnByColumnAndClipAtTheEdges) {
    // A tile whose top-left pixel is red marks where each copy lands.
    FDisc.WriteContents("tile.bmp", Bmp24(100, 100, [](int x, int y) { return x == 0 && y == 0 ? Red : Grey; }));
    // The file was written as tile.bmp, so the build must find it whatever the letter case in the
    // page.
    FDisc.WriteContents("autorun.ini", "[form]\nbgBitmap=TILE.BMP\nbgColor=255\n");
    StartMenuWithPage();
    auto* bg = Find<TItemPicture>("PageBackground");
    ASSERT_NE(bg, nullptr);
    // Pictures and titles carry their section number as Tag, and those numbers end at 98, so 100
    // cannot be mistaken for an item.
    EXPECT_EQ(bg->Tag, 100);
    EXPECT_EQ(bg->BoundsRect(), (TRect{0, 0, 615, 352}));
    const TBitmap* tiles = bg->Picture()->Bitmap();
    // The tiles are composed into one bitmap as wide as the page area, not kept as a 100-pixel
    // picture. A narrower bitmap ends the test here, before the loops read up to x = 614.
    ASSERT_EQ(tiles->Width(), 615);
    int marks = 0;
    for (int y = 0; y < 352; ++y)
        for (int x = 0; x < 615; ++x)
            if (tiles->Pixel(x, y) == Red) {
                ++marks;
                EXPECT_TRUE(x % 100 == 0 && y % 100 == 0) << x << "," << y;
            }
    // The modulo check above would also pass with tiles left out; the count proves that each of
    // the 28 places got its copy.
    EXPECT_EQ(marks, 7 * 4);
    // The far corner is pixel (14, 51) of its tile and so grey, which shows that the cut tiles
    // reach the last row and column.
    EXPECT_EQ(tiles->Pixel(614, 351), Grey);
    // The background lies behind everything on the page area.
    EXPECT_EQ(Window().PageArea->Controls(0), bg);
}

struct TBadBackground {
    const char* Name;
    const char* Value;
};

class BadBackground : public TMenuFixture, public ::testing::WithParamInterface<TBadBackground> {};

// A background that cannot be loaded still gets its component, with a picture of width 0, and the
// build goes on. The rendered pixel then proves that the empty picture does not hide the page
// colour.
TEST_P(BadBackground, LeavesAnEmptyBackgroundAndThePageColour) {
    // Begins with the two letters that open a real BMP file, so looking at the signature alone
    // would not turn it down.
    FDisc.WriteContents("junk.bmp", "BM this is not a bitmap");
    FDisc.WriteContents("empty.bmp", Bmp24(0, 0, [](int, int) { return 0u; }));
    FDisc.WriteContents("autorun.ini", std::string("[Form]\nbgColor=0x00FF00\nbgBitmap=") + GetParam().Value + "\n");
    StartMenuWithPage();
    auto* bg = Find<TItemPicture>("PageBackground");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->Picture()->Width(), 0);
    const std::unique_ptr<TBitmap> shot = RenderForm(Window());
    EXPECT_EQ(shot->Pixel(300, 200), TColor(0x00FF00));
}

// The Folder value climbs out of Contents and back in, so it names something that exists but is
// not a file.
INSTANTIATE_TEST_SUITE_P(Files, BadBackground,
                         ::testing::Values(TBadBackground{"Missing", "nothing.bmp"}, TBadBackground{"Empty", ""},
                                           TBadBackground{"NotABitmap", "junk.bmp"},
                                           TBadBackground{"ZeroSize", "empty.bmp"},
                                           TBadBackground{"Folder", "..\\Contents"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Keys are appended to the [IMAGE3] section the test begins. The boxes are given as left, top,
// right, bottom.
struct TTitleCase {
    const char* Name;
    const char* Keys;
    TRect Picture;
    TRect Title;
};

class TitleBox : public TMenuFixture, public ::testing::WithParamInterface<TTitleCase> {};

// The title starts at the picture's left plus TitleLeft and at its bottom plus TitleTop; it is as
// wide as the picture plus TitleWidth, and 20 plus TitleHeight high. The picture's final size must
// be known first: with AutoSize the loaded bitmap sets it.
TEST_P(TitleBox, FollowsThePictureBoxAfterItsPictureLoaded) {
    FDisc.WriteContents("pic.bmp", SolidBmp(120, 80, Red));
    FDisc.WriteContents("autorun.ini", std::string("[IMAGE3]\nTitle=Caption\n") + GetParam().Keys);
    StartMenuWithPage();
    auto* img = Find<TItemPicture>("Picture3");
    auto* title = Find<TItemTitle>("Title3");
    ASSERT_TRUE(img && title);
    EXPECT_EQ(img->BoundsRect(), GetParam().Picture);
    EXPECT_EQ(title->BoundsRect(), GetParam().Title);
    EXPECT_EQ(title->Tag, 3);
}

// NegativeOffsets: the default 50 by 50 picture gives a title from x = -10, 50 + 20 = 70 wide and
// 20 + 5 = 25 high. AutoSizeWithoutPicture: the picture shrinks to nothing, so the title begins at
// the picture's own top and only TitleWidth=33 gives it width. HexAndJunk: 0x40 is 64, $10 is 16
// and x8 is 8, while 12px is no number and leaves the default height of 50.
INSTANTIATE_TEST_SUITE_P(
    Formulas, TitleBox,
    ::testing::Values(
        TTitleCase{"AutoSizeWithPicture",
                   "AutoSize=1\nLeft=10\nTop=20\nBitmap=pic.bmp\n",
                   {10, 20, 130, 100},
                   {10, 100, 130, 120}},
        TTitleCase{"AutoSizeWithoutPicture",
                   "AutoSize=1\nLeft=10\nTop=20\nBitmap=gone.bmp\nTitleWidth=33\n",
                   {10, 20, 10, 20},
                   {10, 20, 43, 40}},
        TTitleCase{
            "NegativeOffsets", "TitleLeft=-10\nTitleWidth=20\nTitleHeight=5\n", {0, 0, 50, 50}, {-10, 50, 60, 75}},
        TTitleCase{"HexAndJunk", "Width=0x40\nHeight=12px\nLeft=$10\nTop=x8\n", {16, 8, 80, 58}, {16, 58, 80, 78}},
        TTitleCase{"StretchedPicture",
                   "Width=30\nHeight=40\nStretch=1\nBitmap=pic.bmp\nTitleTop=4\n",
                   {0, 0, 30, 40},
                   {0, 44, 30, 64}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PageBuilder, ItemsTakeTheirKeysInTheStartLanguage) {
    FDisc.WriteContents("a.bmp", SolidBmp(8, 8, Red));
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nBitmap=a.bmp\nHint=tip\nHintEng=tip en\nText=about\n"
                                       "ShellFile=doc\\x.pdf\nShellOperation=open\nShellParameters=-q\n"
                                       "ShellDirectory=doc\nTitle=One\nTitleRus=Odin\n"
                                       "[TEXT1]\nText=free\nSize=14\nColor=0x0000FF\nBold=1\nItalic=1\n"
                                       "[TEXT2]\nTextPol=\nText=not in Polish\n");
    StartMenuWithPage();
    auto* img = Find<TItemPicture>("Picture1");
    ASSERT_NE(img, nullptr);
    // The picture's path is joined to the Contents folder, while the target, parameters and
    // directory below stay as the page wrote them.
    EXPECT_EQ(img->NormalPicture(), Window().Disc().ContentsFolder() + "a.bmp");
    EXPECT_EQ(img->Hint(), "tip");
    // The language variants are kept beside the one shown, so that a later language switch has
    // them at hand; English is at index 1 and Russian, in the captions below, at 3.
    EXPECT_EQ(img->Keys().Hint.Lang[1], "tip en");
    EXPECT_EQ(img->Description(), "about");
    EXPECT_EQ(img->TargetFile(), "doc\\x.pdf");
    EXPECT_EQ(img->Parameters(), "-q");
    EXPECT_EQ(img->Directory(), "doc");
    EXPECT_EQ(img->Picture()->Width(), 8);
    EXPECT_TRUE(img->ShowHint());
    EXPECT_EQ(img->Cursor(), crHandPoint);
    auto* title = Find<TItemTitle>("Title1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), "One");
    EXPECT_EQ(title->Captions()[3], "Odin");
    // The page gives no font keys for the title, so blue, size 10 and bold are the defaults.
    EXPECT_EQ(title->Font()->Color(), clBlue);
    EXPECT_EQ(title->Font()->Size(), 10);
    EXPECT_TRUE(title->Font()->Style() & fsBold);
    EXPECT_EQ(title->Cursor(), crHandPoint);
    auto* text = Find<TFreeTextLabel>("FreeText1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Caption(), "free");
    EXPECT_EQ(text->Font()->Size(), 14);
    EXPECT_EQ(text->Font()->Color(), TColor(0x0000FF));
    EXPECT_EQ(text->Font()->Style() & (fsBold | fsItalic), fsBold | fsItalic);
    EXPECT_TRUE(text->Transparent());
    auto* hidden = Find<TFreeTextLabel>("FreeText2");
    ASSERT_NE(hidden, nullptr);
    // An empty TextPol still counts as given: it wins over the plain Text instead of falling back
    // to it. The label is made all the same, only hidden.
    EXPECT_FALSE(hidden->Visible());
}

// The pointer is chosen once, while the page is built. Switching the language afterwards changes
// the target but leaves the pointers of picture and title alone, so the arrow stays even though
// there is now a file to open.
TEST_F(PageBuilder, PointerFollowsTheTargetOfTheBuildLanguageOnly) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFileEng=english.pdf\nTitle=t\n");
    StartMenuWithPage();
    EXPECT_EQ(Find<TItemPicture>("Picture1")->Cursor(), crDefault);
    Window().LanguageSwitch().FlagClick(Window().EnglishFlag);
    EXPECT_EQ(Find<TItemPicture>("Picture1")->TargetFile(), "english.pdf");
    EXPECT_EQ(Find<TItemPicture>("Picture1")->Cursor(), crDefault);
    EXPECT_EQ(Find<TItemTitle>("Title1")->Cursor(), crDefault);
}

// Sections are looked up by number, not in file order, and pictures come before texts. IMAGE5 has
// no keys and makes nothing, 99 is past the last number, and IMAGE07 is not taken for number 7.
TEST_F(PageBuilder, ItemsAreMadeInNumberOrderAndTextsLieOnTop) {
    FDisc.WriteContents("autorun.ini", "[TEXT2]\nText=two\n[IMAGE2]\nTitle=pic two\n[IMAGE1]\nTitle=one\n"
                                       "[IMAGE5]\n[TEXT99]\nText=never\n[IMAGE99]\nTitle=never\n[IMAGE07]\nTitle=x\n"
                                       "[Form]\nbgBitmap=\n");
    StartMenuWithPage();
    EXPECT_EQ(ItemNames(),
              (std::vector<std::string>{"PageBackground", "Picture1", "Title1", "Picture2", "Title2", "FreeText2"}));
    // Free texts are brought to the front as they are made; the background is sent behind all.
    const auto& onPanel = Window().PageArea->ControlList();
    // The panel's list runs from the back to the front, so its order differs from the creation
    // order checked above.
    EXPECT_EQ(onPanel.front()->Name(), "PageBackground");
    EXPECT_EQ(onPanel.back()->Name(), "FreeText2");
}

// Numbers 0 to 100 are written but only 1 to 98 are built, each giving a picture, a title and a
// text: 294 components.
TEST_F(PageBuilder, EveryNumberAndHugeValuesBuildWithoutTrouble) {
    std::string ini;
    const std::string longTitle(3000, 'T');
    for (int i = 0; i <= 100; ++i) {
        ini += "[IMAGE" + std::to_string(i) + "]\nTop=-5\nWidth=-3\nHeight=0\nTitle=" + longTitle + "\n";
        ini += "[TEXT" + std::to_string(i) + "]\nText=text " + std::to_string(i) + "\nSize=junk\n";
    }
    FDisc.WriteContents("autorun.ini", ini);
    StartMenuWithPage();
    EXPECT_EQ(ItemNames().size(), 98u * 3u);
    EXPECT_EQ(Find("Picture99"), nullptr);
    EXPECT_EQ(Find("Picture0"), nullptr);
    // A value is read up to 2047 characters, so the title of 3000 is cut.
    EXPECT_EQ(Find<TItemTitle>("Title98")->Caption().size(), 2047u);
    EXPECT_FALSE(Window().PageBuilder().Busy());
    (void)RenderForm(Window());
}

// Numbers at the ends of 32 bits are kept to what the window system takes where they are read, so
// neither the title's box (three of them added) nor anything drawn from them can overflow.
struct TExtremeCase {
    const char* Name;
    const char* Keys;
    TRect Picture;
    TRect Title;
    int TextHeight; // of the free text's font; 0 when the row has none
};

class ExtremeNumbers : public TMenuFixture, public ::testing::WithParamInterface<TExtremeCase> {};

// Each number is clamped as it is read, and the sums are made afterwards. A right or bottom edge
// may therefore lie beyond the clamp, as 32767 + 32767 = 65534 does, and still be far from the
// 32-bit limit.
TEST_P(ExtremeNumbers, AreClampedAndThePageStillBuilds) {
    FDisc.WriteContents("autorun.ini", std::string("[IMAGE1]\nTitle=t\n") + GetParam().Keys);
    StartMenuWithPage();
    const auto* picture = Find<TItemPicture>("Picture1");
    const auto* title = Find<TItemTitle>("Title1");
    ASSERT_TRUE(picture && title);
    EXPECT_EQ(picture->BoundsRect(), GetParam().Picture);
    EXPECT_EQ(title->BoundsRect(), GetParam().Title);
    if (GetParam().TextHeight != 0) {
        ASSERT_NE(Find<TFreeTextLabel>("FreeText1"), nullptr);
        EXPECT_EQ(Find<TFreeTextLabel>("FreeText1")->Font()->Height(), GetParam().TextHeight);
    }
    EXPECT_FALSE(Window().PageBuilder().Busy());
    (void)RenderForm(Window());
}

constexpr int Hi = 32767;
constexpr int Lo = -32768;

// In TitleOffsetsAtTheEnds the title's top is three clamped values added, 98301, and 0xFFFFFFFF
// reads as -1, which makes the title 20 - 1 = 19 high. The font heights have the opposite sign to
// the sizes, as is usual in the VCL, where a point size is held as a negative height.
INSTANTIATE_TEST_SUITE_P(
    PageBuilder, ExtremeNumbers,
    ::testing::Values(
        TExtremeCase{"LargestPlaceAndSize",
                     "Left=2147483647\nTop=2147483647\nWidth=2147483647\nHeight=2147483647\n",
                     {Hi, Hi, Hi + Hi, Hi + Hi},
                     {Hi, Hi + Hi, Hi + Hi, Hi + Hi + 20},
                     0},
        TExtremeCase{"SmallestPlaceAndSize",
                     "Left=-2147483648\nTop=-2147483648\nWidth=-2147483648\nHeight=-2147483648\n",
                     {Lo, Lo, Lo + Lo, Lo + Lo},
                     {Lo, Lo + Lo, Lo + Lo, Lo + Lo + 20},
                     0},
        TExtremeCase{"TitleOffsetsAtTheEnds",
                     "Top=2147483647\nHeight=2147483647\nTitleTop=2147483647\nTitleLeft=-2147483648\n"
                     "TitleWidth=0x7FFFFFFF\nTitleHeight=0xFFFFFFFF\n",
                     {0, Hi, 50, Hi + Hi},
                     {Lo, Hi + Hi + Hi, Lo + Hi + 50, Hi + Hi + Hi + 19},
                     0},
        TExtremeCase{"HugeFontSize", "[TEXT1]\nText=big\nSize=1610612736\n", {0, 0, 50, 50}, {0, 50, 50, 70}, -533},
        TExtremeCase{
            "SmallestFontSize", "[TEXT1]\nText=small\nSize=-2147483648\n", {0, 0, 50, 50}, {0, 50, 50, 70}, 533}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PageBuilder, StopsWhenTheContentsFolderVanishesMidBuild) {
    std::string ini;
    for (int i = 1; i <= 10; ++i)
        ini += "[IMAGE" + std::to_string(i) + "]\nTitle=t\n";
    FDisc.WriteContents("autorun.ini", ini);
    StartMenu();
    // A mouse movement handled by the build's first message pumping takes the disc out.
    Window().OnMouseMove = [&](TObject*, TShiftState, int, int) { FDisc.Remove("Contents"); };
    // The message stays queued until the build pumps, which it does once per item; so the folder
    // goes after the first picture and title, and the build has to notice before it makes the
    // second.
    PostMouseMove(420, 20);
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1"}));
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    EXPECT_FALSE(Window().PageBuilder().Busy());
}

// The main page is read once, as the window is made: its first build shows what the frame was
// built from, even when the file changed meanwhile. Without the disc then, the build reads it.
TEST_F(PageBuilder, TheFirstPageComesFromTheReadingItsFrameCameFrom) {
    // The two versions differ in flag as well as in picture, so the checks can tell which reading
    // the frame used and which the page used.
    const std::string before = "[FORM]\neng=1\n[IMAGE1]\nTitle=before\n";
    const std::string after = "[FORM]\npol=1\n[IMAGE2]\nTitle=after\n";
    FDisc.WriteContents("autorun.ini", before);
    StartMenu();
    FDisc.WriteContents("autorun.ini", after);
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1"}));
    EXPECT_TRUE(Window().EnglishFlag->Visible());
    EXPECT_FALSE(Window().PolishFlag->Visible());
}

TEST_F(PageBuilder, TheFirstPageIsReadAtItsBuildWhenTheDiscCameLate) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nTitle=before\n");
    FDisc.Remove("Contents");
    StartMenu();
    EXPECT_TRUE(Window().Disc().ContentsMissing());
    // Writing the page brings the Contents folder back, now with another picture, before the first
    // build falls due.
    FDisc.WriteContents("autorun.ini", "[IMAGE2]\nTitle=after\n");
    Clock().Advance(10);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture2", "Title2"}));
}

// Clearing a page walks on from the last item it took; a pump that takes a component from before
// the items shifts them, and the walk still leaves none behind, taking them in order.
TEST_F(PageBuilder, ClearingTakesEveryItemInOrderWhenAPumpRemovesAComponentBeforeThem) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nTitle=a\n[TEXT1]\nText=x\n[IMAGE2]\nTitle=b\n[TEXT2]\nText=y\n");
    StartMenuWithPage();
    TPageBuilder& builder = Window().PageBuilder();
    // The first page is cleared so that the component made next comes ahead of the rebuilt items
    // in the window's list; made after them, its removal would shift nothing.
    builder.Clear();
    ASSERT_TRUE(ItemNames().empty());
    auto* before = new TComponent(&Window()); // the window owns it
    builder.Build(ReadPage(Window().Disc().MainPage(), Window().Disc().ContentsFolder()));
    const std::vector<std::string> built = ItemNames();
    ASSERT_EQ(built.size(), 6u); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): the window owns `before`
    // What is left at each pump, once each; after the first deletion the component goes.
    std::vector<std::vector<std::string>> seen;
    Application->OnProcessMessages = [&] {
        const std::vector<std::string> left = ItemNames();
        // One item fewer than were built means that the first deletion has just happened. Deleting
        // the extra component now moves the remaining items down one place in the middle of the
        // walk.
        if (before && left.size() == built.size() - 1) {
            delete before;
            before = nullptr;
        }
        // A teardown pumps more than once per item, so a state equal to the last one is not
        // recorded again.
        if (seen.empty() || seen.back() != left) seen.push_back(left);
    };
    builder.Clear();
    Application->OnProcessMessages = nullptr;
    EXPECT_EQ(before, nullptr);
    EXPECT_TRUE(ItemNames().empty());
    // Six items give seven states, from all six down to none; state n must be the built list
    // without its first n names.
    ASSERT_EQ(seen.size(), built.size() + 1);
    for (size_t n = 0; n < seen.size(); ++n)
        EXPECT_EQ(seen[n], std::vector<std::string>(built.begin() + long(n), built.end())) << n;
}

// The folder is there and only the page file is not, which counts as an empty page and not as a
// missing disc.
TEST_F(PageBuilder, MissingPageDefinitionGivesAWhitePageWithoutItems) {
    FDisc.MakeFolder("Contents");
    StartMenuWithPage();
    EXPECT_TRUE(ItemNames().empty());
    EXPECT_EQ(Window().PageArea->Color(), clWhite);
    EXPECT_FALSE(Window().Disc().ContentsMissing());
}

TEST_F(PageBuilder, InvalidatesOnlyWhatNewItemsCover) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nLeft=100\nTop=100\nWidth=40\nHeight=30\n");
    StartMenu();
    Window().PageCover->SetVisible(false);
    // Handles what hiding the cover left to repaint, so that the log begins with the build's own
    // invalidations.
    Pump();
    TInvalidationLog invalidated(Window());
    Clock().Advance(10);
    const std::vector<TRect> rects = invalidated.Take();
    // With no rectangles at all, the loop below would pass without checking anything.
    ASSERT_FALSE(rects.empty());
    for (const TRect& r : rects)
        EXPECT_LT(r.Width() * r.Height(), 615 * 352 / 4) << r.Left << "," << r.Top;
}

} // namespace
