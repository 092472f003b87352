#pragma once

#include <cstdint>

// The time that timers run on: the real clock in the program, a manual one in tests.
class TClock {
public:
    virtual ~TClock() = default;
    virtual std::int64_t NowMs() const = 0;
};
