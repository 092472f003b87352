#include "vcl/qt/MetafilePlayerState.h"

#include "vcl/graphics/Font.h"
#include "vcl/qt/QtBridge.h"

#include "platform/CodePages.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Metafile::Detail {

void TPlayer::Remap() {
    QTransform page;
    if (D.Enhanced) {
        // Logical -> page (world transform) -> reference device (mapping mode) -> destination.
        QTransform toDevice;
        double sx = 1, sy = 1;
        switch (S.MapMode) {
        case MmLoMetric:
            sx = 0.1;
            break;
        case MmHiMetric:
            sx = 0.01;
            break;
        case MmLoEnglish:
            sx = 0.254;
            break;
        case MmHiEnglish:
            sx = 0.0254;
            break;
        case MmTwips:
            sx = 25.4 / 1440;
            break;
        default:
            break;
        }
        if (S.MapMode >= MmLoMetric && S.MapMode <= MmTwips) {
            sy = -sx * D.PixelsPerMm.y();
            sx *= D.PixelsPerMm.x();
        } else if (S.MapMode == MmIsotropic || S.MapMode == MmAnisotropic) {
            sx = S.ViewExt.x() / S.WinExt.x();
            sy = S.ViewExt.y() / S.WinExt.y();
            if (S.MapMode == MmIsotropic) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
        }
        toDevice = QTransform::fromTranslate(-S.WinOrg.x(), -S.WinOrg.y()) * QTransform::fromScale(sx, sy) *
                   QTransform::fromTranslate(S.ViewOrg.x(), S.ViewOrg.y());
        const QRectF& f = D.Frame;
        const QTransform toDest = QTransform::fromTranslate(-f.left(), -f.top()) *
                                  QTransform::fromScale(FDest.width() / f.width(), FDest.height() / f.height()) *
                                  QTransform::fromTranslate(FDest.left(), FDest.top());
        page = S.World * toDevice * toDest;
    } else {
        page = QTransform::fromTranslate(-S.WinOrg.x(), -S.WinOrg.y()) *
               QTransform::fromScale(FDest.width() / S.WinExt.x(), FDest.height() / S.WinExt.y()) *
               QTransform::fromTranslate(FDest.left(), FDest.top());
    }
    FMap = page;
    const double det = page.determinant();
    FMapOk = std::isfinite(det) && std::abs(det) > 1e-18 && std::isfinite(page.m11()) && std::isfinite(page.m12()) &&
             std::isfinite(page.m21()) && std::isfinite(page.m22()) && std::isfinite(page.dx()) &&
             std::isfinite(page.dy()) && std::abs(page.dx()) < 1e9 && std::abs(page.dy()) < 1e9;
}

QPen TPlayer::Pen() const {
    const TObject& o = *S.Pen;
    const std::uint32_t style = o.Style & 0xF;
    if (style == 5) return Qt::NoPen;
    QColor color = Rgb(o.Color);
    if (S.Rop2 == R2Black) color = Qt::black;
    if (S.Rop2 == R2White) color = Qt::white;
    QPen pen(color);
    const double scale = std::sqrt(std::abs(FMap.determinant()));
    if (o.Cosmetic || o.Width <= 1) {
        pen.setWidthF(0);
        pen.setCosmetic(true);
    } else {
        // Past a few thousand pixels a pen covers the picture anyway.
        pen.setWidthF(std::min<double>(o.Width, 4096 / std::max(scale, 1e-9)));
    }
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
    const TObject& o = *S.Brush;
    if (S.Rop2 == R2Black) return QBrush(Qt::black);
    if (S.Rop2 == R2White) return QBrush(Qt::white);
    QBrush b;
    switch (o.Style) {
    case 0:
        return QBrush(Rgb(o.Color));
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        b = QBrush(Rgb(o.Color), o.Hatch < std::size(hatches) ? hatches[o.Hatch] : Qt::SolidPattern);
        break;
    }
    case 3:
    case 5:
    case 6:
        if (o.Pattern.isNull()) return Qt::NoBrush;
        b = QBrush(o.Pattern);
        break;
    default:
        return Qt::NoBrush;
    }
    // Patterns are laid out in pixels from the brush origin, whatever the mapping.
    b.setTransform(QTransform::fromTranslate(S.BrushOrg.x(), S.BrushOrg.y()) * FMap.inverted());
    return b;
}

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

