// How the launcher carries out a request on this desktop, and that it never goes through a shell.

#include "../../support/CaseName.h"
#include "../../support/TestDisc.h"

#include "platform/Launcher.h"
#include "platform/linux/LaunchPlan.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::PlanLaunch;
using Platform::TShellRequest;

// A desktop of our own: stand-ins for xdg-open and wine first on PATH.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override {
        WriteWithMode("bin/xdg-open", "#!/bin/sh\nexit 0\n", 0755);
        WriteWithMode("bin/wine", "#!/bin/sh\nexit 0\n", 0755);
        WriteWithMode("tools/run.sh", "#!/bin/sh\n", 0755);
        FDisc.Write("Docs/Guide.pdf", "%PDF-1.4\n");
        FDisc.Write("Install/Setup.exe", "MZ");
        const char* path = std::getenv("PATH");
        // Copies the text because the pointer from getenv may not survive the setenv below, and
        // covers a PATH that was not set.
        FOldPath = path ? path : "";
        ::setenv("PATH", (FDisc.Root() + "/bin").c_str(), 1);
    }
    // The environment belongs to the whole process, so later tests would otherwise search a folder
    // of this fixture.
    void TearDown() override { ::setenv("PATH", FOldPath.c_str(), 1); }
    std::string Bin(const char* name) const { return FDisc.Root() + "/bin/" + name; }
    // The mode is set after writing, so a file can end up read-only with its content in place. An
    // explicit chmod is also not narrowed by the umask, which makes the execute bits exactly those
    // asked for.
    void WriteWithMode(const std::string& relative, const std::string& bytes, mode_t mode) const {
        ::chmod(FDisc.Write(relative, bytes).c_str(), mode);
    }
    // Puts a stand-in for the desktop's handler on PATH that writes down what it was given.
    void RecordWhatTheDesktopOpens() const {
        WriteWithMode("bin/xdg-open",
                      "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + OpenedLog() + ".tmp\"; /bin/mv \"" + OpenedLog() +
                          ".tmp\" \"" + OpenedLog() + "\"\n",
                      0755);
    }
    // The first thing the stand-in was given, once it has run; nothing when it never ran.
    std::optional<std::string> FirstOpened() const {
        // The launcher does not wait for what it starts, so the log is polled: 200 rounds of 20
        // ms, about four seconds at most.
        for (int i = 0; i < 200 && !std::filesystem::exists(OpenedLog()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(OpenedLog());
        std::string line;
        if (!std::getline(in, line)) return std::nullopt;
        return line;
    }
    std::string OpenedLog() const { return FDisc.Root() + "/opened.txt"; }

    TTestDisc FDisc;
    std::string FOldPath;
};

TEST_F(Launcher, AddressesGoToTheDesktopHandlerUnchanged) {
    for (const char* address : {"http://www.velmora.test", "mailto:menu@velmora.test?subject=temat"}) {
        // The fields are the verb, the target, its parameters and the working folder; the last two
        // may be left out.
        const auto plan = PlanLaunch({"open", address, std::nullopt, std::nullopt});
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->Program, Bin("xdg-open"));
        // Comparing the whole list shows that the address stays one argument and that nothing is
        // added to it.
        EXPECT_EQ(plan->Arguments, std::vector<std::string>{address});
    }
}

TEST_F(Launcher, DocumentsAreResolvedAndOpenedByTheDesktop) {
    // The path has backslashes and the wrong case, and the parameters and folder are empty
    // strings, not absent. The plan must still hold the path on disk as its single argument.
    const auto plan = PlanLaunch({"", FDisc.Root() + "\\DOCS\\guide.PDF", std::string(), std::string()});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, Bin("xdg-open"));
    EXPECT_EQ(plan->Arguments, std::vector<std::string>{FDisc.Root() + "/Docs/Guide.pdf"});
}

