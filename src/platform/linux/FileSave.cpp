#include "platform/FileSave.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

// The most a page definition may hold, and one byte more to tell a larger file.
constexpr size_t MaxCompared = size_t{64} * 1024 * 1024;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsReadOnlyError(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

TSaveResult Refused(TSaveStatus status, const std::string& path, int error) {
    return {status, SaveMessage(status, path, error != 0 ? std::strerror(error) : std::string())};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

// What a file made by an ordinary program would get: the user's mask taken from 0666.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A new file beside target, made only by us; -1 when it cannot be made.
int MakeTemporary(const std::string& target, std::string& name) {
    const auto now = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        name = TemporaryNameBeside(target, (now << 8) ^ (static_cast<unsigned long long>(::getpid()) << 20) ^ attempt);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

TSaveResult SaveFileReplacing(const std::string& path, const std::optional<std::string>& expected,
                              std::string_view bytes) {
    std::string target = NativePath(path);
    // A link is written where it points, so that it stays a link.
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    struct stat entry {};
    if (!exists && ::lstat(target.c_str(), &entry) == 0)
        return {TSaveStatus::Failed, SaveMessage(TSaveStatus::Failed, path, "a link to nothing")};
    if (exists) {
        char resolved[PATH_MAX];
        if (::realpath(target.c_str(), resolved) == nullptr) return Refused(TSaveStatus::Failed, path, errno);
        target = resolved;
        if (!S_ISREG(info.st_mode)) return {TSaveStatus::Failed, SaveMessage(TSaveStatus::Failed, path, "not a file")};
    }

    std::optional<std::string> onDisk;
    if (exists) {
        std::string held;
        if (!ReadFileBytes(target, held, MaxCompared)) return Refused(TSaveStatus::Failed, path, errno);
        onDisk = std::move(held);
    }
    const TSaveStatus judged = JudgeSave(onDisk, expected, bytes);
    if (judged != TSaveStatus::Saved) return {judged, SaveMessage(judged, path, {})};
    // A file nobody may write is not replaced, though its folder would allow it.
    if (exists && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return Refused(TSaveStatus::ReadOnly, path, 0);
    if (exists && ::access(target.c_str(), W_OK) != 0) return Refused(TSaveStatus::ReadOnly, path, errno);

    std::string temporary;
    const int fd = MakeTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        return Refused(IsReadOnlyError(error) ? TSaveStatus::ReadOnly : TSaveStatus::Failed, path, error);
    }
    const mode_t mode = exists ? (info.st_mode & 07777) : NewFileMode();
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    // The owner too, where we may; a file of another user stays theirs.
    if (written && exists && (info.st_uid != ::geteuid() || info.st_gid != ::getegid()))
        (void)::fchown(fd, info.st_uid, info.st_gid);
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        // The disk is asked once more just before the swap, to narrow the window for another writer.
        std::string held;
        std::optional<std::string> now;
        if (ReadFileBytes(target, held, MaxCompared)) now = std::move(held);
        if (now != expected) {
            ::unlink(temporary.c_str());
            return Refused(TSaveStatus::Conflict, path, 0);
        }
        written = ::rename(temporary.c_str(), target.c_str()) == 0;
        error = written ? 0 : errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Refused(IsReadOnlyError(error) ? TSaveStatus::ReadOnly : TSaveStatus::Failed, path, error);
    }
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {TSaveStatus::Saved, {}};
}

} // namespace Platform
