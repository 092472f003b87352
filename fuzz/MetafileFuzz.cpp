// libFuzzer target for the metafile reader and player: every input is read as a metafile and,
// when it is accepted, drawn into a small bitmap. Built and run by `make fuzz`.

#include "vcl/core/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Metafile.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
int ArgCount = 1;
char ArgName[] = "metafile_fuzz";
char* ArgValues[] = {ArgName, nullptr};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Text needs the application's fonts; the application lives as long as the process.
    static auto app = std::make_unique<TApplication>();
    app->Initialize(ArgCount, ArgValues);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    TMetafile metafile;
    try {
        metafile.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const Exception&) {
        return 0;
    }
    TBitmap target;
    target.SetSize(48, 40);
    target.Canvas()->StretchDraw({0, 0, 48, 40}, metafile);
    return 0;
}