void TPlayer::Shape(const QPainterPath& path, bool fill, bool stroke) {
    if (S.InPath) {
        S.Path.addPath(path);
        return;
    }
    if (!Drawable()) return;
    UseTransform();
    Compose();
    if (fill) {
        QPainterPath filled = path;
        filled.setFillRule(S.FillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
        // A hatch in opaque mode shows the background colour between its lines.
        if (S.Brush->Style == 2 && S.BkMode == BkOpaque) P.fillPath(filled, Rgb(S.BkColor));
        P.fillPath(filled, Brush());
    }
    if (stroke) P.strokePath(path, Pen());
}

void TPlayer::Figure(const TOpRec& op, bool fill, bool close) {
    QPainterPath path;
    if (op.Code == TOp::PolyPolygon || op.Code == TOp::PolyPolyline) {
        std::uint32_t at = op.Data;
        for (std::int32_t f = 0; f < op.A[1]; ++f) {
            const std::uint32_t n = D.Counts[size_t(op.A[0]) + size_t(f)];
            if (n > 0) {
                path.moveTo(D.Points[at]);
                for (std::uint32_t i = 1; i < n; ++i)
                    path.lineTo(D.Points[at + i]);
                if (close) path.closeSubpath();
            }
            at += n;
        }
    } else {
        path.moveTo(D.Points[op.Data]);
        for (std::uint32_t i = 1; i < op.Count; ++i)
            path.lineTo(D.Points[op.Data + i]);
        if (close) path.closeSubpath();
    }
    Shape(path, fill, true);
}

void TPlayer::Poly(const TOpRec& op, bool fromCurrent, bool bezier) {
    QPainterPath path;
    std::uint32_t i = 0;
    if (fromCurrent) {
        path.moveTo(S.Cur);
    } else {
        path.moveTo(D.Points[op.Data]);
        i = 1;
    }
    if (bezier) {
        for (; i + 3 <= op.Count; i += 3)
            path.cubicTo(D.Points[op.Data + i], D.Points[op.Data + i + 1], D.Points[op.Data + i + 2]);
    } else {
        for (; i < op.Count; ++i)
            path.lineTo(D.Points[op.Data + i]);
    }
    if (fromCurrent) S.Cur = path.currentPosition();
    if (S.InPath && fromCurrent && !S.Path.isEmpty()) {
        // Continues the figure being built.
        for (int e = 1; e < path.elementCount(); ++e) {
            const QPainterPath::Element el = path.elementAt(e);
            if (el.type == QPainterPath::CurveToElement) {
                S.Path.cubicTo(el, path.elementAt(e + 1), path.elementAt(e + 2));
                e += 2;
            } else {
                S.Path.lineTo(el);
            }
        }
        return;
    }
    Shape(path, false, true);
}

// Angles on the ellipse for the radials through two points, as a painter path measures them.
double EllipseAngle(const QRectF& box, QPointF p) {
    const QPointF c = box.center();
    const double a = box.width() / 2, b = box.height() / 2;
    if (a <= 0 || b <= 0) return 0;
    return std::atan2(-(p.y() - c.y()) / b, (p.x() - c.x()) / a) * 180 / std::numbers::pi;
}

void TPlayer::ArcOp(const TOpRec& op) {
    const QRectF box = Logical(op);
    const double start = EllipseAngle(box, QPointF(op.A[4], op.A[5]));
    const double end = EllipseAngle(box, QPointF(op.A[6], op.A[7]));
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
        path.arcTo(box, start, sweep);
        S.Cur = path.currentPosition();
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
        if (op.Code == TOp::Chord) path.closeSubpath();
    }
    Shape(path, op.Code == TOp::Pie || op.Code == TOp::Chord, true);
}

