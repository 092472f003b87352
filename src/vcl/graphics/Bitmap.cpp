/*
 * Holds a picture as 32-bit pixels that can be resized, loaded, edited and drawn, with one colour
 * optionally left out. Loading, resizing and assigning all end in SetPixels, which replaces the
 * pixels and calls Modified. Modified drops the cached masked copy that DrawTo builds for
 * transparent drawing, so code that writes through Pixels() must call it too. CopyTo applies the
 * same transparency rule straight to other pixels, without that cache.
 */
#include "vcl/graphics/Bitmap.h"

#include "vcl/codecs/BmpDecoder.h"
#include "vcl/codecs/PictureLimits.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Painter.h"

#include "platform/Paths.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int MaxBitmapSide = 32768;
// The area limit is far tighter than the two side limits together: 8192 by 8192 is exactly
// 67,108,864 pixels and passes, while 32768 by 32768 does not.
constexpr long long MaxBitmapPixels = 64ll * 1024 * 1024;
constexpr size_t MaxBitmapFileBytes = size_t{256} * 1024 * 1024;
constexpr std::uint32_t White = ArgbOf(255, 255, 255);

} // namespace

std::function<std::string_view(int id)> TBitmap::ResourceData;

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int width) {
    SetSize(width, FPixels.Height);
}
void TBitmap::SetHeight(int height) {
    SetSize(FPixels.Width, height);
}

// Negative sizes become 0 and long sides are cut to the limit, but too large an area throws before
// anything has changed. A bitmap with one side 0 still remembers the other: SetWidth(10) and then
// SetHeight(5) on an empty bitmap gives 10 by 5 white pixels.
void TBitmap::SetSize(int width, int height) {
    width = std::clamp(width, 0, MaxBitmapSide);
    height = std::clamp(height, 0, MaxBitmapSide);
    if (1ll * width * height > MaxBitmapPixels) throw Exception("Bitmap too large");
    if (width == FPixels.Width && height == FPixels.Height) return;
    TPixels next(width, height, White);
    // There may be a width or height without any pixels behind it, as in a 10 by 0 bitmap; then
    // nothing is copied.
    const int keepWidth = std::min(width, FPixels.Data.empty() ? 0 : FPixels.Width);
    const int keepHeight = std::min(height, FPixels.Data.empty() ? 0 : FPixels.Height);
    for (int y = 0; y < keepHeight; ++y)
        std::copy_n(FPixels.Row(y), keepWidth, next.Row(y));
    SetPixels(std::move(next));
}

TCanvas* TBitmap::Canvas() {
    // Made on first use and kept, so the pen, brush and font set on it last between calls. The
    // bitmap owns it; callers must not delete it.
    if (!FCanvas) FCanvas = std::make_unique<TCanvas>(*this);
    return FCanvas.get();
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    if (!Platform::ReadFileBytes(fileName, bytes, MaxBitmapFileBytes)) throw Exception("Cannot open " + fileName);
    LoadFromBytes(bytes);
}

void TBitmap::LoadFromBytes(const std::string& bytes) {
    // Our own reader: window systems' readers accept cut-off and out-of-range data silently and
    // widen 16-bit colours differently.
    SetPixels(BmpDecoder::DecodeFile(bytes));
}

void TBitmap::LoadFromResourceID(int id) {
    const std::string_view bytes = ResourceData ? ResourceData(id) : std::string_view();
    if (bytes.empty()) throw Exception("Resource " + std::to_string(id) + " not found");
    // The frame draws the same few built-in bitmaps at every page change: each is decoded once,
    // for as long as the program gives the same bytes for its number. Never destroyed: they are
    // the program's own and last as long as it.
    struct TDecoded {
        std::string_view Bytes;
        TPixels Pixels;
    };
    static auto& decoded = *new std::unordered_map<int, TDecoded>;
    auto found = decoded.find(id);
    // Only the address and length of the bytes are compared, not their contents. A program that
    // changes a resource must therefore give the new bytes at another address or with another
    // length, or the old picture stays.
    if (found == decoded.end() || found->second.Bytes.data() != bytes.data() ||
        found->second.Bytes.size() != bytes.size())
        found = decoded.insert_or_assign(id, TDecoded{bytes, BmpDecoder::DecodeFile(std::string(bytes))}).first;
    // Passed as a copy, so drawing on this bitmap leaves the stored pixels as they were decoded.
    SetPixels(found->second.Pixels);
}

