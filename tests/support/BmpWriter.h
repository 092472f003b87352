#pragma once

// Bitmap files and headers written field by field, independently of the framework's readers: the
// one picture writer of the C++ tests (test discs' pictures, the codecs' format tests, the images
// inside icons).

#include <cstdint>
#include <functional>
#include <string>

enum class TBmpHeader { Core = 12, Info = 40, Info52 = 52, Info56 = 56, V4 = 108, V5 = 124 };

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitfields = 3 };

struct TBmpInfo {
    TBmpHeader Header = TBmpHeader::Info;
    int Width = 0;
    // Negative: the rows are stored top row first.
    int Height = 0;
    int Bits = 24;
    std::uint32_t Compression = BiRgb;
    std::uint32_t ImageSize = 0;
    std::uint32_t PixelsPerMetre = 2835;
    std::uint32_t ColoursUsed = 0;
    // Red, green and blue: in the header where it has room for them, else after a 40-byte header
    // of BI_BITFIELDS.
    std::uint32_t Masks[3] = {0, 0, 0};
    std::uint32_t AlphaMask = 0;
};

// The information header as the file stores it, masks included.
std::string BmpInfoHeader(const TBmpInfo& info);

// A whole file: the file header, the information header, the colour table as given, `gap` bytes
// of 0xEE, and the pixel data as stored (rows in file order, or compressed).
std::string BmpFile(const TBmpInfo& info, const std::string& colourTable, const std::string& pixels, int gap = 0);

// A 24-bit bottom-up Windows bitmap; `color` gives each pixel as 0x00BBGGRR.
std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color);
// A bitmap of one colour.
std::string SolidBmp(int width, int height, std::uint32_t color);
