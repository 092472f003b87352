/*
 * Builds, tests and intersects rectangles whose Right and Bottom lie inside them; the sums are
 * made in 64 bits, since corners near the 32-bit limits would overflow.
 */
#include "vcl/metafile/IntRect.h"

#include <algorithm>

namespace Metafile {

namespace {

// The first and last unit a span covers, whichever way it runs.
struct TSpan {
    std::int64_t First, Last;
};

TSpan SpanOf(std::int32_t first, std::int32_t last) {
    // Left 5 with width -2 is stored as Right 2; it covers units 3 and 4, so the span is turned
    // round to {3, 4}. No width, such as {5, 4}, is left as it is.
    if (std::int64_t(last) < std::int64_t(first) - 1) return {std::int64_t(last) + 1, std::int64_t(first) - 1};
    return {first, last};
}

} // namespace

TIntRect TIntRect::FromSize(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, std::int32_t(std::int64_t(left) + width - 1), std::int32_t(std::int64_t(top) + height - 1)};
}

// True when width and height are both zero; IsEmpty is already true when one of them is.
bool TIntRect::IsNull() const {
    return std::int64_t(Right) == std::int64_t(Left) - 1 && std::int64_t(Bottom) == std::int64_t(Top) - 1;
}

TIntRect TIntRect::Intersected(const TIntRect& other) const {
    if (IsNull() || other.IsNull()) return {};
    const TSpan x1 = SpanOf(Left, Right), x2 = SpanOf(other.Left, other.Right);
    if (x1.First > x2.Last || x2.First > x1.Last) return {};
    const TSpan y1 = SpanOf(Top, Bottom), y2 = SpanOf(other.Top, other.Bottom);
    if (y1.First > y2.Last || y2.First > y1.Last) return {};
    return {std::int32_t(std::max(x1.First, x2.First)), std::int32_t(std::max(y1.First, y2.First)),
            std::int32_t(std::min(x1.Last, x2.Last)), std::int32_t(std::min(y1.Last, y2.Last))};
}

} // namespace Metafile
