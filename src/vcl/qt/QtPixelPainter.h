#pragma once

#include "vcl/graphics/BitmapPainter.h"
#include "vcl/qt/QtPainter.h"

#include <QImage>
#include <QPainter>

// A painter on a picture's pixels, drawing on them in place; Qt draws the lines, text and
// metafiles.
class TQtPixelPainter : public TBitmapPainter {
public:
    // With a scale, the pixels are that many times the size of what is drawn.
    explicit TQtPixelPainter(TPixels& pixels, TScale scale = {});
    ~TQtPixelPainter() override;

    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void DrawMetafile(const Metafile::TData& data, const TRect& dest) override;
    void DrawText(const TTextLayout& text, int x, int y, TColor color) override;
    const TPixels* Target() const override { return &FPixels; }

private:
    // Qt's painter, set to the clip, the origin and the scale.
    TQtPainter& System();

    TPixels& FPixels;
    QImage FImage;
    QPainter FPainter;
    TQtPainter FQt;
};
