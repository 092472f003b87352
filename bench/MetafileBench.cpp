// How long a metafile takes to read and to draw: a 200-record drawing of shapes, pens and
// brushes, drawn into a 100 x 100 box. Run: build/bench/metafile_bench.

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Metafile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Busy() {
    std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/metafiles/busy.emf", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_ReadMetafile(benchmark::State& state) {
    const std::string bytes = Busy();
    for ([[maybe_unused]] auto _ : state) {
        TMetafile metafile;
        metafile.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(metafile.Width());
    }
}
BENCHMARK(BM_ReadMetafile)->Unit(benchmark::kMicrosecond);

void BM_DrawMetafile100x100(benchmark::State& state) {
    TMetafile metafile;
    metafile.LoadFromBytes(Busy());
    TBitmap target;
    target.SetSize(100, 100);
    for ([[maybe_unused]] auto _ : state)
        target.Canvas()->StretchDraw({0, 0, 100, 100}, metafile);
}
BENCHMARK(BM_DrawMetafile100x100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
