#include "vcl/core/ManualClock.h"

#include "vcl/core/Timer.h"
#include "vcl/core/TimerQueue.h"

#include <algorithm>

void TManualClock::Advance(int ms) {
    const std::int64_t target = FNow + std::max(0, ms);
    while (TTimer* t = Timers ? Timers->NextDue(target) : nullptr) {
        FNow = std::max(FNow, t->Due());
        t->Fire();
    }
    // A handler may have moved the clock on further itself; time never goes back.
    FNow = std::max(FNow, target);
}
