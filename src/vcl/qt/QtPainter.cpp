/*
 * Draws the framework's painting calls through a QPainter owned elsewhere, converting colours and
 * rectangles on the way. Pen and clip stay set on that painter after a call.
 */
#include "vcl/qt/QtPainter.h"

#include "vcl/qt/MetafilePlayer.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/qt/QtTextLayout.h"

#include <QPen>

void TQtPainter::FillRect(const TRect& r, TColor color) {
    FPainter.fillRect(ToQRect(r), ToQColor(color));
}

void TQtPainter::Line(TPoint from, TPoint to, TColor color, int width) {
    // A Qt pen of width 0 stays one pixel wide under any scale; at least 1 makes thin lines grow
    // with the picture.
    FPainter.setPen(QPen(ToQColor(color), std::max(1, width)));
    FPainter.drawLine(from.X, from.Y, to.X, to.Y);
}

void TQtPainter::DrawPixels(const TPixels& pixels, const TRect& dest) {
    if (pixels.Empty() || pixels.Data.empty()) return;
    FPainter.drawImage(ToQRect(dest), ImageOf(pixels));
}

void TQtPainter::DrawMetafile(const Metafile::TData& data, const TRect& dest) {
    Metafile::Play(data, FPainter, QRectF(ToQRect(dest)));
}

void TQtPainter::DrawText(const TTextLayout& text, int x, int y, TColor color) {
    // Unchecked, so the layout must come from the Qt backend.
    const auto& layout = static_cast<const TQtTextLayout&>(text);
    FPainter.setPen(ToQColor(color));
    for (const QGlyphRun& run : layout.Runs)
        FPainter.drawGlyphRun(QPointF(x, y), run);
}

void TQtPainter::ClipTo(const TRect& r) {
    // Narrows the present clip and can never widen it.
    FPainter.setClipRect(ToQRect(r), Qt::IntersectClip);
}
