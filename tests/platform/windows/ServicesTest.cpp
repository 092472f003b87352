// The Windows services of the platform: files, the shell call, the PDF association and the
// question box, on the system itself (Wine in the tests).

#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/windows/ShellCall.h"

#include "../../support/CaseName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/windows/WinApi.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

// Runs the platform services against real system objects: a scratch folder for the file functions,
// a registry key for the PDF lookup and a live box for the question. Path strings and shell
// requests are compared as plain values, and the tests themselves start no program. Both fixtures
// set their state up before each test and undo it afterwards, so no test relies on another's
// leftovers. The question handler outlives a single test, so each question test sets it before
// asking.
class WindowsFiles : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        Root = fs::temp_directory_path() / ("velmora-test-" + std::to_string(GetCurrentProcessId()));
        fs::create_directories(Root / "Sub Folder");
        // The temporary stream closes at the end of this statement, so the ten bytes are written
        // before a test reads them.
        std::ofstream(Root / "Sub Folder" / "Readme.TXT", std::ios::binary) << "0123456789";
    }
    void TearDown() override { fs::remove_all(Root); }
    // Joined as plain text, so slashes, letter case and a trailing separator reach the tested
    // function as written.
    std::string Path(const std::string& relative) const { return (Root.string() + "\\") + relative; }
    fs::path Root;
};

TEST_F(WindowsFiles, ReadsWholeFileAndStopsAtTheLimit) {
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Path("Sub Folder\\Readme.TXT"), bytes, 1000));
    EXPECT_EQ(bytes, "0123456789");
    // Reaching the limit still counts as success, and the ten characters from the first read are
    // replaced, not appended to.
    ASSERT_TRUE(ReadFileBytes(Path("Sub Folder\\Readme.TXT"), bytes, 4));
    EXPECT_EQ(bytes, "0123");
}

TEST_F(WindowsFiles, NamesWithForwardSlashesAndAnyLetterCaseAreFound) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(Path("sub folder/README.txt"), bytes, 100));
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_TRUE(FileExists(Path("SUB FOLDER/readme.txt")));
    EXPECT_TRUE(DirectoryExists(Path("sub folder/")));
}

TEST_F(WindowsFiles, FoldersAndMissingFilesAreNotRead) {
    // Filled beforehand, so the check for empty shows that a failed read clears the buffer.
    std::string bytes = "left over";
    EXPECT_FALSE(ReadFileBytes(Path("Sub Folder"), bytes, 100));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(ReadFileBytes(Path("missing.txt"), bytes, 100));
    EXPECT_FALSE(FileExists(Path("Sub Folder")));
    EXPECT_FALSE(DirectoryExists(Path("Sub Folder\\Readme.TXT")));
    EXPECT_FALSE(FileExists(Path("missing.txt")));
    EXPECT_FALSE(ReadFileBytes("", bytes, 100));
}

TEST(WindowsPaths, SeparatorsBecomeTheSystemsOwn) {
    EXPECT_EQ(NativePath("D:/Contents/img\\a.bmp"), "D:\\Contents\\img\\a.bmp");
    EXPECT_EQ(NativePath("Docs\\Read Me.txt"), "Docs\\Read Me.txt");
}

// Trailing fields left out of a Request keep their defaults, so only the cases about folders give
// the base folder, its fifth value.
struct TShellCase {
    const char* Name;
    TShellRequest Request;
    TShellCall Expected;
};

class ShellCalls : public testing::TestWithParam<TShellCase> {};

TEST_P(ShellCalls, AreMadeAsTheMenuAsks) {
    const TShellCall call = PlanShellCall(GetParam().Request);
    EXPECT_EQ(call.Verb, GetParam().Expected.Verb);
    EXPECT_EQ(call.File, GetParam().Expected.File);
    EXPECT_EQ(call.Parameters, GetParam().Expected.Parameters);
    EXPECT_EQ(call.Directory, GetParam().Expected.Directory);
}

