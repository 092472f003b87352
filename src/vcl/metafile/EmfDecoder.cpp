// Enhanced metafiles. libuemf frames each record against the file and checks its counts and
// offsets; our record view then reads every field again within the record, in 64-bit
// arithmetic, because some of libuemf's checks multiply counts in 32 bits.

#include "vcl/metafile/MetafileBuilder.h"
#include "vcl/metafile/MetafileDecoder.h"
#include "vcl/core/Types.h"

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace Metafile {

namespace {

// Reads past the end of a record that libuemf's checks make before they compare (the optional
// text fields, for one) land in this zeroed tail of our own copy, never in the file's next bytes.
constexpr size_t CheckPadding = 64;
constexpr std::uint32_t StockFlag = 0x80000000u;
constexpr std::uint32_t MaxTextChars = 1u << 16;
constexpr std::uint32_t MaxClipRects = 4096;

#define AT(type, field) std::uint64_t(offsetof(type, field))

QRect Box(const TRecord& r, std::uint64_t at) {
    return QRect(QPoint(r.I32(at), r.I32(at + 4)), QPoint(r.I32(at + 8), r.I32(at + 12)));
}

bool Finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v) || std::abs(v) > 1e9f) return false;
    return true;
}

class TEmfDecoder {
public:
    TEmfDecoder(TData& data) : B(data), D(data) {}

    void Header(const TRecord& r);
    void Record(std::uint32_t type, const TRecord& r);

private:
    void Poly(TOp op, const TRecord& r, int coordBytes, std::uint64_t countAt, std::uint64_t pointsAt);
    void PolyPoly(TOp op, const TRecord& r, int coordBytes);
    void PolyDraw(const TRecord& r, int coordBytes);
    void Rect(TOp op, const TRecord& r) {
        const QRect b = Box(r, AT(U_EMRRECTANGLE, rclBox));
        B.Op(op, {b.left(), b.top(), b.right(), b.bottom()});
    }
    void ArcLike(TOp op, const TRecord& r);
    bool Slot(std::uint32_t index) const { return index != 0 && index < MaxSlots; }
    void Create(std::uint32_t index, TObject object);
    void Text(const TRecord& r, bool wide);
    void Blit(std::uint32_t type, const TRecord& r);
    void ClipRegion(const TRecord& r);
    std::optional<TImage> DibAt(const TRecord& r, std::uint64_t offBmi, std::uint64_t cbBmi, std::uint64_t offBits,
                                std::uint64_t cbBits);

    TBuilder B;
    TData& D;
};

void TEmfDecoder::Header(const TRecord& r) {
    const QRect frame = Box(r, AT(U_EMRHEADER, rclFrame)); // 0.01 mm
    const QRect bounds = Box(r, AT(U_EMRHEADER, rclBounds));
    const std::int64_t devW = r.I32(AT(U_EMRHEADER, szlDevice)), devH = r.I32(AT(U_EMRHEADER, szlDevice) + 4);
    const std::int64_t mmW = r.I32(AT(U_EMRHEADER, szlMillimeters)), mmH = r.I32(AT(U_EMRHEADER, szlMillimeters) + 4);
    // Reference-device pixels per 0.01 mm; 96 per inch when the header does not say.
    double px = 96.0 / 2540, py = 96.0 / 2540;
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        px = double(devW) / double(mmW * 100);
        py = double(devH) / double(mmH * 100);
    }
    D.PixelsPerMm = QPointF(px * 100, py * 100);
    const double fw = double(frame.right()) - frame.left(), fh = double(frame.bottom()) - frame.top();
    if (fw > 0 && fh > 0) {
        D.Frame = QRectF(frame.left() * px, frame.top() * py, fw * px, fh * py);
        D.Width = std::max(1, int(std::lround(std::min(fw * 96 / 2540, 1e9))));
        D.Height = std::max(1, int(std::lround(std::min(fh * 96 / 2540, 1e9))));
    } else {
        // No frame: the bounds of what was drawn, in reference-device pixels.
        const double bw = double(bounds.right()) - bounds.left() + 1, bh = double(bounds.bottom()) - bounds.top() + 1;
        if (bw <= 0 || bh <= 0) throw Exception("Metafile has no size");
        D.Frame = QRectF(bounds.left(), bounds.top(), bw, bh);
        D.Width = std::max(1, int(std::lround(std::min(bw / px * 96 / 2540, 1e9))));
        D.Height = std::max(1, int(std::lround(std::min(bh / py * 96 / 2540, 1e9))));
    }
    if (D.Width > int(MaxPicturePixelSide) || D.Height > int(MaxPicturePixelSide) || D.Width <= 0 || D.Height <= 0)
        throw Exception("Metafile size is out of range");
    D.Slots = std::clamp<std::uint32_t>(r.U16(AT(U_EMRHEADER, nHandles)), 1, MaxSlots);
}

