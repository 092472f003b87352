// Windows metafiles, placeable or plain. libuemf reads the headers and frames each record
// against the file; its per-record getters do not check variable parts against the record, so
// the fields are read through our own record view.

#include "vcl/metafile/WmfDecoder.h"

#include "vcl/core/Types.h"
#include "vcl/metafile/MetafileDecoder.h"

#include <uwmf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Metafile {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;

} // namespace

// A row holds the record type, its op, how the arguments lie, how many of them Plain reads, and
// the method that takes the record. The count matters to the two reversed layouts and leaves out
// the two words of a leading colour. If a type were listed twice, RuleFor would keep the later
// row.
const TWmfDecoder::TRule TWmfDecoder::Rules[] = {
    // Mapping and drawing state.
    {U_WMR_SETMAPMODE, TOp::SetMapMode, TArgs::Word, 0, &TWmfDecoder::Plain},
    {U_WMR_SETWINDOWORG, TOp::SetWindowOrg, TArgs::Reversed, 2, &TWmfDecoder::WindowOrg},
    {U_WMR_SETWINDOWEXT, TOp::SetWindowExt, TArgs::Reversed, 2, &TWmfDecoder::WindowExt},
    {U_WMR_OFFSETWINDOWORG, TOp::OffsetWindowOrg, TArgs::Reversed, 2, &TWmfDecoder::Plain},
    {U_WMR_SCALEWINDOWEXT, TOp::ScaleWindowExt, TArgs::Reversed, 4, &TWmfDecoder::Plain},
    {U_WMR_SETBKMODE, TOp::SetBkMode, TArgs::Word, 0, &TWmfDecoder::Plain},
    {U_WMR_SETBKCOLOR, TOp::SetBkColor, TArgs::Color, 0, &TWmfDecoder::Plain},
    {U_WMR_SETTEXTCOLOR, TOp::SetTextColor, TArgs::Color, 0, &TWmfDecoder::Plain},
    {U_WMR_SETTEXTALIGN, TOp::SetTextAlign, TArgs::Word, 0, &TWmfDecoder::Plain},
    {U_WMR_SETPOLYFILLMODE, TOp::SetPolyFillMode, TArgs::Word, 0, &TWmfDecoder::Plain},
    {U_WMR_SETROP2, TOp::SetRop2, TArgs::Word, 0, &TWmfDecoder::Plain},
    {U_WMR_SAVEDC, TOp::SaveDc, TArgs::None, 0, &TWmfDecoder::Plain},
    {U_WMR_RESTOREDC, TOp::RestoreDc, TArgs::Reversed, 1, &TWmfDecoder::Plain},
    // Objects. Those we do not draw with are kept only for their places in the table.
    {U_WMR_CREATEPENINDIRECT, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPen},
    {U_WMR_CREATEBRUSHINDIRECT, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewBrush},
    {U_WMR_DIBCREATEPATTERNBRUSH, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPatternBrush},
    {U_WMR_CREATEFONTINDIRECT, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewFont},
    {U_WMR_CREATEPALETTE, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder},
    {U_WMR_F8, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder}, // the old brush record
    {U_WMR_CREATEPATTERNBRUSH, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder},
    {U_WMR_CREATEBITMAPINDIRECT, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder},
    {U_WMR_CREATEBITMAP, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder},
    {U_WMR_CREATEREGION, TOp::CreateObject, TArgs::None, 0, &TWmfDecoder::NewPlaceholder},
    {U_WMR_SELECTOBJECT, TOp::SelectObject, TArgs::None, 0, &TWmfDecoder::Select},
    {U_WMR_DELETEOBJECT, TOp::DeleteObject, TArgs::None, 0, &TWmfDecoder::Delete},
    // Clipping.
    {U_WMR_EXCLUDECLIPRECT, TOp::ExcludeClip, TArgs::Reversed, 4, &TWmfDecoder::Plain},
    {U_WMR_INTERSECTCLIPRECT, TOp::IntersectClip, TArgs::Reversed, 4, &TWmfDecoder::Plain},
    // Lines and shapes.
    {U_WMR_MOVETO, TOp::MoveTo, TArgs::Reversed, 2, &TWmfDecoder::Plain},
    {U_WMR_LINETO, TOp::LineTo, TArgs::Reversed, 2, &TWmfDecoder::Plain},
    {U_WMR_POLYLINE, TOp::Polyline, TArgs::None, 0, &TWmfDecoder::Points},
    {U_WMR_POLYGON, TOp::Polygon, TArgs::None, 0, &TWmfDecoder::Points},
    {U_WMR_POLYPOLYGON, TOp::PolyPolygon, TArgs::None, 0, &TWmfDecoder::PolyPolygon},
    {U_WMR_RECTANGLE, TOp::Rectangle, TArgs::Reversed, 4, &TWmfDecoder::Plain},
    {U_WMR_ROUNDRECT, TOp::RoundRect, TArgs::Reversed, 6, &TWmfDecoder::Plain},
    {U_WMR_ELLIPSE, TOp::Ellipse, TArgs::Reversed, 4, &TWmfDecoder::Plain},
    {U_WMR_ARC, TOp::Arc, TArgs::Reversed, 8, &TWmfDecoder::Plain},
    {U_WMR_CHORD, TOp::Chord, TArgs::Reversed, 8, &TWmfDecoder::Plain},
    {U_WMR_PIE, TOp::Pie, TArgs::Reversed, 8, &TWmfDecoder::Plain},
    {U_WMR_SETPIXEL, TOp::SetPixel, TArgs::ReversedAfterColor, 2, &TWmfDecoder::Plain},
    // Text and bitmaps.
    {U_WMR_TEXTOUT, TOp::Text, TArgs::None, 0, &TWmfDecoder::Text},
    {U_WMR_EXTTEXTOUT, TOp::Text, TArgs::None, 0, &TWmfDecoder::Text},
    {U_WMR_PATBLT, TOp::PatBlt, TArgs::ReversedAfterColor, 4, &TWmfDecoder::Plain},
    {U_WMR_DIBBITBLT, TOp::Bitmap, TArgs::None, 0, &TWmfDecoder::Blit},
    {U_WMR_DIBSTRETCHBLT, TOp::Bitmap, TArgs::None, 0, &TWmfDecoder::Blit},
    {U_WMR_STRETCHDIB, TOp::Bitmap, TArgs::None, 0, &TWmfDecoder::Blit},
    {U_WMR_SETDIBTODEV, TOp::Bitmap, TArgs::None, 0, &TWmfDecoder::Blit},
};

