// Enhanced metafiles: text and the bitmap records.

#include "vcl/metafile/EmfDecoder.h"

namespace Metafile {

namespace {

// Bounds what one text record can make Text allocate for characters and advances.
constexpr std::uint32_t MaxTextChars = 1u << 16;
// The default raster operation, which SetDibitsFields leaves in place since its record carries
// none.
constexpr std::uint32_t SrcCopy = 0x00CC0020;

// Where a bitmap record puts its bitmap, and where it keeps it.
struct TBlitFields {
    std::int32_t X = 0, Y = 0, W = 0, H = 0;     // destination
    std::int32_t Sx = 0, Sy = 0, Sw = 0, Sh = 0; // source, in the bitmap's pixels
    // The offsets count from the start of the record, as DibAt hands them to r.Bytes.
    std::uint32_t Rop = SrcCopy, Usage = 0, OffBmi = 0, CbBmi = 0, OffBits = 0, CbBits = 0;
};

// The two blits copy from a device context; their source size is the destination's unless stretched.
TBlitFields BltFields(std::uint32_t type, const TRecord& r) {
    // BitBlt is read through the StretchBlt layout, because the two records agree up to the
    // bitmap's sizes and offsets.
    TBlitFields f;
    f.X = r.I32(EMF_AT(U_EMRSTRETCHBLT, Dest));
    f.Y = r.I32(EMF_AT(U_EMRSTRETCHBLT, Dest) + 4);
    // Presets the source size from the destination, which is right for BitBlt; StretchBlt
    // overwrites it below.
    f.W = f.Sw = r.I32(EMF_AT(U_EMRSTRETCHBLT, cDest));
    f.H = f.Sh = r.I32(EMF_AT(U_EMRSTRETCHBLT, cDest) + 4);
    f.Rop = r.U32(EMF_AT(U_EMRSTRETCHBLT, dwRop));
    f.Sx = r.I32(EMF_AT(U_EMRSTRETCHBLT, Src));
    f.Sy = r.I32(EMF_AT(U_EMRSTRETCHBLT, Src) + 4);
    f.Usage = r.U32(EMF_AT(U_EMRSTRETCHBLT, iUsageSrc));
    f.OffBmi = r.U32(EMF_AT(U_EMRSTRETCHBLT, offBmiSrc));
    f.CbBmi = r.U32(EMF_AT(U_EMRSTRETCHBLT, cbBmiSrc));
    f.OffBits = r.U32(EMF_AT(U_EMRSTRETCHBLT, offBitsSrc));
    f.CbBits = r.U32(EMF_AT(U_EMRSTRETCHBLT, cbBitsSrc));
    // The source size comes after the part both records share, so in a BitBlt record these offsets
    // hold something else.
    if (type == U_EMR_STRETCHBLT) {
        f.Sw = r.I32(EMF_AT(U_EMRSTRETCHBLT, cSrc));
        f.Sh = r.I32(EMF_AT(U_EMRSTRETCHBLT, cSrc) + 4);
    }
    return f;
}

TBlitFields StretchDibitsFields(const TRecord& r) {
    TBlitFields f;
    f.X = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, Dest));
    f.Y = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, Dest) + 4);
    f.Sx = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, Src));
    f.Sy = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, Src) + 4);
    // Source and destination sizes are separate fields here, so the bitmap may be scaled.
    f.Sw = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, cSrc));
    f.Sh = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, cSrc) + 4);
    f.OffBmi = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, offBmiSrc));
    f.CbBmi = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, cbBmiSrc));
    f.OffBits = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, offBitsSrc));
    f.CbBits = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, cbBitsSrc));
    f.Usage = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, iUsageSrc));
    f.Rop = r.U32(EMF_AT(U_EMRSTRETCHDIBITS, dwRop));
    f.W = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, cDest));
    f.H = r.I32(EMF_AT(U_EMRSTRETCHDIBITS, cDest) + 4);
    return f;
}

// SetDIBitsToDevice: one logical unit per pixel.
TBlitFields SetDibitsFields(const TRecord& r) {
    TBlitFields f;
    f.X = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, Dest));
    f.Y = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, Dest) + 4);
    f.Sx = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, Src));
    f.Sy = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, Src) + 4);
    // The record has one size, used for both source and destination.
    f.Sw = f.W = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, cSrc));
    f.Sh = f.H = r.I32(EMF_AT(U_EMRSETDIBITSTODEVICE, cSrc) + 4);
    f.OffBmi = r.U32(EMF_AT(U_EMRSETDIBITSTODEVICE, offBmiSrc));
    f.CbBmi = r.U32(EMF_AT(U_EMRSETDIBITSTODEVICE, cbBmiSrc));
    f.OffBits = r.U32(EMF_AT(U_EMRSETDIBITSTODEVICE, offBitsSrc));
    f.CbBits = r.U32(EMF_AT(U_EMRSETDIBITSTODEVICE, cbBitsSrc));
    f.Usage = r.U32(EMF_AT(U_EMRSETDIBITSTODEVICE, iUsageSrc));
    return f;
}

} // namespace

