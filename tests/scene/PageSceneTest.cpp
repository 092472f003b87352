// A page drawn from its model alone: no application, no menu window, no menu globals; each render
// stands on its own model and pictures.

#include "../support/AppFixture.h"
#include "../support/TestDisc.h"

#include "frame/Publisher.h"
#include "items/Outline.h"
#include "items/PageItems.h"
#include "pages/PageReader.h"
#include "scene/PageScene.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Written 0x00BBGGRR, the order SolidBmp takes and At returns, so red is the low byte and blue the
// high one.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, White = 0xFFFFFF;
// Where the page area lies on the window.
constexpr int PageLeft = Layout::PageArea.Left, PageTop = Layout::PageArea.Top;

class PageScene : public ::testing::Test {
protected:
    // The window system comes up once for a suite, and no application is made here or in SetUp;
    // the derived parameterized suites inherit this step.
    static void SetUpTestSuite() { WindowSystem().Initialize(TestArgCount, TestArgValues); }
    // Red and green share one size, so swapping them changes only colour; blue is 30 x 20, so
    // swapping it in also changes the size a title's place is worked out from.
    void SetUp() override {
        FDisc.WriteContents("red.bmp", SolidBmp(40, 40, Red));
        FDisc.WriteContents("green.bmp", SolidBmp(40, 40, Green));
        FDisc.WriteContents("blue.bmp", SolidBmp(30, 20, Blue));
    }

    // The page goes to the disc as ini text and comes back through ReadPage, so the tests cover
    // the reader's result too, not a model filled in by hand.
    TPageModel Model(const std::string& ini) const {
        FDisc.WriteContents("autorun.ini", ini);
        return ReadPage(FDisc.Path("Contents/autorun.ini"), FDisc.Path("Contents/"));
    }

    // The colour at a point of the page area, as 0x00BBGGRR.
    static std::uint32_t At(const TPixels& p, int x, int y, int scale = 1) {
        // The page's origin is added before scaling, so at scale 2 the point x = 120 is read at
        // column (PageLeft + 120) * 2. Alpha is dropped from the result: tests of transparency
        // must read the pixels directly.
        const std::uint32_t argb = p.At((PageLeft + x) * scale, (PageTop + y) * scale);
        return std::uint32_t(BlueOf(argb)) << 16 | std::uint32_t(GreenOf(argb)) << 8 | std::uint32_t(RedOf(argb));
    }

    // The box is in window coordinates at scale 1, so callers add PageLeft and PageTop themselves.
    // Alpha counts as a difference, the right and bottom edges are left out, and an empty box
    // never differs.
    static bool Differ(const TPixels& a, const TPixels& b, const Layout::TBox& box) {
        for (int y = box.Top; y < box.Bottom(); ++y)
            for (int x = box.Left; x < box.Right(); ++x)
                if (a.At(x, y) != b.At(x, y)) return true;
        return false;
    }

    TTestDisc FDisc;
};

// The picture covers 100 to 139 both ways, so the point (120, 120) that the tests probe is its
// middle. Red there means the resting picture, green the hover one.
const char* const OnePicture = "[IMAGE1]\nLeft=100\nTop=100\nWidth=40\nHeight=40\nBitmap=red.bmp\n"
                               "Bitmap2=green.bmp\nTitle=Item\nText=Described\n";

TEST_F(PageScene, DrawsWithoutAnApplicationOrAWindow) {
    // The empty state means nothing hovered, focused or selected. The render comes before the
    // check on Application, so the check also shows that drawing did not create one.
    const TPixels pixels = RenderPage(Model(OnePicture), BuiltInPublisher(), {}, 1);
    EXPECT_EQ(Application, nullptr);
    // These stop the test on a wrong size, since the pixel reads below rely on the window's full
    // extent.
    ASSERT_EQ(pixels.Width, Layout::WindowWidth);
    ASSERT_EQ(pixels.Height, Layout::WindowHeight);
    EXPECT_EQ(At(pixels, 120, 120), Red);
    // The corners outside the rounded window are transparent.
    EXPECT_EQ(pixels.At(0, 0), 0u);
    EXPECT_EQ(AlphaOf(pixels.At(320, 240)), 0xFF);
}

