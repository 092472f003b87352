#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Platform::SplitCommandLine;
using TArguments = std::vector<std::string>;

struct TSplitCase {
    std::string Parameters;
    TArguments Arguments;
};

// The text between the line's prefix and its last ']'; brackets inside stay part of it.
bool BracketedAfter(const std::string& line, const std::string& prefix, std::string& text) {
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != ']') return false;
    text = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    return true;
}

void LoadReferenceCases(std::vector<TSplitCase>& cases) {
    const auto path = std::filesystem::path(VELMORA_REFERENCE_DIR) / "command-line-split.txt";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string text;
        if (BracketedAfter(line, "params: [", text)) {
            cases.push_back({text, {}});
        } else if (BracketedAfter(line, "  arg: [", text)) {
            ASSERT_FALSE(cases.empty()) << "argument before any parameters: " << line;
            cases.back().Arguments.push_back(text);
        } else {
            FAIL() << "unreadable line: " << line;
        }
    }
    ASSERT_FALSE(cases.empty()) << path;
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

TEST(SplitCommandLine, QuotesAndBackslashesCombine) {
    const TNamedSplit cases[] = {
        {"Empty", "", {}},
        {"OnlyBlanks", " \t  ", {}},
        {"DoubledQuoteKeepsQuotingOn", "\"a\"\"b c\" d", {"a\"b c", "d"}},
        {"OddBackslashesBeforeQuote", R"(a\\\"b)", {R"(a\"b)"}},
        {"EvenBackslashesThenQuoteOpensQuoting", R"(a\\"b c")", {R"(a\b c)"}},
        {"QuoteAfterBackslashesInsideQuotesCloses", R"("a\\" b)", {R"(a\)", "b"}},
        {"EmptyQuotesJoinNeighbours", "a\"\"b", {"ab"}},
        {"TabsInsideQuotesKept", "\"a\tb\"\tc", {"a\tb", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.Parameters), c.Arguments) << c.Name;
}

} // namespace
