#include "vcl/metafile/MetafileBuilder.h"

#include "vcl/codecs/BmpDecoder.h"
#include "vcl/core/Types.h"

#include <algorithm>
#include <string>

namespace Metafile {

namespace {
constexpr size_t MaxTotalImagePixels = size_t(1) << 25;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}
} // namespace

void TBuilder::Op(TOp code, std::initializer_list<std::int32_t> args, std::uint32_t data, std::uint32_t count) {
    if (Full()) return;
    TOpRec op{code, {}, data, count};
    std::copy_n(args.begin(), std::min<size_t>(args.size(), op.A.size()), op.A.begin());
    FData.Ops.push_back(op);
}

std::optional<std::uint32_t> TBuilder::Points(const TRecord& r, std::uint64_t offset, std::uint64_t count,
                                              int coordBytes) {
    if (!r.HasArray(offset, count, 2u * unsigned(coordBytes))) return std::nullopt;
    if (count > MaxPoints - std::min(MaxPoints, FData.Points.size())) return std::nullopt;
    const auto first = std::uint32_t(FData.Points.size());
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t p = offset + i * 2u * unsigned(coordBytes);
        if (coordBytes == 2)
            FData.Points.emplace_back(r.I16(p), r.I16(p + 2));
        else
            FData.Points.emplace_back(r.I32(p), r.I32(p + 4));
    }
    return first;
}

std::uint32_t TBuilder::Object(TObject object) {
    FData.Objects.push_back(std::move(object));
    return std::uint32_t(FData.Objects.size() - 1);
}

std::uint32_t TBuilder::Transform(const QTransform& t) {
    FData.Transforms.push_back(t);
    return std::uint32_t(FData.Transforms.size() - 1);
}

std::uint32_t TBuilder::Image(TImage image) {
    FData.Images.push_back(std::move(image));
    return std::uint32_t(FData.Images.size() - 1);
}

std::optional<TImage> TBuilder::Dib(std::string_view packed) {
    return DecodeDib(packed, {}, true);
}

std::optional<TImage> TBuilder::Dib(std::string_view header, std::string_view pixels) {
    return DecodeDib(header, pixels, false);
}

bool DibIsBottomUp(std::string_view header) {
    const TRecord h(header);
    return h.U32(0) == 12 || h.I32(8) > 0;
}

std::optional<TImage> TBuilder::DecodeDib(std::string_view header, std::string_view pixels, bool packed) {
    const TRecord h(header);
    const std::uint32_t size = h.U32(0);
    long long width = 0, height = 0;
    std::uint32_t compression = BiRgb;
    unsigned bits = 0;
    if (size == 12) {
        width = h.U16(4);
        height = h.U16(6);
        bits = h.U16(10);
    } else if (size >= 40) {
        width = h.I32(4);
        height = h.I32(8);
        bits = h.U16(14);
        compression = h.U32(16);
    }
    if (!h.Ok() || width <= 0 || height == 0) return std::nullopt;
    height = height < 0 ? -height : height;
    // Sizes are checked against the bytes there before any pixel is allocated: a header may
    // claim far more than its record holds.
    const auto pixelCount = std::uint64_t(width) * std::uint64_t(height);
    if (pixelCount > MaxImagePixels || pixelCount > MaxTotalImagePixels - FImagePixels) return std::nullopt;
    const std::uint64_t available = packed ? header.size() : pixels.size();
    if (compression == BiRgb || compression == BiBitfields) {
        const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
        if (bits == 0 || stride * std::uint64_t(height - 1) > available) return std::nullopt;
    } else if (compression == BiRle8 || compression == BiRle4) {
        if (pixelCount > std::max<std::uint64_t>(available * 256, 65536)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    std::string file("BM", 2);
    const std::uint64_t total = 14 + std::uint64_t(header.size()) + pixels.size();
    PutU32(file, std::uint32_t(total));
    PutU32(file, 0);
    // 0: the pixels follow the palette, wherever the header says that ends.
    PutU32(file, packed ? 0 : std::uint32_t(14 + header.size()));
    file.append(header);
    file.append(pixels);
    try {
        TImage image;
        TPixels decoded = BmpDecoder::DecodeFile(file);
        image.Pixels = QImage(reinterpret_cast<const uchar*>(decoded.Data.data()), decoded.Width, decoded.Height,
                              decoded.Width * 4, QImage::Format_RGB32)
                           .copy();
        image.Source = image.Pixels.rect();
        FImagePixels += size_t(pixelCount);
        return image;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

QRect SourceRect(const TImage& image, int x, int y, int w, int h, bool bottomUp) {
    // Wide arithmetic: the numbers come from the file.
    auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1 << 24), 1 << 24)); };
    long long top = y;
    if (bottomUp) top = (long long)image.Pixels.height() - y - h;
    return QRect(clamp(x), clamp(top), clamp(w), clamp(h)).intersected(image.Pixels.rect());
}

} // namespace Metafile
