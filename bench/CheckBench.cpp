// What the checker's suggestion for an unknown key costs, for a short key and for one of 1 MB (a
// hostile page's), alone and in the check of a whole page. The long one must cost within a few
// times the short one. Run: build/bench/check_bench.

#include "checks/NearestName.h"
#include "checks/PageCheck.h"
#include "pages/PageKeys.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A misspelt key of the given length: "Bitmpa1" for 7, padded with letters past that.
std::string Key(size_t length) {
    std::string key = "Bitmpa1";
    key.resize(length, 'B');
    return key;
}

std::vector<std::string> ImageKeys() {
    std::vector<std::string> names;
    for (const TKeyName& name : PageKeys::KeyNames(PageKeys::Section(TSectionKind::Image)))
        names.push_back(name.Name);
    return names;
}

void BM_SuggestKey(benchmark::State& state) {
    const std::string key = Key(size_t(state.range(0)));
    const std::vector<std::string> names = ImageKeys();
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(Authoring::NearestName(key, names));
}
BENCHMARK(BM_SuggestKey)->Arg(7)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

void BM_CheckPageWithUnknownKey(benchmark::State& state) {
    const std::filesystem::path disc = std::filesystem::temp_directory_path() / "velmora-check-bench";
    std::filesystem::create_directories(disc / "Contents");
    const std::string page = (disc / "Contents" / "autorun.ini").string();
    std::ofstream(page, std::ios::binary) << "[IMAGE1]\r\nLeft=1\r\n" << Key(size_t(state.range(0))) << "=1\r\n";
    const std::string folder = disc.string() + "/";
    for ([[maybe_unused]] auto _ : state) {
        Authoring::TPageCheck check(page, "Contents/autorun.ini", folder, folder + "Contents/");
        check.Run();
        benchmark::DoNotOptimize(check.Findings().size());
    }
    std::filesystem::remove_all(disc);
}
BENCHMARK(BM_CheckPageWithUnknownKey)->Arg(7)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
