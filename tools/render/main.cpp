// velmora-render [OPTIONS] DISC: a page as the menu shows it, as a picture.

#include "authoring/PageRender.h"

#include "disc/Disc.h"
#include "layout/Layout.h"
#include "platform/CodePages.h"
#include "platform/ProgramArguments.h"

#include <iostream>
#include <string>

namespace {

const Platform::TProgram Render{"velmora-render", "[OPTIONS] DISC (-o OUT.png | --all OUT_DIR)",
                                "Saves a page of DISC as the menu's window shows it, with the corners outside the\n"
                                "window's rounded shape transparent.\n"
                                "\n"
                                "Options:\n"
                                "  -o FILE          write the page to FILE (PNG)\n"
                                "      --page FILE  a page definition in Contents (default: the main page)\n"
                                "      --language N 1 Polish, 2 English, 3 German, 4 Russian (default 1)\n"
                                "      --hover N    show picture item N under the pointer\n"
                                "      --scale N    N times the size, 1 to 4, whole or not: 1.25, 1.5 (default 1)\n"
                                "      --outline    draw every item's boxes over the page\n"
                                "      --all DIR    every page reachable from the main page in the four languages,\n"
                                "                   with an index.html, into DIR: a new or empty folder, or one\n"
                                "                   it wrote before (its .velmora-render file says so)\n"
                                "  -h, --help       show this help and exit\n"
                                "      --version    show the program's version and exit\n"
                                "\n"
                                "Exit status: 0 written, 1 the page or picture could not be made, 2 bad use.\n"};

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments = Platform::ReadProgramArguments(argc, argv,
                                                                                 {{"--output", "-o", true},
                                                                                  {"--page", "", true},
                                                                                  {"--language", "", true},
                                                                                  {"--hover", "", true},
                                                                                  {"--scale", "", true},
                                                                                  {"--all", "", true},
                                                                                  {"--outline", "", false}});
    if (!arguments.Error.empty()) return Platform::ShowBadUse(Render, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(Render, std::cout);
    if (arguments.Version) return Platform::ShowVersion(Render, std::cout);

    Authoring::TRenderRequest request;
    std::string why;
    if (!arguments.Number("--language", 1, 4, request.Language, why) ||
        !arguments.Number("--hover", Layout::FirstPageItem, Layout::LastPageItem, request.Hover, why) ||
        !arguments.Number("--scale", 1.0, 4.0, request.Scale, why))
        return Platform::ShowBadUse(Render, why, std::cerr);
    request.Outline = arguments.Has("--outline");
    const std::string out = arguments.Value("--output") ? *arguments.Value("--output") : "";
    const std::string all = arguments.Value("--all") ? *arguments.Value("--all") : "";
    if (arguments.Operands.size() != 1)
        return Platform::ShowBadUse(
            Render, arguments.Operands.empty() ? "no disc folder given" : "one disc folder only", std::cerr);
    if (out.empty() && all.empty())
        return Platform::ShowBadUse(Render, "nothing to write: give -o or --all", std::cerr);
    request.Disc = arguments.Operands[0];
    const std::string problem = Platform::FolderProblem(request.Disc);
    if (!problem.empty()) return Platform::ShowBadUse(Render, problem, std::cerr);
    if (const std::string* page = arguments.Value("--page")) {
        const std::string named = PageOfDisc(request.Disc, *page, why);
        if (named.empty()) return Platform::ShowBadUse(Render, why, std::cerr);
        request.PagePath = request.Disc + (request.Disc.back() == '/' ? "" : "/") + named;
    }

    Authoring::StartRenderer();
    std::string error;
    if (!all.empty()) {
        std::vector<std::string> written;
        if (!Authoring::RenderAll(request.Disc, all, request.Scale, written, error, request.Outline)) {
            std::cerr << "velmora-render: " << Platform::EscapedControls(error) << "\n";
            return 1;
        }
        std::cout << all << ": " << written.size() - 1 << " pictures and index.html\n";
        if (out.empty()) return 0;
    }
    TPixels pixels;
    if (!Authoring::RenderPage(request, pixels, error)) {
        std::cerr << "velmora-render: " << Platform::EscapedControls(error) << "\n";
        return 1;
    }
    if (!Authoring::WritePng(pixels, out)) {
        std::cerr << "velmora-render: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
