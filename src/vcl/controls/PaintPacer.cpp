/*
 * Passes changed areas to FInvalidate at once or holds them until the FFrameEnd timer, or a
 * caller, runs Flush. Painted notes when the window last painted, and Changed reckons the rest of
 * the frame from that.
 */
#include "vcl/controls/PaintPacer.h"

#include "vcl/controls/Application.h"
#include "vcl/core/Timer.h"
#include "vcl/core/TimerQueue.h"

#include <algorithm>
#include <limits>
#include <utility>

// Half the minimum makes the first change count as long overdue without Now() - FLastPaint
// overflowing.
TPaintPacer::TPaintPacer(std::function<void(const TRect&)> invalidate)
    : FInvalidate(std::move(invalidate)), FLastPaint(std::numeric_limits<std::int64_t>::min() / 2),
      FFrameEnd(std::make_unique<TTimer>(nullptr)) {
    FFrameEnd->SetEnabled(false);
    FFrameEnd->OnTimer = [this](TObject*) { Flush(); };
}

TPaintPacer::~TPaintPacer() = default;

void TPaintPacer::Changed(const TRect& area) {
    if (!Application || !Timers || Application->ManualClock()) {
        FInvalidate(area);
        return;
    }
    const std::int64_t wait = FrameMs - (Application->Now() - FLastPaint);
    if (FHeld.empty() && wait <= 0) {
        FInvalidate(area);
        return;
    }
    // Holds at most 17 areas: the seventeenth only tells Flush that there are too many to pass on
    // singly, and FHeldBounds covers them all.
    if (FHeld.size() <= SeparateAreas) FHeld.push_back(area);
    FHeldBounds = FHeldBounds.Union(area);
    if (FFrameEnd->Enabled()) return;
    FFrameEnd->SetInterval(int(std::max<std::int64_t>(1, wait)));
    FFrameEnd->SetEnabled(true);
}

void TPaintPacer::Flush() {
    FFrameEnd->SetEnabled(false);
    if (FHeld.empty()) return;
    const std::vector<TRect> held = std::exchange(FHeld, {});
    const TRect bounds = std::exchange(FHeldBounds, {});
    if (held.size() > SeparateAreas) {
        FInvalidate(bounds);
        return;
    }
    for (const TRect& r : held)
        FInvalidate(r);
}

void TPaintPacer::Painted() {
    if (Application) FLastPaint = Application->Now();
}

std::vector<TRect> AreasToPaint(const std::vector<TRect>& asked) {
    if (asked.size() <= TPaintPacer::SeparateAreas) return asked;
    TRect bounds;
    for (const TRect& r : asked)
        bounds = bounds.Union(r);
    return {bounds};
}
