// The metafile player: clipping. The clip is kept in the painter's coordinates; applying it takes
// the painter back to its state before any clip of the picture and sets the new clip there.

#include "vcl/qt/MetafilePlayer.h"

#include "vcl/qt/MetafileToQt.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace Metafile::Detail {

namespace {
constexpr int MaxClipRects = 10000;
// How far beyond the picture a clip path may reach before it is cut to the picture.
constexpr double MaxClipReach = 4096;
} // namespace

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
        const QTransform toDest = FrameToDest();
        QRegion region;
        for (std::uint32_t i = 0; i < op.Count; ++i)
            region += toDest.mapRect(QRectF(ToQRect(D.Rects[op.Data + i])).adjusted(0, 0, 1, 1)).toAlignedRect();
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
    default: { // SelectClipPath
        if (!FMapOk || S.Path.isEmpty()) return;
        const Qt::FillRule rule = S.FillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        QPainterPath mapped = FMap.map(S.Path);
        S.Path = QPainterPath();
        S.InPath = false;
        // A path reaching far beyond the picture would make a region of absurd size: only what
        // can show is kept.
        const QRectF reach = FDest.adjusted(-MaxClipReach, -MaxClipReach, MaxClipReach, MaxClipReach);
        if (!reach.contains(mapped.boundingRect())) {
            mapped.setFillRule(rule);
            QPainterPath visible;
            visible.addRect(FDest.adjusted(-2, -2, 2, 2));
            mapped = mapped.intersected(visible);
        }
        SetClip(QRegion(mapped.toFillPolygon().toPolygon(), rule), op.A[0]);
        break;
    }
    }
}

} // namespace Metafile::Detail
