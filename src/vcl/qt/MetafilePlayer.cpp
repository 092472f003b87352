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

namespace Metafile {

namespace Detail {

void TPlayer::Run() {
    P.save();
    P.setClipRect(FDest, Qt::IntersectClip);
    P.setRenderHint(QPainter::Antialiasing);
    // Bitmaps are stretched by repeating pixels, as the classic drawing does.
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
    P.save();
    for (const TOpRec& op : D.Ops) {
        const auto& a = op.A;
        switch (op.Code) {
        case TOp::SetMapMode:
            if (a[0] >= MmText && a[0] <= MmAnisotropic) S.MapMode = a[0];
            Remap();
            break;
        case TOp::SetWindowOrg:
            S.WinOrg = QPointF(a[0], a[1]);
            Remap();
            break;
        case TOp::SetViewportOrg:
            S.ViewOrg = QPointF(a[0], a[1]);
            Remap();
            break;
        case TOp::OffsetWindowOrg:
            S.WinOrg += QPointF(a[0], a[1]);
            Remap();
            break;
        case TOp::OffsetViewportOrg:
            S.ViewOrg += QPointF(a[0], a[1]);
            Remap();
            break;
        case TOp::SetWindowExt:
        case TOp::SetViewportExt:
        case TOp::ScaleWindowExt:
        case TOp::ScaleViewportExt: {
            const bool window = op.Code == TOp::SetWindowExt || op.Code == TOp::ScaleWindowExt;
            QPointF ext = window ? S.WinExt : S.ViewExt;
            if (op.Code == TOp::SetWindowExt || op.Code == TOp::SetViewportExt) {
                ext = QPointF(a[0], a[1]);
            } else {
                if (a[1] == 0 || a[3] == 0) break;
                ext = QPointF(ext.x() * a[0] / a[1], ext.y() * a[2] / a[3]);
            }
            // An extent of 0 would map everything onto a line; such a record is ignored.
            if (ext.x() == 0 || ext.y() == 0 || !std::isfinite(ext.x()) || !std::isfinite(ext.y())) break;
            // Windows metafiles are fitted to the destination whatever viewport they name.
            if (!D.Enhanced && !window) break;
            (window ? S.WinExt : S.ViewExt) = ext;
            Remap();
            break;
        }
        case TOp::SetWorldTransform:
            S.World = D.Transforms[op.Data];
            Remap();
            break;
        case TOp::ModifyWorldTransform:
            if (a[0] == 1)
                S.World = QTransform();
            else if (a[0] == 2)
                S.World = D.Transforms[op.Data] * S.World;
            else if (a[0] == 3)
                S.World = S.World * D.Transforms[op.Data];
            else if (a[0] == 4)
                S.World = D.Transforms[op.Data];
            Remap();
            break;
        case TOp::SetBkMode:
            S.BkMode = a[0];
            break;
        case TOp::SetBkColor:
            S.BkColor = std::uint32_t(a[0]);
            break;
        case TOp::SetTextColor:
            S.TextColor = std::uint32_t(a[0]);
            break;
        case TOp::SetTextAlign:
            S.TextAlign = std::uint32_t(a[0]);
            break;
        case TOp::SetPolyFillMode:
            S.FillMode = a[0];
            break;
        case TOp::SetRop2:
            S.Rop2 = a[0];
            break;
        case TOp::SetArcDirection:
            S.Clockwise = a[0] == 2;
            break;
        case TOp::SetBrushOrg:
            S.BrushOrg = QPointF(a[0], a[1]);
            break;
        case TOp::SaveDc:
            if (FSaved.size() < MaxSavedStates)
                FSaved.push_back(S);
            else
                ++FDropped;
            break;
        case TOp::RestoreDc:
            Restore(a[0]);
            break;
        case TOp::CreateObject:
            FSlots[size_t(a[0])] = &D.Objects[op.Data];
            break;
        case TOp::SelectObject: {
            const TObject* o = a[1] ? &Stock(std::uint32_t(a[0])) : FSlots[size_t(a[0])];
            if (!o) break;
            if (o->Kind == TObjectKind::Pen)
                S.Pen = o;
            else if (o->Kind == TObjectKind::Brush)
                S.Brush = o;
            else if (o->Kind == TObjectKind::Font)
                S.Font = o;
            break;
        }
        case TOp::DeleteObject:
            FSlots[size_t(a[0])] = nullptr;
            break;
        case TOp::IntersectClip:
        case TOp::ExcludeClip:
        case TOp::SelectClipRects:
        case TOp::OffsetClip:
        case TOp::SelectClipPath:
            ClipOp(op);
            break;
        case TOp::MoveTo:
            S.Cur = QPointF(a[0], a[1]);
            if (S.InPath) S.Path.moveTo(S.Cur);
            break;
        case TOp::LineTo: {
            const QPointF to(a[0], a[1]);
            if (S.InPath) {
                if (S.Path.isEmpty()) S.Path.moveTo(S.Cur);
                S.Path.lineTo(to);
            } else {
                QPainterPath path(S.Cur);
                path.lineTo(to);
                Shape(path, false, true);
            }
            S.Cur = to;
            break;
        }
        case TOp::Polyline:
            Poly(op, false, false);
            break;
        case TOp::PolylineTo:
            Poly(op, true, false);
            break;
        case TOp::PolyBezier:
            Poly(op, false, true);
            break;
        case TOp::PolyBezierTo:
            Poly(op, true, true);
            break;
        case TOp::Polygon:
        case TOp::PolyPolygon:
            Figure(op, true, true);
            break;
        case TOp::PolyPolyline:
            Figure(op, false, false);
            break;
        case TOp::PolyDraw: {
            QPainterPath path(S.Cur);
            for (std::uint32_t i = 0; i < op.Count; ++i) {
                const std::uint8_t type = D.PointTypes[size_t(a[0]) + i];
                const QPointF pt = D.Points[op.Data + i];
                if ((type & 6) == 6)
                    path.moveTo(pt);
                else if ((type & 6) == 4 && i + 2 < op.Count) {
                    path.cubicTo(pt, D.Points[op.Data + i + 1], D.Points[op.Data + i + 2]);
                    i += 2;
                } else
                    path.lineTo(pt);
                if (D.PointTypes[size_t(a[0]) + i] & 1) path.closeSubpath();
            }
            S.Cur = path.currentPosition();
            Shape(path, false, true);
            break;
        }
        case TOp::Rectangle: {
            QPainterPath path;
            path.addRect(Logical(op));
            Shape(path, true, true);
            break;
        }
        case TOp::RoundRect: {
            QPainterPath path;
            path.addRoundedRect(Logical(op), std::abs(a[4]) / 2.0, std::abs(a[5]) / 2.0);
            Shape(path, true, true);
            break;
        }
        case TOp::Ellipse: {
            QPainterPath path;
            path.addEllipse(Logical(op));
            Shape(path, true, true);
            break;
        }
        case TOp::Arc:
        case TOp::ArcTo:
        case TOp::Chord:
        case TOp::Pie:
            ArcOp(op);
            break;
        case TOp::AngleArc: {
            const QTransform& angles = D.Transforms[op.Data];
            const double r = a[2];
            const QRectF box(a[0] - r, a[1] - r, 2 * r, 2 * r);
            QPainterPath path(S.Cur);
            path.arcTo(box, angles.dx(), std::clamp(angles.dy(), -3600.0, 3600.0));
            S.Cur = path.currentPosition();
            Shape(path, false, true);
            break;
        }
        case TOp::SetPixel:
            if (Drawable() && !S.InPath) {
                P.setTransform(FBase);
                P.fillRect(QRectF(FMap.map(QPointF(a[0], a[1])), QSizeF(1, 1)), Rgb(std::uint32_t(a[2])));
            }
            break;
        case TOp::BeginPath:
            S.InPath = true;
            S.Path = QPainterPath();
            S.Path.moveTo(S.Cur);
            break;
        case TOp::EndPath:
            S.InPath = false;
            break;
        case TOp::CloseFigure:
            if (S.InPath) S.Path.closeSubpath();
            break;
        case TOp::AbortPath:
            S.InPath = false;
            S.Path = QPainterPath();
            break;
        case TOp::FillPath:
        case TOp::StrokePath:
        case TOp::StrokeAndFillPath: {
            if (S.InPath) break;
            const QPainterPath path = S.Path;
            S.Path = QPainterPath();
            Shape(path, op.Code != TOp::StrokePath, op.Code != TOp::FillPath);
            break;
        }
        case TOp::Text:
            TextOp(D.Texts[op.Data]);
            break;
        case TOp::Image:
            ImageOp(op);
            break;
        case TOp::PatBlt:
            PatBlt(op);
            break;
        }
    }
    P.restore();
    P.restore();
}

} // namespace Detail

void Play(const TData& data, QPainter& painter, const QRectF& dest) {
    if (dest.isEmpty() || data.Frame.width() == 0 || data.Frame.height() == 0) return;
    Detail::TPlayer(data, painter, dest).Run();
}

} // namespace Metafile
