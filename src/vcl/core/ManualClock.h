#pragma once

#include "vcl/core/Clock.h"

// A clock that moves only when told; Advance fires every timer that falls due, in order.
class TManualClock : public TClock {
public:
    std::int64_t NowMs() const override { return FNow; }
    void Advance(int ms);

private:
    std::int64_t FNow = 0;
};
