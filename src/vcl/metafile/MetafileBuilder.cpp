/*
 * Appends what the decoders read to the pools of one TData and turns embedded bitmaps and strings
 * into the form those pools hold. An entry goes into its pool first; the position returned then
 * becomes the data of the op that uses it. Points and bitmaps that break a limit or do not fit
 * their bytes come back as nullopt, with nothing added. Bitmaps get a file header built here and
 * go through the ordinary BMP decoder, while a running pixel total limits all the bitmaps of one
 * builder together.
 */
#include "vcl/metafile/MetafileBuilder.h"

#include "vcl/codecs/BmpDecoder.h"

#include "vcl/core/Types.h"

#include <algorithm>
#include <string>

namespace Metafile {

namespace {
// About 33.5 million pixels for all bitmaps of one builder together; MaxImagePixels limits a
// single one.
constexpr size_t MaxTotalImagePixels = size_t(1) << 25;
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3;

// Writes the low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(char((v >> (8 * i)) & 0xFF));
}
} // namespace

void TBuilder::Op(TOp code, std::initializer_list<std::int32_t> args, std::uint32_t data, std::uint32_t count) {
    TOpRec op{code, {}, data, count};
    // Missing arguments stay 0 and those past the eighth are dropped.
    std::copy_n(args.begin(), std::min<size_t>(args.size(), op.A.size()), op.A.begin());
    Op(op);
}

void TBuilder::Op(const TOpRec& op) {
    // Once full, the op is dropped without a sign to the caller, while pool entries made for it
    // stay.
    if (!Full()) FData.Ops.push_back(op);
}

std::optional<std::uint32_t> TBuilder::Points(const TRecord& r, std::uint64_t offset, std::uint64_t count,
                                              int coordBytes) {
    // A point is two coordinates, so 4 or 8 bytes.
    if (!r.HasArray(offset, count, 2 * std::uint64_t(unsigned(coordBytes)))) return std::nullopt;
    // The inner min keeps the subtraction from wrapping. With 4 places left, 4 points fit and 5
    // are refused whole.
    if (count > MaxPoints - std::min(MaxPoints, FData.Points.size())) return std::nullopt;
    const auto first = std::uint32_t(FData.Points.size());
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t p = offset + i * 2u * unsigned(coordBytes);
        if (coordBytes == 2)
            FData.Points.push_back({r.I16(p), r.I16(p + 2)});
        else
            FData.Points.push_back({r.I32(p), r.I32(p + 4)});
    }
    return first;
}

std::uint32_t TBuilder::Object(TGdiObject object) {
    FData.Objects.push_back(std::move(object));
    return std::uint32_t(FData.Objects.size() - 1);
}

std::uint32_t TBuilder::Transform(const TAffine& t) {
    FData.Transforms.push_back(t);
    return std::uint32_t(FData.Transforms.size() - 1);
}

std::uint32_t TBuilder::Text(TText text) {
    FData.Texts.push_back(std::move(text));
    return std::uint32_t(FData.Texts.size() - 1);
}

std::uint32_t TBuilder::Bitmap(TBitmapRecord bitmap) {
    FData.Bitmaps.push_back(std::move(bitmap));
    return std::uint32_t(FData.Bitmaps.size() - 1);
}

std::optional<TBitmapRecord> TBuilder::Dib(std::string_view packed) {
    // The pixels lie inside the packed data itself, so none are passed apart.
    return DecodeDib(packed, {}, true);
}

std::optional<TBitmapRecord> TBuilder::Dib(std::string_view header, std::string_view pixels) {
    return DecodeDib(header, pixels, false);
}

bool DibIsBottomUp(std::string_view header) {
    const TRecord h(header);
    // The 12-byte header has no signed height and is bottom-up by definition. In the longer ones,
    // a negative height at offset 8 means top-down.
    return h.U32(0) == 12 || h.I32(8) > 0;
}

std::optional<TBitmapRecord> TBuilder::DecodeDib(std::string_view header, std::string_view pixels, bool packed) {
    const TRecord h(header);
    const std::uint32_t size = h.U32(0);
    long long width = 0, height = 0;
    std::uint32_t compression = BiRgb;
    unsigned bits = 0;
    // The old core header: 16-bit sizes and no compression field, so BiRgb stands.
    if (size == 12) {
        width = h.U16(4);
        height = h.U16(6);
        bits = h.U16(10);
    } else if (size >= 40) {
        // A header size of neither 12 nor at least 40 skips both branches, leaves the width 0 and
        // is refused below.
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
    // FImagePixels grows by amounts that passed this test, so the subtraction cannot wrap.
    if (pixelCount > MaxImagePixels || pixelCount > MaxTotalImagePixels - FImagePixels) return std::nullopt;
    const std::uint64_t available = packed ? header.size() : pixels.size();
    if (compression == BiRgb || compression == BiBitfields) {
        // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
        const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
        // The last row may be cut short, hence height - 1. Zero bits would make the stride 0 and
        // let any size through.
        if (bits == 0 || stride * std::uint64_t(height - 1) > available) return std::nullopt;
    } else if (compression == BiRle8 || compression == BiRle4) {
        // Run lengths give no fixed row size, so 256 pixels per byte is the bound, with a floor of
        // 65536: 1000 bytes may claim 256000 pixels.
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
    // A bitmap the decoder rejects becomes nullopt, so one bad record does not end the whole
    // metafile.
    try {
        TBitmapRecord bitmap;
        bitmap.Pixels = BmpDecoder::DecodeFile(file);
        bitmap.Source = TIntRect::FromSize(0, 0, bitmap.Pixels.Width, bitmap.Pixels.Height);
        // Counted after decoding succeeds, so failed bitmaps use up none of the total.
        FImagePixels += size_t(pixelCount);
        return bitmap;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

TIntRect SourceRect(const TBitmapRecord& bitmap, int x, int y, int w, int h, bool bottomUp) {
    // Wide arithmetic: the numbers come from the file.
    auto clamp = [](long long v) { return int(std::clamp<long long>(v, -(1 << 24), 1 << 24)); };
    long long top = y;
    // In an image 100 rows high, 20 rows starting 10 from the bottom have their top at 100 - 10 -
    // 20 = 70.
    if (bottomUp) top = (long long)bitmap.Pixels.Height - y - h;
    const TIntRect whole = TIntRect::FromSize(0, 0, bitmap.Pixels.Width, bitmap.Pixels.Height);
    // Clamping to 2^24 either way keeps position plus size within an int.
    return TIntRect::FromSize(clamp(x), clamp(top), clamp(w), clamp(h)).Intersected(whole);
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    auto put = [&](char32_t c) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            // Two bytes: U+00E9 becomes C3 A9.
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool high = c >= 0xD800 && c < 0xDC00, low = c >= 0xDC00 && c < 0xE000;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The extra step of i then passes over the low half.
            put(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            put(high || low ? U'?' : char32_t(c));
        }
    }
    return out;
}

std::string Utf8FromLatin1(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, so the byte is made unsigned before it is compared and
        // shifted.
        const auto b = std::uint8_t(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(char(0xC0 | (b >> 6)));
            out.push_back(char(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

} // namespace Metafile
