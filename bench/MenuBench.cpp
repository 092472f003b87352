// How long the menu's hot paths take: building a large page, painting the frame, hovering, and
// changing between two large pages. Run: build/bench/menu_bench (QT_QPA_PLATFORM=offscreen).
//
// Builds and page changes run on the program's own clock, as on a user's screen: the window paints
// at most once a display frame while a page is built. Their "EveryChangeDrawn" twins run on the
// manual clock, where every item is drawn before the next is made: what progressive drawing costs
// at its most.

#include "../tests/support/MenuFixture.h"
#include "../tests/support/TestDisc.h"
#include "BenchPages.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "pages/PageReader.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Renderer.h"
#include "window/MenuWindow.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// These live at file scope so that the argument data outlasts each TApplication handed it; the
// list ends in a null pointer, as argv does.
int ArgCount = 1;
char ArgName[] = "menu_bench";
char* ArgValues[] = {ArgName, nullptr};

// Which clock the menu runs on.
enum class TPainting {
    // The program's own: changes reach the screen at most once a display frame.
    Paced,
    // The manual clock: each change is painted at the next pump of messages.
    EveryChange,
};

// A menu on a disc with two large pages, shown on the offscreen platform.
class TBenchMenu {
public:
    explicit TBenchMenu(int items = 98, TPainting painting = TPainting::EveryChange) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        FDisc.WriteContents("tile.bmp", SolidBmp(64, 64, 0xF0F0F0));
        FDisc.WriteContents("btn.bmp", SolidBmp(24, 24, 0x00FF00));
        FDisc.WriteContents("pic.bmp", SolidBmp(40, 30, 0x0000FF));
        FDisc.WriteContents("hover.bmp", SolidBmp(40, 30, 0xFF0000));
        FDisc.WriteContents("autorun.ini", LargePage("Main", items));
        FDisc.WriteContents("other.ini", LargePage("Other"));
        // As on a disc: written long before the menu reads them.
        for (const auto& file : std::filesystem::directory_iterator(FDisc.Path("Contents")))
            std::filesystem::last_write_time(file.path(),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        FApp = std::make_unique<TApplication>();
        FApp->Initialize(ArgCount, ArgValues);
        if (painting == TPainting::EveryChange) FApp->SetClock(std::make_unique<TManualClock>());
        Platform::SetShell(&FShell);
        FApp->SetExeName(FDisc.Program());
        FApp->CreateForm(FWindow);
        bool complete = false;
        FWindow->Navigation().OnPageComplete = [&complete] { complete = true; };
        FWindow->Show();
        if (FApp->ManualClock()) FApp->ManualClock()->Advance(10);
        while (!complete)
            FApp->ProcessMessages();
        FWindow->Navigation().OnPageComplete = nullptr;
        FApp->ProcessMessages();
    }
    ~TBenchMenu() {
        FApp.reset();
        Platform::SetShell(nullptr);
    }
    TMenuWindow& Window() const { return *FWindow; }
    void WriteContents(const std::string& name, const std::string& bytes) { FDisc.WriteContents(name, bytes); }
    // Paints what is held back, as the program does when it goes idle.
    void OnScreen() {
        FWindow->FlushPaints();
        FApp->ProcessMessages();
    }

private:
    TTestDisc FDisc;
    std::unique_ptr<TApplication> FApp;
    TRecordingShell FShell;
    // Filled in by CreateForm and not deleted here; it must not be used once FApp is reset.
    TMenuWindow* FWindow = nullptr;
};

void BuildLargePage(benchmark::State& state, TPainting painting) {
    TBenchMenu menu(98, painting);
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        menu.Window().PageBuilder().Clear();
        state.ResumeTiming();
        menu.Window().PageBuilder().Build(
            ReadPage(menu.Window().Disc().MainPage(), menu.Window().Disc().ContentsFolder()));
        menu.OnScreen();
    }
    state.SetLabel("98 pictures, 98 titles, 98 texts, read, built and on screen");
}

void BM_BuildLargePage(benchmark::State& state) {
    BuildLargePage(state, TPainting::Paced);
}
BENCHMARK(BM_BuildLargePage)->Unit(benchmark::kMillisecond);

void BM_BuildLargePageEveryChangeDrawn(benchmark::State& state) {
    BuildLargePage(state, TPainting::EveryChange);
}
BENCHMARK(BM_BuildLargePageEveryChangeDrawn)->Unit(benchmark::kMillisecond);

void BM_ReadLargePage(benchmark::State& state) {
    TBenchMenu menu;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(ReadPage(menu.Window().Disc().MainPage(), menu.Window().Disc().ContentsFolder()));
    state.SetLabel("the page definition into its model");
}
BENCHMARK(BM_ReadLargePage)->Unit(benchmark::kMillisecond);

