#pragma once

// Private to the Windows backend: the framework's painter over a 32-bit device-independent
// bitmap selected into a memory device context. Fills and pictures are written into the
// bitmap's pixels directly, so they come out exactly as on every other backend; lines, text and
// metafiles are drawn by GDI.

#include "vcl/core/Types.h"
#include "vcl/graphics/BitmapPainter.h"

#include <cstdint>

struct TPixels;

class TGdiPainter : public TBitmapPainter {
public:
    // dc has the bitmap whose pixels are `bits` (width x height, rows from the top) selected.
    // With a scale, what is drawn is that many times larger on the bitmap. keepAlpha: the
    // pixels carry alpha, which GDI's drawing must not lose.
    TGdiPainter(void* dc, std::uint32_t* bits, int width, int height, TScale scale, bool keepAlpha);

    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void DrawMetafile(const Metafile::TData& data, const TRect& dest) override;
    void DrawText(const TTextLayout& text, int x, int y, TColor color) override;

private:
    // Sets GDI's transform and clip to the painter's, runs the drawing, and gives what GDI
    // touched of `area` (drawing coordinates) full alpha when alpha is kept.
    template <typename F> void WithGdi(const TRect& area, F draw);

    void* FDc;
    bool FKeepAlpha;
};

// A painter on a picture's pixels: they are copied into a bitmap of the system and back when
// the painter is gone.
class TGdiPixelPainter : public TGdiPainter {
public:
    TGdiPixelPainter(TPixels& pixels, TScale scale);
    ~TGdiPixelPainter() override;
    const TPixels* Target() const override { return &FPixels; }

private:
    TGdiPixelPainter(TPixels& pixels, TScale scale, struct TGdiSurface* surface);
    TPixels& FPixels;
    struct TGdiSurface* FSurface;
};