void TEmfDecoder::Record(std::uint32_t type, const TRecord& r) {
    auto pt = [&](std::uint64_t at) { return std::pair(r.I32(at), r.I32(at + 4)); };
    auto value = [&](TOp op) { B.Op(op, {std::int32_t(r.U32(AT(U_EMRSETMAPMODE, iMode)))}); };
    auto point = [&](TOp op, std::uint64_t at) {
        const auto [x, y] = pt(at);
        B.Op(op, {x, y});
    };
    switch (type) {
    case U_EMR_POLYBEZIER:
        Poly(TOp::PolyBezier, r, 4, AT(U_EMRPOLYLINE, cptl), AT(U_EMRPOLYLINE, aptl));
        break;
    case U_EMR_POLYGON:
        Poly(TOp::Polygon, r, 4, AT(U_EMRPOLYLINE, cptl), AT(U_EMRPOLYLINE, aptl));
        break;
    case U_EMR_POLYLINE:
        Poly(TOp::Polyline, r, 4, AT(U_EMRPOLYLINE, cptl), AT(U_EMRPOLYLINE, aptl));
        break;
    case U_EMR_POLYBEZIERTO:
        Poly(TOp::PolyBezierTo, r, 4, AT(U_EMRPOLYLINE, cptl), AT(U_EMRPOLYLINE, aptl));
        break;
    case U_EMR_POLYLINETO:
        Poly(TOp::PolylineTo, r, 4, AT(U_EMRPOLYLINE, cptl), AT(U_EMRPOLYLINE, aptl));
        break;
    case U_EMR_POLYPOLYLINE:
        PolyPoly(TOp::PolyPolyline, r, 4);
        break;
    case U_EMR_POLYPOLYGON:
        PolyPoly(TOp::PolyPolygon, r, 4);
        break;
    case U_EMR_POLYBEZIER16:
        Poly(TOp::PolyBezier, r, 2, AT(U_EMRPOLYLINE16, cpts), AT(U_EMRPOLYLINE16, apts));
        break;
    case U_EMR_POLYGON16:
        Poly(TOp::Polygon, r, 2, AT(U_EMRPOLYLINE16, cpts), AT(U_EMRPOLYLINE16, apts));
        break;
    case U_EMR_POLYLINE16:
        Poly(TOp::Polyline, r, 2, AT(U_EMRPOLYLINE16, cpts), AT(U_EMRPOLYLINE16, apts));
        break;
    case U_EMR_POLYBEZIERTO16:
        Poly(TOp::PolyBezierTo, r, 2, AT(U_EMRPOLYLINE16, cpts), AT(U_EMRPOLYLINE16, apts));
        break;
    case U_EMR_POLYLINETO16:
        Poly(TOp::PolylineTo, r, 2, AT(U_EMRPOLYLINE16, cpts), AT(U_EMRPOLYLINE16, apts));
        break;
    case U_EMR_POLYPOLYLINE16:
        PolyPoly(TOp::PolyPolyline, r, 2);
        break;
    case U_EMR_POLYPOLYGON16:
        PolyPoly(TOp::PolyPolygon, r, 2);
        break;
    case U_EMR_POLYDRAW:
        PolyDraw(r, 4);
        break;
    case U_EMR_POLYDRAW16:
        PolyDraw(r, 2);
        break;
    case U_EMR_SETWINDOWEXTEX:
        point(TOp::SetWindowExt, AT(U_EMRSETWINDOWEXTEX, szlExtent));
        break;
    case U_EMR_SETWINDOWORGEX:
        point(TOp::SetWindowOrg, AT(U_EMRSETWINDOWORGEX, ptlOrigin));
        break;
    case U_EMR_SETVIEWPORTEXTEX:
        point(TOp::SetViewportExt, AT(U_EMRSETWINDOWEXTEX, szlExtent));
        break;
    case U_EMR_SETVIEWPORTORGEX:
        point(TOp::SetViewportOrg, AT(U_EMRSETWINDOWORGEX, ptlOrigin));
        break;
    case U_EMR_SETBRUSHORGEX:
        point(TOp::SetBrushOrg, AT(U_EMRSETWINDOWORGEX, ptlOrigin));
        break;
    case U_EMR_SCALEVIEWPORTEXTEX:
    case U_EMR_SCALEWINDOWEXTEX:
        B.Op(type == U_EMR_SCALEWINDOWEXTEX ? TOp::ScaleWindowExt : TOp::ScaleViewportExt,
             {r.I32(AT(U_EMRSCALEWINDOWEXTEX, xNum)), r.I32(AT(U_EMRSCALEWINDOWEXTEX, xDenom)),
              r.I32(AT(U_EMRSCALEWINDOWEXTEX, yNum)), r.I32(AT(U_EMRSCALEWINDOWEXTEX, yDenom))});
        break;
    case U_EMR_SETPIXELV: {
        const auto [x, y] = pt(AT(U_EMRSETPIXELV, ptlPixel));
        B.Op(TOp::SetPixel, {x, y, std::int32_t(r.U32(AT(U_EMRSETPIXELV, crColor)))});
        break;
    }
    case U_EMR_SETMAPMODE:
        value(TOp::SetMapMode);
        break;
    case U_EMR_SETBKMODE:
        value(TOp::SetBkMode);
        break;
    case U_EMR_SETPOLYFILLMODE:
        value(TOp::SetPolyFillMode);
        break;
    case U_EMR_SETROP2:
        value(TOp::SetRop2);
        break;
    case U_EMR_SETTEXTALIGN:
        value(TOp::SetTextAlign);
        break;
    case U_EMR_SETARCDIRECTION:
        value(TOp::SetArcDirection);
        break;
    case U_EMR_SETTEXTCOLOR:
        B.Op(TOp::SetTextColor, {std::int32_t(r.U32(AT(U_EMRSETTEXTCOLOR, crColor)))});
        break;
    case U_EMR_SETBKCOLOR:
        B.Op(TOp::SetBkColor, {std::int32_t(r.U32(AT(U_EMRSETTEXTCOLOR, crColor)))});
        break;
    case U_EMR_OFFSETCLIPRGN:
        point(TOp::OffsetClip, AT(U_EMROFFSETCLIPRGN, ptlOffset));
        break;
    case U_EMR_MOVETOEX:
        point(TOp::MoveTo, AT(U_EMRMOVETOEX, ptl));
        break;
    case U_EMR_LINETO:
        point(TOp::LineTo, AT(U_EMRMOVETOEX, ptl));
        break;
    case U_EMR_EXCLUDECLIPRECT:
    case U_EMR_INTERSECTCLIPRECT: {
        const QRect c = Box(r, AT(U_EMREXCLUDECLIPRECT, rclClip));
        B.Op(type == U_EMR_EXCLUDECLIPRECT ? TOp::ExcludeClip : TOp::IntersectClip,
             {c.left(), c.top(), c.right(), c.bottom()});
        break;
    }
    case U_EMR_EXTSELECTCLIPRGN:
        ClipRegion(r);
        break;
    case U_EMR_SELECTCLIPPATH:
        value(TOp::SelectClipPath);
        break;
    case U_EMR_SAVEDC:
        B.Op(TOp::SaveDc);
        break;
    case U_EMR_RESTOREDC:
        B.Op(TOp::RestoreDc, {r.I32(AT(U_EMRRESTOREDC, iRelative))});
        break;
    case U_EMR_SETWORLDTRANSFORM:
    case U_EMR_MODIFYWORLDTRANSFORM: {
        const std::uint64_t at = AT(U_EMRSETWORLDTRANSFORM, xform);
        const float m11 = r.F32(at), m12 = r.F32(at + 4), m21 = r.F32(at + 8), m22 = r.F32(at + 12),
                    dx = r.F32(at + 16), dy = r.F32(at + 20);
        if (!Finite({m11, m12, m21, m22, dx, dy})) break;
        const std::uint32_t t = B.Transform(QTransform(m11, m12, m21, m22, dx, dy));
        if (type == U_EMR_SETWORLDTRANSFORM)
            B.Op(TOp::SetWorldTransform, {}, t);
        else
            B.Op(TOp::ModifyWorldTransform, {std::int32_t(r.U32(AT(U_EMRMODIFYWORLDTRANSFORM, iMode)))}, t);
        break;
    }
    case U_EMR_SELECTOBJECT: {
        const std::uint32_t index = r.U32(AT(U_EMRSELECTOBJECT, ihObject));
        if (index & StockFlag)
            B.Op(TOp::SelectObject, {std::int32_t(index & ~StockFlag), 1});
        else if (Slot(index) && index < D.Slots)
            B.Op(TOp::SelectObject, {std::int32_t(index), 0});
        break;
    }
    case U_EMR_DELETEOBJECT: {
        const std::uint32_t index = r.U32(AT(U_EMRDELETEOBJECT, ihObject));
        if (Slot(index) && index < D.Slots) B.Op(TOp::DeleteObject, {std::int32_t(index)});
        break;
    }
    case U_EMR_CREATEPEN: {
        TObject pen{.Kind = TObjectKind::Pen};
        const std::uint64_t at = AT(U_EMRCREATEPEN, lopn);
        pen.Style = r.U32(at + AT(U_LOGPEN, lopnStyle));
        pen.Width = r.I32(at + AT(U_LOGPEN, lopnWidth));
        pen.Color = r.U32(at + AT(U_LOGPEN, lopnColor));
        pen.Cosmetic = pen.Width <= 1;
        Create(r.U32(AT(U_EMRCREATEPEN, ihPen)), std::move(pen));
        break;
    }
    case U_EMR_EXTCREATEPEN: {
        TObject pen{.Kind = TObjectKind::Pen};
        const std::uint64_t at = AT(U_EMREXTCREATEPEN, elp);
        const std::uint32_t style = r.U32(at + AT(U_EXTLOGPEN, elpPenStyle));
        pen.Style = style;
        pen.Cosmetic = !(style & U_PS_GEOMETRIC);
        pen.Width =
            pen.Cosmetic ? 0 : std::int32_t(std::min<std::uint32_t>(r.U32(at + AT(U_EXTLOGPEN, elpWidth)), 1u << 30));
        pen.Color = r.U32(at + AT(U_EXTLOGPEN, elpColor));
        if (r.U32(at + AT(U_EXTLOGPEN, elpBrushStyle)) == U_BS_NULL) pen.Style = U_PS_NULL;
        Create(r.U32(AT(U_EMREXTCREATEPEN, ihPen)), std::move(pen));
        break;
    }
    case U_EMR_CREATEBRUSHINDIRECT: {
        TObject brush{.Kind = TObjectKind::Brush};
        const std::uint64_t at = AT(U_EMRCREATEBRUSHINDIRECT, lb);
        brush.Style = r.U32(at + AT(U_LOGBRUSH, lbStyle));
        brush.Color = r.U32(at + AT(U_LOGBRUSH, lbColor));
        brush.Hatch = r.U32(at + AT(U_LOGBRUSH, lbHatch));
        Create(r.U32(AT(U_EMRCREATEBRUSHINDIRECT, ihBrush)), std::move(brush));
        break;
    }
    case U_EMR_CREATEMONOBRUSH:
    case U_EMR_CREATEDIBPATTERNBRUSHPT: {
        TObject brush{.Kind = TObjectKind::Brush, .Style = U_BS_NULL};
        if (r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, iUsage)) == U_DIB_RGB_COLORS) {
            if (auto image = DibAt(r, r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, offBmi)),
                                   r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, cbBmi)),
                                   r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, offBits)),
                                   r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, cbBits)))) {
                brush.Style = U_BS_DIBPATTERNPT;
                brush.Pattern = image->Pixels;
            }
        }
        Create(r.U32(AT(U_EMRCREATEDIBPATTERNBRUSHPT, ihBrush)), std::move(brush));
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        TObject font{.Kind = TObjectKind::Font};
        const std::uint64_t at = AT(U_EMREXTCREATEFONTINDIRECTW, elfw);
        font.Height = r.I32(at + AT(U_LOGFONT, lfHeight));
        font.Escapement = r.I32(at + AT(U_LOGFONT, lfEscapement));
        font.Weight = r.I32(at + AT(U_LOGFONT, lfWeight));
        font.Italic = r.U8(at + AT(U_LOGFONT, lfItalic)) != 0;
        font.Underline = r.U8(at + AT(U_LOGFONT, lfUnderline)) != 0;
        font.StrikeOut = r.U8(at + AT(U_LOGFONT, lfStrikeOut)) != 0;
        font.Charset = r.U8(at + AT(U_LOGFONT, lfCharSet));
        QString face;
        for (int i = 0; i < U_LF_FACESIZE; ++i) {
            const std::uint16_t c = r.U16(at + AT(U_LOGFONT, lfFaceName) + 2u * unsigned(i));
            if (c == 0) break;
            face.append(QChar(c));
        }
        font.Face = face.toStdString();
        Create(r.U32(AT(U_EMREXTCREATEFONTINDIRECTW, ihFont)), std::move(font));
        break;
    }
    case U_EMR_ANGLEARC: {
        const auto [x, y] = pt(AT(U_EMRANGLEARC, ptlCenter));
        const float start = r.F32(AT(U_EMRANGLEARC, eStartAngle)), sweep = r.F32(AT(U_EMRANGLEARC, eSweepAngle));
        const std::uint32_t radius = r.U32(AT(U_EMRANGLEARC, nRadius));
        if (!Finite({start, sweep}) || radius > (1u << 30)) break;
        B.Op(TOp::AngleArc, {x, y, std::int32_t(radius)}, B.Transform(QTransform::fromTranslate(start, sweep)));
        break;
    }
    case U_EMR_ELLIPSE:
        Rect(TOp::Ellipse, r);
        break;
    case U_EMR_RECTANGLE:
        Rect(TOp::Rectangle, r);
        break;
    case U_EMR_ROUNDRECT: {
        const QRect b = Box(r, AT(U_EMRROUNDRECT, rclBox));
        B.Op(TOp::RoundRect, {b.left(), b.top(), b.right(), b.bottom(), r.I32(AT(U_EMRROUNDRECT, szlCorner)),
                              r.I32(AT(U_EMRROUNDRECT, szlCorner) + 4)});
        break;
    }
    case U_EMR_ARC:
        ArcLike(TOp::Arc, r);
        break;
    case U_EMR_ARCTO:
        ArcLike(TOp::ArcTo, r);
        break;
    case U_EMR_CHORD:
        ArcLike(TOp::Chord, r);
        break;
    case U_EMR_PIE:
        ArcLike(TOp::Pie, r);
        break;
    case U_EMR_BEGINPATH:
        B.Op(TOp::BeginPath);
        break;
    case U_EMR_ENDPATH:
        B.Op(TOp::EndPath);
        break;
    case U_EMR_CLOSEFIGURE:
        B.Op(TOp::CloseFigure);
        break;
    case U_EMR_FILLPATH:
        B.Op(TOp::FillPath);
        break;
    case U_EMR_STROKEPATH:
        B.Op(TOp::StrokePath);
        break;
    case U_EMR_STROKEANDFILLPATH:
        B.Op(TOp::StrokeAndFillPath);
        break;
    case U_EMR_ABORTPATH:
        B.Op(TOp::AbortPath);
        break;
    case U_EMR_EXTTEXTOUTA:
        Text(r, false);
        break;
    case U_EMR_EXTTEXTOUTW:
        Text(r, true);
        break;
    case U_EMR_BITBLT:
    case U_EMR_STRETCHBLT:
    case U_EMR_STRETCHDIBITS:
    case U_EMR_SETDIBITSTODEVICE:
        Blit(type, r);
        break;
    default:
        break; // not drawn
    }
}

