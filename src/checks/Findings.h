#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Authoring {

enum class TSeverity { Note, Warning, Error };

// One mistake found in a disc's pages, where an editor can jump to it.
struct TFinding {
    // Below the disc folder, with '/': "Contents/sub/page.ini".
    std::string File;
    // 1-based; 0 for the file as a whole.
    int Line = 0;
    TSeverity Severity = TSeverity::Warning;
    std::string Message;
    // A short word that names the kind of mistake: "number", "missing-target", …
    std::string Kind;
};

const char* SeverityName(TSeverity severity);

// "Contents/sub/page.ini:12: warning: … [kind]", one line each.
void WriteText(std::ostream& out, const std::vector<TFinding>& findings);
// {"findings": [{"file", "line", "severity", "kind", "message"}, …], "errors": n, "warnings": n, "notes": n}
void WriteJson(std::ostream& out, const std::vector<TFinding>& findings);

// A JSON string of text: bytes that are not UTF-8 become U+FFFD, so the JSON stays valid even
// where a message quotes a page's 8-bit value.
std::string JsonString(const std::string& text);

bool HasErrors(const std::vector<TFinding>& findings);

// The disc has no Contents folder.
TFinding MissingContents();

} // namespace Authoring
