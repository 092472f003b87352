#include "vcl/core/Timer.h"

#include "vcl/core/Application.h"

#include <algorithm>

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    Application->RegisterTimer(this);
    Restart();
}

TTimer::~TTimer() {
    ReleaseHandles();
    Application->UnregisterTimer(this);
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
    if (FEnabled && FInterval > 0) FDue = Application->Now() + FInterval;
    Application->TimersChanged();
}

void TTimer::Fire() {
    FDue = Application->Now() + std::max(1, FInterval);
    // A copy: the handler may delete the timer, and with it the handler itself.
    if (TNotifyEvent handler = OnTimer) handler(this);
}
