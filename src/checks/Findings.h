#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Authoring {

enum class TSeverity { Note, Warning, Error };

// The one change that mends a finding for sure, which velmora-check --fix makes. Names are as the
// page writes them; values are UTF-8.
struct TFix {
    enum class TKind {
        None,
        RenameKey,       // Key in Section becomes Value
        SetValue,        // Key in Section takes Value
        AddByteOrderMark // the page, valid UTF-8 throughout, gets its mark
    };
    TKind Kind = TKind::None;
    std::string Section;
    std::string Key;
    std::string Value;
    // What the change did, for the author: "'Bitmpa1' renamed 'Bitmap1'".
    std::string Says;
};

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
    // None where no change mends it for sure.
    TFix Fix = {};
};

const char* SeverityName(TSeverity severity);

// "Contents/sub/page.ini:12: warning: … [kind]", one line each, the disc's text with its control
// characters escaped (Platform::EscapedControls).
void WriteText(std::ostream& out, const std::vector<TFinding>& findings);
// "Contents/sub/page.ini:12: fixed: …", escaped the same way.
void WriteFixed(std::ostream& out, const TFinding& finding);
// Findings by file, then by line; findings of one line keep their order.
void SortFindings(std::vector<TFinding>& findings);
// {"findings": [{"file", "line", "severity", "kind", "message"}, …], "errors": n, "warnings": n, "notes": n}
void WriteJson(std::ostream& out, const std::vector<TFinding>& findings);

// A JSON string of text: bytes that are not UTF-8 become U+FFFD, so the JSON stays valid even
// where a message quotes a page's 8-bit value.
std::string JsonString(const std::string& text);

bool HasErrors(const std::vector<TFinding>& findings);

// The disc has no Contents folder.
TFinding MissingContents();

} // namespace Authoring
