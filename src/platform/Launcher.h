#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// A request to open or run something, as the menu hands it to the desktop: a verb ("open", "",
// "explore", "print", …), a file or address, and optional parameters and working folder, all
// as the system takes text (UTF-8). An absent value differs from an empty one only in how it
// was asked for; both mean none.
struct TShellRequest {
    TShellRequest(std::string verb = {}, std::string file = {}, std::optional<std::string> parameters = {},
                  std::optional<std::string> directory = {}, std::string baseFolder = {})
        : Verb(std::move(verb)), File(std::move(file)), Parameters(std::move(parameters)),
          Directory(std::move(directory)), BaseFolder(std::move(baseFolder)) {}

    std::string Verb;
    std::string File;
    std::optional<std::string> Parameters;
    std::optional<std::string> Directory;
    // The folder a relative working folder belongs to (the disc's); empty: the current folder.
    std::string BaseFolder;
};

// What the launcher decided to start: a program, its arguments and its working folder.
struct TLaunchPlan {
    std::string Program;
    std::vector<std::string> Arguments;
    std::string WorkingDirectory;
};

class TShell {
public:
    virtual ~TShell() = default;
    // Starts the request and returns at once; failures are not reported.
    virtual void Execute(const TShellRequest& request) = 0;
};

// The shell the menu uses; tests put a recorder in its place.
TShell& Shell();
// Replaces the shell; null restores the desktop's. The caller keeps ownership.
void SetShell(TShell* shell);

// How a request is carried out on this desktop: addresses and documents go to the desktop's
// handler, native programs start directly with their parameters split by the Windows rules,
// Windows programs through wine where it is installed. Nothing passes through a shell.
// Returns no plan when there is nothing to start.
std::optional<TLaunchPlan> PlanLaunch(const TShellRequest& request);

// Quotes one argument so that the Windows command-line rules give it back unchanged.
std::string QuoteArgument(const std::string& argument);

} // namespace Platform