void TEmfDecoder::Poly(TOp op, const TRecord& r, int coordBytes, std::uint64_t countAt, std::uint64_t pointsAt) {
    const std::uint32_t count = r.U32(countAt);
    if (count == 0) return;
    if (auto first = B.Points(r, pointsAt, count, coordBytes)) B.Op(op, {}, *first, count);
}

void TEmfDecoder::PolyPoly(TOp op, const TRecord& r, int coordBytes) {
    const std::uint32_t figures = r.U32(AT(U_EMRPOLYPOLYGON, nPolys));
    const std::uint32_t total = r.U32(AT(U_EMRPOLYPOLYGON, cptl));
    const std::uint64_t countsAt = AT(U_EMRPOLYPOLYGON, aPolyCounts);
    if (figures == 0 || !r.HasArray(countsAt, figures, 4)) return;
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < figures; ++i)
        sum += r.U32(countsAt + 4u * i);
    if (sum != total) return; // the figures must account for exactly the points given
    const auto first = B.Points(r, countsAt + 4u * std::uint64_t(figures), total, coordBytes);
    if (!first) return;
    const auto firstCount = std::uint32_t(D.Counts.size());
    for (std::uint32_t i = 0; i < figures; ++i)
        D.Counts.push_back(r.U32(countsAt + 4u * i));
    B.Op(op, {std::int32_t(firstCount), std::int32_t(figures)}, *first, total);
}