TEST_F(PageScene, TwoDiscsInOneProcessEachGiveTheirOwnPixels) {
    TTestDisc other;
    other.WriteContents("pic.bmp", SolidBmp(40, 40, Green));
    // The page colour has the same byte order as the constants above, so 0xFF0000 must show as
    // Blue. The point (300, 300) lies clear of the item and shows that colour.
    other.WriteContents("autorun.ini", "[FORM]\nbgColor=0xFF0000\n[IMAGE1]\nLeft=100\nTop=100\nBitmap=pic.bmp\n");
    const TPageModel first = Model(OnePicture);
    const TPageModel second = ReadPage(other.Path("Contents/autorun.ini"), other.Path("Contents/"));
    const TPixels a = RenderPage(first, BuiltInPublisher(), {}, 1);
    const TPixels b = RenderPage(second, BuiltInPublisher(), {}, 1);
    // The first page is drawn again after the second, and all its bytes are compared with the
    // first render, so state carried over between renders shows even away from the probed points.
    const TPixels again = RenderPage(first, BuiltInPublisher(), {}, 1);
    EXPECT_EQ(At(a, 120, 120), Red);
    EXPECT_EQ(At(b, 120, 120), Green);
    EXPECT_EQ(At(b, 300, 300), Blue);
    EXPECT_EQ(At(a, 300, 300), White);
    EXPECT_EQ(a.Data, again.Data) << "the second disc's render left something behind";
}

TEST_F(PageScene, AHoveredItemShowsItsHoverPictureTitleAndDescription) {
    const TPageModel page = Model(OnePicture);
    const TPixels rest = RenderPage(page, BuiltInPublisher(), {}, 1);
    TSceneState hovered;
    // Items count from 1; 0 stands for none, as the call to Hover(0) below uses it.
    hovered.Hovered = 1;
    TPageScene scene(page, BuiltInPublisher(), hovered);
    const TPixels shown = scene.Render(1);
    EXPECT_EQ(At(shown, 120, 120), Green);
    // The line count must hold before the first line is read, or an empty box would be indexed out
    // of range.
    ASSERT_EQ(scene.Form().DescriptionBox->Lines().size(), 1u);
    EXPECT_EQ(scene.Form().DescriptionBox->Lines()[0], "Described");
    EXPECT_TRUE(Differ(rest, shown, Layout::DescriptionBox)) << "description";
    // The title's row starts where the picture ends, 100 + 40 = 140, and is 20 high.
    EXPECT_TRUE(Differ(rest, shown, {PageLeft + 100, PageTop + 140, 40, 20})) << "title";
    // Back at rest, the scene draws what a scene never hovered draws.
    scene.Hover(0);
    EXPECT_EQ(scene.Render(1).Data, rest.Data);
}

TEST_F(PageScene, AMissingPictureLeavesThePageColourAndItsBoxEmpty) {
    TSceneState state;
    state.Outline = true;
    // The first item takes its size from a picture that the disc lacks, so its box has to come out
    // 0 x 0. The second has a picture that exists, and shows that one missing file does not stop
    // the items after it.
    TPageScene scene(Model("[IMAGE1]\nAutoSize=1\nLeft=100\nTop=100\nBitmap=gone.bmp\nTitle=T\n"
                           "[IMAGE2]\nLeft=200\nTop=100\nWidth=40\nHeight=40\nBitmap=red.bmp\n"),
                     BuiltInPublisher(), state);
    const TPixels pixels = scene.Render(1);
    EXPECT_EQ(At(pixels, 110, 110), White);
    EXPECT_EQ(At(pixels, 220, 120), Red);
    const TControl* picture = dynamic_cast<const TControl*>(scene.Form().FindComponent(PictureName(1)));
    // The cast gives null both when no component has the name and when it is no control, so this
    // check must come before the sizes are read.
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 0);
    EXPECT_EQ(picture->Height(), 0);
}

TEST_F(PageScene, ASwitchedLanguageMovesNoTitle) {
    const TPageModel page = Model("[FORM]\npol=1\neng=1\n[IMAGE1]\nAutoSize=1\nLeft=100\nTop=100\n"
                                  "BitmapPol1=red.bmp\nBitmapEng1=blue.bmp\nTitle=T\n");
    TSceneState state;
    // The page is laid out in language 1 but shown in language 2, which is the state after a
    // switch: the picture changes while the title keeps the place the build gave it.
    state.BuiltIn = 1;
    state.Shown = 2;
    TPageScene switched(page, BuiltInPublisher(), state);
    const TPixels pixels = switched.Render(1);
    // The English picture covers only rows 100 to 119, so the usual point (120, 120) would fall
    // just below it.
    EXPECT_EQ(At(pixels, 110, 110), Blue);
    const TControl* title = dynamic_cast<const TControl*>(switched.Form().FindComponent(TitleName(1)));
    ASSERT_NE(title, nullptr);
    // Under the Polish picture's 40 pixels, as the build put it, not the English one's 20.
    EXPECT_EQ(title->Top(), 140);
    // Shown is still 2, so this scene is both built and shown in English, and its title goes to
    // 100 + 20 = 120.
    state.BuiltIn = 2;
    TPageScene built(page, BuiltInPublisher(), state);
    EXPECT_EQ(dynamic_cast<const TControl*>(built.Form().FindComponent(TitleName(1)))->Top(), 120);
}

