// velmora-web [OPTIONS] DISC OUTPUT: a disc's pages as a static website.

#include "authoring/PageRender.h"
#include "web/SiteExport.h"

#include "platform/CodePages.h"
#include "platform/ProgramArguments.h"

#include <iostream>
#include <string>

namespace {

// main returns 0 and 1 itself and passes on what ShowBadUse returns, so the exit statuses listed
// here must change along with it.
const Platform::TProgram WebProgram{
    "velmora-web", "[OPTIONS] DISC OUTPUT",
    "Writes the pages of DISC as a static website into OUTPUT, a new or empty folder:\n"
    "every page the menu reaches, in Polish, English, German and Russian, drawn as the\n"
    "menu draws it, with the disc's files its pages link to. index.html shows the main\n"
    "page; any static web host serves the folder, and a browser opens it from disk.\n"
    "\n"
    "Options:\n"
    "  -q, --quiet      do not list the targets the site leaves unlinked\n"
    "  -h, --help       show this help and exit\n"
    "      --version    show the program's version and exit\n"
    "\n"
    "Exit status: 0 written, 1 the site could not be written, 2 bad use.\n"};

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments =
        Platform::ReadProgramArguments(argc, argv, {{"--quiet", "-q", false}});
    // The order decides which answer wins: an argument error is reported even when help was asked
    // for, and help comes before the version. All three return before the operands are counted.
    if (!arguments.Error.empty()) return Platform::ShowBadUse(WebProgram, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(WebProgram, std::cout);
    if (arguments.Version) return Platform::ShowVersion(WebProgram, std::cout);
    if (arguments.Operands.size() != 2)
        return Platform::ShowBadUse(WebProgram,
                                    arguments.Operands.empty()       ? "no disc folder given"
                                    : arguments.Operands.size() == 1 ? "no output folder given"
                                                                     : "one disc and one output folder only",
                                    std::cerr);
    // These references point into arguments, which lives until main ends.
    const std::string& disc = arguments.Operands[0];
    const std::string& output = arguments.Operands[1];
    // Only the disc folder is checked here. A problem with the output folder comes back from
    // ExportSite as an error and ends with status 1, not as bad use.
    const std::string problem = Platform::FolderProblem(disc);
    if (!problem.empty()) return Platform::ShowBadUse(WebProgram, problem, std::cerr);

    // ExportSite needs the renderer running. Starting it after the checks means that help, the
    // version and bad use never wait for it.
    Authoring::StartRenderer();
    Web::TSiteResult result;
    std::string error;
    const bool written = Web::ExportSite(disc, output, result, error);
    // Notes are printed before the result is looked at, so those gathered by a failed export are
    // shown too. --quiet silences them but not the error below.
    if (!arguments.Has("--quiet"))
        for (const std::string& note : result.Notes)
            std::cerr << "velmora-web: note: " << Platform::EscapedControls(note) << "\n";
    if (!written) {
        std::cerr << "velmora-web: " << Platform::EscapedControls(error) << "\n";
        return 1;
    }
    // The summary goes to standard output while notes and errors go to standard error, so the two
    // can be redirected apart. The page count includes index.html.
    std::cout << output << ": " << result.Pages.size() << " pages, " << result.Copied.size() << " files of the disc\n";
    return 0;
}