void BM_BuildFrame(benchmark::State& state) {
    TBenchMenu menu;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        // Leave only the page's items; the frame build makes the tool buttons again.
        for (int n = Layout::FirstToolButton; n <= Layout::LastToolButton; ++n)
            delete menu.Window().FindComponent(ToolButtonName(n));
        state.ResumeTiming();
        menu.Window().Frame().Build(ReadPage(menu.Window().Disc().MainPage(), menu.Window().Disc().ContentsFolder()),
                                    TFrameBuild::PageChange);
    }
    state.SetLabel("4 flags, 8 tool buttons, back socket, chrome, with the page read");
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_PaintWindow(benchmark::State& state) {
    TBenchMenu menu;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(RenderForm(menu.Window()));
    state.SetLabel("whole window with a large page");
}
BENCHMARK(BM_PaintWindow)->Unit(benchmark::kMillisecond);

void BM_HoverWithinOnePicture(benchmark::State& state) {
    TBenchMenu menu;
    TComponent* picture = menu.Window().FindComponent("Picture50");
    menu.Window().Hover().PictureMouseMove(picture);
    for ([[maybe_unused]] auto _ : state)
        menu.Window().Hover().PictureMouseMove(picture);
    state.SetLabel("same item: folder test and one comparison");
}
BENCHMARK(BM_HoverWithinOnePicture)->Unit(benchmark::kMicrosecond);

// The pointer from one picture to the next, on the large page and on the smallest page it can
// move between two pictures on: the change costs the same, whatever else the page holds.
void HoverChange(benchmark::State& state, int items, const char* a, const char* b) {
    TBenchMenu menu(items);
    TComponent* first = menu.Window().FindComponent(a);
    TComponent* second = menu.Window().FindComponent(b);
    bool flip = false;
    for ([[maybe_unused]] auto _ : state) {
        menu.Window().Hover().PictureMouseMove(flip ? first : second);
        flip = !flip;
    }
}

void BM_HoverChange(benchmark::State& state) {
    HoverChange(state, 98, "Picture50", "Picture51");
    state.SetLabel("two pictures swap on a page of 98");
}
BENCHMARK(BM_HoverChange)->Unit(benchmark::kMicrosecond);

void BM_HoverChangeTwoPictures(benchmark::State& state) {
    HoverChange(state, 2, "Picture1", "Picture2");
    state.SetLabel("two pictures swap on a page of 2");
}
BENCHMARK(BM_HoverChangeTwoPictures)->Unit(benchmark::kMicrosecond);

void PageChange(benchmark::State& state, TPainting painting) {
    TBenchMenu menu(98, painting);
    bool other = false;
    for ([[maybe_unused]] auto _ : state) {
        menu.Window().Navigation().Request(menu.Window().Disc().ContentsFolder() +
                                           (other ? "other.ini" : "autorun.ini"));
        other = !other;
        menu.Window().Navigation().PageChangeTick();
        menu.OnScreen();
    }
    state.SetLabel("teardown of one large page and build of another, on screen");
}

void BM_PageChange(benchmark::State& state) {
    PageChange(state, TPainting::Paced);
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond);

// To a page never shown before: every line is laid out afresh (its pictures are the disc's
// buttons, decoded before).
void BM_PageChangeToANewPage(benchmark::State& state) {
    TBenchMenu menu(98, TPainting::Paced);
    int page = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        const std::string name = "new" + std::to_string(++page) + ".ini";
        menu.WriteContents(name, LargePage(("New" + std::to_string(page)).c_str()));
        state.ResumeTiming();
        menu.Window().Navigation().Request(menu.Window().Disc().ContentsFolder() + name);
        menu.Window().Navigation().PageChangeTick();
        menu.OnScreen();
    }
    state.SetLabel("teardown of one large page and build of one never shown, on screen");
}
BENCHMARK(BM_PageChangeToANewPage)->Unit(benchmark::kMillisecond);

void BM_PageChangeEveryChangeDrawn(benchmark::State& state) {
    PageChange(state, TPainting::EveryChange);
}
BENCHMARK(BM_PageChangeEveryChangeDrawn)->Unit(benchmark::kMillisecond);

// What a build pays after each item it makes and a clear after each it deletes.
void BM_PumpIdle(benchmark::State& state) {
    TBenchMenu menu(98, TPainting::Paced);
    for ([[maybe_unused]] auto _ : state)
        Application->ProcessMessages();
    state.SetLabel("one pump of messages with nothing to do");
}
BENCHMARK(BM_PumpIdle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