QString TextOf(const TText& t, int charset) {
    if (t.Wide) return t.Unicode;
    bool ascii = std::all_of(t.Bytes.begin(), t.Bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    if (ascii || charset == 2) return QString::fromLatin1(t.Bytes.data(), qsizetype(t.Bytes.size()));
    // Cyrillic and central European text have their code pages; other 8-bit text is taken as
    // the system's ANSI code page.
    const int codePage = charset == RUSSIAN_CHARSET      ? Platform::CodePageCyrillic
                         : charset == EASTEUROPE_CHARSET ? Platform::CodePageCentralEurope
                                                         : Platform::AnsiCodePage();
    return QString::fromStdString(Platform::AnsiToUtf8(t.Bytes, codePage));
}

void TPlayer::TextOp(const TText& t) {
    if (!Drawable() || S.InPath) return;
    const TObject& f = *S.Font;
    const QString text = TextOf(t, f.Charset);
    // The text stays upright and unmirrored whatever the mapping; only its size follows it.
    QTransform linear(FMap.m11(), FMap.m12(), FMap.m21(), FMap.m22(), 0, 0);
    if (linear.determinant() < 0) linear = QTransform::fromScale(1, -1) * linear;
    const double scale = std::sqrt(std::abs(linear.determinant()));
    const double height = f.Height == 0 ? 12.0 : f.Height < 0 ? -double(f.Height) : f.Height * 7.0 / 8;
    const double pixels = height * scale;
    if (!(pixels >= 1) || pixels > MaxFontPixels) return;
    TFont vf;
    vf.SetName(f.Face);
    vf.SetStyle((f.Weight >= 600 ? fsBold : 0) | (f.Italic ? fsItalic : 0) | (f.Underline ? fsUnderline : 0) |
                (f.StrikeOut ? fsStrikeOut : 0));
    QFont font = ToQFont(vf);
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(font);

    const QPointF ref = (S.TextAlign & TaUpdateCp) ? S.Cur : QPointF(t.Reference);
    const QPointF origin = FMap.map(ref);
    // In text space one unit is one pixel of the painter's coordinates.
    QTransform textSpace = QTransform::fromScale(1 / scale, 1 / scale) * linear;
    if (f.Escapement != 0) textSpace = QTransform().rotate(-f.Escapement / 10.0) * textSpace;
    textSpace *= QTransform::fromTranslate(origin.x(), origin.y());
    // Text squeezed or stretched far out of shape is unreadable, and Qt's glyph cache fails on it.
    const double sx = std::hypot(textSpace.m11(), textSpace.m12()), sy = std::hypot(textSpace.m21(), textSpace.m22());
    if (std::max(sx, sy) > 64 || std::min(sx, sy) < 1.0 / 64) return;
    // Glyphs are drawn as outlines under any transform but a plain move, so that no glyph image
    // is made for a distorted font.
    const bool outlines =
        std::abs(sx - 1) > 0.01 || std::abs(sy - 1) > 0.01 || textSpace.m12() != 0 || textSpace.m21() != 0;

    std::vector<double> positions;
    double width = 0;
    if (!t.Dx.empty()) {
        positions.reserve(size_t(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            positions.push_back(width);
            width += (size_t(i) < t.Dx.size() ? t.Dx[size_t(i)] : 0) * scale;
        }
    } else {
        width = fm.horizontalAdvance(text);
    }
    double x = 0;
    const std::uint32_t h = S.TextAlign & TaCenter;
    if (h == TaCenter)
        x = -width / 2;
    else if (h == TaRight)
        x = -width;
    const std::uint32_t v = S.TextAlign & TaBaseline;
    const double y = v == TaBaseline ? 0 : v == TaBottom ? -fm.descent() : fm.ascent();

    P.save();
    Compose();
    if (t.Options & (EtoOpaque | EtoClipped)) {
        UseTransform();
        const QRectF box =
            QRectF(QPointF(t.Box.left(), t.Box.top()), QPointF(t.Box.right(), t.Box.bottom())).normalized();
        if (t.Options & EtoOpaque) P.fillRect(box, Rgb(S.BkColor));
        if (t.Options & EtoClipped) P.setClipRect(box, Qt::IntersectClip);
    }
    P.setTransform(textSpace * FBase);
    if (S.BkMode == BkOpaque && !(t.Options & EtoOpaque))
        P.fillRect(QRectF(x, y - fm.ascent(), width, fm.height()), Rgb(S.BkColor));
    const QColor color = S.Rop2 == R2Black   ? QColor(Qt::black)
                         : S.Rop2 == R2White ? QColor(Qt::white)
                                             : Rgb(S.TextColor);
    QPainterPath glyphs;
    auto draw = [&](const QPointF& at, const QString& s) {
        if (outlines)
            glyphs.addText(at, font, s);
        else
            P.drawText(at, s);
    };
    P.setFont(font);
    P.setPen(color);
    if (positions.empty()) {
        draw(QPointF(x, y), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            draw(QPointF(x + positions[size_t(i)], y), QString(text[i]));
    }
    if (outlines) P.fillPath(glyphs, color);
    P.restore();
    if (S.TextAlign & TaUpdateCp) S.Cur = ref + QPointF((h == TaRight ? -width : h == TaCenter ? 0 : width) / scale, 0);
}

void TPlayer::ImageOp(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    const TImage& image = D.Images[op.Data];
    const std::uint32_t rop = std::uint32_t(op.A[4]);
    if (rop == Blackness || rop == Whiteness || rop == PatCopy) return PatBlt(op);
    // The bitmap is placed in the painter's coordinates here, cut to the visible box, and handed to
    // Qt upright and unscaled by any transform: Qt's raster engine has failed on mirrored bitmaps
    // stretched to extreme shapes.
    const QTransform& m = FMap;
    if (m.m12() != 0 || m.m21() != 0) return; // rotated bitmaps are not drawn
    const QRectF target(op.A[0], op.A[1], op.A[2], op.A[3]);
    const QRectF mapped = m.mapRect(target.normalized());
    const bool flipX = (target.width() < 0) != (m.m11() < 0), flipY = (target.height() < 0) != (m.m22() < 0);
    const QRectF visible = mapped.intersected(FDest);
    if (visible.isEmpty() || mapped.width() <= 0 || mapped.height() <= 0) return;
    const QRectF src(image.Source);
    // The part of the source under the visible part, measured from the mirrored side where needed.
    const double fx = src.width() / mapped.width(), fy = src.height() / mapped.height();
    const double left = flipX ? mapped.right() - visible.right() : visible.left() - mapped.left();
    const double top = flipY ? mapped.bottom() - visible.bottom() : visible.top() - mapped.top();
    const QRectF part(src.left() + left * fx, src.top() + top * fy, visible.width() * fx, visible.height() * fy);
    const QImage pixels = flipX || flipY ? image.Pixels.mirrored(flipX, flipY) : image.Pixels;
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
    P.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TPlayer::PatBlt(const TOpRec& op) {
    if (!Drawable() || S.InPath) return;
    const std::uint32_t rop = std::uint32_t(op.A[4]);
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

void TPlayer::SetClip(const QRegion& region, int mode) {
    const QRegion everything(FDest.toAlignedRect().adjusted(-1, -1, 1, 1));
    const QRegion current = S.HasClip ? S.Clip : everything;
    QRegion next;
    switch (mode) {
    case RgnAnd:
        next = current & region;
        break;
    case RgnOr:
        next = current | region;
        break;
    case RgnXor:
        next = current ^ region;
        break;
    case RgnDiff:
        next = current - region;
        break;
    case RgnCopy:
        next = region;
        break;
    default:
        return;
    }
    // A clip made of many thousands of pieces is not followed further.
    if (next.rectCount() > MaxClipRects) return;
    S.Clip = next;
    S.HasClip = true;
    ApplyClip();
}

void TPlayer::ApplyClip() {
    P.restore();
    P.save();
    if (S.HasClip) {
        P.setTransform(FBase);
        P.setClipRegion(S.Clip, Qt::IntersectClip);
    }
}

void TPlayer::ClipOp(const TOpRec& op) {
    switch (op.Code) {
    case TOp::IntersectClip:
    case TOp::ExcludeClip: {
        if (!FMapOk) return;
        const QRegion r(FMap.mapRect(Logical(op)).toAlignedRect());
        SetClip(r, op.Code == TOp::IntersectClip ? RgnAnd : RgnDiff);
        break;
    }
    case TOp::SelectClipRects: {
        if (op.Count == 0) {
            if (op.A[0] == RgnCopy && S.HasClip) {
                S.HasClip = false;
                S.Clip = QRegion();
                ApplyClip();
            }
            return;
        }
        // Region rectangles are in reference-device units, outside the logical mapping.
        const QRectF& f = D.Frame;
        const QTransform toDest = QTransform::fromTranslate(-f.left(), -f.top()) *
                                  QTransform::fromScale(FDest.width() / f.width(), FDest.height() / f.height()) *
                                  QTransform::fromTranslate(FDest.left(), FDest.top());
        QRegion region;
        for (std::uint32_t i = 0; i < op.Count; ++i)
            region += toDest.mapRect(QRectF(D.Rects[op.Data + i]).adjusted(0, 0, 1, 1)).toAlignedRect();
        SetClip(region, op.A[0]);
        break;
    }
    case TOp::OffsetClip: {
        if (!S.HasClip || !FMapOk) return;
        const QPointF d = FMap.map(QPointF(op.A[0], op.A[1])) - FMap.map(QPointF(0, 0));
        S.Clip.translate(int(std::lround(std::clamp(d.x(), -1e6, 1e6))),
                         int(std::lround(std::clamp(d.y(), -1e6, 1e6))));
        ApplyClip();
        break;
    }
    case TOp::SelectClipPath: {
        if (!FMapOk || S.Path.isEmpty()) return;
        const QPolygon outline = FMap.map(S.Path).toFillPolygon().toPolygon();
        S.Path = QPainterPath();
        S.InPath = false;
        SetClip(QRegion(outline, S.FillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill), op.A[0]);
        break;
    }
    default:
        break;
    }
}

void TPlayer::Restore(int level) {
    const size_t depth = FSaved.size() + FDropped;
    size_t pops;
    if (level < 0)
        pops = size_t(-(long long)level);
    else
        pops = depth - std::min<size_t>(depth, size_t(level)) + (level > 0 ? 1 : 0);
    if (level == 0 || pops == 0 || pops > depth || (level > 0 && size_t(level) > depth)) return;
    const size_t dropped = std::min(pops, FDropped);
    FDropped -= dropped;
    pops -= dropped;
    if (pops == 0) return;
    FSaved.resize(FSaved.size() - (pops - 1));
    const bool clipChanged = S.HasClip || FSaved.back().HasClip;
    S = std::move(FSaved.back());
    FSaved.pop_back();
    Remap();
    if (clipChanged) ApplyClip();
}

} // namespace Metafile::Detail
