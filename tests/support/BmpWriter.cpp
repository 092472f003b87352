/*
 * Builds bitmap files as byte strings. Bmp24 packs the colours a function gives into rows, and
 * BmpFile joins the file header, BmpInfoHeader's result, the colour table and the pixels. Fields
 * are written as given, so callers must keep sizes, masks and compression consistent.
 */
#include "BmpWriter.h"

#include "Bytes.h"

std::string BmpInfoHeader(const TBmpInfo& info) {
    const auto size = std::uint32_t(info.Header);
    TBytes b;
    b.U32(size);
    if (info.Header == TBmpHeader::Core) {
        b.U16(unsigned(info.Width)).U16(unsigned(info.Height)).U16(1).U16(unsigned(info.Bits));
        return b.Text();
    }
    b.U32(std::uint32_t(info.Width)).U32(std::uint32_t(info.Height)).U16(1).U16(unsigned(info.Bits));
    b.U32(info.Compression).U32(info.ImageSize).U32(info.PixelsPerMetre).U32(info.PixelsPerMetre);
    b.U32(info.ColoursUsed).U32(0);
    // Headers over 40 bytes hold the masks themselves: 40 + 12 = 52, the alpha mask makes 56, and
    // zeros fill the rest, 52 bytes for V4.
    if (size > 40) {
        for (std::uint32_t m : info.Masks)
            b.U32(m);
        if (size > 52) {
            b.U32(info.AlphaMask);
            b.Fill(size - 56, 0);
        }
    } else if (info.Compression == BiBitfields) {
        for (std::uint32_t m : info.Masks)
            b.U32(m);
    }
    return b.Text();
}

std::string BmpFile(const TBmpInfo& info, const std::string& colourTable, const std::string& pixels, int gap) {
    const std::string header = BmpInfoHeader(info);
    // The pixels' place in the file: 14 + 40 = 54 with a plain header, no table and no gap.
    const auto offset = std::uint32_t(14 + header.size() + colourTable.size() + size_t(gap));
    TBytes b;
    b.U8('B').U8('M').U32(offset + std::uint32_t(pixels.size())).U32(0).U32(offset);
    b.Raw(header).Raw(colourTable).Fill(size_t(gap), 0xEE).Raw(pixels);
    return b.Text();
}

std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color) {
    // Rows are padded to four bytes: 30 pixels take 90 bytes, stored as 92.
    const int stride = (width * 3 + 3) & ~3;
    TBytes pixels;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = color(x, y);
            pixels.U8(c >> 16).U8(c >> 8).U8(c); // blue, green, red
        }
        pixels.Fill(size_t(stride - width * 3), 0);
    }
    return BmpFile({.Width = width, .Height = height, .ImageSize = std::uint32_t(pixels.Size())}, "", pixels.Text());
}

std::string SolidBmp(int width, int height, std::uint32_t color) {
    return Bmp24(width, height, [color](int, int) { return color; });
}
