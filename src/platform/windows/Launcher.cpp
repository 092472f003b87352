/*
 * Carries out launch requests through ShellExecuteW: PlanShellCall works out the strings without
 * starting anything, then Execute widens them and makes the call.
 */
#include "platform/Launcher.h"

#include "platform/Paths.h"
#include "platform/SystemServices.h"
#include "platform/windows/ShellCall.h"

#include <cctype>

#include "platform/windows/WinApi.h"

#include <shellapi.h>

namespace Platform {

namespace {

class TWindowsShell : public TShell {
public:
    void Execute(const TShellRequest& request) override {
        const TShellCall call = PlanShellCall(request);
        // An empty File is how PlanShellCall reports that there is nothing to start.
        if (call.File.empty()) return;
        const std::wstring verb = Widen(call.Verb);
        const std::wstring file = Widen(call.File);
        const std::wstring parameters = Widen(call.Parameters);
        const std::wstring folder = Widen(call.Directory);
        // Empty strings go as null, which gives the default verb, no parameters and the current
        // folder.
        ShellExecuteW(nullptr, verb.empty() ? nullptr : verb.c_str(), file.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(), folder.empty() ? nullptr : folder.c_str(),
                      SW_SHOWNORMAL);
    }
};

} // namespace

TShellCall PlanShellCall(const TShellRequest& request) {
    TShellCall call;
    if (request.File.empty()) return call;
    call.Verb = request.Verb;
    // An address keeps its forward slashes; NativePath would turn them into backslashes.
    call.File = IsAddress(request.File) ? request.File : NativePath(request.File);
    call.Parameters = request.Parameters.value_or(std::string());
    // WorkingFolder has already put a relative folder under BaseFolder, so separators are
    // converted last, over the joined path.
    if (const std::string folder = WorkingFolder(request); !folder.empty()) call.Directory = NativePath(folder);
    return call;
}

TShell& SystemShell() {
    static TWindowsShell desktop;
    return desktop;
}

} // namespace Platform
