#pragma once

// Private to the framework: the plain geometry of a decoded metafile, in the numbers the file
// gave. The backend turns these into its own types where it draws.

#include <cstdint>

namespace Metafile {

// A point in the file's own units.
struct TIntPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

struct TRealPoint {
    double X = 0;
    double Y = 0;
};

// A rectangle by its top-left corner and its size; a negative size reaches up or left.
struct TRealRect {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 0;
};

// A 2-D affine transform as the files store it: x' = M11 x + M21 y + Dx, y' = M12 x + M22 y + Dy.
struct TAffine {
    double M11 = 1;
    double M12 = 0;
    double M21 = 0;
    double M22 = 1;
    double Dx = 0;
    double Dy = 0;
};

} // namespace Metafile
