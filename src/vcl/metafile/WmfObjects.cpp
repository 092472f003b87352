// Windows metafiles: pens, brushes and fonts, and their places in the object table.

#include "vcl/metafile/WmfDecoder.h"

#include <algorithm>
#include <string>

namespace Metafile {

namespace {
constexpr std::uint32_t BrushNull = 1, BrushPattern = 3, BrushDibPattern = 6;
}

// The playback table is sized by the highest place ever used: an object put in place 4 makes
// D.Slots at least 5. With the table full, the object is dropped and no op is written.
void TWmfDecoder::Create(TGdiObject object) {
    const auto slot = FSlots.Take();
    if (!slot) return;
    D.Slots = std::max(D.Slots, *slot + 1);
    B.Op(TOp::CreateObject, {std::int32_t(*slot)}, B.Object(std::move(object)));
}

void TWmfDecoder::Select(const TRule& rule, const TRecord& r) {
    // Used() counts the places ever handed out, so a number at or above it names no object and the
    // record is dropped.
    if (Need(r, 1) && U(r, 0) < FSlots.Used()) B.Op(rule.Op, {std::int32_t(U(r, 0)), 0});
}

void TWmfDecoder::Delete(const TRule& rule, const TRecord& r) {
    if (Need(r, 1) && FSlots.Release(U(r, 0))) B.Op(rule.Op, {std::int32_t(U(r, 0))});
}

void TWmfDecoder::NewPen(const TRule&, const TRecord& r) {
    if (!Need(r, 5)) return;
    TGdiObject pen{.Kind = TGdiObjectKind::Pen};
    pen.Style = U(r, 0);
    pen.Width = W(r, 1);
    // The width takes two words of which only the first counts, so the colour starts at word 3.
    pen.Color = Color(r, 3);
    pen.Cosmetic = pen.Width <= 1;
    Create(std::move(pen));
}

void TWmfDecoder::NewBrush(const TRule&, const TRecord& r) {
    if (!Need(r, 4)) return;
    TGdiObject brush{.Kind = TGdiObjectKind::Brush};
    brush.Style = U(r, 0);
    brush.Color = Color(r, 1);
    brush.Hatch = U(r, 3);
    Create(std::move(brush));
}

void TWmfDecoder::NewPatternBrush(const TRule&, const TRecord& r) {
    if (!Need(r, 2)) return;
    // The brush starts out empty, so a pattern that can't be read still takes its place and later
    // objects keep their numbers.
    TGdiObject brush{.Kind = TGdiObjectKind::Brush, .Style = BrushNull};
    // A pattern of the old device-dependent kind is not drawn; a bitmap whose colours are
    // palette indexes neither.
    if (U(r, 0) != BrushPattern && U(r, 1) == 0) {
        if (auto bitmap = B.Dib(r.Bytes(10, r.Size() - std::min<size_t>(10, r.Size())))) {
            brush.Style = BrushDibPattern;
            brush.Pattern = std::move(bitmap->Pixels);
        }
    }
    Create(std::move(brush));
}

void TWmfDecoder::NewFont(const TRule&, const TRecord& r) {
    if (!Need(r, 9)) return;
    TGdiObject font{.Kind = TGdiObjectKind::Font};
    font.Height = W(r, 0);
    font.Escapement = W(r, 2);
    font.Weight = W(r, 4);
    font.Italic = r.U8(16) != 0;
    font.Underline = r.U8(17) != 0;
    font.StrikeOut = r.U8(18) != 0;
    font.Charset = r.U8(19);
    std::string face;
    // The name starts after the head and nine words, 6 + 18 = 24, and ends at a zero, after 32
    // bytes or with the record.
    for (std::uint64_t i = 24; i < 24 + 32 && i < r.Size() && r.U8(i) != 0; ++i)
        face.push_back(char(r.U8(i)));
    // Face names are 8-bit; the usual ones are ASCII.
    font.Face = Utf8FromLatin1(face);
    Create(std::move(font));
}

void TWmfDecoder::NewPlaceholder(const TRule&, const TRecord&) {
    // Nothing is drawn with this object; it only fills the place that later records count on.
    Create(TGdiObject{});
}

} // namespace Metafile
