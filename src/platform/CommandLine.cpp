/*
 * Splits a command line into arguments in one left-to-right scan over bytes, and quotes a single
 * argument so that the scan gives it back. For a whole command line the program's name is read
 * first under simpler rules; the rest goes through the parameter splitter and the name is put in
 * front of its result. The functions share no state, but splitting and quoting must agree on how
 * backslashes before a quote count.
 */
#include "platform/CommandLine.h"

#include <utility>

namespace Platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitCommandLine(const std::string& parameters) {
    std::vector<std::string> arguments;
    std::string current;
    // A quote starts an argument even if nothing is copied, so "" still yields one.
    bool started = false;
    bool quoted = false;
    const size_t length = parameters.size();
    size_t i = 0;
    while (i < length) {
        const char c = parameters[i];
        if (!quoted && IsBlank(c)) {
            if (started) {
                arguments.push_back(std::move(current));
                current.clear();
                started = false;
            }
            ++i;
            continue;
        }
        started = true;
        // The run is counted as a whole because its meaning depends on what follows: three
        // backslashes before a quote give one backslash and a literal quote, while three before a
        // letter stay three.
        if (c == '\\') {
            size_t run = 0;
            while (i + run < length && parameters[i + run] == '\\')
                ++run;
            i += run;
            if (i < length && parameters[i] == '"') {
                current.append(run / 2, '\\');
                if (run % 2 == 1) {
                    current += '"';
                    ++i;
                }
                // After an even run the quote is left to act as a quote.
            } else {
                current.append(run, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < length && parameters[i + 1] == '"') {
                current += '"';
                i += 2;
            } else {
                quoted = !quoted;
                ++i;
            }
            continue;
        }
        current += c;
        ++i;
    }
    // The loop stores an argument only when it meets a blank, so one that reaches the end of the
    // string is stored here.
    if (started) arguments.push_back(std::move(current));
    return arguments;
}

std::vector<std::string> SplitProgramCommandLine(const std::string& commandLine) {
    std::string name;
    bool quoted = false;
    size_t i = 0;
    for (; i < commandLine.size() && (quoted || !IsBlank(commandLine[i])); ++i) {
        if (commandLine[i] == '"')
            quoted = !quoted;
        else
            name += commandLine[i];
    }
    // i is at most the length, where substr gives an empty string, so a line holding just a name
    // yields one argument.
    std::vector<std::string> arguments = SplitCommandLine(commandLine.substr(i));
    arguments.insert(arguments.begin(), std::move(name));
    return arguments;
}

std::string QuoteArgument(const std::string& argument) {
    // An empty argument has to be quoted or it would vanish when split. Backslashes alone need no
    // quotes, being literal when no quote follows.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) return argument;
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote itself escaped.
        if (c == '"')
            out.append(backslashes * 2 + 1, '\\');
        else
            out.append(backslashes, '\\');
        backslashes = 0;
        out += c;
    }
    // The closing quote comes next, so trailing backslashes are doubled; otherwise an odd run
    // would turn that quote into a literal one.
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

} // namespace Platform
