/*
 * Keeps a page definition as lines, each with its exact text and line end, so that edits touch
 * single lines and the rest goes back to disk byte for byte. FromBytes or Read splits the bytes,
 * Apply carries out a list of edits, and Save writes the result. Apply works on a copy, reads it
 * back through TIniFile after each edit, and takes the copy over once the whole list has passed.
 * The editing methods find their way by Classify, whose offsets point into a line's text, and by
 * line indexes, which go stale when lines are inserted or erased. FUtf8, set by a byte order mark,
 * decides how values are encoded, and FDiskBytes remembers what the file last held.
 */
#include "pages/PageDocument.h"

#include "pages/PageKeys.h"
#include "platform/CodePages.h"
#include "platform/Paths.h"
#include "vcl/core/IniFile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace {

// Kept apart from the lines: left in the first line's text, it would hide a '[' or ';' there from
// Classify.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// 'A' (65) becomes 'a' (97). Bytes from 0x80 up pass unchanged, so the result depends on neither
// the locale nor the code page.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Names as the reader matches them: ASCII letters without regard to case, nothing else folded.
bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal with three iterators would read past the end
    // of a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Needs two characters, so a lone quote is not taken for its own pair. Both ends must be the same
// quote: "a' is not enclosed.
bool Enclosed(std::string_view value) {
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// The reader drops blanks around a value and quotes around the whole of it: such a value is
// written in quotes, which the reader takes off again, and keeps what they hold.
bool NeedsQuotes(std::string_view value) {
    // The empty test comes first, as front and back need a character. A value that is itself "a"
    // is written ""a"": the reader takes off the outer pair and leaves the inner one.
    return !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || Enclosed(value));
}

// What the reader gives for a value as written.
std::string ReadValue(std::string_view written, bool utf8) {
    // One pair of quotes comes off, not more; quotes inside it belong to the value.
    std::string value(Enclosed(written) ? written.substr(1, written.size() - 2) : written);
    if (value.size() > TIniFile::MaxValueLength) {
        size_t length = TIniFile::MaxValueLength;
        // Steps back while the first byte cut off is a UTF-8 continuation byte (10xxxxxx), so that
        // no character is split. If the limit falls on the second byte of a two-byte character,
        // length drops by one and the lead byte goes too.
        while (utf8 && length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80)
            --length;
        value.resize(length);
    }
    return value;
}

std::string CodePageName(int codePage) {
    return "windows-" + std::to_string(codePage);
}

// For error messages: U+0142 gives 'ł' (U+0142). Four digits are the least, and the longest code,
// U+10FFFF, still fits the buffer.
std::string CharacterName(std::string_view utf8, char32_t codePoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    return "'" + std::string(utf8) + "' (" + code + ")";
}

// A name an edit may write: printable ASCII, nothing the reader would take as the end of a name,
// a header or a comment, nor what other tools take for a comment.
std::optional<std::string> CheckName(std::string_view name, std::string_view what, std::string_view forbidden) {
    // Returns the message to show, or nothing when the name will do; forbidden adds the characters
    // that only this kind of name must not hold.
    const std::string quoted = "'" + std::string(name) + "'";
    if (name.empty()) return std::string("a ") + std::string(what) + " needs a name";
    if (IsBlank(name.front()) || IsBlank(name.back()))
        return std::string("the ") + std::string(what) + " name " + quoted + " starts or ends with a blank";
    for (const char c : name) {
        // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and
        // miss the upper limit.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || forbidden.find(c) != std::string_view::npos)
            return std::string("the ") + std::string(what) + " name " + quoted + " holds a character it cannot hold";
    }
    // Tested at the front alone, so a key name may hold these characters further in. A key line
    // starting with ';' or '[' would no longer classify as a key.
    if (name.front() == ';' || name.front() == '#' || name.front() == '[')
        return std::string("the ") + std::string(what) + " name " + quoted + " would read as a comment or a header";
    return std::nullopt;
}

std::optional<std::string> CheckSectionName(std::string_view name) {
    return CheckName(name, "section", "[]");
}

