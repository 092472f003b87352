#pragma once

// How the desktop shell of Linux carries out a request: exposed for tests.

#include "platform/Launcher.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What the launcher decided to start: a program, its arguments and its working folder.
struct TLaunchPlan {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingDirectory;
};

// A Windows program or installer by its name: .exe, .msi, .bat, .com, .cmd.
bool IsWindowsProgram(const std::string& file);
// A program for this machine by its content, an ELF executable or a script with its interpreter
// line, and by its name (`file` as written, `path` as the resolver found it).
bool IsNativeProgram(const std::string& file, const std::string& path);

// How a request is carried out on this desktop: addresses and documents go to the desktop's
// handler, native programs start directly with their parameters split by the Windows rules,
// Windows programs through wine where it is installed. Nothing passes through a shell.
// Returns no plan when there is nothing to start.
std::optional<TLaunchPlan> PlanLaunch(const TShellRequest& request);

} // namespace Platform