void TEmfDecoder::Text(const TRule& rule, const TRecord& r) {
    // rule.Size is the bytes per character: 2 for UTF-16, otherwise 8-bit text.
    const bool wide = rule.Size == 2;
    const auto at = EMF_AT(U_EMREXTTEXTOUTW, emrtext);
    TText t;
    t.Reference = {r.I32(at + EMF_AT(U_EMRTEXT, ptlReference)), r.I32(at + EMF_AT(U_EMRTEXT, ptlReference) + 4)};
    const std::uint32_t chars = r.U32(at + EMF_AT(U_EMRTEXT, nChars));
    const std::uint32_t offString = r.U32(at + EMF_AT(U_EMRTEXT, offString));
    t.Options = r.U32(at + EMF_AT(U_EMRTEXT, fOptions));
    // What follows the fixed part varies, so next walks over it: first the optional rectangle,
    // then the offset of the advances.
    std::uint64_t next = at + sizeof(U_EMRTEXT);
    // With the no-rectangle option the 16 bytes are absent, and reading them anyway would take
    // offDx from the wrong place. Box then keeps its empty default.
    if (!(t.Options & U_ETO_NO_RECT)) {
        t.Box = EmfBox(r, next);
        next += 16;
    }
    const std::uint32_t offDx = r.U32(next);
    // The count is limited before it sizes any buffer; a record without characters gives no op.
    if (!r.Ok() || chars == 0 || chars > MaxTextChars) return;
    // Checks the range of the whole string at once, before the loop below reads it: 1000 wide
    // characters need 2000 bytes.
    const std::string_view text = r.Bytes(offString, std::uint64_t(chars) * rule.Size);
    if (!r.Ok()) return;
    t.Wide = wide;
    if (wide) {
        t.Unicode.resize(chars);
        for (std::uint32_t i = 0; i < chars; ++i)
            t.Unicode[i] = char16_t(r.U16(offString + 2u * i));
    } else {
        // 8-bit text is kept as raw bytes, without conversion.
        t.Bytes.assign(text);
    }
    // Advances are optional; with both directions given, every other value is the vertical one.
    const unsigned step = (t.Options & U_ETO_PDY) ? 8 : 4;
    // If the array is missing or does not fit, the text is still kept, with Dx empty.
    if (offDx != 0 && r.HasArray(offDx, chars, step)) {
        t.Dx.reserve(chars);
        // With a step of 8, the values 10, 0, 12, 0 give the advances 10 and 12.
        for (std::uint32_t i = 0; i < chars; ++i)
            t.Dx.push_back(r.I32(offDx + std::uint64_t(step) * i));
    }
    B.Op(rule.Op, {}, B.Text(std::move(t)));
}

// Serves the bitmap records and pattern brushes alike. The header range holds the info header and
// palette, the other the pixels; nullopt means no header, a range outside the record, or a bitmap
// that B.Dib refuses.
std::optional<TBitmapRecord> TEmfDecoder::DibAt(const TRecord& r, std::uint64_t offBmi, std::uint64_t cbBmi,
                                                std::uint64_t offBits, std::uint64_t cbBits) {
    if (cbBmi == 0) return std::nullopt;
    const std::string_view header = r.Bytes(offBmi, cbBmi);
    const std::string_view pixels = r.Bytes(offBits, cbBits);
    if (!r.Ok()) return std::nullopt;
    return B.Dib(header, pixels);
}

void TEmfDecoder::Blit(const TRule& rule, const TRecord& r) {
    // The two blits differ from the DIB records in two ways below: they may come without a bitmap,
    // and their source rows count from the top.
    const bool blt = rule.Type == U_EMR_BITBLT || rule.Type == U_EMR_STRETCHBLT;
    const TBlitFields f = blt                                ? BltFields(rule.Type, r)
                          : rule.Type == U_EMR_STRETCHDIBITS ? StretchDibitsFields(r)
                                                             : SetDibitsFields(r);
    if (blt && f.CbBmi == 0) { // no source: a fill with the brush, white or black
        // Uses PatBlt in place of rule.Op, as there is no bitmap for Data to point to.
        if (r.Ok()) B.Op(TOp::PatBlt, {f.X, f.Y, f.W, f.H, std::int32_t(f.Rop)});
        return;
    }
    // Colour tables that hold palette indexes are not supported; such a record is left out.
    if (!r.Ok() || f.Usage != U_DIB_RGB_COLORS) return;
    auto bitmap = DibAt(r, f.OffBmi, f.CbBmi, f.OffBits, f.CbBits);
    if (!bitmap) return;
    // Bitmap records address the rows of a bottom-up bitmap from the bottom, except the blits,
    // whose source is a device context with its origin at the top.
    const bool fromBottom = !blt && DibIsBottomUp(r.Bytes(f.OffBmi, f.CbBmi));
    bitmap->Source = SourceRect(*bitmap, f.Sx, f.Sy, f.Sw, f.Sh, fromBottom);
    // A source wholly outside the image draws nothing. Returning here, before B.Bitmap, also keeps
    // its pixels out of the pool.
    if (bitmap->Source.IsEmpty()) return;
    B.Op(rule.Op, {f.X, f.Y, f.W, f.H, std::int32_t(f.Rop)}, B.Bitmap(std::move(*bitmap)));
}

} // namespace Metafile
