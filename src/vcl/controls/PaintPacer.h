#pragma once

#include "vcl/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TTimer;

// When the changes of a window reach the window system. While the program is busy, changes reach
// the screen at most once a display frame: a page of hundreds of items, each followed by a pump of
// messages, is painted a few times while it builds, not once an item. A change after a quiet frame
// is handed on at once, and so is everything held when the program goes idle (Flush). On a manual
// clock there are no frames to wait for: each change is handed on as it comes.
class TPaintPacer {
public:
    static constexpr std::int64_t FrameMs = 16;
    // Up to this many changes are painted one by one; more, as the rectangle around them (as a
    // paint of many pieces would be anyway).
    static constexpr std::size_t SeparateAreas = 16;

    // `invalidate` hands an area (form coordinates) to the window system to paint.
    explicit TPaintPacer(std::function<void(const TRect&)> invalidate);
    ~TPaintPacer();
    TPaintPacer(const TPaintPacer&) = delete;
    TPaintPacer& operator=(const TPaintPacer&) = delete;

    void Changed(const TRect& area);
    // Hands on every change held back.
    void Flush();
    // The window has painted.
    void Painted();
    bool Holding() const { return !FHeld.empty(); }

private:
    std::function<void(const TRect&)> FInvalidate;
    std::vector<TRect> FHeld;
    TRect FHeldBounds;
    std::int64_t FLastPaint;
    std::unique_ptr<TTimer> FFrameEnd;
};

// The areas to paint of what the window system asks to have painted: a few one by one, many as
// the rectangle around them.
std::vector<TRect> AreasToPaint(const std::vector<TRect>& asked);
