/*
 * Turns a list of findings into text lines or one JSON object, and puts the list in order. The
 * text writers share WritePlace for the file and line and pass the disc's words through
 * Platform::EscapedControls, while the JSON writer passes them through JsonString. Neither writer
 * sorts, so a caller who wants findings grouped by file calls SortFindings first.
 */
#include "checks/Findings.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <cstdio>

namespace Authoring {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t pos = 0; pos < text.size();) {
        char32_t codePoint;
        const size_t length = Platform::DecodeUtf8At(text, pos, codePoint);
        if (length == 0) {
            // Stepping one byte past a bad one keeps the loop moving and keeps the good text after
            // it: the bytes 61 FF 62 give a, U+FFFD, b.
            out += "\xEF\xBF\xBD";
            ++pos;
            continue;
        }
        const char c = text[pos];
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (length == 1 && static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out.append(text, pos, length);
        }
        pos += length;
    }
    return out + "\"";
}

const char* SeverityName(TSeverity severity) {
    switch (severity) {
    case TSeverity::Note:
        return "note";
    case TSeverity::Warning:
        return "warning";
    case TSeverity::Error:
        return "error";
    }
    return "warning";
}

namespace {

void WritePlace(std::ostream& out, const TFinding& f) {
    out << Platform::EscapedControls(f.File);
    if (f.Line > 0) out << ':' << f.Line;
    out << ": ";
}

} // namespace

void WriteText(std::ostream& out, const std::vector<TFinding>& findings) {
    for (const TFinding& f : findings) {
        WritePlace(out, f);
        out << SeverityName(f.Severity) << ": " << Platform::EscapedControls(f.Message) << " ["
            << Platform::EscapedControls(f.Kind) << "]\n";
    }
}

void WriteFixed(std::ostream& out, const TFinding& finding) {
    WritePlace(out, finding);
    out << "fixed: " << Platform::EscapedControls(finding.Fix.Says) << "\n";
}

void SortFindings(std::vector<TFinding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const TFinding& a, const TFinding& b) {
        return a.File != b.File ? a.File < b.File : a.Line < b.Line;
    });
}

void WriteJson(std::ostream& out, const std::vector<TFinding>& findings) {
    out << "{\"findings\": [";
    // Written before each finding, so no comma follows the last one; an empty list gives
    // "findings": [] on one line.
    const char* separator = "\n";
    for (const TFinding& f : findings) {
        out << separator << R"(  {"file": )" << JsonString(f.File) << R"(, "line": )" << f.Line << R"(, "severity": ")"
            << SeverityName(f.Severity) << R"(", "kind": )" << JsonString(f.Kind) << R"(, "message": )"
            << JsonString(f.Message) << "}";
        separator = ",\n";
    }
    auto count = [&](TSeverity s) {
        return std::count_if(findings.begin(), findings.end(), [s](const TFinding& f) { return f.Severity == s; });
    };
    out << (findings.empty() ? "" : "\n") << "], \"errors\": " << count(TSeverity::Error)
        << ", \"warnings\": " << count(TSeverity::Warning) << ", \"notes\": " << count(TSeverity::Note) << "}\n";
}

bool HasErrors(const std::vector<TFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const TFinding& f) { return f.Severity == TSeverity::Error; });
}

TFinding MissingContents() {
    return {"Contents", 0, TSeverity::Error, "the disc has no folder Contents: the menu shows nothing", "missing-page"};
}

} // namespace Authoring
