// Windows metafiles, placeable or plain. libuemf reads the headers and frames each record
// against the file; its per-record getters do not check variable parts against the record, so
// the fields are read through our own record view.

#include "vcl/metafile/MetafileBuilder.h"
#include "vcl/metafile/MetafileDecoder.h"
#include "vcl/core/Types.h"

#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace Metafile {

namespace {

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t EtoOpaque = 2, EtoClipped = 4;
constexpr std::uint32_t PenNull = 5, BrushNull = 1, BrushPattern = 3;

// Objects take the lowest free place in the table; records name them by that place.
class TSlots {
public:
    std::optional<std::uint32_t> Take() {
        if (!FFree.empty()) {
            const std::uint32_t s = *FFree.begin();
            FFree.erase(FFree.begin());
            return s;
        }
        if (FNext >= MaxSlots) return std::nullopt;
        return FNext++;
    }
    bool Release(std::uint32_t slot) {
        if (slot >= FNext) return false;
        FFree.insert(slot);
        return true;
    }
    std::uint32_t Used() const { return FNext; }

private:
    std::set<std::uint32_t> FFree;
    std::uint32_t FNext = 0;
};

class TWmfDecoder {
public:
    explicit TWmfDecoder(TData& data) : B(data), D(data) {}
    void Record(const TRecord& r);

    bool HasWindowExt = false;
    QPoint FirstOrg, FirstExt;

private:
    // Parameters are 16-bit words after the 6-byte record head.
    std::int32_t W(const TRecord& r, int index) const { return r.I16(6 + 2u * unsigned(index)); }
    std::uint32_t U(const TRecord& r, int index) const { return r.U16(6 + 2u * unsigned(index)); }
    std::uint32_t Color(const TRecord& r, int index) const { return r.U32(6 + 2u * unsigned(index)); }
    bool Need(const TRecord& r, int words) const { return r.Size() >= 6 + 2u * unsigned(words); }
    void Create(TObject object);
    void Text(const TRecord& r, bool extended);
    void Blit(std::uint8_t type, const TRecord& r);

