// How the launcher carries out a request on this desktop, and that it never goes through a shell.

#include "../support/TestDisc.h"

#include "platform/CommandLine.h"
#include "platform/Launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <sys/stat.h>

namespace {

using Platform::PlanLaunch;
using Platform::TShellRequest;

// A desktop of our own: stand-ins for xdg-open and wine first on PATH.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        FDisc.Write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
        FDisc.Write("bin/wine", "#!/bin/sh\nexit 0\n");
        ::chmod((FDisc.Root() + "/bin/xdg-open").c_str(), 0755);
        ::chmod((FDisc.Root() + "/bin/wine").c_str(), 0755);
        FDisc.Write("tools/run.sh", "#!/bin/sh\n");
        ::chmod((FDisc.Root() + "/tools/run.sh").c_str(), 0755);
        FDisc.Write("Docs/Guide.pdf", "%PDF-1.4\n");
        FDisc.Write("Install/Setup.exe", "MZ");
        // The value is copied before setenv runs, since the pointer from getenv may not outlive a
        // change to the variable. A null result, when PATH is unset, is stored as an empty string.
        const char* path = std::getenv("PATH");
        FOldPath = path ? path : "";
        ::setenv("PATH", (FDisc.Root() + "/bin").c_str(), 1);
    }
    // PATH belongs to the whole process, so a changed value would leak into the tests that run
    // later.
    void TearDown() override { ::setenv("PATH", FOldPath.c_str(), 1); }
    std::string Bin(const char* name) const { return FDisc.Root() + "/bin/" + name; }

    TTestDisc FDisc;
    std::string FOldPath;
};

TEST_F(Launcher, AddressesGoToTheDesktopHandlerUnchanged) {
    for (const char* address : {"http://www.velmora.test", "mailto:menu@velmora.test?subject=temat"}) {
        // The request holds the verb, the target, then optional parameters and an optional folder;
        // nullopt leaves one out.
        const auto plan = PlanLaunch({"open", address, std::nullopt, std::nullopt});
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->Program, Bin("xdg-open"));
        EXPECT_EQ(plan->Arguments, std::vector<std::string>{address});
    }
}

TEST_F(Launcher, DocumentsAreResolvedAndOpenedByTheDesktop) {
    const auto plan = PlanLaunch({"", FDisc.Root() + "\\DOCS\\guide.PDF", std::string(), std::string()});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, Bin("xdg-open"));
    // Backslashes become slashes and each name takes the case it has on disk. The list has exactly
    // one entry, so empty parameters must not add an empty argument.
    EXPECT_EQ(plan->Arguments, std::vector<std::string>{FDisc.Root() + "/Docs/Guide.pdf"});
}

TEST_F(Launcher, NativeProgramsStartDirectlyWithSplitParametersAndFolder) {
    // This splits into five arguments: a b, $(touch, x), `id`; and c.
    const std::string params = "\"a b\" $(touch x) `id`; c";
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/tools/run.sh", params, FDisc.Root() + "\\Docs"});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, FDisc.Root() + "/tools/run.sh");
    // Shell metacharacters stay inert text: each is just part of an argument.
    EXPECT_EQ(plan->Arguments, Platform::SplitCommandLine(params));
    // The comparison above uses the splitter on both sides, so this literal pins down that quotes
    // really group.
    EXPECT_EQ(plan->Arguments.front(), "a b");
    EXPECT_EQ(plan->WorkingDirectory, FDisc.Root() + "/Docs");
}

TEST_F(Launcher, WindowsProgramsRunThroughWineWhereInstalled) {
    // The lower-case path must be resolved to the real names before it is handed to wine, where it
    // comes ahead of the program's own parameters.
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/install/setup.exe", std::string("/S"), std::nullopt});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, Bin("wine"));
    EXPECT_EQ(plan->Arguments, (std::vector<std::string>{FDisc.Root() + "/Install/Setup.exe", "/S"}));
    std::filesystem::remove(Bin("wine"));
    const auto without = PlanLaunch({"open", FDisc.Root() + "/Install/Setup.exe", std::nullopt, std::nullopt});
    ASSERT_TRUE(without);
    EXPECT_EQ(without->Program, Bin("xdg-open"));
}

