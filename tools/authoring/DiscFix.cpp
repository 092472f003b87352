/*
 * Makes the fixes that findings carry and shows them as a unified diff. FixDisc groups the
 * findings by file, opens each such file once as a page document, applies the edits in memory and
 * compares the result with the bytes read from the disk; the file is saved only when asked, after
 * its diff is made. UnifiedDiff cuts both texts into lines, collects the changed ranges in
 * ascending order and prints them as hunks. The lines are views into the two texts, so those must
 * outlive the work on them.
 */
#include "authoring/DiscFix.h"

#include "pages/PageDocument.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <map>

namespace Authoring {

namespace {

// The lines of a file, each with its line feed; the last one may lack it.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views keep their line feed, so a last line with one and the same line without one
    // compare as different. Empty text gives no lines; "a\nb" gives "a\n" and "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// The line feed comes off before the escaping, so it is not escaped as a control character, and is
// put back after it. A line without one gets the marker that patch tools expect.
void WriteLine(std::string& out, char mark, std::string_view line) {
    const bool ended = !line.empty() && line.back() == '\n';
    if (ended) line.remove_suffix(1);
    out += mark;
    out += Platform::EscapedControlsInLine(line);
    out += ended ? "\n" : "\n\\ No newline at end of file\n";
}

// Takes a zero-based start and writes the one-based form of a hunk header: start 4 with 3 lines
// gives "5,3", start 0 with none gives "0,0".
std::string Range(size_t start, size_t length) {
    // A range of no lines names the line before it.
    return std::to_string(length == 0 ? start : start + 1) + "," + std::to_string(length);
}

// Indexes are zero-based and the ends exclusive; an empty range on one side is a pure insertion or
// deletion.
struct TChange {
    size_t Before, BeforeEnd; // lines [Before, BeforeEnd) of the old file
    size_t After, AfterEnd;   // become lines [After, AfterEnd) of the new one
};

} // namespace

std::string UnifiedDiff(const std::string& name, const std::string& before, const std::string& after) {
    if (before == after) return {};
    constexpr size_t Context = 3;
    const std::vector<std::string_view> a = Lines(before), b = Lines(after);
    // Fixes change lines in place: line by line where the counts agree, else the part between the
    // lines both files begin and end with as one change.
    std::vector<TChange> changes;
    if (a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i]) continue;
            if (!changes.empty() && changes.back().BeforeEnd == i) {
                ++changes.back().BeforeEnd;
                ++changes.back().AfterEnd;
            } else {
                changes.push_back({i, i + 1, i, i + 1});
            }
        }
    } else {
        size_t head = 0;
        while (head < a.size() && head < b.size() && a[head] == b[head])
            ++head;
        size_t tail = 0;
        // The limits leave out the lines already counted in head, so no line is counted from both
        // ends. From "x\n" to "x\nx\n" head is 1 and tail stays 0, which gives {1, 1, 1, 2}, one
        // inserted line.
        while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            ++tail;
        changes.push_back({head, a.size() - tail, head, b.size() - tail});
    }
    std::string out = "--- a/" + Platform::EscapedControls(name) + "\n+++ b/" + Platform::EscapedControls(name) + "\n";
    for (size_t first = 0; first < changes.size();) {
        // Changes whose contexts touch share a hunk.
        size_t last = first;
        // The changes ascend without overlapping, so the unsigned difference cannot wrap. A change
        // ending at 5 and the next starting at 11 leave 6 common lines, 3 of context for each, and
        // share a hunk; a start at 12 opens a new one.
        while (last + 1 < changes.size() && changes[last + 1].Before - changes[last].BeforeEnd <= 2 * Context)
            ++last;
        const size_t start = changes[first].Before - std::min(changes[first].Before, Context);
        const size_t startAfter = changes[first].After - (changes[first].Before - start);
        const size_t end = std::min(a.size(), changes[last].BeforeEnd + Context);
        const size_t endAfter = changes[last].AfterEnd + (end - changes[last].BeforeEnd);
        out += "@@ -" + Range(start, end - start) + " +" + Range(startAfter, endAfter - startAfter) + " @@\n";
        size_t line = start;
        for (size_t c = first; c <= last; ++c) {
            for (; line < changes[c].Before; ++line)
                WriteLine(out, ' ', a[line]);
            for (size_t i = changes[c].Before; i < changes[c].BeforeEnd; ++i)
                WriteLine(out, '-', a[i]);
            for (size_t i = changes[c].After; i < changes[c].AfterEnd; ++i)
                WriteLine(out, '+', b[i]);
            line = changes[c].BeforeEnd;
        }
        for (; line < end; ++line)
            WriteLine(out, ' ', a[line]);
        first = last + 1;
    }
    return out;
}

TDiscFix FixDisc(const std::string& discFolder, const std::vector<TFinding>& findings, bool write) {
    TDiscFix result;
    const std::string root = discFolder.empty() || discFolder.back() == '/' ? discFolder : discFolder + "/";
    // Holds pointers into the caller's findings. The map sorts by name, so order keeps the files
    // as they first appear, and the diff follows that.
    std::map<std::string, std::vector<const TFinding*>> byFile;
    std::vector<std::string> order;
    for (const TFinding& finding : findings) {
        if (finding.Fix.Kind == TFix::TKind::None) continue;
        if (!byFile.contains(finding.File)) order.push_back(finding.File);
        byFile[finding.File].push_back(&finding);
    }
    for (const std::string& file : order) {
        std::vector<const TFinding*> sure = byFile[file];
        const std::string path = root + file;
        std::string error;
        std::optional<TPageDocument> document = TPageDocument::Read(path, error);
        if (!document || !document->DiskBytes()) {
            result.Errors.push_back(error.empty() ? path + " cannot be read" : error);
            continue;
        }
        std::vector<const TFinding*> made;
        // The mark last: the names and values are mended in the page as it was read.
        std::stable_partition(sure.begin(), sure.end(),
                              [](const TFinding* f) { return f->Fix.Kind != TFix::TKind::AddByteOrderMark; });
        for (const TFinding* fix : sure) {
            TEditOutcome outcome;
            switch (fix->Fix.Kind) {
            case TFix::TKind::RenameKey:
                outcome = document->Apply(TPageEdit::RenameKey(fix->Fix.Section, fix->Fix.Key, fix->Fix.Value));
                break;
            case TFix::TKind::SetValue:
                outcome = document->Apply(TPageEdit::SetKey(fix->Fix.Section, fix->Fix.Key, fix->Fix.Value));
                break;
            case TFix::TKind::AddByteOrderMark:
                outcome = document->AddByteOrderMark();
                break;
            case TFix::TKind::None:
                continue;
            }
            // A refused edit is dropped without an error: its finding is just not listed as fixed.
            if (!outcome.Refused()) made.push_back(fix);
        }
        // Edits that leave the page as it was give no diff, no write and no entry in Fixed.
        if (!document->Modified()) continue;
        const std::string before = *document->DiskBytes();
        result.Diff += UnifiedDiff(file, before, document->Bytes());
        if (write) {
            const Platform::TSaveResult saved = document->Save(path);
            // A failed save is reported and the next file is taken up. The findings of this page
            // then stay out of Fixed, which is filled only below.
            if (saved.Status != Platform::TSaveStatus::Saved) {
                result.Errors.push_back(saved.Message.empty() ? path + " could not be written" : saved.Message);
                continue;
            }
        }
        for (const TFinding* fix : made)
            result.Fixed.push_back(*fix);
    }
    SortFindings(result.Fixed);
    return result;
}

} // namespace Authoring
