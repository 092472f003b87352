#pragma once

// Private to the framework: a rectangle of whole units by its corners.

#include <cstdint>

namespace Metafile {

// Right and Bottom are the last column and row inside the rectangle: one unit wide is
// Right == Left, and Right == Left - 1 is no width at all. The default rectangle is empty.
struct TIntRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = -1;
    std::int32_t Bottom = -1;

    static TIntRect FromSize(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    bool IsEmpty() const { return Left > Right || Top > Bottom; }
    // The part both rectangles cover; a rectangle of negative size counts as the area it spans.
    TIntRect Intersected(const TIntRect& other) const;

private:
    bool IsNull() const;
};

} // namespace Metafile
