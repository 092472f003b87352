#include "vcl/graphics/Picture.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"

#include "platform/Paths.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& fileName) {
    const std::string ext = Platform::ExtractFileExt(fileName);
    std::unique_ptr<TGraphic> g;
    if (AnsiCompareText(ext, ".bmp") == 0)
        g = std::make_unique<TBitmap>();
    else if (AnsiCompareText(ext, ".ico") == 0)
        g = std::make_unique<TIcon>();
    else if (AnsiCompareText(ext, ".wmf") == 0 || AnsiCompareText(ext, ".emf") == 0)
        g = std::make_unique<TMetafile>();
    else
        throw Exception("Unknown picture file extension (" + ext + ")");
    g->LoadFromFile(fileName);
    SetGraphic(std::move(g));
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}
