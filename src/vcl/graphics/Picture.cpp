/*
 * Owns one graphic of a changing kind and passes its change reports on to the picture's own
 * OnChange. Both loaders make an empty graphic by extension, fill it, and only then install it
 * through SetGraphic.
 */
#include "vcl/graphics/Picture.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"

#include "platform/Paths.h"

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    FGraphic = std::move(graphic);
    // The handler keeps a plain pointer to this picture, which owns the graphic.
    if (FGraphic) FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

TBitmap* TPicture::Bitmap() {
    if (auto* b = dynamic_cast<TBitmap*>(FGraphic.get())) return b;
    // Whatever was held, or nothing, gives way to an empty bitmap, and listeners are told.
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

namespace {

std::unique_ptr<TGraphic> GraphicFor(const std::string& ext) {
    if (AnsiCompareText(ext, ".bmp") == 0) return std::make_unique<TBitmap>();
    if (AnsiCompareText(ext, ".ico") == 0) return std::make_unique<TIcon>();
    if (AnsiCompareText(ext, ".wmf") == 0 || AnsiCompareText(ext, ".emf") == 0) return std::make_unique<TMetafile>();
    throw Exception("Unknown picture file extension (" + ext + ")");
}

} // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
    std::unique_ptr<TGraphic> g = GraphicFor(Platform::ExtractFileExt(fileName));
    // Loaded before it is installed, so an exception here keeps the old graphic.
    g->LoadFromFile(fileName);
    SetGraphic(std::move(g));
}

void TPicture::LoadFromBytes(const std::string& bytes, const std::string& extension) {
    std::unique_ptr<TGraphic> g = GraphicFor(extension);
    g->LoadFromBytes(bytes);
    SetGraphic(std::move(g));
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}
