/*
 * Reads a program's arguments into options, operands and flags, prints the standard answers, and
 * checks or converts folder names. Parsing records the first mistake as text instead of throwing,
 * so a caller looks at Error before using the rest. Options are stored under their long names,
 * which is what the value and number lookups search for. The folder functions use the error-code
 * forms of the file system calls, so what the system refuses comes back as a result and not as an
 * exception.
 */
#include "platform/ProgramArguments.h"

#include "Version.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace Platform {

const std::string* TProgramArguments::Value(const std::string& name) const {
    // Searching from the back lets a repeated option override earlier ones. The pointer refers
    // into Options and is good only while that vector is unchanged.
    const auto last = std::find_if(Options.rbegin(), Options.rend(), [&](const auto& o) { return o.first == name; });
    return last == Options.rend() ? nullptr : &last->second;
}

bool TProgramArguments::Number(const std::string& name, int low, int high, int& value, std::string& why) const {
    const std::string* text = Value(name);
    // An option that was not given leaves value alone, so the caller can put its default there
    // beforehand.
    if (!text) return true;
    // stoi throws invalid_argument when there is no number and out_of_range when it does not fit;
    // both derive from logic_error. It also stops quietly at trailing text, so "12x" is caught by
    // comparing used with the length.
    try {
        size_t used = 0;
        const int number = std::stoi(*text, &used);
        if (used == text->size() && number >= low && number <= high) {
            value = number;
            return true;
        }
    } catch (const std::logic_error&) {
        // not a number, or out of an int's range: named below
    }
    why = name + " takes " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + *text + "'";
    return false;
}

bool TProgramArguments::Number(const std::string& name, double low, double high, double& value,
                               std::string& why) const {
    const std::string* text = Value(name);
    if (!text) return true;
    double number = 0;
    const char* end = text->data() + text->size();
    // from_chars ignores the locale and reports errors without throwing. In fixed format "1e3"
    // stops at the 'e', so at differs from end and the text is refused; a NaN fails both range
    // comparisons.
    const auto [at, error] = std::from_chars(text->data(), end, number, std::chars_format::fixed);
    if (error == std::errc() && at == end && number >= low && number <= high) {
        value = number;
        return true;
    }
    // A stream writes 1.25 as it is, where std::to_string would give 1.250000.
    std::ostringstream range;
    range << name << " takes " << low << " to " << high << ", not '" << *text << "'";
    why = range.str();
    return false;
}

TProgramArguments ReadProgramArguments(int argc, const char* const* argv, const std::vector<TOption>& options) {
    return ReadProgramArguments(std::vector<std::string>(argv, argv + argc), options);
}

TProgramArguments ReadProgramArguments(const std::vector<std::string>& arguments, const std::vector<TOption>& options) {
    TProgramArguments result;
    bool optionsEnded = false;
    // Index 0 is the program's name. The loop ends at the first error, so the message names the
    // earliest mistake.
    for (size_t i = 1; i < arguments.size() && result.Error.empty(); ++i) {
        const std::string& arg = arguments[i];
        // The length test makes both "-" and an empty argument operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            result.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options are split at '=', and at the first one: "--page=a=b" has the value
        // "a=b". For the others npos makes the substr below take the whole argument as the name.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        if (name == "-h" || name == "--help" || name == "--version") {
            if (equals != std::string::npos)
                result.Error = "option '" + name + "' takes no value";
            else
                (name == "--version" ? result.Version : result.Help) = true;
            continue;
        }
        const auto option = std::find_if(options.begin(), options.end(), [&](const TOption& o) {
            return name == o.Name || (!o.ShortName.empty() && name == o.ShortName);
        });
        if (option == options.end()) {
            result.Error = "unknown option '" + name + "'";
        } else if (!option->TakesValue) {
            if (equals != std::string::npos)
                result.Error = "option '" + name + "' takes no value";
            else
                result.Options.emplace_back(option->Name, "");
        } else if (equals != std::string::npos) {
            result.Options.emplace_back(option->Name, arg.substr(equals + 1));
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it looks like, even "--" or another
            // option; advancing i keeps the loop from reading it again.
            result.Options.emplace_back(option->Name, arguments[++i]);
        } else {
            result.Error = "option '" + name + "' needs a value";
        }
    }
    return result;
}

int ShowHelp(const TProgram& program, std::ostream& out) {
    // Nothing is written after the help text, so Help has to bring its own final line end.
    out << "usage: " << program.Name << ' ' << program.Synopsis << '\n' << program.Help;
    return 0;
}

int ShowVersion(const TProgram& program, std::ostream& out) {
    out << program.Name << ' ' << ProgramVersion() << '\n';
    return 0;
}

int ShowBadUse(const TProgram& program, const std::string& what, std::ostream& err) {
    err << program.Name << ": " << what << '\n'
        << "usage: " << program.Name << ' ' << program.Synopsis << '\n'
        << "Try '" << program.Name << " --help' for more information.\n";
    return 2;
}

namespace {

// The program's text is UTF-8 (on Linux the bytes as they are), which the standard library reads
// in the ANSI code page on Windows when a path is made from a plain string.
std::filesystem::path FileSystemPath(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string FolderProblem(const std::string& path) {
    std::error_code error;
    // status follows symbolic links, so a link to a folder counts as a folder.
    const auto status = std::filesystem::status(FileSystemPath(path), error);
    if (status.type() == std::filesystem::file_type::directory) return {};
    return path + (std::filesystem::exists(status) ? ": not a folder" : ": no such folder");
}

std::string AbsoluteFolder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(FileSystemPath(path), error);
    // The normalising works on the text alone: "/a/b/../c" becomes "/a/c" without looking at
    // whether b is a link.
    return error ? path : Text(absolute.lexically_normal());
}

std::string PathInside(const std::string& folder, const std::string& path) {
    std::error_code error;
    // weakly_canonical resolves the leading part that exists and keeps the rest, so a path that
    // does not exist yet can be placed too.
    const std::filesystem::path outer = std::filesystem::weakly_canonical(FileSystemPath(folder), error);
    if (error) return {};
    const std::filesystem::path inner = std::filesystem::weakly_canonical(FileSystemPath(path), error);
    if (error) return {};
    const std::filesystem::path below = inner.lexically_relative(outer);
    // The relative path is empty when there is none, "." for the folder itself, and starts with
    // ".." when it leads outside: "/d/a/b" in "/d" gives "a/b", while "/e" gives "../e". Comparing
    // the whole first part keeps a file named "..x" inside.
    if (below.empty() || below == "." || *below.begin() == "..") return {};
    const std::u8string text = below.generic_u8string();
    return std::string(text.begin(), text.end());
}

const char* ProgramVersion() {
    return VELMORA_VERSION;
}

} // namespace Platform
