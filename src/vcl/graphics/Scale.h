#pragma once

#include "vcl/core/Types.h"

// How many pixels of a screen or a picture one unit of a form is: 1 at 96 dots per inch, 1.25 at
// 120, 1.5 at 144, 2 at 192. Forms keep their layout in units; what is drawn is that many
// times larger. A unit's edge lands on the nearest pixel edge, so neighbouring rectangles stay
// neighbours at every scale.
class TScale {
public:
    TScale() = default;
    // Factors below 1 count as 1, above 4 as 4.
    TScale(double factor); // NOLINT(google-explicit-constructor): a scale is its factor
    static TScale OfDpi(int dotsPerInch);

    double Factor() const { return FFactor; }
    bool Whole() const;

    // The pixel edge of a unit edge.
    int Pixel(int unit) const;
    TRect Pixels(const TRect& units) const;
    // The unit whose pixels hold this pixel.
    int Unit(int pixel) const;
    // The units that cover these pixels.
    TRect Units(const TRect& pixels) const;

    bool operator==(const TScale&) const = default;

private:
    double FFactor = 1;
};
