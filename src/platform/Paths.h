#pragma once

#include <cstddef>
#include <string>

// File-system helpers for the menu. Paths are strings as the system takes them (UTF-8 on
// Linux; page definitions' names are made so with SystemText), written as page definitions
// write them: backslashes and any letter case.
namespace Platform {

// The one resolver every file access goes through: maps backslashes to '/' and, for each name
// that does not exist exactly, looks for its 8-bit spelling in the ANSI code page byte for byte,
// then for an entry that matches it without regard to letter case (read as UTF-8, else as 8-bit
// text). An unmatched rest is returned as written.
std::string NativePath(const std::string& path);

// A trailing separator is allowed.
bool DirectoryExists(const std::string& path);

// True for anything that exists and is not a folder.
bool FileExists(const std::string& path);

// What tells one version of a file from another: its size and when it was last written, to the
// nanosecond where the file system keeps it so.
struct TFileVersion {
    long long Size = -1;
    // Since 1970-01-01 00:00 UTC.
    long long ModifiedNs = 0;
    bool operator==(const TFileVersion&) const = default;
};

// False, leaving version as it was, for a missing file and for anything that is not a regular
// file.
bool FileVersionOf(const std::string& path, TFileVersion& version);

// Reads at most maxBytes of a regular file. Fails, leaving out empty, for a missing or
// unreadable file and for anything that is not a regular file (a folder, a device, a pipe).
bool ReadFileBytes(const std::string& path, std::string& out, size_t maxBytes);

// 1-based position of the last character of s that is one of delimiters; 0 when none is.
int LastDelimiter(const std::string& delimiters, const std::string& s);

// The text before the last '\', '/' or ':'. A separator that follows a drive or the root
// stays part of the result: "D:\menu.exe" gives "D:\", "/menu" gives "/".
std::string ExtractFileDir(const std::string& fileName);

// The extension with its dot, from the last '.' not followed by '\', '/' or ':'; else empty.
std::string ExtractFileExt(const std::string& fileName);

// An address for the desktop to open ("http://…", "mailto:…"): a scheme of two or more letters
// before a colon, so that "D:\…" stays a path.
bool IsAddress(const std::string& file);

} // namespace Platform