void TEmfDecoder::PolyDraw(const TRecord& r, int coordBytes) {
    const std::uint64_t countAt = coordBytes == 4 ? AT(U_EMRPOLYDRAW, cptl) : AT(U_EMRPOLYDRAW16, cpts);
    const std::uint64_t pointsAt = coordBytes == 4 ? AT(U_EMRPOLYDRAW, aptl) : AT(U_EMRPOLYDRAW16, apts);
    const std::uint32_t count = r.U32(countAt);
    const std::uint64_t typesAt = pointsAt + std::uint64_t(count) * 2u * unsigned(coordBytes);
    if (count == 0 || !r.HasArray(typesAt, count, 1)) return;
    const auto first = B.Points(r, pointsAt, count, coordBytes);
    if (!first) return;
    const auto firstType = std::uint32_t(D.PointTypes.size());
    for (std::uint32_t i = 0; i < count; ++i)
        D.PointTypes.push_back(r.U8(typesAt + i));
    B.Op(TOp::PolyDraw, {std::int32_t(firstType)}, *first, count);
}

void TEmfDecoder::ArcLike(TOp op, const TRecord& r) {
    const QRect b = Box(r, AT(U_EMRARC, rclBox));
    B.Op(op, {b.left(), b.top(), b.right(), b.bottom(), r.I32(AT(U_EMRARC, ptlStart)),
              r.I32(AT(U_EMRARC, ptlStart) + 4), r.I32(AT(U_EMRARC, ptlEnd)), r.I32(AT(U_EMRARC, ptlEnd) + 4)});
}

