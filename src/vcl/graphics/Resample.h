#pragma once

#include "vcl/core/Types.h"

#include <cstdint>
#include <vector>

struct TPixels;

// A picture stretched over a rectangle of pixels, read one pixel at a time. Nearest: each pixel
// takes the picture's pixel under its centre, so a whole ratio repeats pixels exactly. Smooth:
// the four nearest pixels weighed by distance (in premultiplied alpha), so a flat colour stays
// flat and edges do not step; for fractional scales.
class TResampler {
public:
    TResampler(const TPixels& picture, const TRect& onto, bool smooth);

    // The pixel at (x, y), a pixel of `onto`.
    std::uint32_t At(int x, int y) const;
    // Pixels left to right - 1 of row y into out, as At gives them.
    void Row(int y, int left, int right, std::uint32_t* out) const;

private:
    struct TTap {
        int First, Second;  // picture columns or rows
        std::uint32_t Next; // weight of Second, in 1/256
    };
    static std::vector<TTap> Taps(int from, int to, int size, bool smooth);

    const TPixels& FPicture;
    TRect FOnto;
    bool FSmooth;
    std::vector<TTap> FColumns, FRows;
};

// src over dst, neither premultiplied.
std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst);
