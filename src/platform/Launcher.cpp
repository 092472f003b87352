/*
 * Turns a request to open, explore, print or run something into a program with its arguments, and
 * starts it. Callers get the current shell from Shell, which is the built-in one unless SetShell
 * has put another in its place. The built-in shell asks PlanLaunch what to run and starts the
 * answer, or does nothing when there is no plan. PlanLaunch tries its cases in a fixed order, and
 * what no case claims goes to xdg-open.
 */
#include "platform/Launcher.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace Platform {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// "http://…", "mailto:…": a scheme of two or more letters, so that "D:\…" stays a path.
bool IsAddress(const std::string& file) {
    const size_t colon = file.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    if (!std::isalpha(static_cast<unsigned char>(file[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Folders usually carry execute bits too, so the test for a regular file keeps them out. Any one
// of the three execute bits is enough.
bool IsNativeProgram(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}

std::string FindProgram(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

// If the search finds nothing, the bare name is kept, so the plan still names a program. Only the
// target is passed on; a request's parameters and working folder are not.
TLaunchPlan Desktop(const std::string& target) {
    const std::string opener = FindProgram("xdg-open");
    return {opener.empty() ? "xdg-open" : opener, {target}, {}};
}

class TDesktopShell : public TShell {
public:
    void Execute(const TShellRequest& request) override {
        const std::optional<TLaunchPlan> plan = PlanLaunch(request);
        if (!plan) return;
        QStringList args;
        // Arguments go over as a list and not as one command string, so a space inside one does
        // not split it.
        for (const std::string& a : plan->Arguments) args << QString::fromStdString(a);
        // Detached: the menu never waits for what it starts.
        QProcess::startDetached(QString::fromStdString(plan->Program), args,
                                QString::fromStdString(plan->WorkingDirectory));
    }
};

// Not owned; null selects the built-in shell.
TShell* CurrentShell = nullptr;

} // namespace

TShell& Shell() {
    static TDesktopShell desktop;
    return CurrentShell ? *CurrentShell : desktop;
}

void SetShell(TShell* shell) { CurrentShell = shell; }

std::optional<TLaunchPlan> PlanLaunch(const TShellRequest& request) {
    if (request.File.empty()) return std::nullopt;
    // Tested before NativePath, so that an address is passed on as written and not resolved as a
    // file name.
    if (IsAddress(request.File)) return Desktop(request.File);

    const std::string path = NativePath(request.File);
    const std::string verb = Lower(request.Verb);
    const std::vector<std::string> params = SplitCommandLine(request.Parameters.value_or(std::string()));
    const std::string folder = request.Directory && !request.Directory->empty() ? NativePath(*request.Directory) : "";

    // A folder opens itself; for anything else its parent opens, so D:\a\b.txt leads to D:\a.
    if (verb == "explore") return Desktop(DirectoryExists(path) ? path : NativePath(ExtractFileDir(request.File)));
    if (verb == "print") {
        const std::string lp = FindProgram("lp");
        if (!lp.empty() && FileExists(path)) return TLaunchPlan{lp, {path}, folder};
        return Desktop(path);
    }

    const std::string ext = Lower(ExtractFileExt(request.File));
    // This comes before the test for native programs, so a Windows program goes to wine even when
    // its execute bits are set.
    if (ext == ".exe" || ext == ".msi" || ext == ".bat" || ext == ".com" || ext == ".cmd") {
        const std::string wine = FindProgram("wine");
        if (wine.empty()) return Desktop(path);
        TLaunchPlan plan{wine, {}, folder};
        // An installer package is not a program itself, so msiexec has to open it: setup.msi with
        // /qn runs as wine msiexec /i setup.msi /qn.
        if (ext == ".msi") plan.Arguments = {"msiexec", "/i"};
        plan.Arguments.push_back(path);
        plan.Arguments.insert(plan.Arguments.end(), params.begin(), params.end());
        return plan;
    }
    if (IsNativeProgram(path)) {
        TLaunchPlan plan{path, params, folder};
        return plan;
    }
    return Desktop(path);
}

std::string QuoteArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        if (c == '"') out.append(backslashes * 2 + 1, '\\');
        else out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace Platform