// A key's name ends at the first '=', so it cannot hold one; a section name may.
std::optional<std::string> CheckKeyName(std::string_view name) {
    return CheckName(name, "key", "=");
}

std::string Place(const std::string& section, const std::string& key) {
    return key + " in [" + section + "]";
}

} // namespace

TPageEdit TPageEdit::SetKey(std::string section, std::string key, std::string value) {
    return {TKind::SetKey, std::move(section), std::move(key), std::move(value), 0};
}

TPageEdit TPageEdit::RemoveKey(std::string section, std::string key) {
    return {TKind::RemoveKey, std::move(section), std::move(key), {}, 0};
}

// The new name travels in Value, which is why Apply checks Value as a key name for this kind.
TPageEdit TPageEdit::RenameKey(std::string section, std::string key, std::string name) {
    return {TKind::RenameKey, std::move(section), std::move(key), std::move(name), 0};
}

TPageEdit TPageEdit::AddSection(std::string section) {
    return {TKind::AddSection, std::move(section), {}, {}, 0};
}

TPageEdit TPageEdit::RemoveSection(std::string section) {
    return {TKind::RemoveSection, std::move(section), {}, {}, 0};
}

// The section is given by its present name, number included; number is the one it is to get.
TPageEdit TPageEdit::RenumberSection(std::string section, int number) {
    return {TKind::RenumberSection, std::move(section), {}, {}, number};
}

std::optional<TPageDocument> TPageDocument::FromBytes(std::string_view bytes) {
    if (bytes.size() > MaxBytes) return std::nullopt;
    TPageDocument document;
    document.Split(bytes);
    // Set even for empty input, which keeps an empty file apart from one that does not exist.
    document.FDiskBytes = std::string(bytes);
    return document;
}

std::optional<TPageDocument> TPageDocument::Read(const std::string& path, std::string& error) {
    error.clear();
    // A missing file is no error: the document starts empty and without FDiskBytes, so Modified
    // turns true with its first line.
    if (!Platform::FileExists(path)) return TPageDocument();
    std::string bytes;
    // Asks for one byte above the limit, so that a file over it can be told from one exactly at
    // it; FromBytes takes the second and refuses the first.
    if (!Platform::ReadFileBytes(path, bytes, MaxBytes + 1)) {
        error = path + " cannot be read";
        return std::nullopt;
    }
    std::optional<TPageDocument> document = FromBytes(bytes);
    if (!document) error = path + " is larger than the menu reads";
    return document;
}

void TPageDocument::Split(std::string_view bytes) {
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        FByteOrderMark = ByteOrderMark;
        FUtf8 = true;
        bytes.remove_prefix(ByteOrderMark.size());
    }
    // The reader ends a line at a line feed, a carriage return or a NUL; a CR LF pair is one end.
    while (!bytes.empty()) {
        // The length is given because a plain literal would end at its NUL and that character
        // would not be searched for.
        const size_t end = bytes.find_first_of(std::string_view("\r\n\0", 3));
        if (end == std::string_view::npos) {
            // The last line has an empty End when the file stops without one. A file that does end
            // with a line end gets no extra empty line after it.
            FLines.push_back({std::string(bytes), {}});
            break;
        }
        // "a\r\nb" gives "a" with CR LF and "b" with no end; "a\n\rb" gives three lines, the
        // middle one empty, as LF CR is two ends.
        const size_t endLength = bytes.substr(end, 2) == "\r\n" ? 2 : 1;
        FLines.push_back({std::string(bytes.substr(0, end)), std::string(bytes.substr(end, endLength))});
        bytes.remove_prefix(end + endLength);
    }
}

// The reverse of Split: with no edit in between, it gives exactly the bytes that were split.
std::string TPageDocument::Bytes() const {
    std::string bytes = FByteOrderMark;
    for (const TLine& line : FLines)
        bytes.append(line.Text).append(line.End);
    return bytes;
}

bool TPageDocument::Modified() const {
    // Compares contents instead of keeping a flag, so an edit that is later undone leaves the
    // document unmodified. Without disk bytes, an empty document counts as unmodified and Save
    // writes no file for it.
    return FDiskBytes ? *FDiskBytes != Bytes() : !FLines.empty() || !FByteOrderMark.empty();
}

