#pragma once

#include <optional>
#include <string>
#include <string_view>

// Saving a file whole or not at all: the new bytes go to a temporary file beside it, are flushed
// to the disk and then take the file's place in one step, so that a failure at any point leaves
// the file as it was.
namespace Platform {

enum class TSaveStatus {
    Saved,
    // The file already held the new bytes: nothing was written.
    Unchanged,
    // The file no longer holds the bytes it was read with: someone else changed it.
    Conflict,
    // The file or its medium may not be written.
    ReadOnly,
    Failed,
};

struct TSaveResult {
    TSaveStatus Status = TSaveStatus::Saved;
    // Why it was not saved, for the author; empty when it was.
    std::string Message;
};

// Replaces the file at path by bytes when it still holds expected (nullopt: when there is no file
// there yet). A symbolic link is written at its target and stays a link; the file keeps its
// permissions (its attributes on Windows).
TSaveResult SaveFileReplacing(const std::string& path, const std::optional<std::string>& expected,
                              std::string_view bytes);

// The rules of a save, the same on every system.

// A temporary file beside target, in its folder, hidden by a leading dot and told apart by salt.
std::string TemporaryNameBeside(const std::string& target, unsigned long long salt);

// What a save may do, judged from what the disk holds now (nullopt: no file) against what the file
// held when read and the bytes to write. The bytes are compared, not times: FAT keeps times in
// two-second steps, so a change within them would pass unseen.
TSaveStatus JudgeSave(const std::optional<std::string>& onDisk, const std::optional<std::string>& expected,
                      std::string_view bytes);

// The author's sentence for a save that did not happen; detail is the system's reason, if any.
std::string SaveMessage(TSaveStatus status, const std::string& path, const std::string& detail);

} // namespace Platform
