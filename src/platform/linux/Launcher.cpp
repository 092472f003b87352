#include "platform/linux/LaunchPlan.h"

#include "platform/CommandLine.h"
#include "platform/Paths.h"
#include "platform/SystemServices.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace Platform {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool HasExtension(const std::string& file, std::initializer_list<const char*> extensions) {
    const std::string ext = Lower(ExtractFileExt(file));
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; });
}

// The first 20 bytes of an ELF file say for which machine it is: class, byte order and machine.
bool ForThisMachine(const std::string& elf) {
    static const std::string own = [] {
        std::string head;
        return ReadFileBytes("/proc/self/exe", head, 20) && head.size() == 20 ? head : std::string();
    }();
    const auto same = [&](size_t pos, size_t n) { return elf.compare(pos, n, own, pos, n) == 0; };
    return !own.empty() && same(4, 2) && same(18, 2);
}

// What the desktop's print command takes: documents and pictures, never a program.
bool IsPrintable(const std::string& file, const std::string& path) {
    return FileExists(path) && !IsNativeProgram(file, path) &&
           HasExtension(file, {".pdf", ".ps", ".txt", ".text", ".jpg", ".jpeg", ".png", ".gif", ".tif", ".tiff"});
}

std::string FindProgram(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

TLaunchPlan Desktop(const std::string& target) {
    const std::string opener = FindProgram("xdg-open");
    return {opener.empty() ? "xdg-open" : opener, {target}, {}};
}

// Detached: the menu never waits for what it starts. False when it could not be started.
bool Start(const TLaunchPlan& plan) {
    QStringList args;
    for (const std::string& a : plan.Arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(plan.Program), args,
                                   QString::fromStdString(plan.WorkingDirectory));
}

class TDesktopShell : public TShell {
public:
    void Execute(const TShellRequest& request) override {
        const std::optional<TLaunchPlan> plan = PlanLaunch(request);
        if (!plan || Start(*plan)) return;
        // A program that would not start (no execute permission, a disc mounted without it, a
        // working folder that is not there) goes to the desktop's handler instead.
        const TLaunchPlan desktop = Desktop(NativePath(request.File));
        if (desktop.Program != plan->Program) Start(desktop);
    }
};

} // namespace

bool IsWindowsProgram(const std::string& file) {
    return HasExtension(file, {".exe", ".msi", ".bat", ".com", ".cmd"});
}

// Mode bits say nothing: discs and sticks set them on every file, and a document named as one is
// never run, whatever it holds.
bool IsNativeProgram(const std::string& file, const std::string& path) {
    const std::string ext = Lower(ExtractFileExt(file));
    if (!ext.empty() && !HasExtension(file, {".sh", ".run", ".bin", ".appimage", ".py", ".pl"})) return false;
    std::string head;
    if (!ReadFileBytes(path, head, 20)) return false;
    if (head.starts_with("#!")) return true;
    return head.size() == 20 &&
           head.starts_with("\x7F"
                            "ELF") &&
           ForThisMachine(head);
}

TShell& SystemShell() {
    static TDesktopShell desktop;
    return desktop;
}

std::optional<TLaunchPlan> PlanLaunch(const TShellRequest& request) {
    if (request.File.empty()) return std::nullopt;
    if (IsAddress(request.File)) return Desktop(request.File);

    const std::string path = NativePath(request.File);
    const std::string verb = Lower(request.Verb);
    const std::vector<std::string> params = SplitCommandLine(request.Parameters.value_or(std::string()));
    std::string folder = WorkingFolder(request);
    if (!folder.empty()) folder = NativePath(folder);

    if (verb == "explore") return Desktop(DirectoryExists(path) ? path : NativePath(ExtractFileDir(request.File)));
    if (verb == "print") {
        const std::string lp = FindProgram("lp");
        if (!lp.empty() && IsPrintable(request.File, path)) return TLaunchPlan{lp, {path}, folder};
        return Desktop(path);
    }

    if (IsWindowsProgram(request.File)) {
        const std::string ext = Lower(ExtractFileExt(request.File));
        const std::string wine = FindProgram("wine");
        if (wine.empty()) return Desktop(path);
        TLaunchPlan plan{wine, {}, folder};
        if (ext == ".msi") plan.Arguments = {"msiexec", "/i"};
        plan.Arguments.push_back(path);
        plan.Arguments.insert(plan.Arguments.end(), params.begin(), params.end());
        return plan;
    }
    if (IsNativeProgram(request.File, path)) return TLaunchPlan{path, params, folder};
    return Desktop(path);
}

} // namespace Platform