TEST_F(PageScene, AFocusedItemShowsTheFocusRingAndLooksHovered) {
    // Only an item that starts something takes the keyboard's focus.
    const TPageModel page = Model(std::string(OnePicture) + "ShellFile=doc.pdf\n");
    const TPixels rest = RenderPage(page, BuiltInPublisher(), {}, 1);
    TSceneState focused;
    focused.Focused = 1;
    TPageScene scene(page, BuiltInPublisher(), focused);
    const TPixels shown = scene.Render(1);
    EXPECT_EQ(At(shown, 120, 120), Green);
    const TControl* picture = dynamic_cast<const TControl*>(scene.Form().FindComponent(PictureName(1)));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(scene.Form().Input().FocusControl(), picture);
    EXPECT_TRUE(scene.Form().Input().FocusShown());
    // The ring lies around the picture's box, never over it.
    const TRect ring = TInputDispatcher::OutlineRect(*picture);
    // The probe is one pixel inside the ring's top left corner. Comparing it with the resting
    // render first rules out a pixel that had the focus colour anyway.
    EXPECT_NE(shown.At(ring.Left + 1, ring.Top + 1), rest.At(ring.Left + 1, ring.Top + 1));
    EXPECT_EQ(ColorOf(shown.At(ring.Left + 1, ring.Top + 1)), scene.Form().FocusColor);
}

// One row of the selection table. Name becomes part of the test's name, so it must be unique and
// hold only characters that GoogleTest accepts there.
struct TSelectionCase {
    const char* Name;
    const char* Page;
    int Selected;
    // Whether the box's edge, its title's edge and its corner handle show the selection.
    bool Edge, Title, Handle;
};

class SceneSelection : public PageScene, public ::testing::WithParamInterface<TSelectionCase> {};

TEST_P(SceneSelection, MarksTheSelectedItemsBoxes) {
    const TPageModel page = Model(GetParam().Page);
    const TPixels plain = RenderPage(page, BuiltInPublisher(), {}, 1);
    TSceneState state;
    state.Selected = GetParam().Selected;
    const TPixels selected = RenderPage(page, BuiltInPublisher(), state, 1);
    // A pixel counts as marked only if it has the selection colour and differs from the unselected
    // render, so artwork that happens to have that colour is not mistaken for a mark.
    const auto marked = [&](int x, int y) {
        const std::uint32_t p = selected.At(PageLeft + x, PageTop + y);
        return ColorOf(p) == SelectionLine && p != plain.At(PageLeft + x, PageTop + y);
    };
    // Item 1 lies at (100, 100), 40 x 40, its title under it, 20 high.
    EXPECT_EQ(marked(110, 101), GetParam().Edge);
    EXPECT_EQ(marked(110, 158), GetParam().Title);
    // The handle reaches three pixels out of the box's corner.
    EXPECT_EQ(marked(97, 97), GetParam().Handle);
    // Nothing else of the page changes.
    EXPECT_EQ(selected.At(PageLeft + 300, PageTop + 300), plain.At(PageLeft + 300, PageTop + 300));
}

