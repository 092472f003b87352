// The program at each scale Windows gives a screen, 100, 125, 150 and 200 %, set as Windows keeps
// it (the user's dots per inch), one start of the program for each: the window is the form's
// size at that scale, centred, cut to the system's rounded rectangle at that size, and shows
// the Linux build's render at the same scale; the pointer finds the items where they are drawn.
// A change of scale while the menu runs (the window moved to another monitor) redraws it at the
// new one.

#include "platform/RoundRectRegion.h"
#include "vcl/graphics/Scale.h"

#include "../../support/CaseName.h"
#include "MenuProcess.h"
#include "PageOnScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

using namespace std::chrono_literals;
using namespace MenuProcess;
using namespace PageOnScreen;

constexpr int Corner = 45; // the menu's rounded corners, in units

// The rounded rectangle the renderer cuts the page to at a scale.
std::vector<Platform::TRegionBand> RenderedRegion(TScale scale) {
    const int right = scale.Pixel(FormWidth), bottom = scale.Pixel(FormHeight), ellipse = scale.Pixel(Corner);
    return Platform::RoundRectRegion(0, 0, right, bottom, ellipse, ellipse);
}

struct TScaleCase {
    const char* Name;
    int Dpi;
    const char* Render;
};

// The window seen from a program that reads pixels as they are, whatever the scale.
class ScaledMenu : public TMenuProcessTest {
protected:
    void SetUp() override { SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2); }
    void TearDown() override {
        TMenuProcessTest::TearDown();
        SetScreenDpi(96);
    }
    void StartAt(TScale scale) {
        WindowWidth = scale.Pixel(FormWidth);
        WindowHeight = scale.Pixel(FormHeight);
        Start(VELMORA_DEMO_DISC);
    }

    // The window's size, and its region: the system's rounded rectangle at the scaled size with
    // the scaled ellipse. The renderer makes that rectangle as Windows does; Wine rounds a few
    // corner pixels of its own at some sizes (none at 100 %), which may differ only there.
    void ExpectShape(TScale scale) {
        const HWND w = Window();
        RECT r;
        GetWindowRect(w, &r);
        const int width = scale.Pixel(FormWidth), height = scale.Pixel(FormHeight), corner = scale.Pixel(Corner);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        const HRGN round = CreateRoundRectRgn(0, 0, width, height, corner, corner);
        const auto system = BandsOf(round);
        DeleteObject(round);
        const auto rendered = RenderedRegion(scale);
        const auto shown = WindowRegion(w);
        int notTheSystems = 0, differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool inside = Platform::RegionContains(shown, x, y);
                notTheSystems += inside != Platform::RegionContains(system, x, y);
                if (inside == Platform::RegionContains(rendered, x, y)) continue;
                ++differences;
                const bool inCorner = (x < corner || x >= width - corner) && (y < corner || y >= height - corner);
                EXPECT_TRUE(inCorner) << "the region differs from the render's at " << x << ", " << y;
            }
        EXPECT_EQ(notTheSystems, 0) << "pixels where the window's region is not the system's at the scale";
        EXPECT_LE(differences, 4 * 8) << "pixels where Wine's rounded corners differ from the render's";
        if (scale == TScale()) {
            EXPECT_EQ(differences, 0);
        }
    }

    // The page against the render at the scale; outside the region, the desktop when known.
    void ExpectRender(TScale scale, const char* render, const std::vector<std::uint32_t>& desktop) {
        const TPixels reference = ReadRender(render);
        ASSERT_EQ(reference.Width, scale.Pixel(FormWidth)) << render;
        const TPageAreas areas = ReadAreas(scale);
        const int width = scale.Pixel(FormWidth), height = scale.Pixel(FormHeight);
        const auto bands = RenderedRegion(scale);
        const HWND w = Window();
        TComparison c;
        WaitFor([&] { return (c = Compare(w, reference, areas, bands, desktop)).Same(); }, 10000ms);
        EXPECT_GT(c.Compared, width * height * 8 / 10);
        EXPECT_EQ(c.Differing, 0) << c.Differing << " of " << c.Compared << " pixels differ from " << render << ":"
                                  << c.First;
        EXPECT_EQ(c.Uncovered, 0) << "corner pixels that do not show the desktop";
        ExpectTextShown(w, areas);
    }
};

class DisplayScale : public ScaledMenu, public testing::WithParamInterface<TScaleCase> {};

TEST_P(DisplayScale, WindowIsTheScaledFormAndShowsTheRenderAtItsScale) {
    const TScaleCase& c = GetParam();
    const TScale scale = TScale::OfDpi(c.Dpi);
    SetScreenDpi(DWORD(c.Dpi));
    StartAt(scale);
    ASSERT_NE(Window(), nullptr);
    RECT r;
    GetWindowRect(Window(), &r);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - WindowWidth) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - WindowHeight) / 2);
    ExpectShape(scale);
    ExpectRender(scale, c.Render, Desktop);

    // The pointer at the middle of the second picture as drawn is over that picture.
    const RECT second = ReadAreas(scale).Picture(2);
    const auto normal = Grab(Window(), second);
    const POINT middle = Centre(second);
    SendMessageW(Window(), WM_MOUSEMOVE, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_TRUE(WaitFor([&] { return Grab(Window(), second) != normal; }, 5000ms)) << "the picture is not hovered";
}

INSTANTIATE_TEST_SUITE_P(Win32, DisplayScale,
                         testing::Values(TScaleCase{"At96Dpi", 96, "demo-main.png"},
                                         TScaleCase{"At120Dpi", 120, "demo-main@1.25x.png"},
                                         TScaleCase{"At144Dpi", 144, "demo-main@1.5x.png"},
                                         TScaleCase{"At192Dpi", 192, "demo-main@2x.png"}),
                         CaseName<TScaleCase>);

// The system tells the window of a new scale with the place it proposes for it.
TEST_F(ScaledMenu, ANewScaleResizesAndRedrawsTheWindow) {
    SetScreenDpi(96);
    StartAt({});
    const HWND w = Window();
    ASSERT_NE(w, nullptr);
    RECT before;
    GetWindowRect(w, &before);
    const TScale scale = TScale::OfDpi(144);
    RECT proposed{before.left - 100, before.top - 80, before.left - 100 + scale.Pixel(FormWidth),
                  before.top - 80 + scale.Pixel(FormHeight)};
    // The message carries the place in the window's own process, as the system's does.
    void* there = VirtualAllocEx(Process.hProcess, nullptr, sizeof proposed, MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(there, nullptr);
    ASSERT_TRUE(WriteProcessMemory(Process.hProcess, there, &proposed, sizeof proposed, nullptr));
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(there));
    VirtualFreeEx(Process.hProcess, there, 0, MEM_RELEASE);
    RECT after;
    GetWindowRect(w, &after);
    EXPECT_EQ(after.left, proposed.left);
    EXPECT_EQ(after.top, proposed.top);
    ExpectShape(scale);
    ExpectRender(scale, "demo-main@1.5x.png", {});
}

} // namespace
