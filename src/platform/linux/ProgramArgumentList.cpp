#include "platform/ProgramArguments.h"

namespace Platform {

// Linux hands the program its arguments as bytes, which is what the file system takes.
std::vector<std::string> ProgramArgumentList(int argc, const char* const* argv) {
    return std::vector<std::string>(argv, argv + argc);
}

} // namespace Platform
