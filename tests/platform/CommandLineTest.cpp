/*
 * Checks how a parameter string is cut into arguments, and how a whole command line is cut when
 * its first word is the program's name and follows looser rules. One test takes its cases from a
 * reference file, collected into a list before any comparison; the others hold named rows in
 * place. The last test works backwards: an argument that is quoted and then split must return as a
 * single, equal argument.
 */
#include "platform/CommandLine.h"

#include "../support/ReferenceData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::SplitCommandLine;
using TArguments = std::vector<std::string>;

struct TSplitCase {
    std::string Parameters;
    TArguments Arguments;
};

// A "params: " line opens a case, and the "  arg: " lines after it add to the latest one, so a
// case without them expects no arguments. The function returns void because ASSERT and FAIL leave
// it with a plain return; the caller has to check for that failure itself.
void LoadReferenceCases(std::vector<TSplitCase>& cases) {
    for (const std::string& line : ReferenceLines("command-line-split.txt")) {
        if (line.empty()) continue;
        if (const auto parameters = BracketedText(line, "params: ")) {
            cases.push_back({*parameters, {}});
        } else if (const auto argument = BracketedText(line, "  arg: ")) {
            ASSERT_FALSE(cases.empty()) << "argument before any parameters: " << line;
            cases.back().Arguments.push_back(*argument);
        } else {
            FAIL() << "unreadable line: " << line;
        }
    }
    // Without this check a reference file that yields no cases would let the comparing loop pass
    // without testing anything.
    ASSERT_FALSE(cases.empty()) << ReferencePath("command-line-split.txt");
}

TEST(SplitCommandLine, MatchesEveryReferenceCase) {
    std::vector<TSplitCase> cases;
    ASSERT_NO_FATAL_FAILURE(LoadReferenceCases(cases));
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.Parameters), c.Arguments) << "parameters [" << c.Parameters << ']';
}

struct TNamedSplit {
    const char* Name;
    std::string Parameters;
    TArguments Arguments;
};

TEST(SplitCommandLine, ShellSyntaxIsPlainText) {
    const TNamedSplit cases[] = {
        {"PipesAndRedirections", "a|b >out.txt 2>&1 <in", {"a|b", ">out.txt", "2>&1", "<in"}},
        {"VariablesAndEscapes", "%PATH% !v! ^& $HOME ~ *.txt", {"%PATH%", "!v!", "^&", "$HOME", "~", "*.txt"}},
        {"SingleQuotesDoNotGroup", "'two words'", {"'two", "words'"}},
        {"QuotedSeparators", "\"a;b && c\"", {"a;b && c"}},
        {"NewlineIsNotABlank", "a\nb c", {"a\nb", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.Parameters), c.Arguments) << c.Name;
}

// Backslashes count only in front of a quote, where each pair gives one. Three and a quote give
// one backslash and a literal quote; two and a quote give one backslash, and the quote then opens
// or closes quoting.
TEST(SplitCommandLine, QuotesAndBackslashesCombine) {
    const TNamedSplit cases[] = {
        {"Empty", "", {}},
        {"OnlyBlanks", " \t  ", {}},
        {"DoubledQuoteKeepsQuotingOn", R"("a""b c" d)", {"a\"b c", "d"}},
        {"OddBackslashesBeforeQuote", R"(a\\\"b)", {R"(a\"b)"}},
        {"EvenBackslashesThenQuoteOpensQuoting", R"(a\\"b c")", {R"(a\b c)"}},
        {"QuoteAfterBackslashesInsideQuotesCloses", R"("a\\" b)", {R"(a\)", "b"}},
        {"EmptyQuotesJoinNeighbours", "a\"\"b", {"ab"}},
        {"TabsInsideQuotesKept", "\"a\tb\"\tc", {"a\tb", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.Parameters), c.Arguments) << c.Name;
}

// The program's name, then the parameters: the name takes backslashes as they are.
TEST(SplitProgramCommandLine, TheNameEndsAtABlankAndTakesBackslashesAsTheyAre) {
    // In the name a backslash never protects a quote, so "Z:\menu\" ends at its second quote and
    // keeps the backslash. Empty input gives one empty name, whereas SplitCommandLine gives no
    // arguments for it.
    const TNamedSplit cases[] = {
        {"QuotedNameWithSpaces",
         R"("C:\Program Files\Velmora\velmora.exe" Z:\disc)",
         {R"(C:\Program Files\Velmora\velmora.exe)", R"(Z:\disc)"}},
        {"BackslashBeforeAQuoteInTheNameIsKept", R"("Z:\menu\" "a b")", {R"(Z:\menu\)", "a b"}},
        {"QuotesInsideTheNameOnlyGroup", R"(C:\a"b c"\v.exe x)", {R"(C:\ab c\v.exe)", "x"}},
        {"TabEndsTheName", "v.exe\t--watch", {"v.exe", "--watch"}},
        {"NameAlone", "velmora.exe", {"velmora.exe"}},
        {"NothingAtAll", "", {""}},
        {"ParametersByTheParameterRules", R"(v.exe "a\"b" c\\"d e")", {"v.exe", R"(a"b)", R"(c\d e)"}},
        {"TextOfAnyScriptPassesThrough",
         "velmora.exe \"Z:\\p\xC5\x82yta-\xC5\xBC\xC3\xB3\xC5\x82w\"",
         {"velmora.exe", "Z:\\p\xC5\x82yta-\xC5\xBC\xC3\xB3\xC5\x82w"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::SplitProgramCommandLine(c.Parameters), c.Arguments) << c.Name;
}

TEST(QuoteArgument, RoundTripsThroughTheCommandLineRules) {
    // The empty string is the case that needs quotes most, since splitting empty text yields
    // nothing. Trailing backslashes matter because they could otherwise join with a closing quote.
    for (const std::string arg : {"plain", "", "with space", "tab\there", "quote\"inside", "trail\\", "dir\\\\",
                                  R"(\"both\)", "/media/my disc/"}) {
        const std::vector<std::string> back = Platform::SplitCommandLine(Platform::QuoteArgument(arg));
        ASSERT_EQ(back.size(), 1u) << arg;
        EXPECT_EQ(back[0], arg);
    }
}

} // namespace
