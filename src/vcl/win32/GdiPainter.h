#pragma once

// Private to the Windows backend: the framework's painter over a 32-bit device-independent
// bitmap selected into a memory device context. Fills and pictures are written into the
// bitmap's pixels directly, so they come out exactly as on every other backend; lines, text and
// metafiles are drawn by GDI.

#include "vcl/core/Types.h"
#include "vcl/graphics/Painter.h"

#include <cstdint>
#include <vector>

struct TPixels;

class TGdiPainter : public TPainter {
public:
    // dc has the bitmap whose pixels are `bits` (width x height, rows from the top) selected.
    // With a scale, what is drawn is that many times larger on the bitmap. keepAlpha: the
    // pixels carry alpha, which GDI's drawing must not lose.
    TGdiPainter(void* dc, std::uint32_t* bits, int width, int height, int scale, bool keepAlpha);

    void FillRect(const TRect& r, TColor color) override;
    void Line(TPoint from, TPoint to, TColor color, int width) override;
    void DrawPixels(const TPixels& pixels, const TRect& dest) override;
    void DrawMetafile(const Metafile::TData& data, const TRect& dest) override;
    void DrawText(const TTextLayout& text, int x, int y, TColor color) override;
    void Save() override;
    void Restore() override;
    void Translate(int dx, int dy) override;
    void ClipTo(const TRect& r) override;

protected:
    // A rectangle of drawing coordinates on the bitmap, cut to the clip.
    TRect OnBitmap(const TRect& r) const;
    // Sets GDI's transform and clip to the painter's, runs the drawing, and gives what GDI
    // touched inside `area` (bitmap pixels) full alpha when alpha is kept.
    template <typename F> void WithGdi(const TRect& area, F draw);

    void* FDc;
    std::uint32_t* FBits;
    int FWidth, FHeight, FScale;
    bool FKeepAlpha;
    struct TState {
        TPoint Origin;
        TRect Clip; // on the bitmap
    };
    TState FState;
    std::vector<TState> FSaved;
};

// A painter on a picture's pixels: they are copied into a bitmap of the system and back when
// the painter is gone.
class TGdiPixelPainter : public TGdiPainter {
public:
    TGdiPixelPainter(TPixels& pixels, int scale);
    ~TGdiPixelPainter() override;
    const TPixels* Target() const override { return &FPixels; }

private:
    TGdiPixelPainter(TPixels& pixels, int scale, struct TGdiSurface* surface);
    TPixels& FPixels;
    struct TGdiSurface* FSurface;
};
