// Enhanced metafiles: pens, brushes and fonts, and their places in the object table.

#include "vcl/metafile/EmfDecoder.h"

#include <algorithm>
#include <string>

namespace Metafile {

namespace {
// An index with this top bit set names a stock object, not a table slot: 0x80000005 is stock
// object 5.
constexpr std::uint32_t StockFlag = 0x80000000u;
}

// Places a new object in the table for all the New... methods below. The slot test has to come
// first: for 0xFFFFFFFF, index + 1 would wrap to 0. D.Slots grows to cover the index, so slot 7 in
// an empty table makes it 8, and Select and Delete measure against that.
void TEmfDecoder::Create(std::uint32_t index, TGdiObject object) {
    if (!Slot(index)) return;
    D.Slots = std::max(D.Slots, index + 1);
    // Creating twice in one slot keeps both objects in the pool, with a separate op for each.
    B.Op(TOp::CreateObject, {std::int32_t(index)}, B.Object(std::move(object)));
}

void TEmfDecoder::Select(const TRule& rule, const TRecord& r) {
    const std::uint32_t index = r.U32(EMF_AT(U_EMRSELECTOBJECT, ihObject));
    // Stock objects skip the slot test because they take no room in the table; A1 = 1 tells the
    // two cases apart.
    if (index & StockFlag)
        B.Op(rule.Op, {std::int32_t(index & ~StockFlag), 1});
    else if (Slot(index) && index < D.Slots)
        B.Op(rule.Op, {std::int32_t(index), 0});
}

// Neither D.Slots nor the object pool shrinks here, so a later Select of the same slot still
// passes its range test.
void TEmfDecoder::Delete(const TRule& rule, const TRecord& r) {
    const std::uint32_t index = r.U32(EMF_AT(U_EMRDELETEOBJECT, ihObject));
    if (Slot(index) && index < D.Slots) B.Op(rule.Op, {std::int32_t(index)});
}

void TEmfDecoder::NewPen(const TRule&, const TRecord& r) {
    TGdiObject pen{.Kind = TGdiObjectKind::Pen};
    const auto at = EMF_AT(U_EMRCREATEPEN, lopn);
    pen.Style = r.U32(at + EMF_AT(U_LOGPEN, lopnStyle));
    pen.Width = r.I32(at + EMF_AT(U_LOGPEN, lopnWidth));
    pen.Color = r.U32(at + EMF_AT(U_LOGPEN, lopnColor));
    // Widths 0 and 1, and negative ones, count as cosmetic; 2 is the first that does not.
    pen.Cosmetic = pen.Width <= 1;
    Create(r.U32(EMF_AT(U_EMRCREATEPEN, ihPen)), std::move(pen));
}

void TEmfDecoder::NewExtPen(const TRule&, const TRecord& r) {
    TGdiObject pen{.Kind = TGdiObjectKind::Pen};
    const auto at = EMF_AT(U_EMREXTCREATEPEN, elp);
    const std::uint32_t style = r.U32(at + EMF_AT(U_EXTLOGPEN, elpPenStyle));
    pen.Style = style;
    // Taken from the style as the file gives it, before a null brush can replace pen.Style below.
    pen.Cosmetic = !(style & U_PS_GEOMETRIC);
    const std::uint32_t width = r.U32(at + EMF_AT(U_EXTLOGPEN, elpWidth));
    // A cosmetic width becomes 0, one device pixel. The unsigned geometric width is capped at 2^30
    // so that the cast cannot turn it negative.
    pen.Width = pen.Cosmetic ? 0 : std::int32_t(std::min<std::uint32_t>(width, 1u << 30));
    pen.Color = r.U32(at + EMF_AT(U_EXTLOGPEN, elpColor));
    // A pen filled with a null brush draws nothing, so the null style replaces the whole style
    // word, flags included.
    if (r.U32(at + EMF_AT(U_EXTLOGPEN, elpBrushStyle)) == U_BS_NULL) pen.Style = U_PS_NULL;
    Create(r.U32(EMF_AT(U_EMREXTCREATEPEN, ihPen)), std::move(pen));
}

void TEmfDecoder::NewBrush(const TRule&, const TRecord& r) {
    TGdiObject brush{.Kind = TGdiObjectKind::Brush};
    const auto at = EMF_AT(U_EMRCREATEBRUSHINDIRECT, lb);
    brush.Style = r.U32(at + EMF_AT(U_LOGBRUSH, lbStyle));
    brush.Color = r.U32(at + EMF_AT(U_LOGBRUSH, lbColor));
    brush.Hatch = r.U32(at + EMF_AT(U_LOGBRUSH, lbHatch));
    Create(r.U32(EMF_AT(U_EMRCREATEBRUSHINDIRECT, ihBrush)), std::move(brush));
}

// Monochrome and colour pattern brushes share one layout.
void TEmfDecoder::NewPatternBrush(const TRule&, const TRecord& r) {
    // Starts as a null brush, so an unusable bitmap still fills its slot and a later Select of
    // that index finds this brush, not an older object.
    TGdiObject brush{.Kind = TGdiObjectKind::Brush, .Style = U_BS_NULL};
    if (r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, iUsage)) == U_DIB_RGB_COLORS) {
        if (auto bitmap = DibAt(r, r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, offBmi)),
                                r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, cbBmi)),
                                r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, offBits)),
                                r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, cbBits)))) {
            // Style and pixels are set together, so the pattern style does not occur here without
            // a decoded bitmap.
            brush.Style = U_BS_DIBPATTERNPT;
            brush.Pattern = std::move(bitmap->Pixels);
        }
    }
    Create(r.U32(EMF_AT(U_EMRCREATEDIBPATTERNBRUSHPT, ihBrush)), std::move(brush));
}

void TEmfDecoder::NewFont(const TRule&, const TRecord& r) {
    TGdiObject font{.Kind = TGdiObjectKind::Font};
    const auto at = EMF_AT(U_EMREXTCREATEFONTINDIRECTW, elfw);
    font.Height = r.I32(at + EMF_AT(U_LOGFONT, lfHeight));
    font.Escapement = r.I32(at + EMF_AT(U_LOGFONT, lfEscapement));
    font.Weight = r.I32(at + EMF_AT(U_LOGFONT, lfWeight));
    font.Italic = r.U8(at + EMF_AT(U_LOGFONT, lfItalic)) != 0;
    font.Underline = r.U8(at + EMF_AT(U_LOGFONT, lfUnderline)) != 0;
    font.StrikeOut = r.U8(at + EMF_AT(U_LOGFONT, lfStrikeOut)) != 0;
    font.Charset = r.U8(at + EMF_AT(U_LOGFONT, lfCharSet));
    std::u16string face;
    // A name may fill the whole field without a terminating zero, so the field size ends the loop
    // too.
    for (int i = 0; i < U_LF_FACESIZE; ++i) {
        const std::uint16_t c = r.U16(at + EMF_AT(U_LOGFONT, lfFaceName) + 2 * std::uint64_t(i));
        if (c == 0) break;
        face.push_back(char16_t(c));
    }
    font.Face = Utf8FromUtf16(face);
    Create(r.U32(EMF_AT(U_EMREXTCREATEFONTINDIRECTW, ihFont)), std::move(font));
}

} // namespace Metafile
