#pragma once

#include "checks/Findings.h"

#include <string>
#include <vector>

namespace Authoring {

// What velmora-check --fix came to.
struct TDiscFix {
    // The findings whose sure fix was made (or, in a dry run, would be), by file and line.
    std::vector<TFinding> Fixed;
    // A unified diff of every page the fixes change, page by page.
    std::string Diff;
    // Pages that could not be read or written, with the reason.
    std::vector<std::string> Errors;
};

// Makes the sure fix of each finding that has one, through the page document, which changes
// nothing but the names, values and byte order mark mended: each page keeps its line ends, its
// code page and every other byte. With write false nothing is written.
TDiscFix FixDisc(const std::string& discFolder, const std::vector<TFinding>& findings, bool write);

// The change from before to after as a unified diff of the file `name` (as "a/name", "b/name"), with
// three lines of context; empty when they are the same. Control characters of the lines are shown
// escaped (Platform::EscapedControlsInLine).
std::string UnifiedDiff(const std::string& name, const std::string& before, const std::string& after);

} // namespace Authoring