TEST_F(Launcher, NativeProgramsStartDirectlyWithSplitParametersAndFolder) {
    // Blanks separate and double quotes group, so this text gives five arguments: the quoted a b
    // stays whole, while $(touch x) falls into two.
    const std::string params = "\"a b\" $(touch x) `id`; c";
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/tools/run.sh", params, FDisc.Root() + "\\Docs"});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, FDisc.Root() + "/tools/run.sh");
    // Shell metacharacters stay inert text: each is just part of an argument.
    EXPECT_EQ(plan->Arguments, (std::vector<std::string>{"a b", "$(touch", "x)", "`id`;", "c"}));
    EXPECT_EQ(plan->WorkingDirectory, FDisc.Root() + "/Docs");
}

TEST_F(Launcher, WindowsProgramsRunThroughWineWhereInstalled) {
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/install/setup.exe", std::string("/S"), std::nullopt});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, Bin("wine"));
    // The resolved program file comes first and its own parameters follow, as wine expects them.
    EXPECT_EQ(plan->Arguments, (std::vector<std::string>{FDisc.Root() + "/Install/Setup.exe", "/S"}));
    std::filesystem::remove(Bin("wine"));
    const auto without = PlanLaunch({"open", FDisc.Root() + "/Install/Setup.exe", std::nullopt, std::nullopt});
    ASSERT_TRUE(without);
    EXPECT_EQ(without->Program, Bin("xdg-open"));
}

struct TTargetCase {
    const char* Name;
    const char* File;     // below the disc folder
    const char* Program;  // "opener", "wine" or "direct"
    const char* Argument; // the resolved file as the program receives it, below the disc folder
};

