#pragma once

// How the Windows shell is asked to carry out a request: exposed for tests.

#include "platform/Launcher.h"

#include <string>

namespace Platform {

// The arguments of the ShellExecuteW call for a request, UTF-8: an empty verb is the file's
// default action; a path is in the system's spelling; a relative working folder is resolved
// against the request's base folder. No file: nothing to start.
struct TShellCall {
    std::string Verb;
    std::string File;
    std::string Parameters;
    std::string Directory;
};

TShellCall PlanShellCall(const TShellRequest& request);

} // namespace Platform
