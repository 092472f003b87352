// The metafile player: lines, shapes, paths and bitmaps.

#include "vcl/qt/MetafilePlayer.h"

#include "vcl/qt/MetafileToQt.h"

#include <QImage>
#include <QList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace Metafile::Detail {

// Indices are absolute in D.Points, so callers add op.Data themselves, and the result is still in
// logical units.
QPointF TPlayer::Point(std::uint32_t index) const {
    return ToQPointF(D.Points[index]);
}

QPen TPlayer::Pen() const {
    const TGdiObject& o = *S.Pen;
    const std::uint32_t style = o.Style & 0xF;
    // Style 5 is the null pen. It is tested before the raster op, so a black or white op draws no
    // outline with it either.
    if (style == 5) return Qt::NoPen;
    QColor color = Rgb(o.Color);
    if (S.Rop2 == R2Black) color = Qt::black;
    if (S.Rop2 == R2White) color = Qt::white;
    QPen pen(color);
    // The mean scale of the mapping: stretching by 2 across and 8 down gives 4, which caps the
    // width below at 1024 logical units. The floor of 1e-9 avoids a division by zero.
    const double scale = std::sqrt(std::abs(FMap.determinant()));
    if (o.Cosmetic || o.Width <= 1) {
        // Qt draws a cosmetic pen of width 0 one pixel wide under any transform.
        pen.setWidthF(0);
        pen.setCosmetic(true);
    } else {
        // Past a few thousand pixels a pen covers the picture anyway.
        pen.setWidthF(std::min<double>(o.Width, 4096 / std::max(scale, 1e-9)));
    }
    // Qt measures dashes in pen widths. A thin pen therefore needs long numbers, 18 pixels on and
    // 6 off, while a pen 4 units wide gets 12 on and 4 off from 3 and 1.
    const bool thin = o.Cosmetic || o.Width <= 1;
    switch (style) {
    case 1:
        pen.setDashPattern(thin ? QList<qreal>{18, 6} : QList<qreal>{3, 1});
        break;
    case 2:
    case 8:
        pen.setDashPattern(thin ? QList<qreal>{3, 3} : QList<qreal>{1, 1});
        break;
    case 3:
        pen.setDashPattern(thin ? QList<qreal>{9, 6, 3, 6} : QList<qreal>{3, 1, 1, 1});
        break;
    case 4:
        pen.setDashPattern(thin ? QList<qreal>{9, 3, 3, 3, 3, 3} : QList<qreal>{3, 1, 1, 1, 1, 1});
        break;
    default:
        break;
    }
    // Only a wide geometric pen carries its own cap and join bits; any other gets round ones.
    if (!thin && (o.Style & 0x10000)) {
        const std::uint32_t cap = o.Style & 0xF00, join = o.Style & 0xF000;
        pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == 0x1000 ? Qt::BevelJoin : join == 0x2000 ? Qt::MiterJoin : Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush TPlayer::Brush() const {
    const TGdiObject& o = *S.Brush;
    if (S.Rop2 == R2Black) return QBrush(Qt::black);
    if (S.Rop2 == R2White) return QBrush(Qt::white);
    QBrush b;
    switch (o.Style) {
    case 0:
        // A plain colour has no pattern to place, so it skips the transform at the end.
        return QBrush(Rgb(o.Color));
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number outside the table, 6 or more, falls back to a solid fill.
        b = QBrush(Rgb(o.Color), o.Hatch < std::size(hatches) ? hatches[o.Hatch] : Qt::SolidPattern);
        break;
    }
    case 3:
    case 5:
    case 6:
        if (o.Pattern.Empty()) return Qt::NoBrush;
        b = QBrush(ToQImage(o.Pattern));
        break;
    default:
        return Qt::NoBrush;
    }
    // Patterns are laid out in pixels from the brush origin, whatever the mapping.
    b.setTransform(QTransform::fromTranslate(S.BrushOrg.x(), S.BrushOrg.y()) * FMap.inverted());
    // When filling, Qt applies the brush transform and then the painter's, which is FMap * FBase.
    // The inverse cancels FMap, leaving the shift to the brush origin and FBase.
    return b;
}

// Black and white need no mode here because Pen and Brush change the colour instead, and Drawable
// stops R2Nop earlier. The remaining raster ops without a case paint as a plain overwrite.
void TPlayer::Compose() {
    switch (S.Rop2) {
    case R2XorPen:
        P.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case R2MaskPen:
        P.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case R2MergePen:
        P.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    default:
        P.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

// The common end of the line and figure ops; path is in logical units. While a path is open the
// figure is only collected, whatever fill and stroke say, and this comes before the Drawable test,
// so collecting does not depend on the mapping or raster op.
void TPlayer::Shape(const QPainterPath& path, bool fill, bool stroke) {
    if (S.InPath) {
        S.Path.addPath(path);
        return;
    }
    if (!Drawable()) return;
    // Set for each shape, because clipping, pixels and bitmaps leave the painter with FBase alone.
    UseTransform();
    Compose();
    if (fill) {
        QPainterPath filled = path;
        filled.setFillRule(S.FillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
        // A hatch in opaque mode shows the background colour between its lines.
        if (S.Brush->Style == 2 && S.BkMode == BkOpaque) P.fillPath(filled, Rgb(S.BkColor));
        P.fillPath(filled, Brush());
    }
    // Stroked last so that the outline lies over the edge of the fill.
    if (stroke) P.strokePath(path, Pen());
}

void TPlayer::MoveTo(const TOpRec& op) {
    S.Cur = QPointF(op.A[0], op.A[1]);
    if (S.InPath) S.Path.moveTo(S.Cur);
}

void TPlayer::LineTo(const TOpRec& op) {
    const QPointF to(op.A[0], op.A[1]);
    if (S.InPath) {
        // Qt also calls a path empty when it holds only a starting point, and a second moveTo
        // replaces that point. The line thus starts at the current point either way.
        if (S.Path.isEmpty()) S.Path.moveTo(S.Cur);
        S.Path.lineTo(to);
    } else {
        QPainterPath path(S.Cur);
        path.lineTo(to);
        Shape(path, false, true);
    }
    S.Cur = to;
}

void TPlayer::FigureOp(const TOpRec& op) {
    if (op.Code == TOp::PolyPolyline)
        Figure(op, false, false);
    else
        Figure(op, true, true);
}

// For the Poly ops, A[0] is the first entry in D.Counts and A[1] the number of figures, whose
// points follow one another from op.Data. With Data 10 and counts 4 and 3, the figures take points
// 10 to 13 and 14 to 16.
void TPlayer::Figure(const TOpRec& op, bool fill, bool close) {
    QPainterPath path;
    if (op.Code == TOp::PolyPolygon || op.Code == TOp::PolyPolyline) {
        std::uint32_t at = op.Data;
        for (std::int32_t f = 0; f < op.A[1]; ++f) {
            const std::uint32_t n = D.Counts[size_t(op.A[0]) + size_t(f)];
            if (n > 0) {
                path.moveTo(Point(at));
                for (std::uint32_t i = 1; i < n; ++i)
                    path.lineTo(Point(at + i));
                if (close) path.closeSubpath();
            }
            at += n;
        }
    } else {
        // The first point is read whatever the count, so a single figure must have at least one.
        path.moveTo(Point(op.Data));
        for (std::uint32_t i = 1; i < op.Count; ++i)
            path.lineTo(Point(op.Data + i));
        if (close) path.closeSubpath();
    }
    // All figures go out as one path, so that the fill rule works across them and an inner polygon
    // can make a hole.
    Shape(path, fill, true);
}

void TPlayer::PolyOp(const TOpRec& op) {
    const bool fromCurrent = op.Code == TOp::PolylineTo || op.Code == TOp::PolyBezierTo;
    const bool bezier = op.Code == TOp::PolyBezier || op.Code == TOp::PolyBezierTo;
    Poly(op, fromCurrent, bezier);
}

void TPlayer::Poly(const TOpRec& op, bool fromCurrent, bool bezier) {
    QPainterPath path;
    std::uint32_t i = 0;
    if (fromCurrent) {
        path.moveTo(S.Cur);
    } else {
        path.moveTo(Point(op.Data));
        i = 1;
    }
    if (bezier) {
        // Each curve takes three points, and an incomplete group at the end is dropped. A
        // PolyBezier of 8 points starts at point 0, draws curves from 1 to 3 and 4 to 6, and
        // leaves point 7 out.
        for (; i + 3 <= op.Count; i += 3)
            path.cubicTo(Point(op.Data + i), Point(op.Data + i + 1), Point(op.Data + i + 2));
    } else {
        for (; i < op.Count; ++i)
            path.lineTo(Point(op.Data + i));
    }
    if (fromCurrent) S.Cur = path.currentPosition();
    if (S.InPath && fromCurrent && !S.Path.isEmpty()) {
        // Continues the figure being built.
        for (int e = 1; e < path.elementCount(); ++e) {
            const QPainterPath::Element el = path.elementAt(e);
            if (el.type == QPainterPath::CurveToElement) {
                S.Path.cubicTo(el, path.elementAt(e + 1), path.elementAt(e + 2));
                // Qt stores a curve as three elements, so two more are passed over here. The loop
                // began at 1 to leave out the moveTo, which would have started a new figure.
                e += 2;
            } else {
                S.Path.lineTo(el);
            }
        }
        return;
    }
    Shape(path, false, true);
}

// The types run parallel to the points, from A[0] in D.PointTypes. Bits 2 and 4 together mean a
// move, 4 alone a curve and the rest a line; bit 1 closes the figure.
void TPlayer::PolyDraw(const TOpRec& op) {
    const auto firstType = size_t(op.A[0]);
    QPainterPath path(S.Cur);
    for (std::uint32_t i = 0; i < op.Count; ++i) {
        const std::uint8_t type = D.PointTypes[firstType + i];
        const QPointF pt = Point(op.Data + i);
        if ((type & 6) == 6) {
            path.moveTo(pt);
        } else if ((type & 6) == 4 && i + 2 < op.Count) {
            path.cubicTo(pt, Point(op.Data + i + 1), Point(op.Data + i + 2));
            i += 2;
        } else {
            path.lineTo(pt);
        }
        // After a curve, i stands on its last point, so the close bit is taken from there: types
        // 4, 4, 5 draw one curve and close it.
        if (D.PointTypes[firstType + i] & 1) path.closeSubpath();
    }
    S.Cur = path.currentPosition();
    Shape(path, false, true);
}

// A[4] and A[5] are the full width and height of the corner ellipse, while Qt wants radii: 20 by
// 12 becomes 10 and 6.
void TPlayer::ShapeOp(const TOpRec& op) {
    QPainterPath path;
    if (op.Code == TOp::Rectangle)
        path.addRect(Logical(op));
    else if (op.Code == TOp::RoundRect)
        path.addRoundedRect(Logical(op), std::abs(op.A[4]) / 2.0, std::abs(op.A[5]) / 2.0);
    else
        path.addEllipse(Logical(op));
    Shape(path, true, true);
}

namespace {

// Angles on the ellipse for the radials through two points, as a painter path measures them.
double EllipseAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    const double a = box.width() / 2, b = box.height() / 2;
    // A flat box has no usable angle, and dividing by its half axes would fail.
    if (a <= 0 || b <= 0) return 0;
    // Dividing by the half axes gives the angle arcTo expects, and y is negated because it grows
    // downwards. In a box of 200 by 100 at the origin, the point (200, 0) gives 45 degrees.
    return std::atan2(-(p.y() - c.y()) / b, (p.x() - c.x()) / a) * 180 / std::numbers::pi;
}

} // namespace

void TPlayer::ArcOp(const TOpRec& op) {
    const QRectF box = Logical(op);
    const double start = EllipseAngle(box, QPointF(op.A[4], op.A[5]));
    const double end = EllipseAngle(box, QPointF(op.A[6], op.A[7]));
    // The sign of the sweep must match the arc direction. Counterclockwise from 90 to 0 gives -90,
    // which becomes 270; equal angles become a full turn.
    double sweep = end - start;
    if (S.Clockwise) {
        if (sweep >= 0) sweep -= 360;
    } else if (sweep <= 0) {
        sweep += 360;
    }
    QPainterPath path;
    if (op.Code == TOp::Pie) {
        path.moveTo(box.center());
        path.arcTo(box, start, sweep);
        path.closeSubpath();
    } else if (op.Code == TOp::ArcTo) {
        path.moveTo(S.Cur);
        // Qt joins the current point to the start of the arc with a line. The plain arc and the
        // chord avoid that line through arcMoveTo.
        path.arcTo(box, start, sweep);
        S.Cur = path.currentPosition();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (op.Code == TOp::Chord) path.closeSubpath();
    }
    Shape(path, op.Code == TOp::Pie || op.Code == TOp::Chord, true);
}

void TPlayer::AngleArc(const TOpRec& op) {
    // The two angles are floats stored bit for bit in integer arguments, so a numeric conversion
    // would give wrong values.
    const double start = std::bit_cast<float>(op.A[3]), sweep = std::bit_cast<float>(op.A[4]);
    const double r = op.A[2];
    const QRectF box(op.A[0] - r, op.A[1] - r, 2 * r, 2 * r);
    QPainterPath path(S.Cur);
    path.arcTo(box, start, std::clamp(sweep, -3600.0, 3600.0));
    S.Cur = path.currentPosition();
    Shape(path, false, true);
}

void TPlayer::SetPixel(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    // Only the position goes through FMap, so the pixel stays one unit of the painter's
    // coordinates at any scale.
    P.setTransform(FBase);
    P.fillRect(QRectF(FMap.map(QPointF(op.A[0], op.A[1])), QSizeF(1, 1)), Rgb(std::uint32_t(op.A[2])));
}

void TPlayer::PathOp(const TOpRec& op) {
    switch (op.Code) {
    case TOp::BeginPath:
        S.InPath = true;
        S.Path = QPainterPath();
        S.Path.moveTo(S.Cur);
        break;
    case TOp::EndPath:
        // The finished path stays in S.Path for a later fill, stroke or clip to use.
        S.InPath = false;
        break;
    case TOp::CloseFigure:
        if (S.InPath) S.Path.closeSubpath();
        break;
    case TOp::AbortPath:
        S.InPath = false;
        S.Path = QPainterPath();
        break;
    default: { // FillPath, StrokePath, StrokeAndFillPath
        if (S.InPath) break;
        const QPainterPath path = S.Path;
        // Drawing uses the path up, so a second FillPath finds nothing. InPath must be false here,
        // or Shape would collect the path again instead of drawing it.
        S.Path = QPainterPath();
        Shape(path, op.Code != TOp::StrokePath, op.Code != TOp::FillPath);
        break;
    }
    }
}

void TPlayer::BitmapOp(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    const TBitmapRecord& bitmap = D.Bitmaps[op.Data];
    const auto rop = std::uint32_t(op.A[4]);
    // These raster ops use no source pixels, and PatBlt reads the same five arguments.
    if (rop == Blackness || rop == Whiteness || rop == PatCopy) return PatBlt(op);
    // The bitmap is placed in the painter's coordinates here, cut to the visible box, and handed to
    // Qt upright and unscaled by any transform: Qt's raster engine has failed on mirrored bitmaps
    // stretched to extreme shapes.
    const QTransform& m = FMap;
    if (m.m12() != 0 || m.m21() != 0) return; // rotated bitmaps are not drawn
    const QRectF target(op.A[0], op.A[1], op.A[2], op.A[3]);
    const QRectF mapped = m.mapRect(target.normalized());
    // A negative size and a negative scale on the same axis cancel out; only one of them mirrors
    // the bitmap.
    const bool flipX = (target.width() < 0) != (m.m11() < 0), flipY = (target.height() < 0) != (m.m22() < 0);
    const QRectF visible = mapped.intersected(FDest);
    if (visible.isEmpty() || mapped.width() <= 0 || mapped.height() <= 0) return;
    const QRectF src(ToQRect(bitmap.Source));
    // The part of the source under the visible part, measured from the mirrored side where needed.
    const double fx = src.width() / mapped.width(), fy = src.height() / mapped.height();
    // With 200 mapped units from -50 to 150, 0 to 120 visible and a source 100 wide, the part
    // starts at 50 * 0.5 = 25, or when mirrored at 30 * 0.5 = 15.
    const double left = flipX ? mapped.right() - visible.right() : visible.left() - mapped.left();
    const double top = flipY ? mapped.bottom() - visible.bottom() : visible.top() - mapped.top();
    const QRectF part(src.left() + left * fx, src.top() + top * fy, visible.width() * fx, visible.height() * fy);
    const QImage image = ToQImage(bitmap.Pixels);
    const QImage pixels = flipX || flipY ? image.mirrored(flipX, flipY) : image;
    // The whole image was mirrored, so the part is now counted from the opposite edge: 15 to 75 of
    // 100 pixels becomes 25 to 85.
    const QRectF from = flipX || flipY
                            ? QRectF(flipX ? pixels.width() - part.right() : part.left(),
                                     flipY ? pixels.height() - part.bottom() : part.top(), part.width(), part.height())
                            : part;
    P.setTransform(FBase);
    switch (rop) {
    case SrcPaint:
        P.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case SrcAnd:
        P.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SrcInvert:
        P.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    default:
        P.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    P.drawImage(visible, pixels, from);
    // The mode stays on the painter, so a later op that sets none would inherit it.
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPlayer::PatBlt(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    const auto rop = std::uint32_t(op.A[4]);
    // A negative size reaches left or up: x 100 with width -40 covers 60 to 100.
    const QRectF target = QRectF(op.A[0], op.A[1], op.A[2], op.A[3]).normalized();
    UseTransform();
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (rop == Blackness)
        P.fillRect(target, Qt::black);
    else if (rop == Whiteness)
        P.fillRect(target, Qt::white);
    else if (rop == PatCopy)
        P.fillRect(target, Brush());
}

} // namespace Metafile::Detail