// The table by type is built on the first call and kept. A type without a row stays null, which
// Record takes as a record to skip.
const TWmfDecoder::TRule* TWmfDecoder::RuleFor(std::uint8_t type) {
    static const auto byType = [] {
        std::array<const TRule*, 256> rules{};
        for (const TRule& rule : Rules)
            rules[rule.Type] = &rule;
        return rules;
    }();
    return byType[type];
}

void TWmfDecoder::Record(const TRecord& r) {
    // The type is the low byte of the function number, which follows the 4-byte size.
    if (const TRule* rule = RuleFor(r.U8(4))) (this->*rule->Read)(*rule, r);
}

// Turns a record of fixed arguments into one op. Where Need fails, the method returns before B.Op,
// so no half-filled op is added.
void TWmfDecoder::Plain(const TRule& rule, const TRecord& r) {
    const int n = rule.Words;
    TOpRec op{rule.Op};
    switch (rule.Args) {
    case TArgs::None:
        break;
    case TArgs::Word:
        if (!Need(r, 1)) return;
        op.A[0] = std::int32_t(U(r, 0));
        break;
    case TArgs::Color:
        if (!Need(r, 2)) return;
        op.A[0] = std::int32_t(Color(r, 0));
        break;
    case TArgs::Reversed:
        if (!Need(r, n)) return;
        // Windows metafiles store these arguments last first, while the ops want them in call
        // order. An ellipse has 4: indexes 3, 2, 1, 0 fill A[0] to A[3], so bottom, right, top,
        // left in the file become left, top, right, bottom.
        for (int i = 0; i < n; ++i)
            op.A[size_t(i)] = W(r, n - 1 - i);
        break;
    case TArgs::ReversedAfterColor:
        if (!Need(r, n + 2)) return;
        // The colour or raster operation comes first and fills two words, so the reversed
        // arguments start two further on. PatBlt has n = 4: indexes 5 to 2 fill A[0] to A[3], and
        // the raster operation goes to A[4], where TOp::PatBlt has it.
        for (int i = 0; i < n; ++i)
            op.A[size_t(i)] = W(r, n + 1 - i);
        op.A[size_t(n)] = std::int32_t(Color(r, 0));
        break;
    }
    B.Op(op);
}

// Keeps the origin for WindowExt, which may take it as the picture's corner, then lets Plain add
// the op.
void TWmfDecoder::WindowOrg(const TRule& rule, const TRecord& r) {
    if (!Need(r, 2)) return;
    FOrg = {W(r, 1), W(r, 0)};
    Plain(rule, r);
}

void TWmfDecoder::WindowExt(const TRule& rule, const TRecord& r) {
    if (!Need(r, 2)) return;
    // The first extent with both sides set gives a plain file its frame, with the origin in force
    // at that point; later ones still become ops but do not change the size. A zero side is passed
    // over, since it would give no usable size.
    if (!HasWindowExt && W(r, 1) != 0 && W(r, 0) != 0) {
        HasWindowExt = true;
        FirstOrg = FOrg;
        FirstExt = {W(r, 1), W(r, 0)};
    }
    Plain(rule, r);
}

void TWmfDecoder::Points(const TRule& rule, const TRecord& r) {
    if (!Need(r, 1)) return;
    const std::uint32_t count = U(r, 0);
    if (count == 0) return;
    // The points follow the size, function number and count, so they start 4 + 2 + 2 = 8 bytes in.
    // When they do not all fit, the record is dropped rather than drawn in part.
    if (auto first = B.Points(r, 8, count, 2)) B.Op(rule.Op, {}, *first, count);
}

