#include "platform/RoundRectRegion.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace Platform {

namespace {

// Far larger than any window, and small enough that the band list stays modest and the
// squared terms below fit in 64 bits.
constexpr std::int64_t MaxEllipseExtent = 32768;

// The corner arithmetic counts in half pixels so that even and odd ellipse sizes share one
// formula without fractions: axisX and axisY are the semi-axes, dx and dy the distances of a
// pixel centre from the ellipse centre.
//
// A pixel belongs to the ellipse when the middle of its inner vertical edge or of its inner
// horizontal edge lies inside: the two tests a midpoint ellipse walk makes on the steep sides
// and on the flat ends. Taking either keeps width and height interchangeable.
bool InsideEllipse(std::int64_t axisX, std::int64_t axisY, std::int64_t dx, std::int64_t dy) {
    const std::int64_t xx = axisX * axisX;
    const std::int64_t yy = axisY * axisY;
    const std::int64_t limit = xx * yy;
    return yy * (dx - 1) * (dx - 1) + xx * dy * dy <= limit || yy * dx * dx + xx * (dy - 1) * (dy - 1) <= limit;
}

} // namespace

std::vector<TRegionBand> RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                                         int ellipseHeight) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);

    // The platform leaves the last column and the last row outside the region.
    const std::int64_t width = std::int64_t{right} - left - 1;
    const std::int64_t height = std::int64_t{bottom} - top - 1;
    if (width <= 0 || height <= 0) return {};
    const int bandRight = right - 1;
    const int bandBottom = bottom - 1;

    const auto fit = [](int size, std::int64_t room) {
        const std::int64_t magnitude = size < 0 ? -std::int64_t{size} : std::int64_t{size};
        return std::min({magnitude, room, MaxEllipseExtent});
    };
    const std::int64_t ellipseW = fit(ellipseWidth, width);
    const std::int64_t ellipseH = fit(ellipseHeight, height);
    if (ellipseW < 2 || ellipseH < 2) return {{left, top, bandRight, bandBottom}};

    const std::int64_t axisX = ellipseW - 1;
    const std::int64_t axisY = ellipseH - 1;

    // The upper end takes the rows above the ellipse centre; the lower end, mirrored onto the
    // shortened rectangle, has one row fewer when the ellipse height is even.
    const int topRows = static_cast<int>(ellipseH / 2);
    const int bottomRows = static_cast<int>((ellipseH - 1) / 2);

    // insets[k] is how far row k from the top (and from the bottom) is cut in on either side.
    // Walking from the middle outwards the inset only grows, so one pass over the columns
    // serves all rows.
    std::vector<int> insets(static_cast<size_t>(topRows));
    int inset = 0;
    for (int row = topRows - 1; row >= 0; --row) {
        const std::int64_t dy = axisY - 2 * std::int64_t{row};
        while (!InsideEllipse(axisX, axisY, axisX - 2 * std::int64_t{inset}, dy))
            ++inset;
        insets[static_cast<size_t>(row)] = inset;
    }

    std::vector<TRegionBand> bands;
    bands.reserve(static_cast<size_t>(topRows) + 1 + static_cast<size_t>(bottomRows));
    for (int row = 0; row < topRows; ++row) {
        const int cut = insets[static_cast<size_t>(row)];
        bands.push_back({left + cut, top + row, bandRight - cut, top + row + 1});
    }
    bands.push_back({left, top + topRows, bandRight, bandBottom - bottomRows});
    for (int row = bottomRows - 1; row >= 0; --row) {
        const int cut = insets[static_cast<size_t>(row)];
        bands.push_back({left + cut, bandBottom - 1 - row, bandRight - cut, bandBottom - row});
    }
    return bands;
}

bool RegionContains(const std::vector<TRegionBand>& bands, int x, int y) {
    return std::ranges::any_of(bands, [x, y](const TRegionBand& band) {
        return x >= band.Left && x < band.Right && y >= band.Top && y < band.Bottom;
    });
}

} // namespace Platform
