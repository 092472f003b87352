#include "vcl/codecs/BmpDecoder.h"

#include "vcl/codecs/PictureLimits.h"

#include "vcl/core/Types.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace BmpDecoder {

namespace {

constexpr size_t FileHeaderSize = 14;

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3 };

enum class TDibKind { dkFile, dkIcon };

[[noreturn]] void Broken(const char* what) {
    throw Exception(std::string("Bitmap image is not valid: ") + what);
}

// Little-endian fields at checked positions, so that nothing is read past the data.
class TReader {
public:
    explicit TReader(std::string_view data) : FData(data) {}
    size_t Size() const { return FData.size(); }
    bool Has(size_t pos, size_t count) const { return pos <= FData.size() && count <= FData.size() - pos; }
    const unsigned char* At(size_t pos, size_t count) const {
        if (!Has(pos, count)) Broken("the data is cut short");
        return reinterpret_cast<const unsigned char*>(FData.data()) + pos;
    }
    unsigned U8(size_t pos) const { return *At(pos, 1); }
    unsigned U16(size_t pos) const {
        const unsigned char* p = At(pos, 2);
        return p[0] | unsigned(p[1]) << 8;
    }
    std::uint32_t U32(size_t pos) const {
        const unsigned char* p = At(pos, 4);
        return p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    }
    std::int32_t I32(size_t pos) const { return std::int32_t(U32(pos)); }

private:
    std::string_view FData;
};

// One colour channel of 16- and 32-bit pixels. Narrow channels widen to 8 bits by repeating their
// top bits, so that full intensity stays full (5-bit 31 gives 255, not 248).
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    static TChannel FromMask(std::uint32_t mask) {
        TChannel c;
        c.Mask = mask;
        if (mask == 0) return c;
        c.Shift = std::countr_zero(mask);
        c.Bits = std::popcount(mask);
        if ((std::uint64_t(mask) >> c.Shift) != (std::uint64_t(1) << c.Bits) - 1) Broken("colour mask with gaps");
        return c;
    }

    unsigned Get(std::uint32_t pixel) const {
        if (Bits == 0) return 0;
        const unsigned v = (pixel & Mask) >> Shift;
        if (Bits >= 8) return v >> (Bits - 8);
        unsigned out = 0;
        for (int s = 8 - Bits;; s -= Bits) {
            out |= s >= 0 ? v << s : v >> -s;
            if (s <= 0) break;
        }
        return out & 0xFF;
    }
};

struct TDib {
    long long Width = 0;
    long long Height = 0;
    bool TopDown = false;
    int Bits = 0;
    std::uint32_t Compression = BiRgb;
    TChannel Red, Green, Blue, Alpha;
    std::vector<std::uint32_t> Palette;
    size_t PixelStart = 0;
};