struct TTargetCase {
    const char* Name;
    const char* File; // below the disc folder
    const char* Program; // "opener", "wine" or "direct"
    const char* Argument; // the resolved file as the program receives it, below the disc folder
};

// Launcher already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Targets : public Launcher, public ::testing::WithParamInterface<TTargetCase> {};

TEST_P(Targets, GoWhereTheirKindBelongs) {
    FDisc.Write("Docs/no extension", "x");
    FDisc.Write("my.folder/notes", "x");
    FDisc.Write("Docs/a;b $(x) `y`.txt", "x");
    const TTargetCase& c = GetParam();
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/" + c.File, std::string(), std::string()});
    ASSERT_TRUE(plan);
    // For "direct" the file is itself the program, so Argument is compared with Program here and
    // the argument list is left unchecked below.
    const std::string program = std::string(c.Program) == "opener" ? Bin("xdg-open")
                                : std::string(c.Program) == "wine" ? Bin("wine")
                                                                   : FDisc.Root() + "/" + c.Argument;
    EXPECT_EQ(plan->Program, program);
    if (std::string(c.Program) != "direct") {
        ASSERT_FALSE(plan->Arguments.empty());
        EXPECT_EQ(plan->Arguments.front(), FDisc.Root() + "/" + c.Argument);
    }
}

// A missing file still gives a plan: Docs\gone.pdf goes to the opener as Docs/gone.pdf. A dot in a
// folder name does not count as an extension, so my.folder\notes goes the same way as a file
// without one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Targets,
    ::testing::Values(TTargetCase{"NoExtension", "Docs\\no extension", "opener", "Docs/no extension"},
                      TTargetCase{"DotInFolderName", "my.folder\\notes", "opener", "my.folder/notes"},
                      TTargetCase{"ShellCharacters", "docs\\a;b $(x) `y`.txt", "opener", "Docs/a;b $(x) `y`.txt"},
                      TTargetCase{"Missing", "Docs\\gone.pdf", "opener", "Docs/gone.pdf"},
                      TTargetCase{"Installer", "INSTALL\\SETUP.EXE", "wine", "Install/Setup.exe"},
                      TTargetCase{"NativeProgram", "tools\\run.sh", "direct", "tools/run.sh"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The real shell, with stand-ins that write down what they were given.
TEST_F(Launcher, StartsWithoutAShellAndReturnsAtOnce) {
    const std::string log = FDisc.Root() + "/opened.txt";
    FDisc.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + log + ".tmp\"; /bin/mv \"" + log + ".tmp\" \"" +
                                    log + "\"\n");
    ::chmod((FDisc.Root() + "/bin/xdg-open").c_str(), 0755);
    const std::string target = "http://example.test/?q=$(touch " + FDisc.Root() + "/pwned)`id`;x";
    // steady_clock does not jump when the system time is set, so the measured span is real elapsed
    // time.
    const auto start = std::chrono::steady_clock::now();
    Platform::Shell().Execute({"", target, std::string(), std::string()});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The program runs on its own after Execute returns, so the test polls for its log, up to 200
    // times 20 ms, or about four seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(log);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "the stand-in never ran";
    // A shell on the way would have replaced the backquoted part and cut the text at the
    // semicolon, so an equal line shows the target arrived as one untouched argument.
    EXPECT_EQ(line, target);
    EXPECT_FALSE(std::filesystem::exists(FDisc.Root() + "/pwned"));
}

TEST_F(Launcher, NothingToStartForAnEmptyTarget) { EXPECT_FALSE(PlanLaunch({"open", "", std::nullopt, std::nullopt})); }

TEST(QuoteArgument, RoundTripsThroughTheCommandLineRules) {
    for (const std::string arg : {"plain", "", "with space", "tab\there", "quote\"inside", "trail\\", "dir\\\\",
                                  "\\\"both\\", "/media/my disc/"}) {
        const std::vector<std::string> back = Platform::SplitCommandLine(Platform::QuoteArgument(arg));
        ASSERT_EQ(back.size(), 1u) << arg;
        EXPECT_EQ(back[0], arg);
    }
}

} // namespace