// Both pages give a 40 x 40 box at (100, 100), one by its keys and one by its picture, so the same
// probe points serve each row. Selecting 0 or an item number not on the page must mark nothing.
INSTANTIATE_TEST_SUITE_P(Items, SceneSelection,
                         ::testing::Values(TSelectionCase{"BoxesAndHandles", OnePicture, 1, true, true, true},
                                           TSelectionCase{
                                               "AutoSizeHasNoHandles",
                                               "[IMAGE1]\nAutoSize=1\nLeft=100\nTop=100\nBitmap=red.bmp\nTitle=Item\n",
                                               1, true, true, false},
                                           TSelectionCase{"NoneSelected", OnePicture, 0, false, false, false},
                                           TSelectionCase{"AnItemThePageLacks", OnePicture, 7, false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An author's pictures not saved yet: held in memory, they stand for the files the page names,
// the background's too, and the boxes that take their picture's size take theirs.
TEST_F(PageScene, PicturesHeldInMemoryStandForTheirFiles) {
    // The size is set before the fill, since the canvas can only paint pixels the bitmap already
    // has.
    const auto solid = [](int width, int height, TColor colour) {
        auto bitmap = std::make_shared<TBitmap>();
        bitmap->SetSize(width, height);
        bitmap->Canvas()->Brush.Color = colour;
        bitmap->Canvas()->FillRect({0, 0, width, height});
        return bitmap;
    };
    // No tile.bmp is ever written to the disc, so a blue background can come only from memory;
    // red.bmp does exist there, and the held picture has to win over it.
    const TPageModel page = Model("[FORM]\nbgBitmap=tile.bmp\n[IMAGE1]\nAutoSize=1\nLeft=100\nTop=100\n"
                                  "Bitmap=red.bmp\nTitle=T\n");
    // Held pictures are keyed by the full path of the file they replace, not by the name written
    // in the page.
    const THeldPictures held = {{FDisc.Path("Contents/red.bmp"), solid(60, 10, Green)},
                                {FDisc.Path("Contents/tile.bmp"), solid(8, 8, Blue)}};
    TPageScene scene(page, BuiltInPublisher(), {}, held);
    const TPixels pixels = scene.Render(1);
    EXPECT_EQ(At(pixels, 150, 105), Green) << "the held picture, 60 wide where the file's is 40";
    EXPECT_EQ(At(pixels, 300, 300), Blue) << "the held background, tiled where no file is";
    const TControl* title = dynamic_cast<const TControl*>(scene.Form().FindComponent(TitleName(1)));
    ASSERT_NE(title, nullptr);
    // The title follows the held picture's size: 100 + 10 = 110 down, and 60 wide.
    EXPECT_EQ(title->Top(), 110);
    EXPECT_EQ(title->Width(), 60);
    // Without them, the files.
    const TPixels files = RenderPage(page, BuiltInPublisher(), {}, 1);
    EXPECT_EQ(At(files, 120, 120), Red);
    EXPECT_EQ(At(files, 300, 300), White);
}

struct TLayerCase {
    const char* Name;
    TSceneLayer Layer;
    // What the picture's middle, the title's row and Close show in the layer.
    bool Picture, Title, Close;
};

class SceneLayers : public PageScene, public ::testing::WithParamInterface<TLayerCase> {};

// The picture is judged by its colour, but the title's row and Close by comparison with the whole
// window: identical pixels mean that the layer shows them.
TEST_P(SceneLayers, ShowWhatTheirPartsAre) {
    TPageScene scene(Model(OnePicture), BuiltInPublisher(), {});
    const TPixels whole = scene.Render(1);
    const TPixels layer = scene.Render(1, GetParam().Layer);
    EXPECT_EQ(At(layer, 120, 120) == Red, GetParam().Picture);
    EXPECT_EQ(!Differ(whole, layer, {PageLeft + 100, PageTop + 140, 40, 20}), GetParam().Title);
    EXPECT_EQ(!Differ(whole, layer, Layout::CloseButton), GetParam().Close);
    // A layer leaves the scene as it was.
    EXPECT_EQ(scene.Render(1).Data, whole.Data);
}

// Leaving out the texts costs only the title's row, while Chrome differs from the whole window in
// all three places, Close included.
INSTANTIATE_TEST_SUITE_P(Layers, SceneLayers,
                         ::testing::Values(TLayerCase{"Whole", TSceneLayer::Whole, true, true, true},
                                           TLayerCase{"WithoutTexts", TSceneLayer::WithoutTexts, true, false, true},
                                           TLayerCase{"Chrome", TSceneLayer::Chrome, false, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A box drawn alone has the pixels the whole window has there, at the site's scales.
TEST_F(PageScene, ABoxDrawnAloneIsThatPartOfTheWhole) {
    TSceneState state;
    state.Hovered = 1;
    TPageScene scene(Model(OnePicture), BuiltInPublisher(), state);
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const TPixels whole = scene.Render(scale, TSceneLayer::WithoutTexts);
        // The boxes are the hovered item with a margin of 5, the window's top left corner with its
        // transparent pixels, and the description's area.
        for (const Layout::TBox box :
             {Layout::TBox{PageLeft + 95, PageTop + 95, 50, 50}, Layout::TBox{0, 0, 60, 40}, Layout::DescriptionBox}) {
            // The box is given unscaled, while the result is in scaled pixels: a 50 x 50 box at
            // scale 2 comes back 100 x 100.
            const TPixels part = scene.RenderBox(scale, box, TSceneLayer::WithoutTexts);
            ASSERT_EQ(part.Width, box.Width * scale);
            ASSERT_EQ(part.Height, box.Height * scale);
            // Mismatches are counted, so a failure reports one number for the box, not a message
            // for each pixel.
            int differing = 0;
            for (int y = 0; y < part.Height; ++y)
                for (int x = 0; x < part.Width; ++x)
                    differing += part.At(x, y) != whole.At(box.Left * scale + x, box.Top * scale + y);
            EXPECT_EQ(differing, 0) << box.Left << "," << box.Top;
        }
    }
}

} // namespace
