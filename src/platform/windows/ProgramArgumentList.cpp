#include "platform/CommandLine.h"
#include "platform/ProgramArguments.h"

#include "platform/windows/WinApi.h"

namespace Platform {

// The system keeps the command line in wide text; splitting it by the C runtime's own rules gives
// the argv the runtime would have made, with every character kept.
std::vector<std::string> ProgramArgumentList(int, const char* const*) {
    return SplitProgramCommandLine(Narrow(GetCommandLineW()));
}

} // namespace Platform
