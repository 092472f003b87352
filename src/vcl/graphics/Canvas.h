#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Font.h"

#include <cstdint>
#include <memory>
#include <string>

class TBitmap;
class TGraphic;
class TPainter;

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
    // Draws on the bitmap's pixels.
    explicit TCanvas(TBitmap& bitmap);
    // Draws with the painter of a window while it paints; none at other times.
    explicit TCanvas(TPainter* painter = nullptr);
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

    // The window's painter while it paints; the bitmap's canvas has none.
    TPainter* Painter() const { return FPainter; }
    void SetPainter(TPainter* painter) { FPainter = painter; }

private:
    // Runs f with a painter on what this canvas draws on.
    template <typename F> void Paint(F&& f);
    // One pixel of a line or a dot, on the bitmap's pixels or the window.
    void Plot(int x, int y, std::uint32_t pixel, TColor color);

    TBitmap* FBitmap = nullptr;
    TPainter* FPainter = nullptr;
    TPoint FPenPos;
};
