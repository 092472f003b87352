// A render equals the window's own pixels on an X server, inside the window's region.

#include "../support/MenuFixture.h"

#include "authoring/PageRender.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/FormHost.h"
#include "window/MenuWindow.h"

#include "platform/RoundRectRegion.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace Authoring;

namespace {

const std::string DemoDisc = VELMORA_SOURCE_DIR "/examples/demo-disc";

// Runs on real time, because the application's manual clock moves only by Advance. Messages are
// handled about every 10 ms until the time is up.
void Settle(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(RenderWindow, RenderEqualsTheWindowsPixelsInsideItsRegion) {
    StartRenderer();
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    TRenderRequest request;
    request.Disc = DemoDisc;
    TPixels render;
    std::string error;
    ASSERT_TRUE(RenderPage(request, render, error)) << error;

    auto app = std::make_unique<TApplication>();
    app->Initialize(TestArgCount, TestArgValues);
    app->SetClock(std::make_unique<TManualClock>());
    Application->SetExeName(DemoDisc + "/velmora");
    TStartOptions options;
    options.DiscFolder = DemoDisc;
    TMenuWindow* window = nullptr;
    Application->CreateForm(window, options);
    window->Show();
    Application->ManualClock()->Advance(10);
    // The X server draws in its own time, so the window gets 800 ms to appear before the screen is
    // grabbed.
    Settle(800);
    // The grab covers the whole screen, so this position is added to each form point to find its
    // pixel there.
    const TPoint at = window->Host()->Position();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const std::vector<Platform::TRegionBand> region = window->WindowRegion();

    // Exact where we paint ourselves; text may differ by a little anti-aliasing.
    int inside = 0, differing = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Outside the region the screen shows whatever lies behind the window, so those pixels
            // are not compared.
            if (!Platform::RegionContains(region, x, y)) continue;
            ++inside;
            const QRgb window = screen.pixel(at.X + x, at.Y + y);
            const std::uint32_t ours = render.At(x, y);
            // A difference of 8 in a channel is accepted and 9 is not. A pixel counts once however
            // many channels differ, and alpha is not compared.
            if (std::abs(qRed(window) - RedOf(ours)) > 8 || std::abs(qGreen(window) - GreenOf(ours)) > 8 ||
                std::abs(qBlue(window) - BlueOf(ours)) > 8)
                ++differing;
        }
    }
    // Guards against a region so small that the comparison means little: more than 264000 of the
    // 307200 pixels must be inside.
    EXPECT_GT(inside, 600 * 440);
    // Fewer than one pixel in 200 may differ; with 300000 inside, the count must stay below 1500.
    EXPECT_LT(differing, inside / 200) << differing << " of " << inside << " pixels differ";
    app.reset();
}

} // namespace