    TBuilder B;
    TData& D;
    TSlots FSlots;
    QPoint FOrg;
};

void TWmfDecoder::Create(TObject object) {
    const auto slot = FSlots.Take();
    if (!slot) return;
    D.Slots = std::max(D.Slots, *slot + 1);
    B.Op(TOp::CreateObject, {std::int32_t(*slot)}, B.Object(std::move(object)));
}

void TWmfDecoder::Record(const TRecord& r) {
    const std::uint8_t type = r.U8(4);
    auto one = [&](TOp op, int words = 1) {
        if (Need(r, words)) B.Op(op, {std::int32_t(U(r, 0))});
    };
    // Points are stored y first.
    auto point = [&](TOp op) {
        if (Need(r, 2)) B.Op(op, {W(r, 1), W(r, 0)});
    };
    // Rectangles are stored bottom, right, top, left.
    auto box = [&](TOp op) {
        if (Need(r, 4)) B.Op(op, {W(r, 3), W(r, 2), W(r, 1), W(r, 0)});
    };
    auto poly = [&](TOp op) {
        if (!Need(r, 1)) return;
        const std::uint32_t count = U(r, 0);
        if (count == 0) return;
        if (auto first = B.Points(r, 8, count, 2)) B.Op(op, {}, *first, count);
    };
    switch (type) {
    case U_WMR_SETBKCOLOR:
        if (Need(r, 2)) B.Op(TOp::SetBkColor, {std::int32_t(Color(r, 0))});
        break;
    case U_WMR_SETTEXTCOLOR:
        if (Need(r, 2)) B.Op(TOp::SetTextColor, {std::int32_t(Color(r, 0))});
        break;
    case U_WMR_SETBKMODE:
        one(TOp::SetBkMode);
        break;
    case U_WMR_SETMAPMODE:
        one(TOp::SetMapMode);
        break;
    case U_WMR_SETROP2:
        one(TOp::SetRop2);
        break;
    case U_WMR_SETPOLYFILLMODE:
        one(TOp::SetPolyFillMode);
        break;
    case U_WMR_SETTEXTALIGN:
        one(TOp::SetTextAlign);
        break;
    case U_WMR_SETWINDOWORG:
        if (!Need(r, 2)) break;
        FOrg = QPoint(W(r, 1), W(r, 0));
        point(TOp::SetWindowOrg);
        break;
    case U_WMR_SETWINDOWEXT:
        if (!Need(r, 2)) break;
        if (!HasWindowExt && W(r, 1) != 0 && W(r, 0) != 0) {
            HasWindowExt = true;
            FirstOrg = FOrg;
            FirstExt = QPoint(W(r, 1), W(r, 0));
        }
        point(TOp::SetWindowExt);
        break;
    case U_WMR_OFFSETWINDOWORG:
        point(TOp::OffsetWindowOrg);
        break;
    case U_WMR_SCALEWINDOWEXT:
        if (Need(r, 4)) B.Op(TOp::ScaleWindowExt, {W(r, 3), W(r, 2), W(r, 1), W(r, 0)});
        break;
    case U_WMR_MOVETO:
        point(TOp::MoveTo);
        break;
    case U_WMR_LINETO:
        point(TOp::LineTo);
        break;
    case U_WMR_EXCLUDECLIPRECT:
        box(TOp::ExcludeClip);
        break;
    case U_WMR_INTERSECTCLIPRECT:
        box(TOp::IntersectClip);
        break;
    case U_WMR_RECTANGLE:
        box(TOp::Rectangle);
        break;
    case U_WMR_ELLIPSE:
        box(TOp::Ellipse);
        break;
    case U_WMR_ROUNDRECT:
        if (Need(r, 6)) B.Op(TOp::RoundRect, {W(r, 5), W(r, 4), W(r, 3), W(r, 2), W(r, 1), W(r, 0)});
        break;
    case U_WMR_ARC:
    case U_WMR_PIE:
    case U_WMR_CHORD: {
        if (!Need(r, 8)) break;
        const TOp op = type == U_WMR_ARC ? TOp::Arc : type == U_WMR_PIE ? TOp::Pie : TOp::Chord;
        B.Op(op, {W(r, 7), W(r, 6), W(r, 5), W(r, 4), W(r, 3), W(r, 2), W(r, 1), W(r, 0)});
        break;
    }
    case U_WMR_PATBLT:
        if (Need(r, 6)) B.Op(TOp::PatBlt, {W(r, 5), W(r, 4), W(r, 3), W(r, 2), std::int32_t(Color(r, 0))});
        break;
    case U_WMR_SETPIXEL:
        if (Need(r, 4)) B.Op(TOp::SetPixel, {W(r, 3), W(r, 2), std::int32_t(Color(r, 0))});
        break;
    case U_WMR_SAVEDC:
        B.Op(TOp::SaveDc);
        break;
    case U_WMR_RESTOREDC:
        if (Need(r, 1)) B.Op(TOp::RestoreDc, {W(r, 0)});
        break;
    case U_WMR_POLYGON:
        poly(TOp::Polygon);
        break;
    case U_WMR_POLYLINE:
        poly(TOp::Polyline);
        break;
    case U_WMR_POLYPOLYGON: {
        if (!Need(r, 1)) break;
        const std::uint32_t figures = U(r, 0);
        if (figures == 0 || !r.HasArray(8, figures, 2)) break;
        std::uint64_t total = 0;
        for (std::uint32_t i = 0; i < figures; ++i)
            total += r.U16(8 + 2u * i);
        const auto first = B.Points(r, 8 + 2u * std::uint64_t(figures), total, 2);
        if (!first) break;
        const auto firstCount = std::uint32_t(D.Counts.size());
        for (std::uint32_t i = 0; i < figures; ++i)
            D.Counts.push_back(r.U16(8 + 2u * i));
        B.Op(TOp::PolyPolygon, {std::int32_t(firstCount), std::int32_t(figures)}, *first, std::uint32_t(total));
        break;
    }
    case U_WMR_TEXTOUT:
        Text(r, false);
        break;
    case U_WMR_EXTTEXTOUT:
        Text(r, true);
        break;
    case U_WMR_SELECTOBJECT:
        if (Need(r, 1) && U(r, 0) < FSlots.Used()) B.Op(TOp::SelectObject, {std::int32_t(U(r, 0)), 0});
        break;
    case U_WMR_DELETEOBJECT:
        if (Need(r, 1) && FSlots.Release(U(r, 0))) B.Op(TOp::DeleteObject, {std::int32_t(U(r, 0))});
        break;
    case U_WMR_CREATEPENINDIRECT: {
        if (!Need(r, 5)) break;
        TObject pen{.Kind = TObjectKind::Pen};
        pen.Style = U(r, 0);
        pen.Width = W(r, 1);
        pen.Color = Color(r, 3);
        pen.Cosmetic = pen.Width <= 1;
        Create(std::move(pen));
        break;
    }
    case U_WMR_CREATEBRUSHINDIRECT: {
        if (!Need(r, 4)) break;
        TObject brush{.Kind = TObjectKind::Brush};
        brush.Style = U(r, 0);
        brush.Color = Color(r, 1);
        brush.Hatch = U(r, 3);
        Create(std::move(brush));
        break;
    }
    case U_WMR_DIBCREATEPATTERNBRUSH: {
        if (!Need(r, 2)) break;
        TObject brush{.Kind = TObjectKind::Brush, .Style = BrushNull};
        // A pattern of the old device-dependent kind is not drawn; a bitmap whose colours are
        // palette indexes neither.
        if (U(r, 0) != BrushPattern && U(r, 1) == 0) {
            if (auto image = B.Dib(r.Bytes(10, r.Size() - std::min<size_t>(10, r.Size())))) {
                brush.Style = 6;
                brush.Pattern = image->Pixels;
            }
        }
        Create(std::move(brush));
        break;
    }
    case U_WMR_CREATEFONTINDIRECT: {
        if (!Need(r, 9)) break;
        TObject font{.Kind = TObjectKind::Font};
        font.Height = W(r, 0);
        font.Escapement = W(r, 2);
        font.Weight = W(r, 4);
        font.Italic = r.U8(16) != 0;
        font.Underline = r.U8(17) != 0;
        font.StrikeOut = r.U8(18) != 0;
        font.Charset = r.U8(19);
        for (std::uint64_t i = 24; i < 24 + 32 && i < r.Size() && r.U8(i) != 0; ++i)
            font.Face.push_back(char(r.U8(i)));
        // Face names are 8-bit; the usual ones are ASCII.
        font.Face = QString::fromLatin1(font.Face.data(), qsizetype(font.Face.size())).toStdString();
        Create(std::move(font));
        break;
    }
    case U_WMR_CREATEPALETTE:
    case U_WMR_F8: // the old brush record
    case U_WMR_CREATEPATTERNBRUSH:
    case U_WMR_CREATEBITMAPINDIRECT:
    case U_WMR_CREATEBITMAP:
    case U_WMR_CREATEREGION:
        Create(TObject{});
        break; // kept only for their places in the table
    case U_WMR_DIBBITBLT:
    case U_WMR_DIBSTRETCHBLT:
    case U_WMR_STRETCHDIB:
    case U_WMR_SETDIBTODEV:
        Blit(type, r);
        break;
    default:
        break; // not drawn
    }
}

void TWmfDecoder::Text(const TRecord& r, bool extended) {
    TText t;
    std::uint64_t textAt;
    std::int64_t length;
    if (!extended) {
        if (!Need(r, 1)) return;
        length = W(r, 0);
        textAt = 8;
        const std::uint64_t after = textAt + ((std::uint64_t(std::max<std::int64_t>(length, 0)) + 1) & ~1ull);
        t.Reference = QPoint(r.I16(after + 2), r.I16(after));
    } else {
        if (!Need(r, 4)) return;
        t.Reference = QPoint(W(r, 1), W(r, 0));
        length = W(r, 2);
        t.Options = U(r, 3);
        textAt = 14;
        if (t.Options & (EtoOpaque | EtoClipped)) {
            t.Box = QRect(QPoint(r.I16(14), r.I16(16)), QPoint(r.I16(18), r.I16(20)));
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
    D.Texts.push_back(std::move(t));
    B.Op(TOp::Text, {}, std::uint32_t(D.Texts.size() - 1));
}

void TWmfDecoder::Blit(std::uint8_t type, const TRecord& r) {
    // The blits come in two forms: with a bitmap, or without (then a fill with the brush), told
    // apart by the record's length.
    const std::uint32_t words = r.U32(0), function = r.U16(4);
    const bool withBitmap = words != (function >> 8) + 3;
    std::uint32_t rop = 0x00CC0020;
    std::int32_t x, y, w, h, sx, sy, sw, sh;
    std::uint64_t dibAt;
    bool fromBottom = true;
    switch (type) {
    case U_WMR_DIBBITBLT:
        if (!Need(r, withBitmap ? 8 : 9)) return;
        rop = Color(r, 0);
        sy = W(r, 2);
        sx = W(r, 3);
        {
            const int k = withBitmap ? 4 : 5;
            h = sh = W(r, k);
            w = sw = W(r, k + 1);
            y = W(r, k + 2);
            x = W(r, k + 3);
            dibAt = 6 + 2u * unsigned(k + 4);
        }
        fromBottom = false;
        break;
    case U_WMR_DIBSTRETCHBLT:
        if (!Need(r, withBitmap ? 10 : 11)) return;
        rop = Color(r, 0);
        sh = W(r, 2);
        sw = W(r, 3);
        sy = W(r, 4);
        sx = W(r, 5);
        {
            const int k = withBitmap ? 6 : 7;
            h = W(r, k);
            w = W(r, k + 1);
            y = W(r, k + 2);
            x = W(r, k + 3);
            dibAt = 6 + 2u * unsigned(k + 4);
        }
        fromBottom = false;
        break;
    case U_WMR_STRETCHDIB:
        if (!Need(r, 11) || U(r, 2) != 0) return;
        rop = Color(r, 0);
        sh = W(r, 3);
        sw = W(r, 4);
        sy = W(r, 5);
        sx = W(r, 6);
        h = W(r, 7);
        w = W(r, 8);
        y = W(r, 9);
        x = W(r, 10);
        dibAt = 28;
        break;
    default: // SetDIBitsToDevice: one logical unit per pixel
        if (!Need(r, 9) || U(r, 0) != 0) return;
        sy = W(r, 3);
        sx = W(r, 4);
        h = sh = W(r, 5);
        w = sw = W(r, 6);
        y = W(r, 7);
        x = W(r, 8);
        dibAt = 24;
        break;
    }
    if (!withBitmap && type != U_WMR_STRETCHDIB && type != U_WMR_SETDIBTODEV) {
        B.Op(TOp::PatBlt, {x, y, w, h, std::int32_t(rop)});
        return;
    }
    const std::string_view dib = r.Bytes(dibAt, r.Size() - std::min<std::uint64_t>(dibAt, r.Size()));
    auto image = B.Dib(dib);
    if (!image) return;
    image->Source = SourceRect(*image, sx, sy, sw, sh, fromBottom && DibIsBottomUp(dib));
    if (image->Source.isEmpty()) return;
    B.Op(TOp::Image, {x, y, w, h, std::int32_t(rop)}, B.Image(std::move(*image)));
}

} // namespace

TData DecodeWmf(std::string_view file) {
    // libuemf reads the two headers from a copy with a zeroed tail, as it may look a little past
    // what it has checked.
    std::string head(file.substr(0, std::min<size_t>(file.size(), 64)));
    const size_t headSize = head.size();
    head.resize(128, '\0');
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const int headerBytes = wmfheader_get(head.data(), head.data() + headSize, &placeable, &header);
    const bool isPlaceable = placeable.Key == PlaceableKey;
    const size_t recordsAt = isPlaceable ? U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER : U_SIZE_WMRHEADER;
    if (headerBytes <= 0 || (header.iType != 1 && header.iType != 2) || header.Size16w != 9 || file.size() < recordsAt)
        throw Exception("Not a Windows metafile");

    TData data;
    TWmfDecoder decoder(data);
    const char* const limit = file.data() + file.size();
    size_t offset = recordsAt;
    while (offset + U_SIZE_METARECORD <= file.size() && data.Ops.size() < MaxOps) {
        const TRecord head6(file.substr(offset, U_SIZE_METARECORD));
        const std::uint64_t size = 2ull * head6.U32(0);
        // Checked here first so that libuemf's own pointer arithmetic stays inside the file.
        if (size < U_SIZE_METARECORD || size > file.size() - offset) break;
        if (U_WMRRECSAFE_get(file.data() + offset, limit) != size) break;
        const TRecord record(file.substr(offset, size_t(size)));
        offset += size_t(size);
        if (record.U8(4) == U_WMR_EOF) break;
        decoder.Record(record);
    }

    if (isPlaceable) {
        const double inch = placeable.Inch != 0 ? placeable.Inch : 1440;
        const double w = double(placeable.Dst.right) - placeable.Dst.left;
        const double h = double(placeable.Dst.bottom) - placeable.Dst.top;
        data.Frame = QRectF(placeable.Dst.left, placeable.Dst.top, w, h);
        // A drawing smaller than a pixel is still one pixel.
        data.Width = w != 0 ? std::max(1, int(std::lround(std::abs(w) * 96 / inch))) : 0;
        data.Height = h != 0 ? std::max(1, int(std::lround(std::abs(h) * 96 / inch))) : 0;
    } else if (decoder.HasWindowExt) {
        // A plain file gives no physical size: one unit of its first window is one pixel.
        data.Frame = QRectF(decoder.FirstOrg, QSizeF(decoder.FirstExt.x(), decoder.FirstExt.y()));
        data.Width = std::abs(decoder.FirstExt.x());
        data.Height = std::abs(decoder.FirstExt.y());
    }
    if (data.Width <= 0 || data.Height <= 0 || data.Width > int(MaxPicturePixelSide) ||
        data.Height > int(MaxPicturePixelSide))
        throw Exception("Windows metafile has no usable size");
    return data;
}

} // namespace Metafile
