/*
 * Fills rectangles and draws pictures into 32-bit pixels in memory. Drawing coordinates are
 * shifted by the origin, scaled to whole pixels and cut to the clip before anything is written.
 * Origin and clip form one state, which Save and Restore stack. The painter only borrows the pixel
 * memory, which must outlive it.
 */
#include "vcl/graphics/BitmapPainter.h"

#include "vcl/core/Pixels.h"
#include "vcl/graphics/Resample.h"

#include <algorithm>
#include <vector>

TBitmapPainter::TBitmapPainter(std::uint32_t* bits, int width, int height, TScale scale)
    : FBits(bits), FWidth(width), FScale(scale) {
    // The clip is kept in pixels of the memory, not in drawing coordinates, so a later Translate
    // does not move it.
    FState.Clip = {0, 0, width, height};
}

TRect TBitmapPainter::Whole(const TRect& r) const {
    return FScale.Pixels(r.Offset(FState.Origin.X, FState.Origin.Y));
}

void TBitmapPainter::FillRect(const TRect& r, TColor color) {
    const TRect target = OnBits(r);
    if (target.IsEmpty()) return;
    const std::uint32_t pixel = PixelOf(color);
    for (int y = target.Top; y < target.Bottom; ++y)
        std::fill(Row(y) + target.Left, Row(y) + target.Right, pixel);
}

void TBitmapPainter::DrawPixels(const TPixels& pixels, const TRect& dest) {
    if (pixels.Empty() || pixels.Data.empty() || dest.IsEmpty()) return;
    const TRect full = Whole(dest);
    const TRect target = full.Intersect(FState.Clip);
    if (target.IsEmpty()) return;
    // The resampler gets the full destination rather than the clipped one, so clipping selects
    // pixels without stretching the picture to fit the clip.
    const TResampler picture(pixels, full, !FScale.Whole());
    std::vector<std::uint32_t> line(size_t(target.Width()));
    for (int y = target.Top; y < target.Bottom; ++y) {
        picture.Row(y, target.Left, target.Right, line.data());
        std::uint32_t* row = Row(y) + target.Left;
        for (const std::uint32_t p : line) {
            *row = pixels.HasAlpha ? BlendOver(p, *row) : (p | 0xFF000000u);
            ++row;
        }
    }
}

void TBitmapPainter::Save() {
    FSaved.push_back(FState);
}

void TBitmapPainter::Restore() {
    // A Restore without a matching Save is ignored.
    if (FSaved.empty()) return;
    FState = FSaved.back();
    FSaved.pop_back();
}

void TBitmapPainter::Translate(int dx, int dy) {
    FState.Origin.X += dx;
    FState.Origin.Y += dy;
}

void TBitmapPainter::ClipTo(const TRect& r) {
    // The new clip is cut to the current one, so it can only shrink; Restore brings a wider one
    // back.
    const TRect c = OnBits(r);
    FState.Clip = c.IsEmpty() ? TRect{} : c;
}