void TEmfDecoder::Create(std::uint32_t index, TObject object) {
    if (!Slot(index)) return;
    D.Slots = std::max(D.Slots, index + 1);
    B.Op(TOp::CreateObject, {std::int32_t(index)}, B.Object(std::move(object)));
}

void TEmfDecoder::Text(const TRecord& r, bool wide) {
    const std::uint64_t at = AT(U_EMREXTTEXTOUTW, emrtext);
    TText t;
    t.Reference = QPoint(r.I32(at + AT(U_EMRTEXT, ptlReference)), r.I32(at + AT(U_EMRTEXT, ptlReference) + 4));
    const std::uint32_t chars = r.U32(at + AT(U_EMRTEXT, nChars));
    const std::uint32_t offString = r.U32(at + AT(U_EMRTEXT, offString));
    t.Options = r.U32(at + AT(U_EMRTEXT, fOptions));
    std::uint64_t next = at + sizeof(U_EMRTEXT);
    if (!(t.Options & U_ETO_NO_RECT)) {
        t.Box = Box(r, next);
        next += 16;
    }
    const std::uint32_t offDx = r.U32(next);
    if (!r.Ok() || chars == 0 || chars > MaxTextChars) return;
    const std::string_view text = r.Bytes(offString, std::uint64_t(chars) * (wide ? 2 : 1));
    if (!r.Ok()) return;
    t.Wide = wide;
    if (wide) {
        t.Unicode.resize(qsizetype(chars));
        for (std::uint32_t i = 0; i < chars; ++i)
            t.Unicode[qsizetype(i)] = QChar(r.U16(offString + 2u * i));
    } else {
        t.Bytes.assign(text);
    }
    // Advances are optional; with both directions given, every other value is the vertical one.
    const unsigned step = (t.Options & U_ETO_PDY) ? 8 : 4;
    if (offDx != 0 && r.HasArray(offDx, chars, step)) {
        t.Dx.reserve(chars);
        for (std::uint32_t i = 0; i < chars; ++i)
            t.Dx.push_back(r.I32(offDx + std::uint64_t(step) * i));
    }
    D.Texts.push_back(std::move(t));
    B.Op(TOp::Text, {}, std::uint32_t(D.Texts.size() - 1));
}

