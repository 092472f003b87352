#include "vcl/qt/QtPixelPainter.h"

#include "vcl/qt/QtBridge.h"

TQtPixelPainter::TQtPixelPainter(TPixels& pixels)
    : TQtPainter(FOwnPainter), FPixels(pixels), FImage(ImageOf(pixels)), FOwnPainter(&FImage) {}

TQtPixelPainter::~TQtPixelPainter() {
    FOwnPainter.end();
}
