// Windows metafiles: text and the bitmap records.

#include "vcl/metafile/WmfDecoder.h"

#include <uwmf.h>

#include <algorithm>

namespace Metafile {

namespace {
constexpr std::uint16_t EtoOpaque = 2, EtoClipped = 4;
constexpr std::uint32_t SrcCopy = 0x00CC0020;
} // namespace

struct TWmfDecoder::TBlit {
    std::int32_t X = 0, Y = 0, W = 0, H = 0;     // destination
    std::int32_t Sx = 0, Sy = 0, Sw = 0, Sh = 0; // source, in the bitmap's pixels
    std::uint32_t Rop = SrcCopy;
    bool WithBitmap = true;  // without, the record fills with the brush
    bool FromBottom = true;  // rows of a bottom-up bitmap counted from its last row
    std::uint64_t DibAt = 0; // the packed bitmap, to the end of the record
};

void TWmfDecoder::Text(const TRule& rule, const TRecord& r) {
    const bool extended = rule.Type == U_WMR_EXTTEXTOUT;
    TText t;
    std::uint64_t textAt;
    std::int64_t length;
    if (!extended) {
        if (!Need(r, 1)) return;
        length = W(r, 0);
        textAt = 8;
        const std::uint64_t after = textAt + ((std::uint64_t(std::max<std::int64_t>(length, 0)) + 1) & ~1ull);
        t.Reference = {r.I16(after + 2), r.I16(after)};
    } else {
        if (!Need(r, 4)) return;
        t.Reference = {W(r, 1), W(r, 0)};
        length = W(r, 2);
        t.Options = U(r, 3);
        textAt = 14;
        if (t.Options & (EtoOpaque | EtoClipped)) {
            t.Box = {r.I16(14), r.I16(16), r.I16(18), r.I16(20)};
            textAt = 22;
        }
    }
    if (length <= 0) return;
    const std::string_view text = r.Bytes(textAt, std::uint64_t(length));
    if (!r.Ok()) return;
    t.Bytes.assign(text);
    const std::uint64_t dxAt = textAt + ((std::uint64_t(length) + 1) & ~1ull);
    if (extended && r.Has(dxAt, 2u * std::uint64_t(length))) {
        for (std::int64_t i = 0; i < length; ++i)
            t.Dx.push_back(r.I16(dxAt + 2u * std::uint64_t(i)));
    }
    B.Op(rule.Op, {}, B.Text(std::move(t)));
}

// The blits come in two forms: with a bitmap, or without (then a fill with the brush), told
// apart by the record's length. Their source is a device context with its origin at the top.
std::optional<TWmfDecoder::TBlit> TWmfDecoder::BlitFields(std::uint8_t type, const TRecord& r) {
    const std::uint32_t words = r.U32(0), function = r.U16(4);
    TBlit b;
    b.WithBitmap = words != (function >> 8) + 3;
    b.FromBottom = false;
    const bool stretch = type == U_WMR_DIBSTRETCHBLT;
    if (!Need(r, (stretch ? 10 : 8) + (b.WithBitmap ? 0 : 1))) return std::nullopt;
    b.Rop = Color(r, 0);
    // The source size of a plain blit is its destination's.
    int k = 2;
    if (stretch) {
        b.Sh = W(r, k++);
        b.Sw = W(r, k++);
    }
    b.Sy = W(r, k++);
    b.Sx = W(r, k++);
    if (!b.WithBitmap) ++k;
    b.H = W(r, k);
    b.W = W(r, k + 1);
    b.Y = W(r, k + 2);
    b.X = W(r, k + 3);
    if (!stretch) {
        b.Sh = b.H;
        b.Sw = b.W;
    }
    b.DibAt = 6 + 2u * unsigned(k + 4);
    return b;
}

// StretchDIBits and SetDIBitsToDevice always carry a bitmap; the latter one logical unit per pixel.
std::optional<TWmfDecoder::TBlit> TWmfDecoder::StretchDibFields(std::uint8_t type, const TRecord& r) {
    TBlit b;
    if (type == U_WMR_STRETCHDIB) {
        if (!Need(r, 11) || U(r, 2) != 0) return std::nullopt;
        b.Rop = Color(r, 0);
        b.Sh = W(r, 3);
        b.Sw = W(r, 4);
        b.Sy = W(r, 5);
        b.Sx = W(r, 6);
        b.H = W(r, 7);
        b.W = W(r, 8);
        b.Y = W(r, 9);
        b.X = W(r, 10);
        b.DibAt = 28;
    } else {
        if (!Need(r, 9) || U(r, 0) != 0) return std::nullopt;
        b.Sy = W(r, 3);
        b.Sx = W(r, 4);
        b.H = b.Sh = W(r, 5);
        b.W = b.Sw = W(r, 6);
        b.Y = W(r, 7);
        b.X = W(r, 8);
        b.DibAt = 24;
    }
    return b;
}

void TWmfDecoder::Blit(const TRule& rule, const TRecord& r) {
    const bool blt = rule.Type == U_WMR_DIBBITBLT || rule.Type == U_WMR_DIBSTRETCHBLT;
    const std::optional<TBlit> b = blt ? BlitFields(rule.Type, r) : StretchDibFields(rule.Type, r);
    if (!b) return;
    if (!b->WithBitmap) {
        B.Op(TOp::PatBlt, {b->X, b->Y, b->W, b->H, std::int32_t(b->Rop)});
        return;
    }
    const std::string_view dib = r.Bytes(b->DibAt, r.Size() - std::min<std::uint64_t>(b->DibAt, r.Size()));
    auto bitmap = B.Dib(dib);
    if (!bitmap) return;
    bitmap->Source = SourceRect(*bitmap, b->Sx, b->Sy, b->Sw, b->Sh, b->FromBottom && DibIsBottomUp(dib));
    if (bitmap->Source.IsEmpty()) return;
    B.Op(rule.Op, {b->X, b->Y, b->W, b->H, std::int32_t(b->Rop)}, B.Bitmap(std::move(*bitmap)));
}

} // namespace Metafile