std::optional<TImage> TEmfDecoder::DibAt(const TRecord& r, std::uint64_t offBmi, std::uint64_t cbBmi,
                                         std::uint64_t offBits, std::uint64_t cbBits) {
    if (cbBmi == 0) return std::nullopt;
    const std::string_view header = r.Bytes(offBmi, cbBmi);
    const std::string_view pixels = r.Bytes(offBits, cbBits);
    if (!r.Ok()) return std::nullopt;
    return B.Dib(header, pixels);
}

void TEmfDecoder::Blit(std::uint32_t type, const TRecord& r) {
    std::int32_t x, y, w, h, sx, sy, sw, sh;
    std::uint32_t rop = 0x00CC0020, usage, offBmi, cbBmi, offBits, cbBits;
    if (type == U_EMR_BITBLT || type == U_EMR_STRETCHBLT) {
        x = r.I32(AT(U_EMRSTRETCHBLT, Dest));
        y = r.I32(AT(U_EMRSTRETCHBLT, Dest) + 4);
        w = r.I32(AT(U_EMRSTRETCHBLT, cDest));
        h = r.I32(AT(U_EMRSTRETCHBLT, cDest) + 4);
        rop = r.U32(AT(U_EMRSTRETCHBLT, dwRop));
        sx = r.I32(AT(U_EMRSTRETCHBLT, Src));
        sy = r.I32(AT(U_EMRSTRETCHBLT, Src) + 4);
        usage = r.U32(AT(U_EMRSTRETCHBLT, iUsageSrc));
        offBmi = r.U32(AT(U_EMRSTRETCHBLT, offBmiSrc));
        cbBmi = r.U32(AT(U_EMRSTRETCHBLT, cbBmiSrc));
        offBits = r.U32(AT(U_EMRSTRETCHBLT, offBitsSrc));
        cbBits = r.U32(AT(U_EMRSTRETCHBLT, cbBitsSrc));
        sw = w;
        sh = h;
        if (type == U_EMR_STRETCHBLT) {
            sw = r.I32(AT(U_EMRSTRETCHBLT, cSrc));
            sh = r.I32(AT(U_EMRSTRETCHBLT, cSrc) + 4);
        }
        if (cbBmi == 0) { // no source: a fill with the brush, white or black
            if (r.Ok()) B.Op(TOp::PatBlt, {x, y, w, h, std::int32_t(rop)});
            return;
        }
    } else if (type == U_EMR_STRETCHDIBITS) {
        x = r.I32(AT(U_EMRSTRETCHDIBITS, Dest));
        y = r.I32(AT(U_EMRSTRETCHDIBITS, Dest) + 4);
        sx = r.I32(AT(U_EMRSTRETCHDIBITS, Src));
        sy = r.I32(AT(U_EMRSTRETCHDIBITS, Src) + 4);
        sw = r.I32(AT(U_EMRSTRETCHDIBITS, cSrc));
        sh = r.I32(AT(U_EMRSTRETCHDIBITS, cSrc) + 4);
        offBmi = r.U32(AT(U_EMRSTRETCHDIBITS, offBmiSrc));
        cbBmi = r.U32(AT(U_EMRSTRETCHDIBITS, cbBmiSrc));
        offBits = r.U32(AT(U_EMRSTRETCHDIBITS, offBitsSrc));
        cbBits = r.U32(AT(U_EMRSTRETCHDIBITS, cbBitsSrc));
        usage = r.U32(AT(U_EMRSTRETCHDIBITS, iUsageSrc));
        rop = r.U32(AT(U_EMRSTRETCHDIBITS, dwRop));
        w = r.I32(AT(U_EMRSTRETCHDIBITS, cDest));
        h = r.I32(AT(U_EMRSTRETCHDIBITS, cDest) + 4);
    } else { // SetDIBitsToDevice: one logical unit per pixel
        x = r.I32(AT(U_EMRSETDIBITSTODEVICE, Dest));
        y = r.I32(AT(U_EMRSETDIBITSTODEVICE, Dest) + 4);
        sx = r.I32(AT(U_EMRSETDIBITSTODEVICE, Src));
        sy = r.I32(AT(U_EMRSETDIBITSTODEVICE, Src) + 4);
        sw = w = r.I32(AT(U_EMRSETDIBITSTODEVICE, cSrc));
        sh = h = r.I32(AT(U_EMRSETDIBITSTODEVICE, cSrc) + 4);
        offBmi = r.U32(AT(U_EMRSETDIBITSTODEVICE, offBmiSrc));
        cbBmi = r.U32(AT(U_EMRSETDIBITSTODEVICE, cbBmiSrc));
        offBits = r.U32(AT(U_EMRSETDIBITSTODEVICE, offBitsSrc));
        cbBits = r.U32(AT(U_EMRSETDIBITSTODEVICE, cbBitsSrc));
        usage = r.U32(AT(U_EMRSETDIBITSTODEVICE, iUsageSrc));
    }
    if (!r.Ok() || usage != U_DIB_RGB_COLORS) return;
    auto image = DibAt(r, offBmi, cbBmi, offBits, cbBits);
    if (!image) return;
    // Bitmap records address the rows of a bottom-up bitmap from the bottom, except the blits,
    // whose source is a device context with its origin at the top.
    const bool fromBottom = type != U_EMR_BITBLT && type != U_EMR_STRETCHBLT && DibIsBottomUp(r.Bytes(offBmi, cbBmi));
    image->Source = SourceRect(*image, sx, sy, sw, sh, fromBottom);
    if (image->Source.isEmpty()) return;
    B.Op(TOp::Image, {x, y, w, h, std::int32_t(rop)}, B.Image(std::move(*image)));
}