// Reads the header at pos and the palette after it. pixelStart, when not 0, is where the file says
// the pixels begin: it is honoured, and a palette never reaches into the pixels.
TDib ReadDib(const TReader& r, size_t pos, size_t pixelStart, TDibKind kind) {
    TDib d;
    const std::uint32_t headerSize = r.U32(pos);
    size_t entrySize = 4;
    std::uint32_t colorsUsed = 0;
    size_t next = 0;
    long long height = 0;
    if (headerSize == 12) {
        // The old core header: 16-bit sizes, no compression, three-byte palette entries.
        r.At(pos, headerSize);
        d.Width = r.U16(pos + 4);
        height = r.U16(pos + 6);
        d.Bits = int(r.U16(pos + 10));
        entrySize = 3;
        next = pos + headerSize;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        r.At(pos, headerSize);
        d.Width = r.I32(pos + 4);
        height = r.I32(pos + 8);
        d.Bits = int(r.U16(pos + 14));
        d.Compression = r.U32(pos + 16);
        colorsUsed = r.U32(pos + 32);
        next = pos + headerSize;
        if (d.Compression == BiBitfields) {
            // The masks follow a plain info header; longer headers hold them.
            if (headerSize == 40) next += 12;
            d.Red = TChannel::FromMask(r.U32(pos + 40));
            d.Green = TChannel::FromMask(r.U32(pos + 44));
            d.Blue = TChannel::FromMask(r.U32(pos + 48));
            if (headerSize >= 56) d.Alpha = TChannel::FromMask(r.U32(pos + 52));
        }
    } else {
        Broken("unknown header");
    }
    if (pixelStart != 0 && pixelStart < pos + headerSize) Broken("the pixels start inside the header");

    d.TopDown = height < 0;
    d.Height = height < 0 ? -height : height;
    if (kind == TDibKind::dkIcon) d.Height /= 2; // colour pixels and mask share the height
    if (d.Width <= 0 || d.Height <= 0) Broken("no pixels");
    PictureLimits::Check(d.Width, d.Height);

    if (d.Bits != 1 && d.Bits != 4 && d.Bits != 8 && d.Bits != 16 && d.Bits != 24 && d.Bits != 32)
        Broken("unsupported colour depth");
    switch (d.Compression) {
    case BiRgb:
        if (d.Bits == 16) {
            d.Red = TChannel::FromMask(0x7C00);
            d.Green = TChannel::FromMask(0x03E0);
            d.Blue = TChannel::FromMask(0x001F);
        } else if (d.Bits == 32) {
            d.Red = TChannel::FromMask(0x00FF0000);
            d.Green = TChannel::FromMask(0x0000FF00);
            d.Blue = TChannel::FromMask(0x000000FF);
            d.Alpha = TChannel::FromMask(0xFF000000);
        }
        break;
    case BiRle8:
    case BiRle4:
        if (d.Bits != (d.Compression == BiRle8 ? 8 : 4)) Broken("compression does not match the colour depth");
        // Compressed data has no defined top-down form, and an icon has no room for it.
        if (d.TopDown || kind == TDibKind::dkIcon) Broken("compressed pixels in a top-down or icon bitmap");
        break;
    case BiBitfields:
        if (d.Bits != 16 && d.Bits != 32) Broken("colour masks on a depth without them");
        break;
    default:
        Broken("unsupported compression");
    }

    if (d.Bits <= 8) {
        size_t count = size_t(1) << d.Bits;
        if (colorsUsed != 0) count = std::min<size_t>(count, colorsUsed);
        if (pixelStart != 0) count = std::min(count, pixelStart > next ? (pixelStart - next) / entrySize : 0);
        const unsigned char* p = r.At(next, count * entrySize);
        d.Palette.reserve(count);
        for (size_t i = 0; i < count; ++i, p += entrySize)
            d.Palette.push_back(ArgbOf(p[2], p[1], p[0]));
        next += count * entrySize;
    } else {
        // Deeper bitmaps may carry an optional colour table; the pixels follow it.
        next += size_t(colorsUsed) * entrySize;
    }
    d.PixelStart = pixelStart != 0 ? pixelStart : next;
    return d;
}

std::uint32_t PaletteColor(const TDib& d, unsigned index) {
    if (index >= d.Palette.size()) Broken("colour index outside the palette");
    return d.Palette[index];
}

std::uint32_t MaskedColor(const TDib& d, std::uint32_t pixel, bool withAlpha) {
    const unsigned alpha = withAlpha && d.Alpha.Bits > 0 ? d.Alpha.Get(pixel) : 0xFF;
    return ArgbOf(int(d.Red.Get(pixel)), int(d.Green.Get(pixel)), int(d.Blue.Get(pixel)), int(alpha));
}

TPixels NewImage(const TDib& d, std::uint32_t fill, bool withAlpha) {
    try {
        return TPixels(int(d.Width), int(d.Height), fill, withAlpha);
    } catch (const std::bad_alloc&) {
        throw Exception("Not enough memory for the bitmap");
    }
}

long long Stride(long long width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// Uncompressed rows. The last row may lack its padding; any pixel byte missing is an error.
TPixels DecodeRows(const TReader& r, const TDib& d, bool withAlpha) {
    const long long stride = Stride(d.Width, d.Bits);
    const long long needed = stride * (d.Height - 1) + (d.Width * d.Bits + 7) / 8;
    const unsigned char* data = r.At(d.PixelStart, size_t(needed));
    TPixels img = NewImage(d, 0, withAlpha);
    for (long long i = 0; i < d.Height; ++i) {
        const unsigned char* src = data + i * stride;
        std::uint32_t* line = img.Row(int(d.TopDown ? i : d.Height - 1 - i));
        switch (d.Bits) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / d.Bits;
            const unsigned mask = (1u << d.Bits) - 1;
            for (long long x = 0; x < d.Width; ++x) {
                const int shift = 8 - d.Bits * int(x % perByte + 1);
                line[x] = PaletteColor(d, (src[x / perByte] >> shift) & mask);
            }
            break;
        }
        case 16:
            for (long long x = 0; x < d.Width; ++x)
                line[x] = MaskedColor(d, src[2 * x] | std::uint32_t(src[2 * x + 1]) << 8, withAlpha);
            break;
        case 24:
            for (long long x = 0; x < d.Width; ++x)
                line[x] = ArgbOf(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        default: {
            for (long long x = 0; x < d.Width; ++x) {
                const unsigned char* p = src + 4 * x;
                const std::uint32_t pixel =
                    p[0] | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
                line[x] = MaskedColor(d, pixel, withAlpha);
            }
            break;
        }
        }
    }
    return img;
}

