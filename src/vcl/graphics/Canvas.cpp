/*
 * Draws lines, shapes, pictures and text either on a bitmap's pixels or with a window's painter,
 * which takes precedence when set. Most operations hand a function to Paint, which finds the
 * painter and afterwards marks the bitmap as modified. Thin lines and same-size bitmap copies
 * write a bitmap's pixels directly and so call Modified themselves. With neither target nothing is
 * drawn, though text can still be measured.
 */
#include "vcl/graphics/Canvas.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/Graphic.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/TextLayout.h"

#include <algorithm>
#include <cstdlib>

TCanvas::TCanvas(TBitmap& bitmap) : FBitmap(&bitmap) {}
TCanvas::TCanvas(TPainter* painter) : FPainter(painter) {}
TCanvas::~TCanvas() = default;

template <typename F> void TCanvas::Paint(F&& f) {
    if (FPainter) {
        f(*FPainter);
    } else if (FBitmap && !FBitmap->Empty()) {
        f(*GraphicsBackend().PaintOn(FBitmap->Pixels()));
        // Comes after f has returned, so whoever listens for the change sees the finished drawing.
        FBitmap->Modified();
    }
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = {x, y};
}

void TCanvas::Plot(int x, int y, std::uint32_t pixel, TColor color) {
    if (FPainter) {
        FPainter->FillRect({x, y, x + 1, y + 1}, color);
    } else {
        // Relies on the caller having checked that there is a bitmap with pixels, and on its
        // calling Modified afterwards. Points outside are skipped one by one, so a line may run
        // past the edges.
        TPixels& pixels = FBitmap->Pixels();
        if (x >= 0 && y >= 0 && x < pixels.Width && y < pixels.Height) pixels.At(x, y) = pixel;
    }
}

void TCanvas::LineTo(int x, int y) {
    const TPoint from = FPenPos;
    // Moved before any return, so the position advances even when nothing can be drawn.
    FPenPos = {x, y};
    if (Pen.Width > 1) {
        Paint([&](TPainter& p) { p.Line(from, {x, y}, Pen.Color, Pen.Width); });
        return;
    }
    // Exact single-pixel line, end point excluded, on a window as on a bitmap.
    if (!FPainter && (!FBitmap || FBitmap->Empty())) return;
    const std::uint32_t pixel = PixelOf(Pen.Color);
    int x0 = from.X, y0 = from.Y;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    // Bresenham's method: err tells which axis to step next, and dy is kept negative. From 0,0 to
    // 3,1 it starts at 3 - 1 = 2 and plots 0,0, then 1,0, then 2,1, stopping at 3,1 without
    // drawing it.
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        Plot(x0, y0, pixel, Pen.Color);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // One report for the whole line instead of one for each pixel.
    if (!FPainter) FBitmap->Modified();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    Paint([&](TPainter& p) {
        // The inside goes first because the outline is painted over its edges.
        if (Brush.Style == bsSolid) p.FillRect({x1, y1, x2, y2}, Brush.Color);
        if (Pen.Width > 0 && x2 > x1 && y2 > y1) {
            const int w = std::max(1, Pen.Width);
            // Keeps a thick pen inside the rectangle. For 10 by 4 with a pen of 6, the horizontal
            // strips are 4 high and the vertical ones 6 wide, the right one starting at 4.
            const int across = std::min(w, y2 - y1), down = std::min(w, x2 - x1);
            p.FillRect({x1, y1, x2, y1 + across}, Pen.Color);
            p.FillRect({x1, std::max(y1, y2 - w), x2, std::max(y1, y2 - w) + across}, Pen.Color);
            p.FillRect({x1, y1, x1 + down, y2}, Pen.Color);
            p.FillRect({std::max(x1, x2 - w), y1, std::max(x1, x2 - w) + down, y2}, Pen.Color);
        }
    });
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style != bsSolid) return;
    Paint([&](TPainter& p) { p.FillRect(r, Brush.Color); });
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
    StretchDraw({x, y, x + graphic.Width(), y + graphic.Height()}, graphic);
}

void TCanvas::StretchDraw(const TRect& r, const TGraphic& graphic) {
    // A bitmap onto a bitmap at its own size is a copy of pixels, no painter needed.
    const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic);
    // The sizes must match because CopyTo does not scale. The canvas's own bitmap is left to
    // DrawTo, which handles drawing onto itself.
    if (!FPainter && FBitmap && bitmap && bitmap != FBitmap && r.Width() == bitmap->Width() &&
        r.Height() == bitmap->Height()) {
        if (FBitmap->Empty()) return;
        bitmap->CopyTo(FBitmap->Pixels(), r.Left, r.Top);
        FBitmap->Modified();
        return;
    }
    Paint([&](TPainter& p) { graphic.DrawTo(p, r); });
}

TColor TCanvas::Pixels(int x, int y) const {
    return FPainter || !FBitmap ? clBlack : FBitmap->Pixel(x, y);
}

void TCanvas::SetPixels(int x, int y, TColor color) {
    if (FPainter || !FBitmap) return;
    FBitmap->SetPixel(x, y, color);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const std::string shown = DrawnText(text, Font.Charset(), TextEncoding);
    Paint([&](TPainter& p) {
        const std::unique_ptr<TTextLayout> layout = GraphicsBackend().LayoutText(Font, shown);
        // The background box is as wide as the laid-out text and one font height tall, and has to
        // be painted before the text.
        if (Brush.Style == bsSolid)
            p.FillRect({x, y, x + layout->Width(), y + GraphicsBackend().FontMetrics(Font).Height}, Brush.Color);
        p.DrawText(*layout, x, y, Font.Color());
    });
}

int TCanvas::TextWidth(const std::string& text) {
    // Converts the text as TextOut does, so that the measured string is the drawn one.
    return GraphicsBackend().TextWidth(Font, DrawnText(text, Font.Charset(), TextEncoding));
}

int TCanvas::TextHeight(const std::string&) {
    // The text plays no part: the answer is one line's height, even for an empty string.
    return GraphicsBackend().FontMetrics(Font).Height;
}
