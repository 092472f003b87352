#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/Scale.h"

#include <cstdint>
#include <vector>

// A painter on 32-bit pixels in memory (0xAARRGGBB, rows from the top), what is drawn `scale`
// times the size. Fills and pictures are written here, the same on every system, with one
// resampler; a backend adds lines, text and metafiles, drawn by its system at the scale.
class TBitmapPainter : public TPainter {
public:
    TBitmapPainter(std::uint32_t* bits, int width, int height, TScale scale);

    void FillRect(const TRect& r, TColor color) override;
    void DrawPixels(const TPixels& pixels, const TRect& dest) override;
    void Save() override;
    void Restore() override;
    void Translate(int dx, int dy) override;
    void ClipTo(const TRect& r) override;

protected:
    // A rectangle of drawing coordinates on the bits, whole and cut to the clip.
    TRect Whole(const TRect& r) const;
    TRect OnBits(const TRect& r) const { return Whole(r).Intersect(FState.Clip); }
    TPoint Origin() const { return FState.Origin; }
    const TRect& Clip() const { return FState.Clip; }
    const TScale& Scale() const { return FScale; }
    std::uint32_t* Row(int y) const { return FBits + size_t(y) * size_t(FWidth); }

private:
    std::uint32_t* FBits;
    int FWidth;
    TScale FScale;
    struct TState {
        TPoint Origin;
        TRect Clip; // on the bits
    };
    TState FState;
    std::vector<TState> FSaved;
};
