// velmora-check DISC_FOLDER [--format=json]: every mistake in a disc's pages, one line each.

#include "authoring/DiscCheck.h"

#include "platform/Paths.h"

#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: velmora-check DISC_FOLDER [--format=text|json]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string disc;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--format=json") {
            json = true;
        } else if (arg == "--format=text") {
            json = false;
        } else if (arg == "-h" || arg == "--help") {
            std::cout << "usage: velmora-check DISC_FOLDER [--format=text|json]\n"
                         "Checks every page reachable from DISC_FOLDER/Contents/autorun.ini.\n"
                         "Exit status: 0 no errors, 1 errors found, 2 bad use.\n";
            return 0;
        } else if (!arg.empty() && arg[0] == '-') {
            std::cerr << "velmora-check: unknown option '" << arg << "'\n";
            return Usage();
        } else if (disc.empty()) {
            disc = arg;
        } else {
            return Usage();
        }
    }
    if (disc.empty()) return Usage();
    if (!Platform::DirectoryExists(disc)) {
        std::cerr << "velmora-check: '" << disc << "' is not a folder\n";
        return 2;
    }
    Authoring::TDiscCheck check(disc);
    const std::vector<Authoring::TFinding> findings = check.Run();
    if (json)
        Authoring::WriteJson(std::cout, findings);
    else
        Authoring::WriteText(std::cout, findings);
    return Authoring::HasErrors(findings) ? 1 : 0;
}
