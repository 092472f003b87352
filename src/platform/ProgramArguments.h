#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// A command-line program as its user meets it: its name, what goes after the name, and the text
// `--help` prints below the usage line.
struct TProgram {
    std::string Name;
    std::string Synopsis;
    std::string Help;
};

// An option a program takes besides -h, --help and --version.
struct TOption {
    std::string Name;      // "--page"
    std::string ShortName; // "-o", or empty
    bool TakesValue = false;
};

// A command line read by the usual conventions: options before or after the operands, a value
// either as the next argument or after '=' ("--page x.ini", "--page=x.ini"), "--" ends the
// options, and "-" alone is an operand.
struct TProgramArguments {
    bool Help = false;
    bool Version = false;
    std::vector<std::pair<std::string, std::string>> Options; // by long name, in the order given
    std::vector<std::string> Operands;
    std::string Error; // why the line is bad use ("unknown option '--x'"); empty when it is not

    // The value of the option's last occurrence; null when it was not given.
    const std::string* Value(const std::string& name) const;
    bool Has(const std::string& name) const { return Value(name) != nullptr; }
    // The option's value as a whole number from low to high, into `value` when given; false with
    // `why` set when it is given and is not one.
    bool Number(const std::string& name, int low, int high, int& value, std::string& why) const;
    // The same for a decimal number ("1.25"), written with a point in every locale.
    bool Number(const std::string& name, double low, double high, double& value, std::string& why) const;
};

// `arguments` is the whole line, the program's name first.
TProgramArguments ReadProgramArguments(const std::vector<std::string>& arguments,
                                       const std::vector<TOption>& options = {});
TProgramArguments ReadProgramArguments(int argc, const char* const* argv, const std::vector<TOption>& options = {});

// The program's own command line in UTF-8, its name first. On Windows it is read again from the
// wide command line the system keeps: the C runtime's argv holds only what the ANSI code page can
// show, so a folder named in another script would not open. Elsewhere it is argv as given.
std::vector<std::string> ProgramArgumentList(int argc, const char* const* argv);

// The answers every program gives the same way; each returns the program's exit status.
// Usage and help on `out` (standard output): 0.
int ShowHelp(const TProgram& program, std::ostream& out);
// "velmora 0.1": 0.
int ShowVersion(const TProgram& program, std::ostream& out);
// One line naming what is wrong, then the usage hint, on `err` (standard error): 2.
int ShowBadUse(const TProgram& program, const std::string& what, std::ostream& err);

// What is wrong with a folder named on the command line ("/typo: no such folder"); empty when it
// is a folder.
std::string FolderProblem(const std::string& path);
// The folder made absolute, so that a copy of the program started from elsewhere finds the same
// one; as given when that cannot be done.
std::string AbsoluteFolder(const std::string& path);
// Where `path` (from the current folder, or from the root) lies inside `folder`, as a name below it
// with '/' between its parts, links followed on both; empty when it lies elsewhere or is the folder itself.
std::string PathInside(const std::string& folder, const std::string& path);

// The project's version, as the build knows it.
const char* ProgramVersion();

} // namespace Platform
