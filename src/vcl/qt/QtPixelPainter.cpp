/*
 * Opens a Qt painter on an image of the given pixels, with the scale as its device pixel ratio,
 * and ends it before the image goes.
 */
#include "vcl/qt/QtPixelPainter.h"

#include "vcl/qt/QtBridge.h"

namespace {

QImage ScaledImageOf(TPixels& pixels, int scale) {
    QImage image = ImageOf(pixels);
    image.setDevicePixelRatio(scale);
    return image;
}

} // namespace

TQtPixelPainter::TQtPixelPainter(TPixels& pixels, int scale)
    : TQtPainter(FOwnPainter), FPixels(pixels), FImage(ScaledImageOf(pixels, scale)), FOwnPainter(&FImage) {}

TQtPixelPainter::~TQtPixelPainter() {
    FOwnPainter.end();
}
