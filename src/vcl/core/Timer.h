#pragma once

#include "vcl/core/Component.h"

#include <cstdint>

// Calls OnTimer every Interval milliseconds on the application's clock while enabled.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }

    int Interval() const { return FInterval; }
    // Changing the interval of an enabled timer starts its count again.
    void SetInterval(int ms);
    bool Enabled() const { return FEnabled; }
    // Enabling an enabled timer changes nothing; a pending tick keeps its time.
    void SetEnabled(bool v);

    TNotifyEvent OnTimer;

    // The clock time of the next tick; meaningful while enabled.
    std::int64_t Due() const { return FDue; }
    // Called by the application when the tick is due.
    void Fire();

private:
    void Restart();

    int FInterval = 1000;
    bool FEnabled = true;
    std::int64_t FDue = 0;
};
