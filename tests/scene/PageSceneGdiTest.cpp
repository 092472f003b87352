// The page's scene drawn by the Windows build's painter, with no application and no window: the
// Linux build's render of the demo disc's main page wherever the menu paints itself (text is
// drawn with each system's own fonts, so only its colour is asked for), as the window tests ask
// of the program's window.

#include "disc/Disc.h"
#include "frame/Publisher.h"
#include "pages/PageReader.h"
#include "scene/PageScene.h"
#include "vcl/controls/WindowSystem.h"

#include "../vcl/win32/PageOnScreen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace PageOnScreen;

class SceneOnWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "scene_page_scene_gdi";
        static char* argv[] = {name, nullptr};
        WindowSystem().Initialize(argc, argv);
    }

    TPixels Render(const TSceneState& state) const {
        TDisc disc;
        disc.Locate({}, VELMORA_DEMO_DISC);
        const TPageModel main = ReadPage(disc.MainPage(), disc.ContentsFolder());
        return RenderPage(main, MakePublisher(main.Publisher, main.Encoding), state, 1);
    }
};

TEST_F(SceneOnWindows, DrawsTheLinuxRenderWhereTheMenuPaintsItself) {
    const TPixels render = Render({});
    const TPixels reference = ReadRender("demo-main.png");
    ASSERT_EQ(render.Width, reference.Width);
    ASSERT_EQ(render.Height, reference.Height);
    const TPageAreas areas = ReadAreas();
    const auto exact = ExactWhere(areas);
    int compared = 0, differing = 0, corners = 0;
    std::string first;
    for (int y = 0; y < render.Height; ++y)
        for (int x = 0; x < render.Width; ++x) {
            const std::uint32_t ours = render.At(x, y), theirs = reference.At(x, y);
            // Outside the window's rounded shape both are clear.
            if (AlphaOf(theirs) == 0) {
                corners += AlphaOf(ours) != 0;
                continue;
            }
            if (!exact(x, y)) continue;
            ++compared;
            if ((ours & 0xFFFFFF) == (theirs & 0xFFFFFF)) continue;
            if (++differing <= 5) first += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_GT(compared, 250000);
    EXPECT_EQ(differing, 0) << differing << " of " << compared << " pixels differ from the render:" << first;
    EXPECT_EQ(corners, 0) << "corner pixels drawn outside the window's shape";
    // Every text shows in its colour.
    for (const TTextArea& t : areas.Texts) {
        int shown = 0;
        for (int y = t.Bounds.top; y < t.Bounds.bottom; ++y)
            for (int x = t.Bounds.left; x < t.Bounds.right; ++x)
                shown += (render.At(x, y) & 0xFFFFFF) == t.Colour;
        EXPECT_GE(shown, TextPixels) << "text at " << t.Bounds.left << ", " << t.Bounds.top;
    }
}

// A hovered item changes its own picture and the description box, and two renders of one state
// are the same pixels.
TEST_F(SceneOnWindows, AHoverChangesOnlyWhatItShows) {
    const TPixels rest = Render({});
    EXPECT_EQ(Render({}).Data, rest.Data);
    const TPageAreas areas = ReadAreas();
    ASSERT_FALSE(areas.Pictures.empty());
    TSceneState hovered;
    hovered.Hovered = areas.Pictures.front().first;
    const TPixels shown = Render(hovered);
    const auto differs = [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (rest.At(x, y) != shown.At(x, y)) return true;
        return false;
    };
    ASSERT_TRUE(areas.Description);
    EXPECT_TRUE(differs(areas.Description->Bounds)) << "the description box";
    // The window's top bar stays as it was.
    EXPECT_FALSE(differs(RECT{0, 0, 640, 40}));
}

} // namespace
