/*
 * Holds one decoded icon image as pixels and draws it scaled, with both ways of loading ending in
 * the same decode, which hands PNG data inside the icon to the graphics backend.
 */
#include "vcl/graphics/Icon.h"

#include "vcl/codecs/IcoDecoder.h"
#include "vcl/codecs/PictureLimits.h"
#include "vcl/core/Pixels.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"

#include "platform/Paths.h"

struct TIconData {
    TPixels Pixels; // empty while nothing is loaded
};

namespace {
constexpr size_t MaxIconFileBytes = size_t{256} * 1024 * 1024;
}

TIcon::TIcon() : FData(std::make_unique<TIconData>()) {}
TIcon::~TIcon() = default;

int TIcon::Width() const {
    return FData->Pixels.Width;
}
int TIcon::Height() const {
    return FData->Pixels.Height;
}

void TIcon::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    if (!Platform::ReadFileBytes(fileName, bytes, MaxIconFileBytes)) throw Exception("Cannot open " + fileName);
    LoadFromBytes(bytes);
}

void TIcon::LoadFromBytes(const std::string& bytes) {
    // Decoding finishes before the assignment, so an exception leaves the old pixels in place and
    // Changed is not reached.
    FData->Pixels = IcoDecoder::Decode(
        bytes, [](std::string_view png, TPixels& pixels) { return GraphicsBackend().DecodeImage(png, pixels); });
    Changed();
}

std::unique_ptr<TGraphic> TIcon::Clone() const {
    // A clone duplicates the pixels, so their size is checked before anything is allocated; an
    // empty icon skips the check and clones as empty.
    if (!Empty()) PictureLimits::Check(Width(), Height());
    auto copy = std::make_unique<TIcon>();
    copy->SetTransparent(Transparent());
    copy->FData->Pixels = FData->Pixels;
    return copy;
}

std::size_t TIcon::HeldBytes() const {
    return std::size_t(FData->Pixels.Width) * std::size_t(FData->Pixels.Height) * sizeof(std::uint32_t);
}

void TIcon::DrawTo(TPainter& painter, const TRect& dest) const {
    if (Empty() || dest.IsEmpty()) return;
    painter.DrawPixels(FData->Pixels, dest);
}
