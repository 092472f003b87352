/*
 * Keeps pointers to the registered timers and picks which one fires next on a replaceable clock.
 * RunDue fires what the clock has reached, and MillisecondsToNext tells a loop how long it may
 * wait. The queue does not own its timers, so each must be unregistered before it is destroyed.
 */
#include "vcl/core/TimerQueue.h"

#include "vcl/core/ManualClock.h"
#include "vcl/core/Timer.h"

#include <algorithm>
#include <chrono>

TTimerQueue* Timers = nullptr;

namespace {

class TRealClock : public TClock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now() - FStart).count();
    }

private:
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

} // namespace

TTimerQueue::TTimerQueue() : FClock(std::make_unique<TRealClock>()) {}

TTimerQueue::~TTimerQueue() = default;

void TTimerQueue::SetClock(std::unique_ptr<TClock> clock) {
    FClock = clock ? std::move(clock) : std::make_unique<TRealClock>();
    // A due time counted on the old clock means nothing on the new one. Each timer is switched off
    // first because enabling an enabled timer changes nothing.
    for (TTimer* t : FTimers)
        if (t->Enabled()) {
            t->SetEnabled(false);
            t->SetEnabled(true);
        }
}

TManualClock* TTimerQueue::ManualClock() const {
    return dynamic_cast<TManualClock*>(FClock.get());
}

void TTimerQueue::Register(TTimer* timer) {
    FTimers.push_back(timer);
}

void TTimerQueue::Unregister(TTimer* timer) {
    std::erase(FTimers, timer);
}

TTimer* TTimerQueue::NextDue(std::int64_t limit) const {
    TTimer* best = nullptr;
    for (TTimer* t : FTimers) {
        if (!t->Enabled() || t->Interval() <= 0 || t->Due() > limit) continue;
        // Strictly earlier, so of timers due at the same time the one registered first wins.
        if (!best || t->Due() < best->Due()) best = t;
    }
    return best;
}

void TTimerQueue::RunDue() {
    // The search starts afresh after each tick, because a handler may add, remove or stop timers.
    while (TTimer* t = NextDue(Now()))
        t->Fire();
}

std::int64_t TTimerQueue::MillisecondsToNext() const {
    std::int64_t wait = -1;
    const std::int64_t now = Now();
    for (TTimer* t : FTimers)
        if (t->Enabled() && t->Interval() > 0) {
            // An overdue timer counts as 0, apart from the -1 that stands for none: at 1000, due
            // times of 900 and 1250 give 0.
            const std::int64_t d = std::max<std::int64_t>(0, t->Due() - now);
            wait = wait < 0 ? d : std::min(wait, d);
        }
    return wait;
}
