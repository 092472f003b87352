#pragma once

// Writes small bitmap and icon files field by field, independently of the framework's readers,
// together with what each file's pixels are meant to be.

#include "vcl/core/Types.h"

#include "../../support/BmpWriter.h"
#include "../../support/Bytes.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace PictureWriter {

constexpr int W = 7; // odd, so that rows need padding
constexpr int H = 5;

// Every pixel its own colour, no channel equal to another, so that swapped rows, columns or
// channels show.
inline TColor DirectColor(int x, int y) {
    return RGBColor(20 + 33 * x, 15 + 45 * y, 250 - 17 * x - 29 * y);
}
inline TColor PaletteColor(int i) {
    return RGBColor(i, 255 - i, (i * 97 + 40) & 0xFF);
}

// ---------------------------------------------------------------------------------------
// Bitmap files.

using THeader = TBmpHeader;

struct TBmpForm {
    THeader Header = THeader::Info;
    int Bits = 24;
    std::uint32_t Compression = BiRgb;
    int PaletteSize = 0; // entries written; 0 for all 2^Bits
    bool TopDown = false;
    std::uint32_t Masks[3] = {0, 0, 0}; // red, green, blue of BI_BITFIELDS
    int Gap = 0;                        // bytes between the palette and the pixels
    std::vector<std::string> Rows = {}; // indexed picture, top row first, in hex; '.' is skipped
    bool NoEndMark = false;             // run-length data without its end-of-bitmap escape
};

// A picture with runs of equal and of alternating indices, and literal stretches of odd length.
inline const std::vector<std::string> RunRows = {"1112344", "5656565", "8888888", "9ab9ab9", "cdcdcde"};
// The same with holes the encoder skips by jumps, ends of rows and an early end of the bitmap.
inline const std::vector<std::string> HoleRows = {"12..345", "6......", ".......", "..7788.", "9ab...."};

inline int PaletteSize(const TBmpForm& f) {
    return f.PaletteSize != 0 ? f.PaletteSize : 1 << f.Bits;
}

inline int PaletteIndex(const TBmpForm& f, int x, int y) {
    if (!f.Rows.empty()) {
        const char c = f.Rows[y][x];
        return c == '.' ? -1 : std::stoi(std::string(1, c), nullptr, 16);
    }
    switch (f.Bits) {
    case 1:
        return (x + 2 * y) % 3 == 0 ? 1 : 0;
    case 4:
        return (x + 3 * y) % PaletteSize(f);
    default:
        return (5 * x + 7 * y + 3) % PaletteSize(f); // all 35 differ, also with 35 entries
    }
}

inline std::uint32_t DefaultMask(const TBmpForm& f, int channel) {
    if (f.Compression == BiBitfields) return f.Masks[channel];
    static constexpr std::uint32_t Rgb555[3] = {0x7C00, 0x03E0, 0x001F};
    static constexpr std::uint32_t Rgb888[3] = {0xFF0000, 0xFF00, 0xFF};
    return f.Bits == 16 ? Rgb555[channel] : Rgb888[channel];
}

inline int MaskShift(std::uint32_t m) {
    int s = 0;
    while (!(m >> s & 1))
        ++s;
    return s;
}
inline int MaskBits(std::uint32_t m) {
    int n = 0;
    for (; m; m &= m - 1)
        ++n;
    return n;
}

// What 16-bit files show: the channel cut to its bits, widened again by repeating its top bits.
inline int Narrowed(int v, int bits) {
    const int q = v >> (8 - bits);
    return bits == 5 ? (q << 3) | (q >> 2) : (q << 2) | (q >> 4);
}

inline TColor ExpectedBmpPixel(const TBmpForm& f, int x, int y) {
    if (f.Bits <= 8) {
        const int i = PaletteIndex(f, x, y);
        return PaletteColor(i < 0 ? 0 : i); // skipped pixels keep index 0
    }
    const TColor c = DirectColor(x, y);
    if (f.Bits != 16) return c;
    const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int out[3];
    for (int ch = 0; ch < 3; ++ch)
        out[ch] = Narrowed(v[ch], MaskBits(DefaultMask(f, ch)));
    return RGBColor(out[0], out[1], out[2]);
}