// The reader's view of one line: blanks trimmed, then a comment, a header (its name up to the last
// ']'), a key (its name up to the first '='), or nothing it reads.
TPageDocument::TLineInfo TPageDocument::Classify(std::string_view text) {
    TLineInfo info;
    size_t start = 0;
    size_t end = text.size();
    while (start < end && IsBlank(text[start]))
        ++start;
    while (end > start && IsBlank(text[end - 1]))
        --end;
    // Takes and returns offsets into the whole text, not into the trimmed line, so that callers
    // can replace a span in place. A span of blanks alone comes back empty.
    const auto trimmed = [&](size_t from, size_t to) {
        while (from < to && IsBlank(text[from]))
            ++from;
        while (to > from && IsBlank(text[to - 1]))
            --to;
        return std::pair{from, to};
    };
    if (start == end) {
        info.Kind = TLineKind::Blank;
        return info;
    }
    const std::string_view line = text.substr(start, end - start);
    if (line.front() == ';') {
        info.Kind = TLineKind::Comment;
        return info;
    }
    if (line.front() == '[') {
        const size_t close = line.rfind(']');
        // Without a ']' the line goes back with the info as first made; it is not tried as a key,
        // even if it holds a '='.
        if (close == std::string_view::npos) return info;
        // close counts from the start of the trimmed line, hence start + close. "  [Page 3] x" has
        // start 2 and close 7, so the name begins at 3 and is 6 long; the text after the bracket
        // is left out.
        const auto [from, to] = trimmed(start + 1, start + close);
        info = {TLineKind::Header, from, to - from, 0, 0};
        return info;
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        // Not read either way; a '#' line is another tool's comment.
        info.Kind = line.front() == '#' ? TLineKind::Comment : TLineKind::Other;
        return info;
    }
    const auto [from, to] = trimmed(start, start + equals);
    const auto [valueFrom, valueTo] = trimmed(start + equals + 1, end);
    // "  Size = 12 " gives name start 2, length 4, value start 9, length 2. An empty value still
    // has a valid start, the end of the trimmed line, where SetKey can insert.
    info = {TLineKind::Key, from, to - from, valueFrom, valueTo - valueFrom};
    return info;
}

// info must come from Classify on this same line. The result is a view into the line's text and
// ends with the next change to that text.
std::string_view TPageDocument::NameOf(const TLine& line, const TLineInfo& info) {
    return std::string_view(line.Text).substr(info.NameStart, info.NameLength);
}

// Gives the headers in file order. A section may be repeated; the key edits work on the first one,
// while removing and renumbering a section go through the whole list.
std::vector<size_t> TPageDocument::HeadersOf(std::string_view section) const {
    std::vector<size_t> headers;
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TLineInfo info = Classify(FLines[i].Text);
        if (info.Kind == TLineKind::Header && SameName(NameOf(FLines[i], info), section)) headers.push_back(i);
    }
    return headers;
}

// One past the section's last line, so blank lines and comments before the next header count as
// part of this section.
size_t TPageDocument::SectionEnd(size_t header) const {
    for (size_t i = header + 1; i < FLines.size(); ++i)
        if (Classify(FLines[i].Text).Kind == TLineKind::Header) return i;
    return FLines.size();
}

// The line end the file uses most; a file with none gets the one its system's tools write.
std::string TPageDocument::LineEndStyle() const {
    std::map<std::string, size_t> counts;
    std::string first;
    for (const TLine& line : FLines) {
        // A NUL ends a line for the reader but is not a style to copy, and a last line without an
        // end has none to count.
        if (line.End.empty() || line.End[0] == '\0') continue;
        if (first.empty()) first = line.End;
        ++counts[line.End];
    }
    if (first.empty()) return "\r\n";
    // Starting from the first end seen, with a strict comparison, settles ties: two CR LF and two
    // LF in a file that begins with CR LF give CR LF.
    std::string best = first;
    for (const auto& [end, count] : counts)
        if (count > counts[best]) best = end;
    return best;
}

