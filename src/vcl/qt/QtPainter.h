/*
 * Passes the framework's drawing calls on to a QPainter held by reference, which must outlive this
 * object. Origin, clip and saved states live in that QPainter, so Save and Restore have to be
 * paired as Qt expects.
 */
#pragma once

#include "vcl/graphics/Painter.h"

#include <QImage>
#include <QPainter>

#include <memory>

// The framework's painter over a Qt painter: a window's while it paints.
class TQtPainter : public TPainter {
public:
    explicit TQtPainter(QPainter& painter) : FPainter(painter) {}

    void FillRect(const TRect& r, TColor color) override;
    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void DrawPixels(const TPixels& pixels, const TRect& dest) override;
    void DrawMetafile(const Metafile::TData& data, const TRect& dest) override;
    void DrawText(const TTextLayout& text, int x, int y, TColor color) override;
    void Save() override { FPainter.save(); }
    void Restore() override { FPainter.restore(); }
    void Translate(int dx, int dy) override { FPainter.translate(dx, dy); }
    void ClipTo(const TRect& r) override;

protected:
    // The constructor only binds this, so a derived class may pass its own painter member before
    // that is constructed.
    QPainter& FPainter;
};
