// Program entry: velmora [OPTIONS] [DISC]

#include "vcl/controls/Application.h"
#include "window/MenuWindow.h"

#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

#include <filesystem>
#include <iostream>

namespace {

const Platform::TProgram Menu{"velmora", "[OPTIONS] [DISC]",
                              "Shows the pages of a disc in the disc's start-up menu.\n"
                              "\n"
                              "DISC is the disc folder, which holds Contents/autorun.ini and everything its pages\n"
                              "name; without it, the folder of the program itself.\n"
                              "\n"
                              "Options:\n"
                              "  -h, --help     show this help and exit\n"
                              "      --version  show the program's version and exit\n"
                              "\n"
                              "F11 in the window starts a fresh copy of the menu on the same disc.\n"
                              "Exit status: 0 when the window was closed, 1 when no window can be opened,\n"
                              "2 on bad use.\n"};

// The disc folder made absolute, so that a restarted copy finds the same disc.
AnsiString AbsoluteFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    return ec ? AnsiString(folder) : absolute.lexically_normal().string();
}

// The menu opens its empty window on a disc without pages, as it does when the disc was taken
// out; the person who named the folder is told why.
void ReportMissingContents(const AnsiString& exeName) {
    const AnsiString disc = Platform::ExtractFileDir(ProgramLocation(exeName, DiscFolder));
    if (!Platform::DirectoryExists(disc + "/Contents"))
        std::cerr << Menu.Name << ": no Contents folder in " << disc << "\n";
}

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments = Platform::ReadProgramArguments(argc, argv);
    if (!arguments.Error.empty()) return Platform::ShowBadUse(Menu, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(Menu, std::cout);
    if (arguments.Version) return Platform::ShowVersion(Menu, std::cout);
    if (arguments.Operands.size() > 1)
        return Platform::ShowBadUse(Menu, "one disc folder at most: '" + arguments.Operands[1] + "' is one too many",
                                    std::cerr);
    if (!arguments.Operands.empty()) {
        const std::string problem = Platform::FolderProblem(arguments.Operands[0]);
        if (!problem.empty()) return Platform::ShowBadUse(Menu, problem, std::cerr);
        DiscFolder = AbsoluteFolder(arguments.Operands[0]);
    }

    // The window system sees only the program's name: the rest of the line is ours.
    static int windowSystemArgc = 1;
    TApplication application;
    const std::string whyNoWindow = Application->Initialize(windowSystemArgc, argv);
    if (!whyNoWindow.empty()) {
        std::cerr << Menu.Name << ": cannot open a window: " << whyNoWindow << "\n";
        return 1;
    }
    ReportMissingContents(Application->ExeName());
    try {
        TMenuWindow* window = nullptr;
        Application->CreateForm(window);
        // The application owns the window it made and deletes it when it goes.
        Application->Run(); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
    } catch (const Exception& e) {
        Application->ShowException(&e);
    } catch (...) {
        // Anything that is not one of the framework's errors is reported with an empty message.
        const Exception report("");
        Application->ShowException(&report);
    }
    return 0;
}
