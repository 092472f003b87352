/*
 * Checks how a command line is split into options, operands and an error text, and how mistakes,
 * help, folders and numeric options are answered. The parsing tests share one helper that puts a
 * program name in front of the arguments and passes a fixed option table; results are compared as
 * whole lists, so order counts. The other tests call the library directly, giving it string
 * streams, a scratch folder on disk or a hand-filled result instead of a parsed line.
 */
#include "platform/ProgramArguments.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Platform::ReadProgramArguments;
using TStrings = std::vector<std::string>;
using TOptions = std::vector<std::pair<std::string, std::string>>;

// The second field is the short name, empty where there is none, and the third tells whether a
// value is needed. Results carry the long name, so -o x.png is recorded as --output.
const std::vector<Platform::TOption> PageOptions{
    {"--page", "", true}, {"--output", "-o", true}, {"--watch", "", false}};

// Takes args by value because it inserts the program name that the parser skips. The pointers are
// collected only after that insertion, which can move the strings, and args outlives the call. No
// null pointer ends argv, so the parser has to go by the count.
Platform::TProgramArguments Read(TStrings args) {
    args.insert(args.begin(), "velmora");
    std::vector<const char*> argv;
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return ReadProgramArguments(int(argv.size()), argv.data(), PageOptions);
}

// Options keeps the order of the line and pairs a flag with an empty value. An empty Error means
// the line was accepted; what was read before a mistake is still expected, as with the operand
// disc before --wacth.
struct TLineCase {
    const char* Name;
    TStrings Args;
    TOptions Options;
    TStrings Operands;
    std::string Error;
};

TEST(ReadProgramArguments, ReadsLinesByTheUsualConventions) {
    // A value starts after the first equals sign, so --page=sub/a=b.ini gives sub/a=b.ini, and
    // --page= gives an empty value instead of a missing one.
    const std::vector<TLineCase> cases{
        {"OptionsAfterTheOperand",
         {"disc", "--watch", "--page", "a.ini"},
         {{"--watch", ""}, {"--page", "a.ini"}},
         {"disc"},
         ""},
        {"ValueAfterEquals", {"--page=sub/a=b.ini"}, {{"--page", "sub/a=b.ini"}}, {}, ""},
        {"EmptyValueAfterEquals", {"--page="}, {{"--page", ""}}, {}, ""},
        {"ShortName", {"-o", "x.png"}, {{"--output", "x.png"}}, {}, ""},
        {"ValueThatLooksLikeAnOption", {"--page", "--watch"}, {{"--page", "--watch"}}, {}, ""},
        {"DoubleDashEndsOptions", {"--", "--watch", "-x"}, {}, {"--watch", "-x"}, ""},
        {"DashAloneIsAnOperand", {"-"}, {}, {"-"}, ""},
        {"UnknownOption", {"disc", "--wacth"}, {}, {"disc"}, "unknown option '--wacth'"},
        {"UnknownOptionWithValue", {"--colour=red"}, {}, {}, "unknown option '--colour'"},
        {"MissingValue", {"disc", "--page"}, {}, {"disc"}, "option '--page' needs a value"},
        {"ValueForAFlag", {"--watch=yes"}, {}, {}, "option '--watch' takes no value"},
        {"FirstMistakeIsTheOneNamed", {"--x", "--y"}, {}, {}, "unknown option '--x'"},
    };
    for (const TLineCase& c : cases) {
        const Platform::TProgramArguments read = Read(c.Args);
        EXPECT_EQ(read.Options, c.Options) << c.Name;
        EXPECT_EQ(read.Operands, c.Operands) << c.Name;
        EXPECT_EQ(read.Error, c.Error) << c.Name;
    }
}

TEST(ReadProgramArguments, TheLastOccurrenceOfAnOptionCounts) {
    const auto read = Read({"--page", "a.ini", "--page=b.ini"});
    // ASSERT ends the test here if the option is absent, because the next line dereferences the
    // result of Value.
    ASSERT_TRUE(read.Has("--page"));
    EXPECT_EQ(*read.Value("--page"), "b.ini");
    EXPECT_FALSE(read.Has("--watch"));
}

