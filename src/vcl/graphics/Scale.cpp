/*
 * Converts between form units and pixels by rounding edges, never widths, so rectangles sharing a
 * unit edge share a pixel edge.
 */
#include "vcl/graphics/Scale.h"

#include <algorithm>
#include <cmath>

// Finiteness is tested first because clamp would let a NaN through.
TScale::TScale(double factor) : FFactor(std::isfinite(factor) ? std::clamp(factor, 1.0, 4.0) : 1.0) {}

TScale TScale::OfDpi(int dotsPerInch) {
    return {dotsPerInch / 96.0};
}

bool TScale::Whole() const {
    return FFactor == std::floor(FFactor);
}

int TScale::Pixel(int unit) const {
    return int(std::floor(unit * FFactor + 0.5));
}

TRect TScale::Pixels(const TRect& units) const {
    return {Pixel(units.Left), Pixel(units.Top), Pixel(units.Right), Pixel(units.Bottom)};
}

int TScale::Unit(int pixel) const {
    // The estimate from the pixel's centre, made exact against the edges Pixel gives.
    int unit = int(std::floor((pixel + 0.5) / FFactor));
    // At 1.25, unit 1 spans pixels 1 and 2; pixel 2 is first estimated as unit 2, whose edge is 3,
    // and steps back to 1.
    while (Pixel(unit) > pixel)
        --unit;
    while (Pixel(unit + 1) <= pixel)
        ++unit;
    return unit;
}

TRect TScale::Units(const TRect& pixels) const {
    if (pixels.IsEmpty()) return {};
    // Right and bottom are exclusive, so the last pixel inside is looked up and one added.
    return {Unit(pixels.Left), Unit(pixels.Top), Unit(pixels.Right - 1) + 1, Unit(pixels.Bottom - 1) + 1};
}
