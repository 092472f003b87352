#pragma once

#include "vcl/core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TManualClock;
class TTimer;

// The program's timers and the clock they run on: the part of the event loop below the forms.
// The application owns the one that runs.
class TTimerQueue {
public:
    TTimerQueue();
    ~TTimerQueue();
    TTimerQueue(const TTimerQueue&) = delete;
    TTimerQueue& operator=(const TTimerQueue&) = delete;

    // A null clock is the real one.
    void SetClock(std::unique_ptr<TClock> clock);
    TManualClock* ManualClock() const;
    std::int64_t Now() const { return FClock->NowMs(); }

    void Register(TTimer* timer);
    void Unregister(TTimer* timer);
    // The enabled timer due earliest at or before `limit`; null when none is.
    TTimer* NextDue(std::int64_t limit) const;
    // Fires due timers, earliest first, while the clock stands at or after their time.
    void RunDue();
    // Until the next enabled timer is due; -1 when none is enabled.
    std::int64_t MillisecondsToNext() const;

    // A timer was enabled, disabled or set to a new interval: the loop wakes for it in time.
    std::function<void()> OnChanged;
    void Changed() const {
        if (OnChanged) OnChanged();
    }

private:
    std::unique_ptr<TClock> FClock;
    std::vector<TTimer*> FTimers;
};

// The running program's timers; null while no application runs.
extern TTimerQueue* Timers;