// A line at the end of a file that had no last line end keeps the file without one.
void TPageDocument::InsertLine(size_t at, std::string text) {
    const std::string style = LineEndStyle();
    TLine line{std::move(text), style};
    if (at == FLines.size() && at > 0 && FLines.back().End.empty()) {
        // The former last line needs an end now, or the new text would run on in it: "a\nb" with
        // "c" added becomes "a\nb\nc".
        FLines.back().End = style;
        line.End.clear();
    }
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void TPageDocument::EraseLines(size_t from, size_t to) {
    if (from >= to) return;
    // Must be worked out before the erase, which takes away the line it looks at. Erasing "b" from
    // "a\nb" then leaves "a", again without a last line end.
    const bool lastWithoutEnd = to == FLines.size() && FLines.back().End.empty();
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(from), FLines.begin() + static_cast<std::ptrdiff_t>(to));
    if (lastWithoutEnd && !FLines.empty()) FLines.back().End.clear();
}

// Turns the edit's UTF-8 value into the bytes the file is to hold, or returns why it cannot. It
// changes nothing in the document, so SetKey and Apply can both call it for the same edit.
std::optional<std::string> TPageDocument::Encode(const TPageEdit& edit, std::string& encoded) const {
    const std::string& value = edit.Value;
    const std::string place = Place(edit.Section, edit.Key);
    // Such a character would cut the value short and turn the rest into a line of its own.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return "a value cannot hold a line end or a NUL: " + place;
    if (!Platform::IsValidUtf8(value)) return "the value of " + place + " is not UTF-8 text";
    // The code page depends on the section and key, so two values in one file may be encoded
    // differently.
    const int codePage = PageKeys::CodePageOf(edit.Section, edit.Key);
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (FUtf8 || ascii) {
        encoded = value;
    } else if (!Platform::Utf8ToAnsiExactly(value, codePage, encoded)) {
        // Name the first character that has no place in the code page.
        char32_t codePoint = 0;
        // Runs only after the whole value failed to convert: each character is tried alone to find
        // the one to name. The UTF-8 check above lets this loop step from character to character.
        for (size_t pos = 0; pos < value.size();) {
            const size_t length = Platform::DecodeUtf8At(value, pos, codePoint);
            const std::string character = value.substr(pos, length);
            std::string single;
            if (!Platform::Utf8ToAnsiExactly(character, codePage, single))
                return CharacterName(character, codePoint) + " has no place in " + CodePageName(codePage) +
                       ", the code page of " + place;
            pos += length;
        }
        return "the value of " + place + " cannot be written in " + CodePageName(codePage);
    }
    // Counts encoded bytes, not characters: 'ł' takes two in UTF-8 but one in windows-1250.
    // ReadValue shows how a longer value would be cut.
    if (encoded.size() > TIniFile::MaxValueLength)
        return "the value of " + place + " is longer than the " + std::to_string(TIniFile::MaxValueLength) +
               " bytes the menu reads";
    return std::nullopt;
}

