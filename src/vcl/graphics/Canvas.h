#pragma once

#include "vcl/graphics/Font.h"
#include "vcl/core/Types.h"

#include <memory>
#include <string>

class TGraphic;
struct TPaintDevice;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };
using TBrushStyle::bsClear;
using TBrushStyle::bsSolid;

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Drawing operations on a bitmap or, during painting, on a window.
class TCanvas {
public:
    explicit TCanvas(TPaintDevice* device);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // How the bytes of TextOut's text read.
    TTextEncoding TextEncoding = TTextEncoding::Ansi;

    void MoveTo(int x, int y);
    // A line with the pen from the current position; the end point itself is not drawn.
    void LineTo(int x, int y);
    TPoint PenPos() const { return FPenPos; }
    // Outline with the pen, inside filled with the brush: x1 … x2 − 1 by y1 … y2 − 1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& r);
    void Draw(int x, int y, const TGraphic& graphic);
    void StretchDraw(const TRect& r, const TGraphic& graphic);
    // Reading works on bitmap canvases; a window canvas answers black.
    TColor Pixels(int x, int y) const;
    void SetPixels(int x, int y, TColor color);
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);

    TPaintDevice& Device() { return *FDevice; }

private:
    TPaintDevice* FDevice;
    TPoint FPenPos;
};
