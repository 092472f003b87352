/*
 * Picks one image out of an icon file and decodes only that one. The directory is read into
 * entries that are views of the caller's bytes, Better ranks them, and the image's first bytes
 * decide between the PNG reader and the bitmap decoder. Failures are raised as exceptions; there
 * is no second try with another image.
 */
#include "vcl/codecs/IcoDecoder.h"

#include "vcl/codecs/BmpDecoder.h"
#include "vcl/codecs/PictureLimits.h"
#include "vcl/core/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace IcoDecoder {

namespace {

constexpr std::string_view PngSignature("\x89PNG\r\n\x1a\n", 8);

[[noreturn]] void Broken(const char* what) {
    throw Exception(std::string("Icon is not valid: ") + what);
}

// The cast keeps bytes from 0x80 up from turning negative where char is signed. None of these four
// readers checks the position, so callers test the length first.
unsigned U8(std::string_view s, size_t pos) {
    return static_cast<unsigned char>(s[pos]);
}
unsigned U16(std::string_view s, size_t pos) {
    return U8(s, pos) | U8(s, pos + 1) << 8;
}
std::uint32_t U32(std::string_view s, size_t pos) {
    return U16(s, pos) | std::uint32_t(U16(s, pos + 2)) << 16;
}
// PNG stores its numbers with the highest byte first, unlike the icon directory.
std::uint32_t BigU32(std::string_view s, size_t pos) {
    return std::uint32_t(U8(s, pos)) << 24 | U8(s, pos + 1) << 16 | U8(s, pos + 2) << 8 | U8(s, pos + 3);
}

// Width, Height and Bits serve only to rank the images; the decoders take the real size from the
// image itself.
struct TEntry {
    int Width = 0;
    int Height = 0;
    int Bits = 0;
    std::string_view Bytes;
};

std::vector<TEntry> ReadDirectory(std::string_view bytes) {
    if (bytes.size() < 6 || U16(bytes, 0) != 0 || U16(bytes, 2) != 1) throw Exception("Not an icon");
    const size_t count = U16(bytes, 4);
    if (count == 0) Broken("no images");
    if (bytes.size() < 6 + 16 * count) Broken("the directory is cut short");
    std::vector<TEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const size_t p = 6 + 16 * i;
        const std::uint32_t size = U32(bytes, p + 8);
        const std::uint32_t offset = U32(bytes, p + 12);
        // The offset is tested before it is subtracted, so the subtraction cannot wrap around.
        // With 1000 bytes and offset 900, a size of 100 passes and 101 fails.
        if (size == 0 || offset > bytes.size() || size > bytes.size() - offset)
            Broken("an image lies outside the file");
        TEntry e;
        // A size byte of 0 stands for 256.
        e.Width = U8(bytes, p) != 0 ? int(U8(bytes, p)) : 256;
        e.Height = U8(bytes, p + 1) != 0 ? int(U8(bytes, p + 1)) : 256;
        e.Bytes = bytes.substr(offset, size);
        // The directory's own colour depth is often left 0; the image header knows.
        if (e.Bytes.starts_with(PngSignature))
            e.Bits = 32;
        else if (e.Bytes.size() >= 16)
            e.Bits = int(U16(e.Bytes, 14));
        entries.push_back(e);
    }
    return entries;
}

// The 32 x 32 image, else the largest; among equal sizes the one with the most colours.
bool Better(const TEntry& a, const TEntry& b) {
    // With 16 x 16, 48 x 48 and two 32 x 32 images of 4 and 32 bits, the 32-bit one of the pair
    // wins; without that pair, 48 x 48 does. A full tie returns false, so the earlier entry stays
    // chosen.
    const bool a32 = a.Width == 32 && a.Height == 32;
    const bool b32 = b.Width == 32 && b.Height == 32;
    if (a32 != b32) return a32;
    const long long areaA = 1ll * a.Width * a.Height;
    const long long areaB = 1ll * b.Width * b.Height;
    if (areaA != areaB) return areaA > areaB;
    return a.Bits > b.Bits;
}

TPixels DecodePng(std::string_view bytes, TPngReader readPng) {
    // Checks the size in the header first: the decoder would allocate whatever it names.
    if (bytes.size() < 24) Broken("the PNG image is cut short");
    // The sizes follow the 8-byte signature and the first chunk's 4-byte length and 4-byte type,
    // hence 16 and 20.
    const long long width = BigU32(bytes, 16);
    const long long height = BigU32(bytes, 20);
    // Tested here because Check would report a zero side as too large.
    if (width == 0 || height == 0) Broken("the PNG image has no pixels");
    PictureLimits::Check(width, height);
    TPixels pixels;
    if (!readPng || !readPng(bytes, pixels) || pixels.Empty()) Broken("the PNG image cannot be read");
    return pixels;
}

} // namespace

TPixels Decode(std::string_view bytes, TPngReader readPng) {
    const std::vector<TEntry> entries = ReadDirectory(bytes);
    const TEntry* chosen = &entries.front();
    for (const TEntry& e : entries)
        if (Better(e, *chosen)) chosen = &e;
    return chosen->Bytes.starts_with(PngSignature) ? DecodePng(chosen->Bytes, readPng)
                                                   : BmpDecoder::DecodeIconImage(chosen->Bytes);
}

} // namespace IcoDecoder