void TBitmap::Assign(const TBitmap& other) {
    SetTransparent(other.Transparent());
    SetPixels(other.FPixels);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
    // The limits are checked before the pixels are copied; an empty bitmap has nothing to check.
    if (!Empty()) PictureLimits::Check(Width(), Height());
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(*this);
    return copy;
}

std::size_t TBitmap::HeldBytes() const {
    return std::size_t(FPixels.Width) * std::size_t(FPixels.Height) * sizeof(std::uint32_t);
}

void TBitmap::SetPixels(TPixels pixels) {
    FPixels = std::move(pixels);
    Modified();
}

void TBitmap::Modified() {
    // Cleared before Changed, so that a redraw set off by the notice does not use the old mask.
    FMaskedValid = false;
    Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
    // Points outside read as black. TransparentColor relies on this for an empty bitmap, where it
    // asks for row -1.
    if (x < 0 || y < 0 || x >= FPixels.Width || y >= FPixels.Height || FPixels.Data.empty()) return clBlack;
    return ColorOf(FPixels.At(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor color) {
    if (x < 0 || y < 0 || x >= FPixels.Width || y >= FPixels.Height || FPixels.Data.empty()) return;
    FPixels.At(x, y) = PixelOf(color);
    Modified();
}

TColor TBitmap::TransparentColor() const {
    // Read anew at each call, so painting over that corner pixel changes which colour is left out.
    return Pixel(0, Height() - 1);
}

void TBitmap::CopyTo(TPixels& target, int x, int y) const {
    if (Empty() || FPixels.Data.empty() || target.Data.empty()) return;
    // Only the part that lands on the target is visited. An 8-pixel-wide bitmap at x = -3 on a
    // target 100 wide gives left 3 and right 8, so columns 3 to 7 land on 0 to 4.
    const int left = std::max(0, -x), top = std::max(0, -y);
    const int right = std::min(FPixels.Width, target.Width - x), bottom = std::min(FPixels.Height, target.Height - y);
    const bool keyed = Transparent();
    // Compared without the top byte, which means nothing in pixels that have no alpha.
    const std::uint32_t key = PixelOf(TransparentColor()) & 0xFFFFFF;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* from = FPixels.Row(row);
        std::uint32_t* to = target.Row(y + row) + x;
        for (int col = left; col < right; ++col)
            if (!keyed || (from[col] & 0xFFFFFF) != key) to[col] = from[col] | 0xFF000000u;
    }
}

void TBitmap::DrawTo(TPainter& painter, const TRect& dest) const {
    if (Empty() || dest.IsEmpty()) return;
    if (painter.Target() == &FPixels) return; // drawing a bitmap onto itself changes nothing
    if (!Transparent()) {
        painter.DrawPixels(FPixels, dest);
        return;
    }
    // The mask is built once and reused until Modified. With the key 0x00FF00, the pixel
    // 0xFF00FF00 becomes 0, while 0x00123456 becomes the opaque 0xFF123456.
    if (!FMaskedValid) {
        const std::uint32_t key = PixelOf(TransparentColor()) & 0xFFFFFF;
        FMasked = FPixels;
        FMasked.HasAlpha = true;
        for (std::uint32_t& p : FMasked.Data)
            p = (p & 0xFFFFFF) == key ? 0 : p | 0xFF000000u;
        FMaskedValid = true;
    }
    painter.DrawPixels(FMasked, dest);
}