// The point counts of the figures lie at byte 8 and the points right after them. Two figures of 3
// and 4 points have counts at 8 and 10, a total of 7, and points of 4 bytes each from 12 up to 40.
void TWmfDecoder::PolyPolygon(const TRule& rule, const TRecord& r) {
    if (!Need(r, 1)) return;
    const std::uint32_t figures = U(r, 0);
    if (figures == 0 || !r.HasArray(8, figures, 2)) return;
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < figures; ++i)
        total += r.U16(8 + 2u * i);
    // The points go in before the counts, so a record refused here leaves no counts behind.
    const auto first = B.Points(r, 8 + 2u * std::uint64_t(figures), total, 2);
    if (!first) return;
    const auto firstCount = std::uint32_t(D.Counts.size());
    for (std::uint32_t i = 0; i < figures; ++i)
        D.Counts.push_back(r.U16(8 + 2u * i));
    B.Op(rule.Op, {std::int32_t(firstCount), std::int32_t(figures)}, *first, std::uint32_t(total));
}

namespace {

// The picture's size: from the placeable header, or else from the first window the file sets.
void SetSize(TData& data, const U_WMRPLACEABLE* placeable, const TWmfDecoder& decoder) {
    if (placeable) {
        // Inch is the number of units to an inch; 0 cannot be divided by and is taken as 1440. At
        // 1440, a width of 2880 gives 2880 * 96 / 1440 = 192 pixels.
        const double inch = placeable->Inch != 0 ? placeable->Inch : 1440;
        const double w = double(placeable->Dst.right) - placeable->Dst.left;
        const double h = double(placeable->Dst.bottom) - placeable->Dst.top;
        data.Frame = {double(placeable->Dst.left), double(placeable->Dst.top), w, h};
        // A drawing smaller than a pixel is still one pixel.
        data.Width = w != 0 ? std::max(1, int(std::lround(std::abs(w) * 96 / inch))) : 0;
        data.Height = h != 0 ? std::max(1, int(std::lround(std::abs(h) * 96 / inch))) : 0;
    } else if (decoder.HasWindowExt) {
        // A plain file gives no physical size: one unit of its first window is one pixel.
        data.Frame = {double(decoder.FirstOrg.X), double(decoder.FirstOrg.Y), double(decoder.FirstExt.X),
                      double(decoder.FirstExt.Y)};
        data.Width = std::abs(decoder.FirstExt.X);
        data.Height = std::abs(decoder.FirstExt.Y);
    }
    // This also catches a plain file that set no window: Width and Height are then still 0.
    if (data.Width <= 0 || data.Height <= 0 || data.Width > int(MaxPicturePixelSide) ||
        data.Height > int(MaxPicturePixelSide))
        throw Exception("Windows metafile has no usable size");
}

} // namespace

TData DecodeWmf(std::string_view file) {
    // libuemf reads the two headers from a copy with a zeroed tail, as it may look a little past
    // what it has checked.
    std::string head(file.substr(0, std::min<size_t>(file.size(), 64)));
    // Taken before the padding, so the limit given to wmfheader_get marks the real bytes and not
    // the zeros after them.
    const size_t headSize = head.size();
    head.resize(128, '\0');
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerBytes = wmfheader_get(head.data(), head.data() + headSize, &placeable, &header);
    const bool isPlaceable = placeable.Key == PlaceableKey;
    const size_t recordsAt = isPlaceable ? U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER : U_SIZE_WMRHEADER;
    // Size16w counts 16-bit words: 9 of them are the 18 bytes of the ordinary header.
    if (headerBytes <= 0 || (header.iType != 1 && header.iType != 2) || header.Size16w != 9 || file.size() < recordsAt)
        throw Exception("Not a Windows metafile");

    TData data;
    TWmfDecoder decoder(data);
    const char* const limit = file.data() + file.size();
    size_t offset = recordsAt;
    // A damaged record breaks out of the loop, and what was decoded before it is kept. A file
    // without an end record just runs to its last byte.
    while (offset + U_SIZE_METARECORD <= file.size() && data.Ops.size() < MaxOps) {
        const TRecord head6(file.substr(offset, U_SIZE_METARECORD));
        // The size is in 16-bit words and includes the 6 bytes of size and function number; the
        // 64-bit product cannot wrap. A LineTo of 5 words is 10 bytes.
        const std::uint64_t size = 2ull * head6.U32(0);
        // Checked here first so that libuemf's own pointer arithmetic stays inside the file.
        if (size < U_SIZE_METARECORD || size > file.size() - offset) break;
        if (U_WMRRECSAFE_get(file.data() + offset, limit) != size) break;
        const TRecord record(file.substr(offset, size_t(size)));
        offset += size_t(size);
        if (record.U8(4) == U_WMR_EOF) break;
        decoder.Record(record);
    }
    // Done last, since the first window is known only once the records have been read. It throws
    // when there is no usable size, even if ops were decoded.
    SetSize(data, isPlaceable ? &placeable : nullptr, decoder);
    return data;
}

} // namespace Metafile