// Bits packed from the top of each byte; the unused rest of the last byte and the row padding
// are filled with ones, which a reader must not take for pixels.
inline std::string PackRow(int bits, const std::vector<int>& values) {
    std::string row;
    unsigned acc = 0;
    int used = 0;
    for (int v : values) {
        acc = (acc << bits) | unsigned(v);
        used += bits;
        if (used == 8) {
            row.push_back(char(acc));
            acc = 0;
            used = 0;
        }
    }
    if (used > 0) row.push_back(char((acc << (8 - used)) | ((1u << (8 - used)) - 1)));
    return row;
}

// The bytes of a row of pixels in a bitmap: whole 32-bit words.
inline size_t RowStride(int width, int bits) {
    return (size_t(width) * size_t(bits) + 31) / 32 * 4;
}

inline std::string PixelRow(const TBmpForm& f, int y) {
    TBytes row;
    if (f.Bits <= 8) {
        std::vector<int> indices;
        indices.reserve(W);
        for (int x = 0; x < W; ++x)
            indices.push_back(PaletteIndex(f, x, y));
        row.Raw(PackRow(f.Bits, indices));
    } else {
        for (int x = 0; x < W; ++x) {
            const TColor c = DirectColor(x, y);
            if (f.Bits == 24) {
                row.U8(GetBValue(c)).U8(GetGValue(c)).U8(GetRValue(c));
                continue;
            }
            const int v[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            std::uint32_t pixel = 0;
            std::uint32_t used = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const std::uint32_t m = DefaultMask(f, ch);
                pixel |= std::uint32_t(v[ch] >> (8 - std::min(8, MaskBits(m)))) << MaskShift(m);
                used |= m;
            }
            pixel |= 0xA5A5A5A5u * (x % 2) & ~used; // noise in the unused bits (and any alpha)
            if (f.Bits == 16)
                row.U16(pixel);
            else
                row.U32(pixel);
        }
    }
    const size_t stride = RowStride(W, f.Bits);
    return row.Fill(stride - row.Size(), 0xFF).Text();
}

// A run-length encoder of its own: runs where pixels repeat (or, in 4-bit data, alternate), literal
// stretches of three or more, jumps over skipped pixels.
inline std::string EncodeRle(const TBmpForm& f) {
    const bool rle4 = f.Compression == BiRle4;
    auto at = [&](int row, int x) { return PaletteIndex(f, x, H - 1 - row); }; // rows from the bottom
    auto runLength = [&](const std::vector<int>& p, size_t i) {
        size_t n = 1;
        while (i + n < p.size() && p[i + n] == (rle4 && n % 2 ? p[i + 1] : p[i]))
            ++n;
        return n;
    };
    const size_t minRun = rle4 ? 3 : 2;
    TBytes out;
    int row = 0;
    int x = 0;
    for (;;) {
        int nextRow = row;
        int nextX = x;
        while (nextRow < H && at(nextRow, nextX) < 0)
            if (++nextX == W) {
                nextX = 0;
                ++nextRow;
            }
        if (nextRow >= H) break;
        if (nextRow != row || nextX != x) {
            if (nextRow == row || nextX >= x) {
                out.U8(0).U8(2).U8(unsigned(nextX - x)).U8(unsigned(nextRow - row));
                row = nextRow;
                x = nextX;
            } else {
                out.U8(0).U8(0);
                ++row;
                x = 0;
            }
            continue;
        }
        std::vector<int> seg;
        while (x + int(seg.size()) < W && at(row, x + int(seg.size())) >= 0)
            seg.push_back(at(row, x + int(seg.size())));
        for (size_t i = 0; i < seg.size();) {
            const size_t run = runLength(seg, i);
            if (run >= minRun || seg.size() - i < 3) {
                const size_t n = run >= minRun ? run : 1;
                const unsigned second = rle4 && n > 1 ? unsigned(seg[i + 1]) : unsigned(seg[i]);
                out.U8(unsigned(n)).U8(rle4 ? unsigned(seg[i]) << 4 | second : unsigned(seg[i]));
                i += n;
                continue;
            }
            size_t lit = 0;
            while (i + lit < seg.size() && runLength(seg, i + lit) < minRun)
                ++lit;
            if (lit < 3) {
                out.U8(1).U8(rle4 ? unsigned(seg[i]) << 4 : unsigned(seg[i]));
                ++i;
                continue;
            }
            out.U8(0).U8(unsigned(lit));
            const std::vector<int> part(seg.begin() + long(i), seg.begin() + long(i + lit));
            std::string data = rle4 ? PackRow(4, part) : std::string(); // an odd count leaves a noise nibble
            if (!rle4)
                for (int v : part)
                    data.push_back(char(v));
            if (data.size() % 2) data.push_back(0);
            out.Raw(data);
            i += lit;
        }
        x += int(seg.size());
        if (x >= W) {
            if (row == H - 1) break;
            out.U8(0).U8(0);
            ++row;
            x = 0;
        }
    }
    if (!f.NoEndMark) out.U8(0).U8(1);
    return out.Text();
}