std::optional<std::string> TPageDocument::SetKey(const TPageEdit& edit) {
    std::string encoded;
    // Encoded before anything is changed, so a refused value does not leave a new section behind.
    if (auto error = Encode(edit, encoded)) return error;
    std::vector<size_t> headers = HeadersOf(edit.Section);
    if (headers.empty()) {
        if (auto error = AddSection(edit.Section)) return error;
        // Looked up again, as adding the section has changed the lines.
        headers = HeadersOf(edit.Section);
    }
    const size_t header = headers.front();
    const size_t end = SectionEnd(header);
    std::optional<size_t> lastKey;
    for (size_t i = header + 1; i < end; ++i) {
        TLine& line = FLines[i];
        const TLineInfo info = Classify(line.Text);
        if (info.Kind != TLineKind::Key) continue;
        lastKey = i;
        if (!SameName(NameOf(line, info), edit.Key)) continue;
        // The occurrence the reader reads: its value is replaced in place, in the quotes it had.
        const std::string_view written = std::string_view(line.Text).substr(info.ValueStart, info.ValueLength);
        // Compared as read, not as written: if 'Old' in quotes already reads as Old, setting Old
        // leaves the line as it is, quotes included.
        if (ReadValue(written, FUtf8) == encoded) return std::nullopt;
        std::string replacement = encoded;
        if (Enclosed(written))
            replacement = written.front() + encoded + written.front();
        else if (NeedsQuotes(encoded))
            replacement = '"' + encoded + '"';
        // Only the value's span is replaced, so "Title = 'Old' " set to New becomes "Title = 'New'
        // ". The view written must not be used after this.
        line.Text.replace(info.ValueStart, info.ValueLength, replacement);
        return std::nullopt;
    }
    // A new key follows the section's last key, spaced and indented as that one is.
    std::string indent;
    std::string separator = "=";
    if (lastKey) {
        const TLine& model = FLines[*lastKey];
        const TLineInfo info = Classify(model.Text);
        // After "  Size = 12" the indent is two blanks and the separator is " = ": the '=' with
        // the blanks around it, from the end of the name to the start of the value.
        indent = model.Text.substr(0, info.NameStart);
        separator =
            model.Text.substr(info.NameStart + info.NameLength, info.ValueStart - info.NameStart - info.NameLength);
    }
    // In a section without keys the line goes right under the header, ahead of comments and blank
    // lines there.
    InsertLine(lastKey ? *lastKey + 1 : header + 1,
               indent + edit.Key + separator + (NeedsQuotes(encoded) ? '"' + encoded + '"' : encoded));
    return std::nullopt;
}

// Every occurrence in the section read goes: a repeated key would otherwise come to be read.
void TPageDocument::RemoveKey(const TPageEdit& edit) {
    const std::vector<size_t> headers = HeadersOf(edit.Section);
    // With no such section the key is already absent, so this is not an error.
    if (headers.empty()) return;
    const size_t header = headers.front();
    // Walks from the section's end up to the line after the header, so an erase does not move the
    // lines still to be visited.
    for (size_t i = SectionEnd(header); i > header + 1; --i) {
        const TLineInfo info = Classify(FLines[i - 1].Text);
        if (info.Kind == TLineKind::Key && SameName(NameOf(FLines[i - 1], info), edit.Key)) EraseLines(i - 1, i);
    }
}

// Only the name of the line the reader reads changes: its spacing, value and line end stay.
std::optional<std::string> TPageDocument::RenameKey(const TPageEdit& edit) {
    const std::vector<size_t> headers = HeadersOf(edit.Section);
    if (headers.empty()) return "the page has no section [" + edit.Section + "]";
    const size_t header = headers.front();
    const size_t end = SectionEnd(header);
    std::optional<size_t> found;
    for (size_t i = header + 1; i < end; ++i) {
        const TLineInfo info = Classify(FLines[i].Text);
        if (info.Kind != TLineKind::Key) continue;
        const std::string_view name = NameOf(FLines[i], info);
        // The search goes on past the key found, since a clash may stand below it. Names match
        // without regard to case, so a change of letter case alone is refused as well.
        if (SameName(name, edit.Value)) return "[" + edit.Section + "] already has a key " + edit.Value;
        if (!found && SameName(name, edit.Key)) found = i;
    }
    if (!found) return "[" + edit.Section + "] has no key " + edit.Key;
    TLine& line = FLines[*found];
    const TLineInfo info = Classify(line.Text);
    line.Text.replace(info.NameStart, info.NameLength, edit.Value);
    return std::nullopt;
}

// A new section goes at the end, set apart by as many blank lines as the file's last section is.
std::optional<std::string> TPageDocument::AddSection(const std::string& section) {
    if (auto error = CheckSectionName(section)) return error;
    if (!HeadersOf(section).empty()) return "the page already has a section [" + section + "]";
    std::optional<size_t> lastHeader;
    size_t headerCount = 0;
    for (size_t i = 0; i < FLines.size(); ++i) {
        if (Classify(FLines[i].Text).Kind != TLineKind::Header) continue;
        lastHeader = i;
        ++headerCount;
    }
    size_t gap = FLines.empty() ? 0 : 1;
    // It takes two headers to show a spacing: blank lines above the only one would not separate it
    // from another section. With fewer, one blank line is used, or none in an empty file.
    if (headerCount >= 2) {
        gap = 0;
        for (size_t i = *lastHeader; i > 0 && Classify(FLines[i - 1].Text).Kind == TLineKind::Blank; --i)
            ++gap;
    }
    size_t trailing = 0;
    for (size_t i = FLines.size(); i > 0 && Classify(FLines[i - 1].Text).Kind == TLineKind::Blank; --i)
        ++trailing;
    // Blank lines already at the end count towards the gap: with a gap of 2 and 1 trailing, one is
    // added. Surplus ones stay.
    for (size_t i = trailing; i < gap; ++i)
        InsertLine(FLines.size(), {});
    InsertLine(FLines.size(), "[" + section + "]");
    return std::nullopt;
}

