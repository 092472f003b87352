#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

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

class TShell {
public:
    virtual ~TShell() = default;
    // Starts the request and returns at once; failures are not reported.
    virtual void Execute(const TShellRequest& request) = 0;
};

// The working folder a request names, as the system takes it: a relative one below the request's
// base folder; empty when the request names none.
std::string WorkingFolder(const TShellRequest& request);

// The shell the menu uses; tests put a recorder in its place.
TShell& Shell();
// Replaces the shell; null restores the desktop's. The caller keeps ownership.
void SetShell(TShell* shell);

} // namespace Platform