TEST(ReadProgramArguments, HelpAndVersionAnywhere) {
    EXPECT_TRUE(Read({"disc", "-h"}).Help);
    EXPECT_TRUE(Read({"--help", "--bogus"}).Help);
    EXPECT_TRUE(Read({"--watch", "--version"}).Version);
}

TEST(ProgramAnswers, BadUseNamesTheMistakeThenTheUsage) {
    const Platform::TProgram program{"velmora", "[OPTIONS] [DISC]", "Shows a disc.\n"};
    std::ostringstream err, out;
    EXPECT_EQ(Platform::ShowBadUse(program, "/typo: no such folder", err), 2);
    EXPECT_EQ(err.str(), "velmora: /typo: no such folder\nusage: velmora [OPTIONS] [DISC]\n"
                         "Try 'velmora --help' for more information.\n");
    EXPECT_EQ(Platform::ShowHelp(program, out), 0);
    EXPECT_EQ(out.str(), "usage: velmora [OPTIONS] [DISC]\nShows a disc.\n");
}

// Folders named in UTF-8, the program's text on every system: "płyta-żółw" is found, made absolute
// and comes back as it was given.
TEST(FolderProblem, AFolderOfAnyNameIsFound) {
    namespace fs = std::filesystem;
    const std::string name = "p\xC5\x82yta-\xC5\xBC\xC3\xB3\xC5\x82w";
    const fs::path scratch =
        fs::temp_directory_path() /
        ("velmora-folders-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Built from char8_t, the path is read as UTF-8 on every system; a plain std::string would be
    // taken in the system's own narrow encoding.
    const fs::path folder = scratch / std::u8string(name.begin(), name.end());
    fs::create_directories(folder);
    const std::u8string scratchText = scratch.u8string();
    const std::string given = std::string(scratchText.begin(), scratchText.end()) + "/" + name;

    EXPECT_EQ(Platform::FolderProblem(given), "");
    EXPECT_EQ(Platform::FolderProblem(given + "-typo"), given + "-typo: no such folder");
    const std::string absolute = Platform::AbsoluteFolder(given);
    EXPECT_NE(absolute.find(name), std::string::npos) << absolute;
    EXPECT_EQ(Platform::FolderProblem(absolute), "");
    // The checks above are EXPECT, so a failed one still reaches this clean-up.
    fs::remove_all(scratch);
}

} // namespace

namespace {

struct TNumberCase {
    const char* Given;
    bool Valid;
    double Value;
};

// A scale on the command line: a decimal with a point in every locale, within its range; any
// other text is refused with the range named.
TEST(ProgramArgumentNumbers, DecimalsWithinTheirRange) {
    const std::vector<TNumberCase> cases{{"1", true, 1},    {"1.25", true, 1.25}, {"4", true, 4},    {"2.0", true, 2},
                                         {"0.5", false, 0}, {"4.01", false, 0},   {"1,5", false, 0}, {"1.5x", false, 0},
                                         {"", false, 0},    {"1e0", false, 0},    {"nan", false, 0}, {"-1", false, 0},
                                         {" 1.5", false, 0}};
    for (const TNumberCase& c : cases) {
        Platform::TProgramArguments arguments;
        arguments.Options = {{"--scale", c.Given}};
        // Lies outside the range 1 to 4, so a refused text that still changed the output would
        // show.
        double value = -1;
        std::string why;
        EXPECT_EQ(arguments.Number("--scale", 1.0, 4.0, value, why), c.Valid) << "'" << c.Given << "'";
        if (c.Valid) {
            EXPECT_EQ(value, c.Value) << c.Given;
        } else {
            EXPECT_EQ(value, -1) << c.Given;
            EXPECT_EQ(why, "--scale takes 1 to 4, not '" + std::string(c.Given) + "'");
        }
    }
    Platform::TProgramArguments none;
    double value = 3;
    std::string why;
    // An absent option is no mistake: the call succeeds and leaves the caller's preset, here 3, as
    // the default.
    EXPECT_TRUE(none.Number("--scale", 1.0, 4.0, value, why));
    EXPECT_EQ(value, 3);
}

} // namespace