// The folder is joined to the base only when relative: "Install" with "D:\" gives "D:\Install",
// while "C:/Temp" and "\Temp" ignore the base. Unset and empty parameters or folders both come out
// empty, and an empty file blanks the whole call, verb included.
INSTANTIATE_TEST_SUITE_P(
    Launcher, ShellCalls,
    testing::Values(
        TShellCase{"DocumentWithDefaultVerb", {"", "D:\\Docs/guide.pdf"}, {"", "D:\\Docs\\guide.pdf", "", ""}},
        TShellCase{"VerbAndParametersPassThrough",
                   {"open", "D:/Install/setup.exe", std::string("/S \"a b\""), std::nullopt},
                   {"open", "D:\\Install\\setup.exe", "/S \"a b\"", ""}},
        TShellCase{"AddressIsNotAPath",
                   {"open", "http://www.velmora.test/a/b", std::nullopt, std::nullopt},
                   {"open", "http://www.velmora.test/a/b", "", ""}},
        TShellCase{"RelativeFolderBelongsToTheDisc",
                   {"open", "D:\\Install\\setup.exe", std::nullopt, std::string("Install"), "D:\\"},
                   {"open", "D:\\Install\\setup.exe", "", "D:\\Install"}},
        TShellCase{"AbsoluteFolderStays",
                   {"print", "D:\\a.txt", std::nullopt, std::string("C:/Temp"), "D:\\"},
                   {"print", "D:\\a.txt", "", "C:\\Temp"}},
        TShellCase{"RootedFolderStays",
                   {"", "D:\\a.txt", std::nullopt, std::string("\\Temp"), "D:\\disc\\"},
                   {"", "D:\\a.txt", "", "\\Temp"}},
        TShellCase{"EmptyFolderIsNone",
                   {"", "D:\\a.txt", std::string(""), std::string(""), "D:\\"},
                   {"", "D:\\a.txt", "", ""}},
        TShellCase{"NoFileNothingToStart", {"open", "", std::string("x"), std::string("y")}, {"", "", "", ""}}),
    CaseName<TShellCase>);

// The association lives in the registry of the Wine prefix the tests run in; the test puts the
// key there and takes it away again.
class PdfAssociation : public testing::Test {
protected:
    // Clears a key left by an interrupted run; the result is ignored because the key is normally
    // absent.
    void SetUp() override { RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf"); }
    void TearDown() override { RegDeleteTreeW(HKEY_CLASSES_ROOT, L".pdf"); }
};

TEST_F(PdfAssociation, FollowsTheKeyUnderClassesRoot) {
    EXPECT_FALSE(PdfHandlerRegistered());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".pdf", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // An array, not a pointer, so sizeof gives the size in bytes with the closing null, which
    // REG_SZ data must include: 19 characters of 2 bytes, 38 in all.
    const wchar_t progId[] = L"Velmora.TestReader";
    // The null name writes the key's default value.
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(progId), sizeof progId);
    RegCloseKey(key);
    EXPECT_TRUE(PdfHandlerRegistered());
}

// The real box, closed by the menu from one of its timers: the box's own loop runs them.
TEST(QuestionBox, ClosingTheMenuAnswersClosed) {
    SetQuestionHandler(nullptr);
    // Static because a callback passed as a plain function pointer cannot capture locals.
    static bool fired = false;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        // A timer repeats until killed, so without this it would fire again every 300 ms.
        KillTimer(nullptr, id);
        fired = true;
        CloseQuestions();
    });
    // Without a timer nothing would close the box and the next call would wait for a user, so the
    // test stops here.
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(AskYesNo("Velmora", "Install the reader?"), TAnswer::Closed);
    EXPECT_TRUE(fired);
}

TEST(QuestionBox, HandlerAnswersUnlessClosed) {
    SetQuestionHandler([](const std::string&, const std::string&) { return TAnswer::Yes; });
    EXPECT_EQ(AskYesNo("t", "q"), TAnswer::Yes);
    // Closing while the question is being asked outranks the handler's own answer: it returns Yes,
    // yet the caller gets Closed.
    SetQuestionHandler([](const std::string&, const std::string&) {
        CloseQuestions();
        return TAnswer::Yes;
    });
    EXPECT_EQ(AskYesNo("t", "q"), TAnswer::Closed);
    SetQuestionHandler(nullptr);
}

} // namespace
