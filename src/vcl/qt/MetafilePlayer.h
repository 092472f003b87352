#pragma once

// Private to the framework: replays a decoded metafile onto a painter.

#include "vcl/metafile/MetafileData.h"
#include "vcl/qt/MetafileDc.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace Metafile {

// Draws the whole picture scaled into dest (in the painter's coordinates), clipped to it. The
// painter's state is left as it was.
void Play(const TData& data, QPainter& painter, const QRectF& dest);

namespace Detail {

// Runs the program op by op, each through the function for its family.
class TPlayer {
public:
    TPlayer(const TData& data, QPainter& p, const QRectF& dest);
    void Run();

private:
    using THandler = void (TPlayer::*)(const TOpRec& op);
    struct TRule;
    static const TRule Rules[];
    static THandler HandlerFor(TOp op);

    // Families of ops.
    void Mapping(const TOpRec& op);
    void Extent(const TOpRec& op);
    void World(const TOpRec& op);
    void State(const TOpRec& op);
    void SaveDc(const TOpRec& op);
    void RestoreDc(const TOpRec& op);
    void Objects(const TOpRec& op);
    void ClipOp(const TOpRec& op);
    void MoveTo(const TOpRec& op);
    void LineTo(const TOpRec& op);
    void PolyOp(const TOpRec& op);
    void FigureOp(const TOpRec& op);
    void PolyDraw(const TOpRec& op);
    void ShapeOp(const TOpRec& op);
    void ArcOp(const TOpRec& op);
    void AngleArc(const TOpRec& op);
    void SetPixel(const TOpRec& op);
    void PathOp(const TOpRec& op);
    void TextOp(const TOpRec& op);
    void BitmapOp(const TOpRec& op);
    void PatBlt(const TOpRec& op);

    // Mapping and drawing.
    void Remap();
    bool Drawable() const { return FMapOk && S.Rop2 != R2Nop; }
    void UseTransform() { P.setTransform(FMap * FBase); }
    QTransform FrameToDest() const;
    QPointF Point(std::uint32_t index) const;
    QPen Pen() const;
    QBrush Brush() const;
    void Compose();
    void Shape(const QPainterPath& path, bool fill, bool stroke);
    void Figure(const TOpRec& op, bool fill, bool close);
    void Poly(const TOpRec& op, bool fromCurrent, bool bezier);
    QRectF Logical(const TOpRec& op) const {
        return QRectF(QPointF(op.A[0], op.A[1]), QPointF(op.A[2], op.A[3])).normalized();
    }

    // Text.
    struct TTextLine;
    QFont TextFont(const TGdiObject& f, double pixels) const;
    TTextLine LayOut(const TText& t, const QString& text, const QFontMetricsF& fm, double scale) const;
    void PaintText(const TText& t, const QString& text, const QFont& font, const TTextLine& line,
                   const QTransform& textSpace, bool outlines);

    // Clipping and saved states.
    void SetClip(const QRegion& region, int mode);
    void ApplyClip();
    void Restore(int level);

    const TData& D;
    QPainter& P;
    QRectF FDest;
    QRectF FFrame;
    QTransform FBase;
    QTransform FMap; // logical units to the painter's coordinates
    bool FMapOk = false;
    TDc S;
    std::vector<TDc> FSaved;
    size_t FDropped = 0; // saves beyond the limit, counted so that restores still match
    std::vector<const TGdiObject*> FSlots;
};

} // namespace Detail

} // namespace Metafile