// Every section of the name goes, with the comments right above its header; a comment right above
// the next header stays with that one.
void TPageDocument::RemoveSection(const std::string& section) {
    const std::vector<size_t> headers = HeadersOf(section);
    // Goes from the last header to the first, so the indexes of the headers still to come stay
    // valid.
    for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
        size_t from = *header;
        while (from > 0 && Classify(FLines[from - 1].Text).Kind == TLineKind::Comment)
            --from;
        // Worked out anew for each header, as the erasures so far have shortened the file.
        size_t to = SectionEnd(*header);
        if (to < FLines.size()) {
            while (to > *header + 1 && Classify(FLines[to - 1].Text).Kind == TLineKind::Comment)
                --to;
        } else {
            // The last section takes the blank lines that set it apart with it.
            while (from > 0 && Classify(FLines[from - 1].Text).Kind == TLineKind::Blank)
                --from;
        }
        // Takes the comments above the header, the header and its lines in one piece.
        EraseLines(from, to);
    }
}

std::optional<std::string> TPageDocument::RenumberSection(const TPageEdit& edit) {
    int number;
    const TPageSection* rule = PageKeys::FindSection(edit.Section, number);
    if (rule == nullptr || !rule->Numbered()) return "[" + edit.Section + "] is not a numbered section of a page";
    // Both limits belong to the range.
    if (edit.Number < rule->First || edit.Number > rule->Last)
        return "[" + std::string(rule->Name) + "] takes numbers from " + std::to_string(rule->First) + " to " +
               std::to_string(rule->Last) + ", not " + std::to_string(edit.Number);
    const std::vector<size_t> headers = HeadersOf(edit.Section);
    if (headers.empty()) return "the page has no section [" + edit.Section + "]";
    if (edit.Number == number) return std::nullopt;
    const std::string renamed = rule->SectionName(edit.Number);
    // Two sections of one name would leave the later one's keys unread, so the new name must be
    // free.
    if (!HeadersOf(renamed).empty()) return "the page already has a section [" + renamed + "]";
    // Each header keeps its own letter case; every one of the name moves, or a repeat would be read.
    for (const size_t header : headers) {
        TLine& line = FLines[header];
        const TLineInfo info = Classify(line.Text);
        // Replaces just the digits after the rule's name. With a rule named Item, "[iTEM7]" moved
        // to 12 has name start 1 and length 5, so one character at offset 5 gives way to "12":
        // "[iTEM12]".
        line.Text.replace(info.NameStart + rule->Name.size(), info.NameLength - rule->Name.size(),
                          std::to_string(edit.Number));
    }
    return std::nullopt;
}

// What the menu's own reader makes of the page after the edit must be what the edit asked for.
std::optional<std::string> TPageDocument::CheckReadBack(const TPageEdit& edit, const std::string& encoded) const {
    // Built from the bytes Save would write, so the check covers the whole page as it now stands,
    // not just the edited line.
    const TIniFile ini("", Bytes());
    // A default that stands for a missing key. A value could in principle equal it, so ValueExists
    // is asked as well.
    const std::string absent(1, '\x01');
    switch (edit.Kind) {
    case TPageEdit::TKind::SetKey:
        if (ini.ReadString(edit.Section, edit.Key, absent) != encoded || !ini.ValueExists(edit.Section, edit.Key))
            return "the value of " + Place(edit.Section, edit.Key) + " would not read back as written";
        break;
    case TPageEdit::TKind::RemoveKey:
        if (ini.ValueExists(edit.Section, edit.Key) || ini.ReadString(edit.Section, edit.Key, absent) != absent)
            return Place(edit.Section, edit.Key) + " would still be read";
        break;
    case TPageEdit::TKind::RenameKey:
        if (!ini.ValueExists(edit.Section, edit.Value)) return Place(edit.Section, edit.Value) + " would not be read";
        break;
    case TPageEdit::TKind::RemoveSection:
        if (ini.SectionExists(edit.Section)) return "[" + edit.Section + "] would still be read";
        break;
    // Nothing is read back for these two; their methods have already refused a name that is in
    // use.
    case TPageEdit::TKind::AddSection:
    case TPageEdit::TKind::RenumberSection:
        break;
    }
    return std::nullopt;
}

