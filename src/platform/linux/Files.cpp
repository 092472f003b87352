#include "platform/Paths.h"

#include "platform/CodePages.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

namespace Platform {

namespace {

// Lower case of the letters that disc file names use: Latin, Greek and Cyrillic.
char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x177) {
        // Latin Extended-A pairs its letters; the run 0x139..0x148 starts on an odd code point.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
        const bool oddUpper = c >= 0x139 && c <= 0x148;
        return ((c & 1) == (oddUpper ? 1u : 0u)) ? c + 1 : c;
    }
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x490 && c <= 0x4BF)) return (c & 1) ? c : c + 1;
    return c;
}

// Next character of a name for comparing; a byte that is not UTF-8 stands for itself only.
char32_t NextFolded(std::string_view name, size_t& pos) {
    char32_t codePoint;
    const size_t length = DecodeUtf8At(name, pos, codePoint);
    if (length == 0) return 0x110000 + static_cast<unsigned char>(name[pos++]);
    pos += length;
    return FoldCase(codePoint);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    size_t posA = 0;
    size_t posB = 0;
    while (posA < a.size() && posB < b.size()) {
        if (NextFolded(a, posA) != NextFolded(b, posB)) return false;
    }
    return posA == a.size() && posB == b.size();
}

bool EntryExists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool HasHighBytes(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The entry of folder that matches name without regard to letter case: read as UTF-8, as the
// desktop presents a disc's names, or else read as 8-bit text in the ANSI code page, as a disc
// written without name translation holds them. Of several, the byte-wise smallest of the better
// kind wins, so the answer does not depend on the order of the listing.
std::optional<std::string> FindEntryIgnoringCase(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> asUtf8;
    std::optional<std::string> asAnsi;
    const auto keepSmallest = [](std::optional<std::string>& best, std::string_view entry) {
        if (!best || entry < *best) best = std::string(entry);
    };
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        if (SameNameIgnoringCase(entryName, name))
            keepSmallest(asUtf8, entryName);
        else if (!asUtf8 && HasHighBytes(entryName) &&
                 SameNameIgnoringCase(AnsiToUtf8(std::string(entryName), AnsiCodePage()), name))
            keepSmallest(asAnsi, entryName);
    }
    ::closedir(dir);
    return asUtf8 ? asUtf8 : asAnsi;
}

// The entry a name means in folder, when the name is not there exactly: its 8-bit spelling
// byte for byte, or an entry that matches without regard to letter case.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view name) {
    std::string ansi;
    if (HasHighBytes(name) && Utf8ToAnsiExactly(std::string(name), AnsiCodePage(), ansi) && EntryExists(folder + ansi))
        return ansi;
    return FindEntryIgnoringCase(folder, name);
}

// Walks the path name by name, replacing each name that does not exist exactly by the entry
// FindEntry gives. Stops matching at the first miss.
std::string MatchComponents(const std::string& path) {
    std::string result;
    size_t pos = 0;
    if (path[0] == '/') {
        result.push_back('/');
        pos = 1;
    }
    bool matching = true;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        const std::string_view name(path.data() + pos, slash - pos);
        if (matching && !name.empty() && name != "." && name != "..") {
            std::string candidate = result;
            candidate += name;
            if (EntryExists(candidate)) {
                result = std::move(candidate);
            } else if (auto entry = FindEntry(result, name)) {
                result += *entry;
            } else {
                matching = false;
                result += name;
            }
        } else {
            result += name;
        }
        if (slash < path.size()) result += '/';
        pos = slash + 1;
    }
    return result;
}

// NativePath that also hands back what stat found, so callers need no second stat.
std::string Resolve(const std::string& path, struct stat& info, bool& found) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    found = false;
    if (native.empty()) return native;
    if (::stat(native.c_str(), &info) == 0) {
        found = true;
        return native;
    }
    native = MatchComponents(native);
    found = ::stat(native.c_str(), &info) == 0;
    return native;
}

} // namespace

std::string NativePath(const std::string& path) {
    struct stat info;
    bool found;
    return Resolve(path, info, found);
}

bool DirectoryExists(const std::string& path) {
    struct stat info;
    bool found;
    Resolve(path, info, found);
    return found && S_ISDIR(info.st_mode);
}

bool FileExists(const std::string& path) {
    struct stat info;
    bool found;
    Resolve(path, info, found);
    return found && !S_ISDIR(info.st_mode);
}

bool FileVersionOf(const std::string& path, TFileVersion& version) {
    struct stat info;
    bool found;
    Resolve(path, info, found);
    if (!found || !S_ISREG(info.st_mode)) return false;
    version.Size = static_cast<long long>(info.st_size);
    version.ModifiedNs = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return true;
}

bool ReadFileBytes(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    const std::string native = NativePath(path);
    if (native.empty()) return false;
    // Non-blocking so that opening a pipe cannot hang; a pipe is refused below anyway.
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (info.st_size > 0) out.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes));
    char buffer[65536];
    bool ok = true;
    while (out.size() < maxBytes) {
        const size_t wanted = std::min(sizeof buffer, maxBytes - out.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

} // namespace Platform
