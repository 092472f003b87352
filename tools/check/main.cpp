// velmora-check [--format=text|json] DISC: every mistake in a disc's pages, one line each;
// velmora-check --keys: every section and key a page may hold.

#include "authoring/DiscCheck.h"
#include "checks/KeyReference.h"

#include "platform/ProgramArguments.h"

#include <iostream>
#include <string>

namespace {

const Platform::TProgram Check{"velmora-check", "[--format=text|json] DISC",
                               "Checks every page reachable from DISC/Contents/autorun.ini and prints one line\n"
                               "per finding, as compilers do.\n"
                               "\n"
                               "Options:\n"
                               "      --format=FORMAT  text (the default) or json\n"
                               "      --keys           print every section and key a page may hold, with\n"
                               "                       its type, default and meaning, instead of checking\n"
                               "  -h, --help           show this help and exit\n"
                               "      --version        show the program's version and exit\n"
                               "\n"
                               "Exit status: 0 no errors, 1 errors found, 2 bad use.\n"};

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments =
        Platform::ReadProgramArguments(argc, argv, {{"--format", "", true}, {"--keys", "", false}});
    if (!arguments.Error.empty()) return Platform::ShowBadUse(Check, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(Check, std::cout);
    if (arguments.Version) return Platform::ShowVersion(Check, std::cout);
    const std::string* format = arguments.Value("--format");
    if (format && *format != "text" && *format != "json")
        return Platform::ShowBadUse(Check, "--format takes text or json, not '" + *format + "'", std::cerr);
    const bool json = format && *format == "json";
    if (arguments.Has("--keys")) {
        if (!arguments.Operands.empty()) return Platform::ShowBadUse(Check, "--keys takes no disc folder", std::cerr);
        if (json)
            Authoring::WriteKeysJson(std::cout);
        else
            Authoring::WriteKeysText(std::cout);
        return 0;
    }
    if (arguments.Operands.size() != 1)
        return Platform::ShowBadUse(Check, arguments.Operands.empty() ? "no disc folder given" : "one disc folder only",
                                    std::cerr);
    const std::string& disc = arguments.Operands[0];
    const std::string problem = Platform::FolderProblem(disc);
    if (!problem.empty()) return Platform::ShowBadUse(Check, problem, std::cerr);

    Authoring::TDiscCheck check(disc);
    const std::vector<Authoring::TFinding> findings = check.Run();
    if (json)
        Authoring::WriteJson(std::cout, findings);
    else
        Authoring::WriteText(std::cout, findings);
    return Authoring::HasErrors(findings) ? 1 : 0;
}
