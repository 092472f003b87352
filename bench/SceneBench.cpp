// A page drawn from its model: the scene built and painted with no window, and a page of the site
// taken from it, for the largest page and for a small one. Run: build/bench/scene_bench
// (QT_QPA_PLATFORM=offscreen).

#include "../tests/support/TestDisc.h"
#include "BenchPages.h"

#include "authoring/PageRender.h"
#include "frame/Publisher.h"
#include "pages/PageReader.h"
#include "scene/PageScene.h"
#include "web/PageShot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

// A disc whose main page has `items` pictures with titles, hover pictures and free texts.
class TBenchDisc {
public:
    explicit TBenchDisc(int items) {
        Authoring::StartRenderer();
        FDisc.WriteContents("tile.bmp", SolidBmp(64, 64, 0xF0F0F0));
        FDisc.WriteContents("btn.bmp", SolidBmp(24, 24, 0x00FF00));
        FDisc.WriteContents("pic.bmp", SolidBmp(40, 30, 0x0000FF));
        FDisc.WriteContents("hover.bmp", SolidBmp(40, 30, 0xFF0000));
        FDisc.WriteContents("autorun.ini", LargePage("Main", items));
        for (const auto& file : std::filesystem::directory_iterator(FDisc.Path("Contents")))
            std::filesystem::last_write_time(file.path(),
                                             std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        Page = ReadPage(FDisc.Path("Contents/autorun.ini"), FDisc.Path("Contents/"));
        Publisher = MakePublisher(Page.Publisher, Page.Encoding);
    }
    std::string Root() const { return FDisc.Root(); }
    TPageModel Page;
    TPublisher Publisher;

private:
    TTestDisc FDisc;
};

void BM_RenderPage(benchmark::State& state) {
    const TBenchDisc disc(98);
    TSceneState scene;
    scene.Hovered = 1;
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(RenderPage(disc.Page, disc.Publisher, scene, double(state.range(0))));
    state.SetLabel("98 pictures, titles and texts, one hovered: model to pixels");
}
BENCHMARK(BM_RenderPage)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One page of the site in one language: its layers at both scales, every picture cut, every
// hover drawn in its box.
void BM_SitePage(benchmark::State& state) {
    const TBenchDisc disc(int(state.range(0)));
    const Web::TDiscFolders folders(disc.Root());
    const Web::TPageShooter shooter(folders, disc.Root());
    for ([[maybe_unused]] auto _ : state) {
        Web::TPageShot shot;
        std::string error;
        if (!shooter.Shoot({}, 1, shot, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(shot);
    }
    state.SetLabel(std::to_string(state.range(0)) + " pictures with hover pictures, titles and texts");
}
BENCHMARK(BM_SitePage)->Arg(8)->Arg(98)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
