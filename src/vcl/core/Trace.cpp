#include "vcl/core/Trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <chrono>
#else
#include <unistd.h>
#endif

namespace Trace {

std::ostream* Detail::Sink = nullptr;

namespace {

#ifdef _WIN32

// Windows keeps no start time where a trace can read it cheaply: times count from the first
// trace line.
double StartSeconds() {
    return -1;
}

double BootSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

#else

// Seconds on the boot clock at which this process started, to the tick the system keeps
// (usually 10 ms); the moment of the first trace line when that cannot be read.
double StartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name may hold spaces and parentheses: the fields that follow come after the last ')'.
    const size_t close = line.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        // Field 22 (start time) is the 20th after the name.
        for (int i = 3; i <= 22 && fields >> field; ++i)
            if (i == 22) return std::strtod(field.c_str(), nullptr) / double(::sysconf(_SC_CLK_TCK));
    }
    return -1;
}

double BootSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

#endif

} // namespace

void Detail::Write(std::string_view what) {
    static const double start = [] {
        const double s = StartSeconds();
        return s >= 0 ? s : BootSeconds();
    }();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.1f ms  ", (BootSeconds() - start) * 1000);
    *Sink << "velmora-trace " << stamp << what << '\n' << std::flush;
}

void SetSink(std::ostream* sink) {
    Detail::Sink = sink;
}

bool Requested() {
    const char* value = std::getenv("VELMORA_TRACE");
    return value && *value && std::string_view(value) != "0";
}

} // namespace Trace