inline std::string WriteBmp(const TBmpForm& f) {
    const bool core = f.Header == THeader::Core;
    TBmpInfo info{.Header = f.Header, .Width = W, .Height = f.TopDown && !core ? -H : H, .Bits = f.Bits};
    if (!core) {
        info.Compression = f.Compression;
        info.ColoursUsed = std::uint32_t(f.Bits <= 8 && f.PaletteSize != 0 ? f.PaletteSize : 0);
        if (f.Compression == BiBitfields) std::copy(std::begin(f.Masks), std::end(f.Masks), info.Masks);
        info.AlphaMask = f.Bits == 32 ? 0xFF000000u : 0; // to be ignored
    }
    TBytes table;
    if (f.Bits <= 8) {
        for (int i = 0; i < PaletteSize(f); ++i) {
            const TColor c = PaletteColor(i);
            table.U8(GetBValue(c)).U8(GetGValue(c)).U8(GetRValue(c));
            if (!core) table.U8(0x5A);
        }
    }
    TBytes pixels;
    if (f.Compression == BiRle8 || f.Compression == BiRle4) {
        pixels.Raw(EncodeRle(f));
    } else {
        for (int i = 0; i < H; ++i)
            pixels.Raw(PixelRow(f, f.TopDown ? i : H - 1 - i));
    }
    return BmpFile(info, table.Text(), pixels.Text(), f.Gap);
}

// A 7 x 5 RLE8 file whose compressed data is given.
inline std::string Rle8With(const std::string& stream) {
    std::string bytes = WriteBmp({.Bits = 8, .Compression = BiRle8, .PaletteSize = 16, .Rows = RunRows});
    const size_t offBits = 14 + 40 + 16 * 4;
    return bytes.substr(0, offBits) + stream;
}

// ---------------------------------------------------------------------------------------
// Icon files.

enum class TIconKind { Dib, DibMaskOnly, Png };

struct TIconEntry {
    int Width = W;
    int Height = H;
    int Bits = 8;
    TIconKind Kind = TIconKind::Dib;
    int Seed = 0; // tells the images of one file apart
};

inline bool IconMasked(int x, int y) {
    return (2 * x + y) % 5 == 0;
}

inline int IconIndex(const TIconEntry& e, int x, int y) {
    return (3 * x + 5 * y + e.Seed) % (1 << e.Bits);
}

inline TColor IconColor(const TIconEntry& e, int x, int y) {
    if (e.Bits <= 8) return PaletteColor(IconIndex(e, x, y));
    return RGBColor((7 * x + 50 * e.Seed + 20) & 0xFF, (5 * y + 90 * e.Seed + 10) & 0xFF, (x * y + 30 * e.Seed) & 0xFF);
}

