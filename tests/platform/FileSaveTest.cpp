// Saving a file whole or not at all: the rules every system shares, and the system's own save
// through a temporary file, against links, read-only files, other writers and failed writes.

#include "platform/FileSave.h"

#include "../support/CaseName.h"
#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#endif

namespace fs = std::filesystem;
using namespace Platform;

namespace {

// ---- The rules

struct TJudgeCase {
    // OnDisk is what the file holds now, Expected what the caller read earlier, and Bytes what is
    // to be written. No value means that there is no file, which differs from an empty string, a
    // file of zero length.
    std::string Name;
    std::optional<std::string> OnDisk;
    std::optional<std::string> Expected;
    std::string Bytes;
    TSaveStatus Status;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in its messages
// instead of the raw contents.
void PrintTo(const TJudgeCase& row, std::ostream* out) {
    *out << row.Name;
}

class Judge : public testing::TestWithParam<TJudgeCase> {};

TEST_P(Judge, ComparesTheBytesOnDisk) {
    EXPECT_EQ(JudgeSave(GetParam().OnDisk, GetParam().Expected, GetParam().Bytes), GetParam().Status);
}

// The disk is compared with the expected bytes before the new ones count. A disk that already
// holds "a=2" is a conflict when "a=1" was expected, and is unchanged only when "a=2" was expected
// too. An empty file that appeared where none was expected is also a conflict.
INSTANTIATE_TEST_SUITE_P(
    Saves, Judge,
    testing::Values(TJudgeCase{"AsRead", "a=1", "a=1", "a=2", TSaveStatus::Saved},
                    TJudgeCase{"ChangedWithTheSameSize", "a=3", "a=1", "a=2", TSaveStatus::Conflict},
                    TJudgeCase{"ChangedToTheNewBytes", "a=2", "a=1", "a=2", TSaveStatus::Conflict},
                    TJudgeCase{"AlreadyHoldsTheNewBytes", "a=2", "a=2", "a=2", TSaveStatus::Unchanged},
                    TJudgeCase{"NewFile", std::nullopt, std::nullopt, "a=2", TSaveStatus::Saved},
                    TJudgeCase{"NewFileMadeMeanwhile", "", std::nullopt, "a=2", TSaveStatus::Conflict},
                    TJudgeCase{"RemovedMeanwhile", std::nullopt, "a=1", "a=2", TSaveStatus::Conflict}),
    CaseName<TJudgeCase>);

struct TNameCase {
    std::string Name;
    std::string Target;
    std::string Temporary;
};

void PrintTo(const TNameCase& row, std::ostream* out) {
    *out << row.Name;
}

class TemporaryName : public testing::TestWithParam<TNameCase> {};

// The number 0x1f appears in the name as lower-case hex, "1f". The folder part is kept for both
// kinds of separator, since a file in the target's own folder can be renamed over it without
// crossing to another file system.
TEST_P(TemporaryName, StandsBesideTheTarget) {
    EXPECT_EQ(TemporaryNameBeside(GetParam().Target, 0x1f), GetParam().Temporary);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TemporaryName,
    testing::Values(TNameCase{"Windows", "D:\\Contents\\autorun.ini", "D:\\Contents\\.autorun.ini.1f.tmp"},
                    TNameCase{"Unix", "/disc/Contents/page.ini", "/disc/Contents/.page.ini.1f.tmp"},
                    TNameCase{"BareName", "page.ini", ".page.ini.1f.tmp"}),
    CaseName<TNameCase>);

TEST(SaveMessage, SaysWhatHappenedAndWhy) {
    EXPECT_EQ(SaveMessage(TSaveStatus::Saved, "a.ini", ""), "");
    EXPECT_EQ(SaveMessage(TSaveStatus::ReadOnly, "a.ini", "Read-only file system"),
              "a.ini cannot be written: the file or its medium is read-only (Read-only file system)");
    // Only the key phrase is checked, so the rest of the conflict message may be reworded without
    // breaking this test.
    EXPECT_NE(SaveMessage(TSaveStatus::Conflict, "a.ini", "").find("changed on disk"), std::string::npos);
}

// ---- The system's save

TEST(SaveFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    const TScratchFolder folder("velmora-save");
    const std::string path = folder.Write("autorun.ini", "[FORM]\r\nback=0\r\n");
    const TSaveResult result = SaveFileReplacing(path, "[FORM]\r\nback=0\r\n", "[FORM]\r\nback=1\r\n");
    EXPECT_EQ(result.Status, TSaveStatus::Saved) << result.Message;
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\r\nback=1\r\n");
    // One entry means that the temporary file is gone as well; the saving tests count entries for
    // that reason.
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, MakesANewFile) {
    const TScratchFolder folder("velmora-save");
    // No expected content says that the caller found no file. If one had appeared by now, the save
    // would have to report a conflict.
    const TSaveResult result = SaveFileReplacing(folder.Path("new.ini"), std::nullopt, "[FORM]\r\n");
    EXPECT_EQ(result.Status, TSaveStatus::Saved) << result.Message;
    EXPECT_EQ(folder.Held("new.ini"), "[FORM]\r\n");
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, AFileChangedSinceItWasReadIsNotOverwritten) {
    const TScratchFolder folder("velmora-save");
    // The file on disk has the same length as the expected text and differs in one digit, so
    // comparing sizes would not notice the change.
    const std::string path = folder.Write("autorun.ini", "[FORM]\r\nback=2\r\n");
    const TSaveResult result = SaveFileReplacing(path, "[FORM]\r\nback=0\r\n", "[FORM]\r\nback=1\r\n");
    EXPECT_EQ(result.Status, TSaveStatus::Conflict);
    EXPECT_NE(result.Message.find(path), std::string::npos) << result.Message;
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\r\nback=2\r\n");
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, AReadOnlyFileStaysAsItWas) {
    const TScratchFolder folder("velmora-save");
    const std::string path = folder.Write("autorun.ini", "[FORM]\r\nback=0\r\n");
    // On POSIX, renaming over a file needs write permission on its folder, not on the file. A save
    // that relied on the rename alone would replace this file, so its own permissions have to be
    // looked at.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TSaveResult result = SaveFileReplacing(path, "[FORM]\r\nback=0\r\n", "[FORM]\r\nback=1\r\n");
    EXPECT_EQ(result.Status, TSaveStatus::ReadOnly);
    EXPECT_NE(result.Message.find("read-only"), std::string::npos) << result.Message;
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\r\nback=0\r\n");
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, AFolderThatIsNotThereFails) {
    const TScratchFolder folder("velmora-save");
    const TSaveResult result = SaveFileReplacing(folder.Path("missing/new.ini"), std::nullopt, "[FORM]\r\n");
    EXPECT_EQ(result.Status, TSaveStatus::Failed);
    EXPECT_FALSE(result.Message.empty());
    // No entries means that the save did not create the absent folder on its own either.
    EXPECT_EQ(folder.Entries(), 0u);
}

#ifndef _WIN32

// A replacement is a new file with a mode of its own, so the old mode has to be carried over to
// it.
TEST(SaveFile, KeepsTheFilesPermissions) {
    const TScratchFolder folder("velmora-save");
    const std::string path = folder.Write("autorun.ini", "a");
    ::chmod(path.c_str(), 0640);
    ASSERT_EQ(SaveFileReplacing(path, "a", "b").Status, TSaveStatus::Saved);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits along with the
    // set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SaveFile, ALinkIsWrittenAtItsTargetAndStaysALink) {
    const TScratchFolder folder("velmora-save");
    const std::string target = folder.Write("real.ini", "[FORM]\nback=0\n");
    // The link's text is relative and is resolved from the link's own folder. Renaming over the
    // link's path would replace the link with a plain file and leave real.ini with the old bytes,
    // which the checks below rule out.
    fs::create_symlink("real.ini", folder.Path("autorun.ini"));
    const TSaveResult result = SaveFileReplacing(folder.Path("autorun.ini"), "[FORM]\nback=0\n", "[FORM]\nback=1\n");
    EXPECT_EQ(result.Status, TSaveStatus::Saved) << result.Message;
    EXPECT_TRUE(fs::is_symlink(folder.Path("autorun.ini")));
    EXPECT_EQ(fs::read_symlink(folder.Path("autorun.ini")), fs::path("real.ini"));
    EXPECT_EQ(folder.Held("real.ini"), "[FORM]\nback=1\n");
    EXPECT_EQ(folder.Entries(), 2u);
}

// Reading through the link finds no file, so no content is expected, yet the save must fail. The
// single entry shows that gone.ini was not created and no temporary file was left.
TEST(SaveFile, ALinkToNothingStaysALink) {
    const TScratchFolder folder("velmora-save");
    fs::create_symlink("gone.ini", folder.Path("autorun.ini"));
    EXPECT_EQ(SaveFileReplacing(folder.Path("autorun.ini"), std::nullopt, "[FORM]\n").Status, TSaveStatus::Failed);
    EXPECT_TRUE(fs::is_symlink(folder.Path("autorun.ini")));
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, AFailedWriteLeavesTheFileAsItWas) {
    const TScratchFolder folder("velmora-save");
    const std::string path = folder.Write("autorun.ini", "[FORM]\nback=0\n");
    // The system refuses to let a file grow past the limit, as a full medium would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of this signal ends the process. Once it is ignored, a write past the
    // limit returns an error that the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, because a process without privileges could not raise a
    // lowered hard limit again. The 100000 bytes to be saved exceed 4096, so the write cannot
    // complete.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const TSaveResult result = SaveFileReplacing(path, "[FORM]\nback=0\n", std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler belong to the whole process, so both are put back before the
    // results are checked and later tests write files.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result.Status, TSaveStatus::Failed);
    EXPECT_FALSE(result.Message.empty());
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\nback=0\n");
    EXPECT_EQ(folder.Entries(), 1u);
}

TEST(SaveFile, AFolderThatMayNotBeWrittenIsReadOnly) {
    // Permission bits do not hold back the superuser, so the save would succeed and the expected
    // status could not occur.
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes any folder";
    const TScratchFolder folder("velmora-save");
    const std::string path = folder.Write("autorun.ini", "a");
    // The folder can still be entered and its file read, and the file itself stays writable. What
    // is refused is creating or renaming an entry, and that must also be reported as read-only.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SaveFileReplacing(path, "a", "b").Status, TSaveStatus::ReadOnly);
    // Write permission has to return before the folder's contents can be deleted again.
    fs::permissions(fs::path(path).parent_path(), fs::perms::owner_all);
    EXPECT_EQ(folder.Held("autorun.ini"), "a");
}

#endif

} // namespace
