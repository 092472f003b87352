/*
 * Saves bytes over a file after comparing what it holds with what the caller expects. The current
 * content is read through any link and judged, and a refusal ends the save before anything is
 * written. Otherwise the bytes go to a temporary file beside the target, the target is compared
 * once more, and the temporary takes its place by a replace or a move, so the target is not
 * written piece by piece. System errors come back as a status with a message.
 */
#include "platform/FileSave.h"

#include "platform/Paths.h"

#include "platform/windows/WinApi.h"

#include <algorithm>

namespace Platform {

namespace {

// The most a page definition may hold, with room to tell a larger file.
constexpr DWORD MaxCompared = 64 * 1024 * 1024;

// Falls back to the number, as in "error 5", when the system has no text. Trailing full stops,
// spaces and line breaks are cut, so "Access is denied." with its line break ends as "Access is
// denied".
std::string SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? Narrow(std::wstring_view(text, length)) : "error " + std::to_string(error);
    // The system allocated this buffer, so it must be given back with LocalFree.
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

// A file that another program holds without sharing counts as read-only too, not as a general
// failure.
bool IsReadOnlyError(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT || error == ERROR_SHARING_VIOLATION;
}

// An error of 0 means the system gave no cause, and the message gets an empty reason.
TSaveResult Refused(TSaveStatus status, const std::string& path, DWORD error) {
    return {status, SaveMessage(status, path, error != 0 ? SystemReason(error) : std::string())};
}

TSaveResult Failure(const std::string& path, DWORD error) {
    return Refused(IsReadOnlyError(error) ? TSaveStatus::ReadOnly : TSaveStatus::Failed, path, error);
}

// The bytes the file holds now; false when it cannot be read.
bool ReadHeld(HANDLE file, std::string& held) {
    LARGE_INTEGER size;
    // Exactly 64 MiB still passes. The limit also keeps the remaining count within a DWORD in the
    // loop below.
    if (!GetFileSizeEx(file, &size) || size.QuadPart > MaxCompared) return false;
    held.assign(static_cast<size_t>(size.QuadPart), '\0');
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return false;
    size_t done = 0;
    while (done < held.size()) {
        DWORD got = 0;
        if (!ReadFile(file, held.data() + done, static_cast<DWORD>(held.size() - done), &got, nullptr)) return false;
        // The file may have shrunk since its size was taken: reading stops at its end and the
        // string is cut to what arrived.
        if (got == 0) break;
        done += got;
    }
    held.resize(done);
    return true;
}

// The path the handle's file has once every link on the way is followed.
std::wstring FinalPath(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    // When the buffer is too small, the length returned counts the terminator; on success it does
    // not. A path of 300 characters gives 301 against 260, so the second call gets 302.
    if (length >= path.size()) {
        path.assign(length + 1, L'\0');
        length = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    }
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);
    return path;
}

// Opens the path afresh, so it sees a file that was put there after the first read. No file gives
// no value, which equals an `expected` of none for a new file.
std::optional<std::string> HeldAt(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string held;
    const bool read = ReadHeld(file, held);
    CloseHandle(file);
    if (!read) return std::nullopt;
    return held;
}

} // namespace

TSaveResult SaveFileReplacing(const std::string& path, const std::optional<std::string>& expected,
                              std::string_view bytes) {
    std::wstring target = Widen(NativePath(path));
    std::optional<std::string> onDisk;
    DWORD attributes = INVALID_FILE_ATTRIBUTES;
    // Opened through any link on the way, so that the link's target is what is read and replaced.
    const HANDLE file =
        CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION info;
        std::string held;
        const bool usable = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                            !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ReadHeld(file, held);
        // Taken before CloseHandle, which may change the last error.
        const DWORD error = usable ? 0 : GetLastError();
        const std::wstring final = usable ? FinalPath(file) : std::wstring();
        CloseHandle(file);
        if (!usable) return Refused(TSaveStatus::Failed, path, error);
        // From here on the link's target is the one compared and replaced, and the link itself
        // stays. Without a final path the name as given is used.
        if (!final.empty()) target = final;
        attributes = info.dwFileAttributes;
        onDisk = std::move(held);
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND) {
        // A missing file is no error: `onDisk` stays empty and the save goes on to create it.
        return Failure(path, GetLastError());
    }
    const TSaveStatus judged = JudgeSave(onDisk, expected, bytes);
    if (judged != TSaveStatus::Saved) return {judged, SaveMessage(judged, path, {})};
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a new file would look
    // read-only.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return Refused(TSaveStatus::ReadOnly, path, 0);

    std::wstring temporary;
    HANDLE out = INVALID_HANDLE_VALUE;
    // The process number in the upper half keeps two programs saving at the same moment from
    // starting with the same salt.
    const unsigned long long salt = (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
    for (unsigned attempt = 0; attempt < 16 && out == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = Widen(TemporaryNameBeside(Narrow(target), salt + attempt));
        // CREATE_NEW fails on a name already taken, so a stranger's file is not overwritten; that
        // one error leads to another try with the next salt, up to 16 in all.
        out = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (out == INVALID_HANDLE_VALUE) return Failure(path, GetLastError());
    bool written = true;
    for (size_t done = 0; written && done < bytes.size();) {
        DWORD put = 0;
        // Pieces of at most 1 MiB: 2,500,000 bytes go out as 1,048,576 twice and then 402,848.
        // Empty content skips the loop and still counts as written.
        const DWORD wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        written = WriteFile(out, bytes.data() + done, wanted, &put, nullptr) && put > 0;
        done += put;
    }
    // The bytes must reach the disk before the swap, or a power loss could leave the new name with
    // incomplete content.
    written = written && FlushFileBuffers(out);
    DWORD error = written ? 0 : GetLastError();
    // The temporary was opened without sharing, so it has to be closed before it can be moved.
    CloseHandle(out);
    // Catches a change made to the target while the temporary was being written.
    if (written && HeldAt(target) != expected) {
        DeleteFileW(temporary.c_str());
        return Refused(TSaveStatus::Conflict, path, 0);
    }
    if (written && onDisk) {
        // The replaced file's attributes, security and streams stay; a system without the call moves.
        written = ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                               nullptr) ||
                  MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        error = written ? 0 : GetLastError();
        // The file's own attributes (hidden, archive, …), whichever way it was replaced.
        if (written) SetFileAttributesW(target.c_str(), attributes);
    } else if (written) {
        // Without the replace flag the move fails if a file has appeared under this name since the
        // comparison, and that file stays.
        written = MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
        error = written ? 0 : GetLastError();
    }
    if (!written) {
        // The cause is already in `error`, so this call cannot overwrite it.
        DeleteFileW(temporary.c_str());
        return Failure(path, error);
    }
    return {TSaveStatus::Saved, {}};
}

} // namespace Platform