// Alpha images use half transparency too; the mask knows only in or out.
inline int IconAlpha(const TIconEntry& e, int x, int y) {
    if (IconMasked(x, y)) return 0;
    const bool alpha = e.Kind == TIconKind::Png || (e.Bits == 32 && e.Kind == TIconKind::Dib);
    return alpha && (x + y) % 3 == 0 ? 128 : 255;
}

inline std::string IconImage(const TIconEntry& e) {
    if (e.Kind == TIconKind::Png) {
        QImage img(e.Width, e.Height, QImage::Format_ARGB32);
        for (int y = 0; y < e.Height; ++y)
            for (int x = 0; x < e.Width; ++x) {
                const TColor c = IconColor(e, x, y);
                img.setPixel(x, y, qRgba(GetRValue(c), GetGValue(c), GetBValue(c), IconAlpha(e, x, y)));
            }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return png.toStdString();
    }
    TBytes b;
    b.Raw(BmpInfoHeader({.Width = e.Width, .Height = 2 * e.Height, .Bits = e.Bits, .PixelsPerMetre = 0}));
    if (e.Bits <= 8)
        for (int i = 0; i < 1 << e.Bits; ++i) {
            const TColor c = PaletteColor(i);
            b.U8(GetBValue(c)).U8(GetGValue(c)).U8(GetRValue(c)).U8(0);
        }
    const size_t stride = RowStride(e.Width, e.Bits);
    for (int y = e.Height - 1; y >= 0; --y) {
        TBytes row;
        if (e.Bits <= 8) {
            std::vector<int> indices;
            indices.reserve(size_t(e.Width));
            for (int x = 0; x < e.Width; ++x)
                indices.push_back(IconIndex(e, x, y));
            row.Raw(PackRow(e.Bits, indices));
        } else {
            for (int x = 0; x < e.Width; ++x) {
                const TColor c = IconColor(e, x, y);
                row.U8(GetBValue(c)).U8(GetGValue(c)).U8(GetRValue(c));
                if (e.Bits == 32) row.U8(e.Kind == TIconKind::Dib ? unsigned(IconAlpha(e, x, y)) : 0);
            }
        }
        b.Raw(row.Fill(stride - row.Size(), 0).Text());
    }
    // The mask; an image with alpha leaves it clear, so that only the alpha can hide pixels.
    const bool maskUsed = !(e.Bits == 32 && e.Kind == TIconKind::Dib);
    const size_t maskStride = RowStride(e.Width, 1);
    for (int y = e.Height - 1; y >= 0; --y) {
        std::vector<int> bits;
        bits.reserve(size_t(e.Width));
        for (int x = 0; x < e.Width; ++x)
            bits.push_back(maskUsed && IconMasked(x, y) ? 1 : 0);
        std::string row = PackRow(1, bits);
        b.Raw(row).Fill(maskStride - row.size(), 0);
    }
    return b.Text();
}

inline std::string WriteIco(const std::vector<TIconEntry>& entries) {
    std::vector<std::string> images;
    images.reserve(entries.size());
    for (const TIconEntry& e : entries)
        images.push_back(IconImage(e));
    TBytes b;
    b.U16(0).U16(1).U16(unsigned(entries.size()));
    size_t offset = 6 + 16 * entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TIconEntry& e = entries[i];
        b.U8(e.Width >= 256 ? 0 : unsigned(e.Width)).U8(e.Height >= 256 ? 0 : unsigned(e.Height));
        b.U8(e.Bits < 8 ? 1u << e.Bits : 0).U8(0).U16(1).U16(unsigned(e.Bits));
        b.U32(std::uint32_t(images[i].size())).U32(std::uint32_t(offset));
        offset += images[i].size();
    }
    for (const std::string& image : images)
        b.Raw(image);
    return b.Text();
}

} // namespace PictureWriter
