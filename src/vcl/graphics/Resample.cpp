/*
 * Stretches a picture over a rectangle and blends pixels. The constructor works out, for each
 * column and row of the rectangle, which picture pixels to read and how to weigh them, so At and
 * Row only look these up. Coordinates passed in are those of the rectangle, and its left and top
 * are subtracted to index the tables.
 */
#include "vcl/graphics/Resample.h"

#include "vcl/core/Pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// x / 255, rounded as the Qt raster engine rounds it.
inline std::uint32_t Div255(std::uint32_t x) {
    // For example, 255 * 255 = 65025 becomes 65153, then (65153 + 254) >> 8 = 255.
    x += 0x80;
    return (x + (x >> 8)) >> 8;
}

} // namespace

// Gives one tap per target pixel, or none when the span or the picture is empty; At and Row index
// without checks, so they must not be called then.
std::vector<TResampler::TTap> TResampler::Taps(int from, int to, int size, bool smooth) {
    std::vector<TTap> taps;
    const std::int64_t span = to - from;
    if (span <= 0 || size <= 0) return taps;
    taps.reserve(size_t(span));
    for (std::int64_t i = 0; i < span; ++i) {
        if (!smooth) {
            // Doubling keeps the half-pixel centre in integers: 2 pixels over 4 give 0, 0, 1, 1.
            const int at = std::clamp(int((2 * i + 1) * size / (2 * span)), 0, size - 1);
            taps.push_back({at, at, 0});
            continue;
        }
        // The pixel's centre on the picture, between the centres of two of its pixels.
        const double centre = (double(i) + 0.5) * size / double(span) - 0.5;
        // With 2 pixels over 4, target 1 has its centre at 0.25: pixels 0 and 1, Next 64. Target 0
        // lies at -0.25, where clamping makes both taps pixel 0, so the edge repeats.
        const double first = std::floor(centre);
        const auto next = std::uint32_t(std::lround((centre - first) * 256));
        const int a = std::clamp(int(first), 0, size - 1), b = std::clamp(int(first) + 1, 0, size - 1);
        taps.push_back({a, b, next});
    }
    return taps;
}

// The picture is kept by reference and must outlive the resampler, with its size unchanged.
TResampler::TResampler(const TPixels& picture, const TRect& onto, bool smooth)
    : FPicture(picture), FOnto(onto), FSmooth(smooth), FColumns(Taps(onto.Left, onto.Right, picture.Width, smooth)),
      FRows(Taps(onto.Top, onto.Bottom, picture.Height, smooth)) {}

void TResampler::Row(int y, int left, int right, std::uint32_t* out) const {
    if (FSmooth) {
        for (int x = left; x < right; ++x)
            *out++ = At(x, y);
        return;
    }
    const std::uint32_t* source = FPicture.Row(FRows[size_t(y - FOnto.Top)].First);
    // At its own size the row is the picture's own.
    if (FOnto.Width() == FPicture.Width) {
        std::copy(source + (left - FOnto.Left), source + (right - FOnto.Left), out);
        return;
    }
    for (int x = left; x < right; ++x)
        *out++ = source[FColumns[size_t(x - FOnto.Left)].First];
}

std::uint32_t TResampler::At(int x, int y) const {
    const TTap& c = FColumns[size_t(x - FOnto.Left)];
    const TTap& r = FRows[size_t(y - FOnto.Top)];
    const std::uint32_t* top = FPicture.Row(r.First);
    if (!FSmooth) return top[c.First];
    const std::uint32_t* bottom = FPicture.Row(r.Second);
    const std::uint32_t p[4] = {top[c.First], top[c.Second], bottom[c.First], bottom[c.Second]};
    if (p[0] == p[1] && p[0] == p[2] && p[0] == p[3]) return p[0];
    // The four weights add up to 65536, so a channel sum is at most 255 * 65536 and fits 32 bits;
    // adding 32768 before the shift rounds to nearest.
    const std::uint32_t w[4] = {(256 - c.Next) * (256 - r.Next), c.Next * (256 - r.Next), (256 - c.Next) * r.Next,
                                c.Next * r.Next};
    const auto mix = [&](auto channel) {
        std::uint32_t sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += channel(p[i]) * w[i];
        return (sum + 32768) >> 16;
    };
    if (!FPicture.HasAlpha) {
        return 0xFF000000u | mix([](std::uint32_t q) { return (q >> 16) & 0xFF; }) << 16 |
               mix([](std::uint32_t q) { return (q >> 8) & 0xFF; }) << 8 |
               mix([](std::uint32_t q) { return q & 0xFF; });
    }
    // Each colour weighed by its alpha as well, so that a clear pixel adds none of its colour.
    std::uint64_t coverage = 0;
    for (int i = 0; i < 4; ++i)
        coverage += std::uint64_t(p[i] >> 24) * w[i];
    const auto alpha = std::uint32_t((coverage + 32768) >> 16);
    // Zero coverage always ends here, which keeps the division below from dividing by zero.
    if (alpha == 0) return 0;
    // An opaque red pixel and a clear one at equal weight give alpha 128 and red still 255, since
    // the clear one counts in neither sum nor coverage.
    const auto straight = [&](int shift) {
        std::uint64_t sum = 0;
        for (int i = 0; i < 4; ++i)
            sum += std::uint64_t((p[i] >> shift) & 0xFF) * (p[i] >> 24) * w[i];
        return std::uint32_t(std::min<std::uint64_t>(255, (sum + coverage / 2) / coverage)) << shift;
    };
    return alpha << 24 | straight(16) | straight(8) | straight(0);
}

// Half-covering white (alpha 128) over opaque black gives 128 in each colour and alpha 128 + 127 =
// 255.
std::uint32_t BlendOver(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const std::uint32_t rest = 255 - a;
    const auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255,
                                       Div255(((src >> shift) & 0xFF) * a) + Div255(((dst >> shift) & 0xFF) * rest))
               << shift;
    };
    const std::uint32_t alpha = std::min<std::uint32_t>(255, a + Div255((dst >> 24) * rest));
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}
