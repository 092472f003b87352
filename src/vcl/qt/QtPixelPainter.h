#pragma once

#include "vcl/qt/QtPainter.h"

#include <QImage>
#include <QPainter>

// A painter on a picture's pixels, drawing on them in place.
class TQtPixelPainter : public TQtPainter {
public:
    // With a scale, the pixels are that many times the size of what is drawn.
    explicit TQtPixelPainter(TPixels& pixels, int scale = 1);
    ~TQtPixelPainter() override;
    const TPixels* Target() const override { return &FPixels; }

private:
    TPixels& FPixels;
    QImage FImage;
    QPainter FOwnPainter;
};