// The start of an ELF executable for this machine (the test itself), or for another one.
std::string OwnElf() {
    // /proc/self/exe is the running test itself, so the header fits this machine wherever the test
    // is built. 64 bytes are the whole header of a 64-bit ELF file, enough to recognise a program,
    // though not to run it; the plans made from it are not carried out.
    std::ifstream in("/proc/self/exe", std::ios::binary);
    std::string head(64, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    return head;
}
std::string ForeignElf() {
    std::string elf = OwnElf();
    // Offset 18 lies in the header's machine field. Flipping a bit always gives a different value,
    // whatever machine the test was built for.
    elf[18] = char(elf[18] ^ 0x40); // another machine
    return elf;
}

class Targets : public Launcher, public ::testing::WithParamInterface<TTargetCase> {};

// Writes the whole set of files for every case and plans one of them. Each request uses
// backslashes, and some the wrong case, so the kind has to be judged from the resolved file.
TEST_P(Targets, GoWhereTheirKindBelongs) {
    FDisc.Write("Docs/no extension", "x");
    FDisc.Write("my.folder/notes", "x");
    FDisc.Write("Docs/a;b $(x) `y`.txt", "x");
    // A disc without permission records, or a FAT stick, marks every file executable.
    WriteWithMode("Disc/Manual.pdf", "%PDF-1.4\n", 0555);
    WriteWithMode("Disc/readme.txt", "read me\n", 0555);
    WriteWithMode("Disc/page/about.htm", "<html></html>", 0555);
    // A real program header with execute bits under a document's name: the name decides, and the
    // file goes to the handler instead of being started.
    WriteWithMode("Disc/fake.pdf", OwnElf(), 0555);
    WriteWithMode("Disc/notes.txt", "#!/bin/sh\n", 0555);
    WriteWithMode("Disc/other-machine", ForeignElf(), 0555);
    // Programs by content and name, whatever their mode bits.
    WriteWithMode("Disc/setup.sh", "#!/bin/sh\n", 0444);
    // Has neither an extension nor an execute bit, so only the content can mark it as a program.
    WriteWithMode("Disc/tool", OwnElf(), 0444);
    WriteWithMode("Disc/Player.AppImage", OwnElf(), 0555);
    const TTargetCase& c = GetParam();
    const auto plan = PlanLaunch({"open", FDisc.Root() + "/" + c.File, std::string(), std::string()});
    ASSERT_TRUE(plan);
    // For direct the expected program is the resolved file itself, not a helper found on PATH.
    const std::string program = std::string(c.Program) == "opener" ? Bin("xdg-open")
                                : std::string(c.Program) == "wine" ? Bin("wine")
                                                                   : FDisc.Root() + "/" + c.Argument;
    EXPECT_EQ(plan->Program, program);
    // A file started directly is the program and not an argument, so there is nothing to compare
    // here. The ASSERT guards the call to front, which needs a list that is not empty.
    if (std::string(c.Program) != "direct") {
        ASSERT_FALSE(plan->Arguments.empty());
        EXPECT_EQ(plan->Arguments.front(), FDisc.Root() + "/" + c.Argument);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Targets,
    ::testing::Values(TTargetCase{"NoExtension", "Docs\\no extension", "opener", "Docs/no extension"},
                      TTargetCase{"DotInFolderName", "my.folder\\notes", "opener", "my.folder/notes"},
                      TTargetCase{"ShellCharacters", "docs\\a;b $(x) `y`.txt", "opener", "Docs/a;b $(x) `y`.txt"},
                      TTargetCase{"Missing", "Docs\\gone.pdf", "opener", "Docs/gone.pdf"},
                      TTargetCase{"Installer", "INSTALL\\SETUP.EXE", "wine", "Install/Setup.exe"},
                      TTargetCase{"NativeProgram", "tools\\run.sh", "direct", "tools/run.sh"},
                      TTargetCase{"ExecutableDocument", "DISC\\manual.PDF", "opener", "Disc/Manual.pdf"},
                      TTargetCase{"ExecutableText", "Disc\\readme.txt", "opener", "Disc/readme.txt"},
                      TTargetCase{"ExecutableAboutPage", "Disc\\page\\about.htm", "opener", "Disc/page/about.htm"},
                      TTargetCase{"ProgramNamedAsDocument", "Disc\\fake.pdf", "opener", "Disc/fake.pdf"},
                      TTargetCase{"ScriptNamedAsText", "Disc\\notes.txt", "opener", "Disc/notes.txt"},
                      TTargetCase{"ProgramForAnotherMachine", "Disc\\other-machine", "opener", "Disc/other-machine"},
                      TTargetCase{"ScriptWithoutExecuteBit", "Disc\\setup.sh", "direct", "Disc/setup.sh"},
                      TTargetCase{"ProgramWithoutExecuteBit", "Disc\\tool", "direct", "Disc/tool"},
                      TTargetCase{"AppImage", "Disc\\Player.AppImage", "direct", "Disc/Player.AppImage"}),
    CaseName<TTargetCase>);

// The real shell, with stand-ins that write down what they were given.
TEST_F(Launcher, StartsWithoutAShellAndReturnsAtOnce) {
    RecordWhatTheDesktopOpens();
    // If a shell read this text, it would create the file pwned and cut the address at the
    // semicolon.
    const std::string target = "http://example.test/?q=$(touch " + FDisc.Root() + "/pwned)`id`;x";
    const auto start = std::chrono::steady_clock::now();
    Platform::Shell().Execute({"", target, std::string(), std::string()});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(FirstOpened(), target) << "the stand-in never ran, or was given something else";
    // Checked after the log has been awaited, when a command hidden in the address would already
    // have had its chance to run.
    EXPECT_FALSE(std::filesystem::exists(FDisc.Root() + "/pwned"));
}

struct TPrintCase {
    const char* Name;
    const char* File;
    bool Printed; // by the print command; otherwise the desktop's handler opens it
};

class Printing : public Launcher, public ::testing::WithParamInterface<TPrintCase> {};

TEST_P(Printing, PrintsOnlyWhatThePrintCommandTakes) {
    // SetUp provides no print command, and with PATH cut down to bin there would be none to find.
    WriteWithMode("bin/lp", "#!/bin/sh\nexit 0\n", 0755);
    FDisc.Write("Docs/notes.txt", "text");
    FDisc.Write("Docs/photo.JPG", "\xFF\xD8");
    FDisc.Write("Docs/table.xyz", "?");
    FDisc.Write("Docs/setup.sh", "#!/bin/sh\n");
    const auto plan = PlanLaunch({"print", FDisc.Root() + "/" + GetParam().File, std::string(), std::string()});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->Program, GetParam().Printed ? Bin("lp") : Bin("xdg-open"));
}

// The file must exist and be of a kind the print command takes. The missing gone.pdf goes to the
// handler despite its extension, photo.jpg is matched to photo.JPG on disk, and a script is handed
// to the handler, not run.
INSTANTIATE_TEST_SUITE_P(Kinds, Printing,
                         ::testing::Values(TPrintCase{"Pdf", "docs\\guide.pdf", true},
                                           TPrintCase{"Text", "Docs\\notes.txt", true},
                                           TPrintCase{"Picture", "Docs\\photo.jpg", true},
                                           TPrintCase{"UnknownKind", "Docs\\table.xyz", false},
                                           TPrintCase{"Program", "Docs\\setup.sh", false},
                                           TPrintCase{"Missing", "Docs\\gone.pdf", false}),
                         CaseName<TPrintCase>);

struct TFolderCase {
    const char* Name;
    const char* Folder;
    bool WithBase;
    const char* Expected; // "" for none
    bool InDisc;          // Expected is below the disc folder
};

class WorkingFolders : public Launcher, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(WorkingFolders, RelativeFoldersAreFoldersOfTheDisc) {
    FDisc.MakeFolder("Install/Tools");
    TShellRequest request{"open", FDisc.Root() + "/tools/run.sh", std::string(), std::string(GetParam().Folder)};
    // Set only on request, so that WithoutABaseAsGiven can show a relative folder left as it is.
    if (GetParam().WithBase) request.BaseFolder = FDisc.Root() + "/";
    const auto plan = PlanLaunch(request);
    ASSERT_TRUE(plan);
    const std::string expected = GetParam().Expected;
    EXPECT_EQ(plan->WorkingDirectory, GetParam().InDisc ? FDisc.Root() + "/" + expected : expected);
}

// A relative folder is joined to the base and resolved, so INSTALL\tools becomes Install/Tools
// below the disc. A drive letter counts as absolute: C:\Temp only has its separator changed.
INSTANTIATE_TEST_SUITE_P(Kinds, WorkingFolders,
                         ::testing::Values(TFolderCase{"RelativeInTheDisc", "install", true, "Install", true},
                                           TFolderCase{"RelativeNested", "INSTALL\\tools", true, "Install/Tools", true},
                                           TFolderCase{"AbsoluteAsItStands", "/tmp", true, "/tmp", false},
                                           TFolderCase{"DriveLetterNotJoined", "C:\\Temp", true, "C:/Temp", false},
                                           TFolderCase{"EmptyIsNone", "", true, "", false},
                                           TFolderCase{"WithoutABaseAsGiven", "Install", false, "Install", false}),
                         CaseName<TFolderCase>);

// A program the system refuses to start goes to the desktop's handler instead.
TEST_F(Launcher, AProgramThatWillNotStartIsOpenedByTheDesktop) {
    RecordWhatTheDesktopOpens();
    // Without an execute bit the script is still planned as a direct start, as in the case
    // ScriptWithoutExecuteBit, but the system refuses to run it. That brings about the failure
    // this test needs.
    WriteWithMode("Disc/setup.sh", "#!/bin/sh\n", 0444);
    Platform::Shell().Execute({"open", FDisc.Root() + "/disc/SETUP.sh", std::string(), std::string()});
    // The handler must receive the resolved spelling, not the disc/SETUP.sh of the request.
    EXPECT_EQ(FirstOpened(), FDisc.Root() + "/Disc/setup.sh")
        << "the desktop's handler never ran, or was given something else";
}

TEST_F(Launcher, NothingToStartForAnEmptyTarget) {
    // No plan at all is expected, so a caller has to test the result before using it.
    EXPECT_FALSE(PlanLaunch({"open", "", std::nullopt, std::nullopt}));
}

} // namespace
