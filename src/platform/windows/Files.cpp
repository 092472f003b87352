#include "platform/Paths.h"

#include <algorithm>

#include "platform/windows/WinApi.h"

namespace Platform {

namespace {

// Attributes of what the path names, or INVALID_FILE_ATTRIBUTES when there is nothing.
DWORD AttributesOf(const std::string& path) {
    const std::string native = NativePath(path);
    if (native.empty()) return INVALID_FILE_ATTRIBUTES;
    return GetFileAttributesW(Widen(native).c_str());
}

} // namespace

// The file system itself ignores letter case, and text reaches us already decoded from the
// ANSI code page: only the separators are made the system's own.
std::string NativePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '/', '\\');
    return native;
}

bool DirectoryExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileVersionOf(const std::string& path, TFileVersion& version) {
    const std::string native = NativePath(path);
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (native.empty() || !GetFileAttributesExW(Widen(native).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    const auto join = [](DWORD high, DWORD low) {
        return static_cast<long long>((static_cast<unsigned long long>(high) << 32) | low);
    };
    version.Size = join(info.nFileSizeHigh, info.nFileSizeLow);
    // The system counts in steps of 100 ns from 1601.
    constexpr long long From1601To1970 = 116444736000000000LL;
    version.ModifiedNs =
        (join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime) - From1601To1970) * 100;
    return true;
}

bool ReadFileBytes(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    const HANDLE file = CreateFileW(Widen(native).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Only a file on a disk: a folder cannot be opened this way, a device or a pipe is refused.
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        return false;
    }
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    out.reserve(static_cast<size_t>(std::min<unsigned long long>(size, maxBytes)));
    char buffer[65536];
    bool ok = true;
    while (out.size() < maxBytes) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, maxBytes - out.size()));
        DWORD got = 0;
        if (!ReadFile(file, buffer, wanted, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        out.append(buffer, got);
    }
    CloseHandle(file);
    if (!ok) out.clear();
    return ok;
}

} // namespace Platform