// Run-length encoded rows, bottom row first. Pixels the stream skips (jumps, early ends of rows
// or of the bitmap) keep colour index 0; runs past the right edge are cut off there. A jump past
// the last row, an escape cut short, or a stream that ends before its last row is complete is
// an error.
TPixels DecodeRle(const TReader& r, const TDib& d) {
    const bool rle4 = d.Compression == BiRle4;
    TPixels img = NewImage(d, d.Palette.empty() ? ArgbOf(0, 0, 0) : d.Palette[0], false);
    size_t p = d.PixelStart;
    long long x = 0;
    long long row = 0; // from the bottom
    auto put = [&](unsigned index) {
        const std::uint32_t c = PaletteColor(d, index);
        if (x < d.Width) img.At(int(x), int(d.Height - 1 - row)) = c;
        ++x;
    };
    while (row < d.Height) {
        if (!r.Has(p, 2)) {
            // The end mark may be left out after the last pixel.
            if (row == d.Height - 1 && x >= d.Width) break;
            Broken("the compressed data is cut short");
        }
        const unsigned count = r.U8(p);
        const unsigned value = r.U8(p + 1);
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i)
                put(rle4 ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) { // end of row
            x = 0;
            ++row;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // jump right and up
            x += r.U8(p);
            row += r.U8(p + 1);
            p += 2;
            if (row >= d.Height) Broken("a jump past the last row");
        } else { // a run of literal pixels, padded to an even number of bytes
            const size_t bytes = rle4 ? (value + 1) / 2 : value;
            const unsigned char* src = r.At(p, bytes);
            for (unsigned i = 0; i < value; ++i)
                put(rle4 ? (i % 2 ? src[i / 2] & 15 : src[i / 2] >> 4) : src[i]);
            p += bytes + (bytes & 1);
        }
    }
    return img;
}

} // namespace

TPixels DecodeFile(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') throw Exception("Not a Windows bitmap");
    const TReader r(bytes);
    const std::uint32_t offBits = r.U32(10);
    if (offBits >= r.Size()) Broken("the pixels start past the end");
    // A pixel offset of 0, written by some old programs, means right after the palette.
    const TDib d = ReadDib(r, FileHeaderSize, offBits, TDibKind::dkFile);
    if (d.Compression == BiRle8 || d.Compression == BiRle4) return DecodeRle(r, d);
    return DecodeRows(r, d, false);
}

TPixels DecodeIconImage(std::string_view bytes) {
    const TReader r(bytes);
    const TDib d = ReadDib(r, 0, 0, TDibKind::dkIcon);
    TPixels img = DecodeRows(r, d, true);
    // 32-bit images carry their own alpha; one whose alpha is all zero relies on the mask instead.
    if (d.Bits == 32 && d.Alpha.Bits > 0) {
        for (const std::uint32_t pixel : img.Data)
            if (AlphaOf(pixel) != 0) return img;
    }
    const size_t maskStart = d.PixelStart + size_t(Stride(d.Width, d.Bits) * d.Height);
    const long long maskStride = Stride(d.Width, 1);
    const unsigned char* mask = r.At(maskStart, size_t(maskStride * (d.Height - 1) + (d.Width + 7) / 8));
    for (long long i = 0; i < d.Height; ++i) {
        const unsigned char* bitsRow = mask + i * maskStride;
        std::uint32_t* line = img.Row(int(d.TopDown ? i : d.Height - 1 - i));
        for (long long x = 0; x < d.Width; ++x)
            line[x] = (bitsRow[x / 8] >> (7 - x % 8)) & 1 ? 0 : line[x] | 0xFF000000u;
    }
    return img;
}

} // namespace BmpDecoder
