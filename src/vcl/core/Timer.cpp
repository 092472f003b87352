/*
 * A timer keeps its own next due time, enters itself in the shared queue and reports changes
 * there; the queue picks which one fires.
 */
#include "vcl/core/Timer.h"

#include "vcl/core/TimerQueue.h"

#include <algorithm>

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    if (Timers) Timers->Register(this);
    Restart();
}

TTimer::~TTimer() {
    ReleaseHandles();
    if (Timers) Timers->Unregister(this);
}

void TTimer::SetInterval(int ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    Restart();
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Restart();
}

void TTimer::Restart() {
    if (!Timers) return;
    if (FEnabled && FInterval > 0) FDue = Timers->Now() + FInterval;
    Timers->Changed();
}

void TTimer::Fire() {
    // Set before the handler runs, since that may delete this timer. Missed ticks are dropped:
    // interval 1000, due 5000, fired at 7300 gives 8300.
    FDue = (Timers ? Timers->Now() : FDue) + std::max(1, FInterval);
    // A copy: the handler may delete the timer, and with it the handler itself.
    if (TNotifyEvent handler = OnTimer) handler(this);
}