void TEmfDecoder::ClipRegion(const TRecord& r) {
    const std::uint32_t bytes = r.U32(AT(U_EMREXTSELECTCLIPRGN, cbRgnData));
    const std::int32_t mode = std::int32_t(r.U32(AT(U_EMREXTSELECTCLIPRGN, iMode)));
    const std::uint64_t at = AT(U_EMREXTSELECTCLIPRGN, RgnData);
    const auto first = std::uint32_t(D.Rects.size());
    if (bytes == 0) { // no region: with copy, the clip is removed
        if (r.Ok()) B.Op(TOp::SelectClipRects, {mode}, first, 0);
        return;
    }
    const std::uint32_t count = r.U32(at + AT(U_RGNDATAHEADER, nCount));
    const std::uint64_t rectsAt = at + sizeof(U_RGNDATAHEADER);
    if (!r.Ok() || count > MaxClipRects || !r.HasArray(rectsAt, count, 16) ||
        rectsAt + std::uint64_t(count) * 16 > at + bytes)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const QRect c = Box(r, rectsAt + 16u * i);
        // Region rectangles exclude their right and bottom edges.
        D.Rects.emplace_back(QPoint(c.left(), c.top()), QPoint(c.right() - 1, c.bottom() - 1));
    }
    B.Op(TOp::SelectClipRects, {mode}, first, count);
}

} // namespace

