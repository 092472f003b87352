#pragma once

// Private to the framework: what the two metafile decoders share — appending to the compact
// program within its limits, and reading the device-independent bitmaps that records carry.

#include "vcl/metafile/MetafileData.h"
#include "vcl/metafile/MetafileRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace Metafile {

class TBuilder {
public:
    explicit TBuilder(TData& data) : FData(data) {}

    // False once the program is full; the rest of the file is then left out.
    bool Full() const { return FData.Ops.size() >= MaxOps; }
    void Op(TOp code, std::initializer_list<std::int32_t> args = {}, std::uint32_t data = 0, std::uint32_t count = 0);
    void Op(const TOpRec& op);
    // Reads count points of two 16- or 32-bit coordinates; nullopt when they are not all in the
    // record or the picture already holds too many.
    std::optional<std::uint32_t> Points(const TRecord& r, std::uint64_t offset, std::uint64_t count, int coordBytes);
    std::uint32_t Object(TGdiObject object);
    std::uint32_t Transform(const TAffine& t);
    std::uint32_t Text(TText text);

    // A packed bitmap (info header, palette, pixels) or one given as header and pixels apart.
    std::optional<TBitmapRecord> Dib(std::string_view packed);
    std::optional<TBitmapRecord> Dib(std::string_view header, std::string_view pixels);
    std::uint32_t Bitmap(TBitmapRecord bitmap);

    TData& Data() { return FData; }

private:
    std::optional<TBitmapRecord> DecodeDib(std::string_view header, std::string_view pixels, bool packed);
    TData& FData;
    size_t FImagePixels = 0;
};

// The source rectangle of a bitmap record in the image's own rows, top row 0: rows of a
// bottom-up bitmap are counted from its last row.
TIntRect SourceRect(const TBitmapRecord& bitmap, int x, int y, int w, int h, bool bottomUp);
bool DibIsBottomUp(std::string_view header);

// Face names as the player takes them, in UTF-8. A lone surrogate becomes '?'.
std::string Utf8FromUtf16(std::u16string_view text);
std::string Utf8FromLatin1(std::string_view text);

} // namespace Metafile
