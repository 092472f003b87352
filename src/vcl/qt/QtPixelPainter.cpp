/*
 * Draws on a picture's own pixels, with lines, metafiles and text going to Qt and the rest left to
 * the bitmap base. Those three calls go through System(), which brings Qt's state in line with the
 * base's current clip, origin and scale.
 */
#include "vcl/qt/QtPixelPainter.h"

#include "vcl/core/Pixels.h"
#include "vcl/qt/QtBridge.h"

TQtPixelPainter::TQtPixelPainter(TPixels& pixels, TScale scale)
    : TBitmapPainter(pixels.Data.data(), pixels.Width, pixels.Height, scale), FPixels(pixels), FImage(ImageOf(pixels)),
      FPainter(&FImage), FQt(FPainter) {}

TQtPixelPainter::~TQtPixelPainter() {
    FPainter.end();
}

TQtPainter& TQtPixelPainter::System() {
    // The clip is set before the transform because it is taken in unscaled pixels. With factor 1.5
    // and origin (10, 20) the shift is (15, 30), so x = 4 lands on 4 * 1.5 + 15 = 21.
    FPainter.resetTransform();
    FPainter.setClipRect(ToQRect(Clip()), Qt::ReplaceClip);
    const double factor = Scale().Factor();
    FPainter.setTransform(QTransform(factor, 0, 0, factor, Origin().X * factor, Origin().Y * factor));
    return FQt;
}

void TQtPixelPainter::Line(TPoint from, TPoint to, TColor color, int width) {
    System().Line(from, to, color, width);
}

void TQtPixelPainter::DrawMetafile(const Metafile::TData& data, const TRect& dest) {
    System().DrawMetafile(data, dest);
}

void TQtPixelPainter::DrawText(const TTextLayout& text, int x, int y, TColor color) {
    System().DrawText(text, x, y, color);
}