TData DecodeEmf(std::string_view file) {
    const TRecord whole(file);
    if (whole.U32(0) != U_EMR_HEADER || whole.U32(AT(U_EMRHEADER, dSignature)) != U_ENHMETA_SIGNATURE || !whole.Ok())
        throw Exception("Not an enhanced metafile");
    TData data;
    data.Enhanced = true;
    TEmfDecoder decoder(data);
    std::vector<std::uint32_t> scratch;
    const char* const limit = file.data() + file.size();
    size_t offset = 0;
    bool first = true;
    while (offset < file.size() && data.Ops.size() < MaxOps) {
        std::uint32_t size = 0, type = 0;
        // The record must lie inside the file and be at least as long as its kind needs; a
        // record that does not ends the picture there.
        if (!U_emf_record_sizeok(file.data() + offset, limit, &size, &type, U_IS_LE) || size % 4 != 0 ||
            size > file.size() - offset)
            break;
        if (type == U_EMR_EOF) break;
        scratch.assign(size / 4 + CheckPadding / 4, 0);
        std::memcpy(scratch.data(), file.data() + offset, size);
        const char* copy = reinterpret_cast<const char*>(scratch.data());
        offset += size;
        if (first) {
            decoder.Header(TRecord(std::string_view(copy, size)));
            first = false;
            continue;
        }
        // Records we do not draw are not checked: libuemf reports those on standard output.
        const bool drawn = (type >= U_EMR_POLYBEZIER && type <= U_EMR_ABORTPATH && type != U_EMR_EOF) ||
                           type == U_EMR_EXTSELECTCLIPRGN ||
                           (type >= U_EMR_BITBLT && type <= U_EMR_CREATEDIBPATTERNBRUSHPT && type != U_EMR_MASKBLT &&
                            type != U_EMR_PLGBLT) ||
                           type == U_EMR_EXTCREATEPEN;
        // libuemf refuses a clip record without a region, which files use to remove the clip.
        const bool clipReset = type == U_EMR_EXTSELECTCLIPRGN && size >= U_SIZE_EMREXTSELECTCLIPRGN && scratch[2] == 0;
        if (!drawn || (!clipReset && !U_emf_record_safe(copy))) continue;
        decoder.Record(type, TRecord(std::string_view(copy, size)));
    }
    if (first) throw Exception("Not an enhanced metafile");
    return data;
}

} // namespace Metafile
