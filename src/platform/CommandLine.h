#pragma once

#include <string>
#include <vector>

namespace Platform {

// Splits a parameter string into the arguments a Windows program receives from its C runtime:
// spaces and tabs separate arguments outside quotes; a quote switches quoting on or off, and
// inside quotes a doubled quote is one literal quote that keeps quoting on; backslashes are
// literal except before a quote, where each pair gives one backslash and an odd one left over
// makes the quote literal. "" is an empty argument and an unterminated quote runs to the end.
// Nothing else is special, so shell metacharacters reach the program as plain text. Bytes are
// passed through unchanged.
std::vector<std::string> SplitCommandLine(const std::string& parameters);

// A program's whole command line as its C runtime splits it into argv: first the program's name,
// which ends at the first space or tab outside quotes and takes backslashes as they are (its
// quotes only group, since a file name holds none), then the parameters as SplitCommandLine
// splits them.
std::vector<std::string> SplitProgramCommandLine(const std::string& commandLine);

// Quotes one argument so that the Windows command-line rules give it back unchanged.
std::string QuoteArgument(const std::string& argument);

} // namespace Platform
