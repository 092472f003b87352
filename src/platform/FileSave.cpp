/*
 * Holds the decisions of a save that need no access to the disk: the temporary file's name, the
 * verdict from comparing contents, and the sentence for a failure.
 */
#include "platform/FileSave.h"

#include <cstdio>

namespace Platform {

std::string TemporaryNameBeside(const std::string& target, unsigned long long salt) {
    const size_t slash = target.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Sixteen hex digits of a 64-bit salt, the dot, ".tmp" and the terminator take 22 bytes. Salt
    // 255 turns "a/page.ini" into "a/.page.ini.ff.tmp".
    char tag[32];
    std::snprintf(tag, sizeof tag, ".%llx.tmp", salt);
    return target.substr(0, nameStart) + "." + target.substr(nameStart) + tag;
}

TSaveStatus JudgeSave(const std::optional<std::string>& onDisk, const std::optional<std::string>& expected,
                      std::string_view bytes) {
    // Comparing the optionals also makes a file that appeared or vanished a conflict. This test
    // comes first, so a changed file conflicts even when it already holds the new bytes.
    if (onDisk != expected) return TSaveStatus::Conflict;
    if (onDisk && *onDisk == bytes) return TSaveStatus::Unchanged;
    return TSaveStatus::Saved;
}

std::string SaveMessage(TSaveStatus status, const std::string& path, const std::string& detail) {
    std::string message;
    switch (status) {
    case TSaveStatus::Saved:
    case TSaveStatus::Unchanged:
        return {};
    case TSaveStatus::Conflict:
        message = path + " was changed on disk since it was read; it was not overwritten";
        break;
    case TSaveStatus::ReadOnly:
        message = path + " cannot be written: the file or its medium is read-only";
        break;
    case TSaveStatus::Failed:
        message = path + " could not be saved; it is as it was";
        break;
    }
    if (!detail.empty()) message += " (" + detail + ")";
    return message;
}

} // namespace Platform
