#pragma once

#include <iosfwd>
#include <string_view>

// The phases of a start and of each page change, for authors who want to see where the time
// goes: with VELMORA_TRACE=1 in the environment each phase is a line on standard error, the
// milliseconds since the process started, then what happened. Off, a phase costs one test.
namespace Trace {

namespace Detail {
extern std::ostream* Sink;
void Write(std::string_view what);
} // namespace Detail

inline bool On() {
    return Detail::Sink != nullptr;
}

inline void Mark(std::string_view what) {
    if (On()) Detail::Write(what);
}

// Where the lines go; nullptr turns the trace off. The application turns it on from the
// environment when it is initialised.
void SetSink(std::ostream* sink);
// True when the environment asks for the trace: VELMORA_TRACE set to anything but "" or "0".
bool Requested();

} // namespace Trace
