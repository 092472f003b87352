// libFuzzer target for one picture format, chosen when built (VELMORA_FUZZ_EXTENSION: ".bmp",
// ".ico", ".wmf" or ".emf"): every input is loaded through the path a picture item uses and,
// when it is accepted, drawn into a small bitmap, stretched and at its own size. A metafile is
// read by its content, whichever of the two extensions it has.

#include "vcl/controls/Application.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
int ArgCount = 1;
char ArgName[] = "picture_fuzz";
char* ArgValues[] = {ArgName, nullptr};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Text in metafiles needs the application's fonts; the application lives as long as the process.
    static auto app = std::make_unique<TApplication>();
    app->Initialize(ArgCount, ArgValues);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    TPicture picture;
    try {
        picture.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size), VELMORA_FUZZ_EXTENSION);
    } catch (const Exception&) {
        return 0;
    }
    TBitmap target;
    target.SetSize(48, 40);
    target.Canvas()->StretchDraw({0, 0, 48, 40}, *picture.Graphic());
    target.Canvas()->Draw(3, 2, *picture.Graphic());
    return 0;
}
