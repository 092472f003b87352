#pragma once

#include <vector>

namespace Platform {

// One horizontal band of a window region: every pixel from (Left, Top) up to, but not
// including, (Right, Bottom).
struct TRegionBand {
    int Left, Top, Right, Bottom;

    friend bool operator==(const TRegionBand&, const TRegionBand&) = default;
};

// The region of a rectangle with corners rounded by an ellipse ellipseWidth wide and
// ellipseHeight high, band for band as the original platform builds it: the last column and
// the last row of the rectangle stay outside, the rows of the two rounded ends are one band
// each and the straight part between them is a single band.
//
// Reversed edges are swapped and a negative ellipse size counts by its magnitude. An ellipse
// larger than the rectangle is cut down to it; one smaller than 2 in either direction gives
// the plain rectangle. A rectangle without a pixel gives no bands.
std::vector<TRegionBand> RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

// Whether the pixel (x, y) lies in one of the bands.
bool RegionContains(const std::vector<TRegionBand>& bands, int x, int y);

} // namespace Platform
