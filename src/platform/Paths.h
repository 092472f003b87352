#pragma once

#include <cstddef>
#include <string>

// File-system helpers for the menu. Paths are 8-bit strings as page definitions write them:
// backslashes, any letter case, and names in the Windows ANSI code page.
namespace Platform {

// The one resolver every file access goes through: maps backslashes to '/', decodes names
// that are not UTF-8 from the ANSI code page, and matches each name that does not exist
// exactly without regard to letter case. An unmatched rest is returned as written.
std::string NativePath(const std::string& path);

// Decodes one file name from page-definition bytes into the file system's UTF-8.
std::string FileSystemName(const std::string& name);

// A trailing separator is allowed.
bool DirectoryExists(const std::string& path);

// True for anything that exists and is not a folder.
bool FileExists(const std::string& path);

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

} // namespace Platform
