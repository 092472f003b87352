// velmora-check [--format=text|json] DISC: every mistake in a disc's pages, one line each;
// velmora-check --fix [--dry-run] DISC: the findings that have one sure fix mended in the pages;
// velmora-check --keys: every section and key a page may hold.

#include "authoring/DiscCheck.h"
#include "authoring/DiscFix.h"
#include "checks/KeyReference.h"

#include "platform/CodePages.h"
#include "platform/ProgramArguments.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

const Platform::TProgram Check{"velmora-check", "[--format=text|json] DISC",
                               "Checks every page reachable from DISC/Contents/autorun.ini and prints one line\n"
                               "per finding, as compilers do, by file and line. Control characters of the\n"
                               "disc's text are shown escaped (\\x1b, \\u202e); JSON keeps the exact text.\n"
                               "\n"
                               "Options:\n"
                               "      --format=FORMAT  text (the default) or json\n"
                               "      --fix            mend in the pages what has one sure fix, each printed as\n"
                               "                       FILE:LINE: fixed: ..., then print what is left: a key\n"
                               "                       one slip from a single known key the section lacks is\n"
                               "                       renamed, a boolean written as yes/no, true/false or\n"
                               "                       on/off becomes 1 or 0, a UTF-8 page without its byte\n"
                               "                       order mark gets it; nothing else in a page changes\n"
                               "      --dry-run        with --fix: print the change as a unified diff and\n"
                               "                       write nothing\n"
                               "      --keys           print every section and key a page may hold, with\n"
                               "                       its type, default and meaning, instead of checking\n"
                               "  -h, --help           show this help and exit\n"
                               "      --version        show the program's version and exit\n"
                               "\n"
                               "Exit status: 0 no errors, 1 errors found, 2 bad use.\n"};

} // namespace

int main(int argc, char** argv) {
    const Platform::TProgramArguments arguments = Platform::ReadProgramArguments(
        argc, argv, {{"--format", "", true}, {"--keys", "", false}, {"--fix", "", false}, {"--dry-run", "", false}});
    if (!arguments.Error.empty()) return Platform::ShowBadUse(Check, arguments.Error, std::cerr);
    if (arguments.Help) return Platform::ShowHelp(Check, std::cout);
    if (arguments.Version) return Platform::ShowVersion(Check, std::cout);
    const std::string* format = arguments.Value("--format");
    if (format && *format != "text" && *format != "json")
        return Platform::ShowBadUse(Check, "--format takes text or json, not '" + *format + "'", std::cerr);
    const bool json = format && *format == "json";
    const bool fix = arguments.Has("--fix");
    const bool dryRun = arguments.Has("--dry-run");
    if (dryRun && !fix) return Platform::ShowBadUse(Check, "--dry-run goes with --fix", std::cerr);
    if (fix && json) return Platform::ShowBadUse(Check, "--fix prints text only", std::cerr);
    if (arguments.Has("--keys")) {
        if (fix) return Platform::ShowBadUse(Check, "--keys and --fix do not go together", std::cerr);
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
    std::vector<Authoring::TFinding> findings = check.Run();
    if (fix) {
        const Authoring::TDiscFix fixed = Authoring::FixDisc(disc, findings, !dryRun);
        for (const std::string& error : fixed.Errors)
            std::cerr << "velmora-check: " << Platform::EscapedControls(error) << "\n";
        if (dryRun) {
            std::cout << fixed.Diff;
            // What would be left once the fixes are made.
            std::erase_if(findings, [&](const Authoring::TFinding& f) {
                return std::any_of(fixed.Fixed.begin(), fixed.Fixed.end(), [&](const Authoring::TFinding& done) {
                    return done.File == f.File && done.Line == f.Line && done.Kind == f.Kind;
                });
            });
        } else {
            for (const Authoring::TFinding& done : fixed.Fixed)
                Authoring::WriteFixed(std::cout, done);
            // What is left, as the pages now read.
            findings = Authoring::TDiscCheck(disc).Run();
            Authoring::WriteText(std::cout, findings);
        }
        return Authoring::HasErrors(findings) || !fixed.Errors.empty() ? 1 : 0;
    }
    if (json)
        Authoring::WriteJson(std::cout, findings);
    else
        Authoring::WriteText(std::cout, findings);
    return Authoring::HasErrors(findings) ? 1 : 0;
}
