/*
 * Replays a decoded metafile by walking its ops in file order and sending each through a table to
 * the member function for its family. Handlers pass data on mainly through the drawing state S:
 * some ops only change it, and drawing ops read it. The mapping fields of S take effect through
 * Remap, which turns them into FMap and decides in FMapOk whether drawing is possible, so a change
 * to those fields must be followed by Remap. SaveDc and Restore keep whole copies of S, while the
 * caller's painter is bracketed by save and restore in Run.
 */
#include "vcl/qt/MetafilePlayer.h"

#include "vcl/qt/MetafileToQt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Metafile {

namespace Detail {

namespace {
// Each saved state copies a clip region and a path, so the stack is capped; SaveDc only counts the
// saves beyond this.
constexpr size_t MaxSavedStates = 256;
}

struct TPlayer::TRule {
    TOp Op;
    THandler Run;
};

// The order is free, because HandlerFor indexes by op value, but each op must appear exactly once.
// A duplicate would keep the count right and still leave another op with a null handler.
const TPlayer::TRule TPlayer::Rules[] = {
    {TOp::SetMapMode, &TPlayer::Mapping},
    {TOp::SetWindowOrg, &TPlayer::Mapping},
    {TOp::SetWindowExt, &TPlayer::Extent},
    {TOp::SetViewportOrg, &TPlayer::Mapping},
    {TOp::SetViewportExt, &TPlayer::Extent},
    {TOp::OffsetWindowOrg, &TPlayer::Mapping},
    {TOp::OffsetViewportOrg, &TPlayer::Mapping},
    {TOp::ScaleWindowExt, &TPlayer::Extent},
    {TOp::ScaleViewportExt, &TPlayer::Extent},
    {TOp::SetWorldTransform, &TPlayer::World},
    {TOp::ModifyWorldTransform, &TPlayer::World},
    {TOp::SetBkMode, &TPlayer::State},
    {TOp::SetBkColor, &TPlayer::State},
    {TOp::SetTextColor, &TPlayer::State},
    {TOp::SetTextAlign, &TPlayer::State},
    {TOp::SetPolyFillMode, &TPlayer::State},
    {TOp::SetRop2, &TPlayer::State},
    {TOp::SetArcDirection, &TPlayer::State},
    {TOp::SetBrushOrg, &TPlayer::State},
    {TOp::SaveDc, &TPlayer::SaveDc},
    {TOp::RestoreDc, &TPlayer::RestoreDc},
    {TOp::CreateObject, &TPlayer::Objects},
    {TOp::SelectObject, &TPlayer::Objects},
    {TOp::DeleteObject, &TPlayer::Objects},
    {TOp::IntersectClip, &TPlayer::ClipOp},
    {TOp::ExcludeClip, &TPlayer::ClipOp},
    {TOp::SelectClipRects, &TPlayer::ClipOp},
    {TOp::OffsetClip, &TPlayer::ClipOp},
    {TOp::SelectClipPath, &TPlayer::ClipOp},
    {TOp::MoveTo, &TPlayer::MoveTo},
    {TOp::LineTo, &TPlayer::LineTo},
    {TOp::Polyline, &TPlayer::PolyOp},
    {TOp::PolylineTo, &TPlayer::PolyOp},
    {TOp::Polygon, &TPlayer::FigureOp},
    {TOp::PolyPolygon, &TPlayer::FigureOp},
    {TOp::PolyPolyline, &TPlayer::FigureOp},
    {TOp::PolyBezier, &TPlayer::PolyOp},
    {TOp::PolyBezierTo, &TPlayer::PolyOp},
    {TOp::PolyDraw, &TPlayer::PolyDraw},
    {TOp::Rectangle, &TPlayer::ShapeOp},
    {TOp::RoundRect, &TPlayer::ShapeOp},
    {TOp::Ellipse, &TPlayer::ShapeOp},
    {TOp::Arc, &TPlayer::ArcOp},
    {TOp::ArcTo, &TPlayer::ArcOp},
    {TOp::Chord, &TPlayer::ArcOp},
    {TOp::Pie, &TPlayer::ArcOp},
    {TOp::AngleArc, &TPlayer::AngleArc},
    {TOp::SetPixel, &TPlayer::SetPixel},
    {TOp::BeginPath, &TPlayer::PathOp},
    {TOp::EndPath, &TPlayer::PathOp},
    {TOp::CloseFigure, &TPlayer::PathOp},
    {TOp::FillPath, &TPlayer::PathOp},
    {TOp::StrokePath, &TPlayer::PathOp},
    {TOp::StrokeAndFillPath, &TPlayer::PathOp},
    {TOp::AbortPath, &TPlayer::PathOp},
    {TOp::Text, &TPlayer::TextOp},
    {TOp::Bitmap, &TPlayer::BitmapOp},
    {TOp::PatBlt, &TPlayer::PatBlt},
};

// The table is built on the first call and then only indexed, so op must be below OpCount.
TPlayer::THandler TPlayer::HandlerFor(TOp op) {
    static_assert(std::size(Rules) == OpCount, "every op has its rule");
    static const auto byOp = [] {
        std::array<THandler, OpCount> handlers{};
        for (const TRule& rule : Rules)
            handlers[size_t(rule.Op)] = rule.Run;
        return handlers;
    }();
    return byOp[size_t(op)];
}

// A Windows metafile starts with its frame as the window, so a file that sets no window still
// fills the destination. Remap comes last because it reads S, FFrame and FDest.
TPlayer::TPlayer(const TData& data, QPainter& p, const QRectF& dest)
    : D(data), P(p), FDest(dest), FFrame(ToQRectF(data.Frame)), FBase(p.transform()), FSlots(data.Slots, nullptr) {
    if (!data.Enhanced) {
        S.WinOrg = FFrame.topLeft();
        S.WinExt = QPointF(FFrame.width(), FFrame.height());
    }
    Remap();
}

void TPlayer::Run() {
    P.save();
    P.setClipRect(FDest, Qt::IntersectClip);
    P.setRenderHint(QPainter::Antialiasing);
    // Bitmaps are stretched by repeating pixels, as the classic drawing does.
    P.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // This second level records the painter with the destination clip and hints already set, so a
    // restore down to it keeps both.
    P.save();
    for (const TOpRec& op : D.Ops)
        (this->*HandlerFor(op.Code))(op);
    P.restore();
    P.restore();
}

void TPlayer::Mapping(const TOpRec& op) {
    const auto& a = op.A;
    switch (op.Code) {
    case TOp::SetMapMode:
        // A mode outside 1 to 8 leaves the previous one in force.
        if (a[0] >= MmText && a[0] <= MmAnisotropic) S.MapMode = a[0];
        break;
    case TOp::SetWindowOrg:
        S.WinOrg = QPointF(a[0], a[1]);
        break;
    case TOp::SetViewportOrg:
        S.ViewOrg = QPointF(a[0], a[1]);
        break;
    case TOp::OffsetWindowOrg:
        S.WinOrg += QPointF(a[0], a[1]);
        break;
    default: // OffsetViewportOrg
        S.ViewOrg += QPointF(a[0], a[1]);
        break;
    }
    Remap();
}

// Scale ops multiply the current extent by a[0]/a[1] across and a[2]/a[3] down: 100 by 200 with 1,
// 2, 3, 4 becomes 50 by 150. The arithmetic is in doubles, so the products cannot overflow an int.
void TPlayer::Extent(const TOpRec& op) {
    const auto& a = op.A;
    const bool window = op.Code == TOp::SetWindowExt || op.Code == TOp::ScaleWindowExt;
    QPointF ext = window ? S.WinExt : S.ViewExt;
    if (op.Code == TOp::SetWindowExt || op.Code == TOp::SetViewportExt) {
        ext = QPointF(a[0], a[1]);
    } else {
        if (a[1] == 0 || a[3] == 0) return;
        ext = QPointF(ext.x() * a[0] / a[1], ext.y() * a[2] / a[3]);
    }
    // An extent of 0 would map everything onto a line; such a record is ignored.
    if (ext.x() == 0 || ext.y() == 0 || !std::isfinite(ext.x()) || !std::isfinite(ext.y())) return;
    // Windows metafiles are fitted to the destination whatever viewport they name.
    if (!D.Enhanced && !window) return;
    (window ? S.WinExt : S.ViewExt) = ext;
    Remap();
}

// Qt applies the left factor of a product first, so mode 2 puts the new transform before the
// current one and mode 3 after it. With a current scale of 2 and a new shift of 10, x = 1 becomes
// 22 in mode 2 and 12 in mode 3. Mode 1 resets, mode 4 replaces, and other modes change nothing.
void TPlayer::World(const TOpRec& op) {
    const int mode = op.Code == TOp::SetWorldTransform ? 4 : op.A[0];
    if (mode == 1)
        S.World = QTransform();
    else if (mode == 2)
        S.World = ToQTransform(D.Transforms[op.Data]) * S.World;
    else if (mode == 3)
        S.World = S.World * ToQTransform(D.Transforms[op.Data]);
    else if (mode == 4)
        S.World = ToQTransform(D.Transforms[op.Data]);
    Remap();
}

// These values are only stored, to be read at the next drawing op. None of them enters FMap, so no
// Remap is needed.
void TPlayer::State(const TOpRec& op) {
    const auto& a = op.A;
    switch (op.Code) {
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
    default: // SetBrushOrg
        S.BrushOrg = QPointF(a[0], a[1]);
        break;
    }
}

void TPlayer::SaveDc(const TOpRec&) {
    if (FSaved.size() < MaxSavedStates)
        FSaved.push_back(S);
    else
        ++FDropped;
}

void TPlayer::RestoreDc(const TOpRec& op) {
    Restore(op.A[0]);
}

// A negative level counts back from the newest save, and a positive one names a save counted from
// the oldest, which is 1. With five saves, level 2 gives 5 - 2 + 1 = 4 pops and brings back the
// second. Negation is done in long long because the lowest int has no positive counterpart.
void TPlayer::Restore(int level) {
    const size_t depth = FSaved.size() + FDropped;
    size_t pops;
    if (level < 0)
        pops = size_t(-(long long)level);
    else
        pops = depth - std::min<size_t>(depth, size_t(level)) + (level > 0 ? 1 : 0);
    // A level above the depth needs its own test: the clamp turns level 5 at depth 3 into one pop,
    // which would otherwise pass.
    if (level == 0 || pops == 0 || pops > depth || (level > 0 && size_t(level) > depth)) return;
    // Uncopied saves are the newest, so they are used up first. With 256 stored and 2 dropped,
    // level -3 takes both dropped ones and one stored state, while level -1 only lowers the count
    // and leaves S alone.
    const size_t dropped = std::min(pops, FDropped);
    FDropped -= dropped;
    pops -= dropped;
    if (pops == 0) return;
    FSaved.resize(FSaved.size() - (pops - 1));
    // This must be worked out before the move below overwrites S.
    const bool clipChanged = S.HasClip || FSaved.back().HasClip;
    S = std::move(FSaved.back());
    FSaved.pop_back();
    // FMap is not part of the saved state, so it is derived again from the restored fields.
    Remap();
    if (clipChanged) ApplyClip();
}

// Slots and S point into D.Objects without copying, so the data must outlive the player. Deleting
// only empties the slot; an object still selected in S or in a saved state stays usable.
void TPlayer::Objects(const TOpRec& op) {
    const auto slot = size_t(op.A[0]);
    if (op.Code == TOp::CreateObject) {
        FSlots[slot] = &D.Objects[op.Data];
        return;
    }
    if (op.Code == TOp::DeleteObject) {
        FSlots[slot] = nullptr;
        return;
    }
    const TGdiObject* o = op.A[1] ? &Stock(std::uint32_t(op.A[0])) : FSlots[slot];
    if (!o) return;
    if (o->Kind == TGdiObjectKind::Pen)
        S.Pen = o;
    else if (o->Kind == TGdiObjectKind::Brush)
        S.Brush = o;
    else if (o->Kind == TGdiObjectKind::Font)
        S.Font = o;
}

// Frame units (reference-device units of enhanced metafiles) to the painter's coordinates.
QTransform TPlayer::FrameToDest() const {
    // With a frame 200 wide starting at 100 and a destination 100 wide starting at 10, x = 200
    // becomes (200 - 100) * 0.5 + 10 = 60.
    const QRectF& f = FFrame;
    return QTransform::fromTranslate(-f.left(), -f.top()) *
           QTransform::fromScale(FDest.width() / f.width(), FDest.height() / f.height()) *
           QTransform::fromTranslate(FDest.left(), FDest.top());
}

void TPlayer::Remap() {
    QTransform page;
    if (D.Enhanced) {
        // Logical -> page (world transform) -> reference device (mapping mode) -> destination.
        double sx = 1, sy = 1;
        // The factors are millimetres per logical unit; MmLoEnglish, for example, is a hundredth
        // of an inch, 0.254 mm.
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
        // In these modes y grows upward, hence the minus. sy must be taken before sx is multiplied
        // by the horizontal resolution.
        if (S.MapMode >= MmLoMetric && S.MapMode <= MmTwips) {
            sy = -sx * D.PixelsPerMm.Y;
            sx *= D.PixelsPerMm.X;
        } else if (S.MapMode == MmIsotropic || S.MapMode == MmAnisotropic) {
            sx = S.ViewExt.x() / S.WinExt.x();
            sy = S.ViewExt.y() / S.WinExt.y();
            // Both axes take the smaller magnitude but keep their own sign: 2 and -0.5 become 0.5
            // and -0.5.
            if (S.MapMode == MmIsotropic) {
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
        }
        // This gives (x - WinOrg) * sx + ViewOrg: with origin 10, scale 2 and viewport origin 5, x
        // = 30 becomes 45.
        const QTransform toDevice = QTransform::fromTranslate(-S.WinOrg.x(), -S.WinOrg.y()) *
                                    QTransform::fromScale(sx, sy) *
                                    QTransform::fromTranslate(S.ViewOrg.x(), S.ViewOrg.y());
        page = S.World * toDevice * FrameToDest();
    } else {
        // Only the window counts here; map mode, viewport and world transform have no effect. A
        // negative extent mirrors the picture.
        page = QTransform::fromTranslate(-S.WinOrg.x(), -S.WinOrg.y()) *
               QTransform::fromScale(FDest.width() / S.WinExt.x(), FDest.height() / S.WinExt.y()) *
               QTransform::fromTranslate(FDest.left(), FDest.top());
    }
    FMap = page;
    const double det = page.determinant();
    // A map that is infinite, flattens the picture to nearly nothing or moves it extremely far is
    // still stored, but Drawable then refuses to draw with it.
    FMapOk = std::isfinite(det) && std::abs(det) > 1e-18 && std::isfinite(page.m11()) && std::isfinite(page.m12()) &&
             std::isfinite(page.m21()) && std::isfinite(page.m22()) && std::isfinite(page.dx()) &&
             std::isfinite(page.dy()) && std::abs(page.dx()) < 1e9 && std::abs(page.dy()) < 1e9;
}

} // namespace Detail

// The early return keeps zero frame sizes out of the divisions in Remap and FrameToDest.
void Play(const TData& data, QPainter& painter, const QRectF& dest) {
    if (dest.isEmpty() || data.Frame.Width == 0 || data.Frame.Height == 0) return;
    Detail::TPlayer(data, painter, dest).Run();
}

} // namespace Metafile
