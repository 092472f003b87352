// Program entry: velmora [OPTIONS] [DISC]

#include "vcl/controls/Application.h"
#include "watch/DiscWatch.h"
#include "window/MenuWindow.h"

#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

#include <iostream>
#include <memory>

namespace {

const Platform::TProgram Menu{"velmora", "[OPTIONS] [DISC]",
                              "Shows the pages of a disc in the disc's start-up menu.\n"
                              "\n"
                              "DISC is the disc folder, which holds Contents/autorun.ini and everything its pages\n"
                              "name; without it, the folder of the program itself.\n"
                              "\n"
                              "Options:\n"
                              "      --watch       build the page shown again whenever something in the disc's\n"
                              "                    Contents changes, and print the page's findings after each build\n"
                              "      --outline     draw every item's boxes over the page\n"
                              "      --page FILE   start at this page definition in Contents\n"
                              "      --language N  start in language N: 1 Polish, 2 English, 3 German, 4 Russian\n"
                              "  -h, --help        show this help and exit\n"
                              "      --version     show the program's version and exit\n"
                              "\n"
                              "F11 in the window starts a fresh copy of the menu on the same disc, at its main\n"
                              "page, watching and outlining as this one does.\n"
                              "Exit status: 0 when the window was closed, 1 when no window can be opened,\n"
                              "2 on bad use.\n"};

// The menu opens its empty window on a disc without pages, as it does when the disc was taken
// out; the person who named the folder is told why.
void ReportMissingContents(const AnsiString& exeName, const AnsiString& discFolder) {
    const AnsiString disc = Platform::ExtractFileDir(ProgramLocation(exeName, discFolder));
    if (!Platform::DirectoryExists(disc + "/Contents"))
        std::cerr << Menu.Name << ": no Contents folder in " << disc << "\n";
}

// Puts the page named on the command line as its name below the disc folder; false, saying why,
// when it names no page definition of the disc.
bool FindStartPage(const AnsiString& disc, TStartOptions& options, std::string& why) {
    if (options.Page.empty()) return true;
    options.Page = PageOfDisc(disc, options.Page, why);
    return !options.Page.empty();
}

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments = Platform::ReadProgramArguments(
        Platform::ProgramArgumentList(argc, argv),
        {{"--watch", "", false}, {"--outline", "", false}, {"--page", "", true}, {"--language", "", true}});
    if (!arguments.Error.empty()) return Platform::ShowBadUse(Menu, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(Menu, std::cout);
    if (arguments.Version) return Platform::ShowVersion(Menu, std::cout);
    if (arguments.Operands.size() > 1)
        return Platform::ShowBadUse(Menu, "one disc folder at most: '" + arguments.Operands[1] + "' is one too many",
                                    std::cerr);
    TStartOptions options;
    if (!arguments.Operands.empty()) {
        const std::string problem = Platform::FolderProblem(arguments.Operands[0]);
        if (!problem.empty()) return Platform::ShowBadUse(Menu, problem, std::cerr);
        // Absolute, so that a restarted copy finds the same disc.
        options.DiscFolder = Platform::AbsoluteFolder(arguments.Operands[0]);
    }
    std::string why;
    if (!arguments.Number("--language", 1, 4, options.Language, why)) return Platform::ShowBadUse(Menu, why, std::cerr);
    options.Watch = arguments.Has("--watch");
    options.Outline = arguments.Has("--outline");
    if (const std::string* page = arguments.Value("--page")) options.Page = *page;
    // A named disc's page is found before a window is asked for: bad use is told alike with a
    // display and without.
    if (!options.DiscFolder.empty() && !FindStartPage(options.DiscFolder, options, why))
        return Platform::ShowBadUse(Menu, why, std::cerr);

    // The window system sees only the program's name: the rest of the line is ours.
    static int windowSystemArgc = 1;
    TApplication application;
    const std::string whyNoWindow = Application->Initialize(windowSystemArgc, argv);
    if (!whyNoWindow.empty()) {
        std::cerr << Menu.Name << ": cannot open a window: " << whyNoWindow << "\n";
        return 1;
    }
    ReportMissingContents(Application->ExeName(), options.DiscFolder);
    if (options.DiscFolder.empty() && !FindStartPage(Platform::ExtractFileDir(Application->ExeName()), options, why))
        return Platform::ShowBadUse(Menu, why, std::cerr);
    try {
        TMenuWindow* window = nullptr;
        Application->CreateForm(window, options);
        const std::unique_ptr<TDiscWatch> watch =
            options.Watch ? std::make_unique<TDiscWatch>(*window, std::cerr) : nullptr;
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
