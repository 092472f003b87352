#pragma once

#include "vcl/qt/QtPainter.h"

#include <QImage>
#include <QPainter>

// A painter on a picture's pixels, drawing on them in place.
class TQtPixelPainter : public TQtPainter {
public:
    explicit TQtPixelPainter(TPixels& pixels);
    ~TQtPixelPainter() override;
    const TPixels* Target() const override { return &FPixels; }

private:
    TPixels& FPixels;
    QImage FImage;
    QPainter FOwnPainter;
};