// Carries out the edits in order, each on the result of those before it. If one is refused, the
// copy is dropped and this document stays as it was.
TEditOutcome TPageDocument::Apply(const std::vector<TPageEdit>& edits) {
    TPageDocument edited = *this;
    for (const TPageEdit& edit : edits) {
        std::optional<std::string> error = CheckSectionName(edit.Section);
        if (!error && (edit.Kind == TPageEdit::TKind::SetKey || edit.Kind == TPageEdit::TKind::RemoveKey ||
                       edit.Kind == TPageEdit::TKind::RenameKey))
            error = CheckKeyName(edit.Key);
        if (!error && edit.Kind == TPageEdit::TKind::RenameKey) error = CheckKeyName(edit.Value);
        std::string encoded;
        if (!error) {
            switch (edit.Kind) {
            case TPageEdit::TKind::SetKey:
                error = edited.SetKey(edit);
                // Encoded a second time to have the bytes for the check below. SetKey has already
                // accepted the same value, so the result needs no test here.
                if (!error) edited.Encode(edit, encoded);
                break;
            case TPageEdit::TKind::RemoveKey:
                edited.RemoveKey(edit);
                break;
            case TPageEdit::TKind::RenameKey:
                error = edited.RenameKey(edit);
                break;
            case TPageEdit::TKind::AddSection:
                error = edited.AddSection(edit.Section);
                break;
            case TPageEdit::TKind::RemoveSection:
                edited.RemoveSection(edit.Section);
                break;
            case TPageEdit::TKind::RenumberSection:
                error = edited.RenumberSection(edit);
                break;
            }
        }
        // Checked after each edit and not once at the end, because a later edit may rightly change
        // or remove what this one wrote.
        if (!error) error = edited.CheckReadBack(edit, encoded);
        if (error) return {TEditOutcome::TStatus::Refused, *error};
    }
    // Measured after the whole list, so an edit that adds much can be made up for by one that
    // removes. FromBytes would refuse a larger page when it is read again.
    if (edited.Bytes().size() > MaxBytes) return {TEditOutcome::TStatus::Refused, "the page would grow too large"};
    *this = std::move(edited);
    return {};
}

TEditOutcome TPageDocument::AddByteOrderMark() {
    if (FUtf8) return {};
    const std::string bytes = Bytes();
    // The mark converts nothing, it only declares the bytes to be UTF-8, so they must be that
    // already; plain ASCII is. From then on Encode writes new values as UTF-8.
    if (!Platform::IsValidUtf8(bytes))
        return {TEditOutcome::TStatus::Refused, "the page holds bytes that are not UTF-8"};
    if (bytes.size() + ByteOrderMark.size() > MaxBytes)
        return {TEditOutcome::TStatus::Refused, "the page would grow too large"};
    FByteOrderMark = ByteOrderMark;
    FUtf8 = true;
    return {};
}

Platform::TSaveResult TPageDocument::Save(const std::string& path) {
    if (!Modified()) return {Platform::TSaveStatus::Unchanged, {}};
    const std::string bytes = Bytes();
    Platform::TSaveResult result = Platform::SaveFileReplacing(path, FDiskBytes, bytes);
    // With another status FDiskBytes keeps its old content, so Modified stays true and the save
    // can be tried again.
    if (result.Status == Platform::TSaveStatus::Saved || result.Status == Platform::TSaveStatus::Unchanged)
        FDiskBytes = bytes;
    return result;
}
