/*
 * Parses a page definition in INI form once, during construction, and answers lookups from memory
 * afterwards. The constructors get the bytes and pass them to Load, which takes off a byte order
 * mark and calls Parse; Parse fills the sections, their values and their key lists, and trims each
 * key list at the end. Reads go through FindSection, which remembers its last hit, and typed reads
 * convert the stored string on each call. When a TIniLayout is supplied, the same pass also
 * records line numbers and ignored entries, without changing what is read.
 */
#include "vcl/core/IniFile.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Bytes outside A to Z pass unchanged, so accented or multi-byte letters match only when their
// bytes are identical.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Only quotes that enclose the whole value go; an unbalanced quote is text.
std::string_view Unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// NUL ends a line as well, though LinesEndedBy does not count it as a line.
bool IsLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\0';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes result only on success. No digits at all, as in a lone "$", is a failure.
bool ParseHex(std::string_view digits, int& result) {
    if (digits.empty()) return false;
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so value is at most 32 bits wide before the next
        // multiplication and cannot overflow, however long the text is. Leading zeros are
        // harmless.
        if (value > 0xFFFFFFFFu) return false;
    }
    // A full 32-bit pattern is taken as signed: $FFFFFFFF is -1.
    result = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

bool ParseDecimal(std::string_view s, int& result) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    int64_t value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Lets 2147483648 through because "-2147483648" is valid; the check after the sign is
        // applied then refuses the same digits without a minus. Stopping here also keeps value
        // from overflowing on long input.
        if (value > 2147483648LL) return false;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return false;
    result = static_cast<int>(value);
    return true;
}

// The prefix picks the base: "$1F", "x1F" and "0x1F" all give 31, while "010" is decimal 10. A
// sign is accepted only before decimal digits, so "-$10" fails. Trailing spaces, which can survive
// inside quotes, fail too.
bool ParseInteger(std::string_view s, int& result) {
    // Only spaces are skipped here; the reader has already trimmed blanks outside quotes.
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    if (s.empty()) return false;
    if (s.front() == '$' || s.front() == 'x' || s.front() == 'X') return ParseHex(s.substr(1), result);
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) return ParseHex(s.substr(2), result);
    return ParseDecimal(s, result);
}

} // namespace

// Lowers each byte before mixing it in, because names that TNoCaseEqual calls equal must have
// equal hashes, or the maps would miss them.
size_t TIniFile::TNoCaseHash::operator()(std::string_view s) const noexcept {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : s) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash);
}

bool TIniFile::TNoCaseEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

TIniFile::TIniFile(const std::string& fileName) : FFileName(fileName) {
    std::string bytes;
    // A missing or unreadable file reads as one with no sections.
    if (Platform::ReadFileBytes(fileName, bytes, MaxFileBytes)) Load(bytes, nullptr);
}

TIniFile::TIniFile(std::string fileName, std::string_view bytes) : FFileName(std::move(fileName)) {
    Load(bytes.substr(0, MaxFileBytes), nullptr);
}

TIniFile::TIniFile(std::string fileName, std::string_view bytes, TIniLayout& layout) : FFileName(std::move(fileName)) {
    Load(bytes.substr(0, MaxFileBytes), &layout);
}

TIniFile::TIniFile(const std::string& fileName, TIniLayout& layout) : FFileName(fileName) {
    std::string bytes;
    if (Platform::ReadFileBytes(fileName, bytes, MaxFileBytes)) Load(bytes, &layout);
}

// The mark must go before parsing, or it would become part of the first line and hide a header
// there. FIsUtf8 has to be set first as well, since CutValue consults it during Parse.
void TIniFile::Load(std::string_view text, TIniLayout* layout) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        FIsUtf8 = true;
        text.remove_prefix(3);
    }
    Parse(text, layout);
}

namespace {

// The line an editor shows: a line feed, or a carriage return not followed by one, ends a line.
int LinesEndedBy(std::string_view text, size_t end) {
    if (end >= text.size()) return 0;
    if (text[end] == '\n') return 1;
    return text[end] == '\r' && (end + 1 >= text.size() || text[end + 1] != '\n') ? 1 : 0;
}

} // namespace

void TIniFile::Parse(std::string_view text, TIniLayout* layout) {
    // Keys go to the section in force; before the first header, and in a repeated section,
    // there is none, because the first section of a name is the one read.
    TSection* current = nullptr;
    size_t pos = 0;
    int lineNumber = 1;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && !IsLineBreak(text[end]))
            ++end;
        const std::string_view line = Trim(text.substr(pos, end - pos));
        const int at = lineNumber;
        // In a CR LF pair the CR counts nothing and the LF, read next as an empty line, counts
        // one. The number for this line was taken before the advance.
        if (layout) lineNumber += LinesEndedBy(text, end);
        pos = end + 1;
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // A header without its closing bracket is neither a section nor a key.
            const size_t close = line.rfind(']');
            // The last bracket on the line closes the header: "[a]b] x" names the section "a]b",
            // and what follows is dropped.
            if (close == std::string_view::npos) {
                if (layout) layout->UnclosedHeaders.push_back(at);
                continue;
            }
            const std::string_view name = Trim(line.substr(1, close - 1));
            // Recorded before the duplicate check, so ReadSections gives repeated headers too.
            FSectionNames.emplace_back(name);
            auto [it, inserted] = FSections.try_emplace(std::string(name));
            // The pointer stays good while later sections are added, because an unordered_map does
            // not move its elements when it grows.
            current = inserted ? &it->second : nullptr;
            if (layout) NoteSection(*layout, name, at, !inserted);
            continue;
        }
        const size_t equals = line.find('=');
        // A null current has two meanings. If the layout already holds a section, the key belongs
        // to a repeated one and goes on to be noted as ignored; otherwise it stands above the
        // first header and is stray. Without a layout both are simply skipped.
        if (equals == std::string_view::npos || (current == nullptr && (!layout || layout->Sections.empty()))) {
            if (layout) layout->StrayLines.push_back(at);
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        // Quotes come off before the cut, so a long quoted value loses no more than its quotes.
        std::string value(Unquote(Trim(line.substr(equals + 1))));
        // Measured after the quotes come off and before the cut, so the layout can show how much
        // was lost.
        const size_t fullLength = value.size();
        if (current == nullptr) {
            // A key of a repeated section, which is never read.
            if (layout) layout->Sections.back().Keys.push_back({std::string(key), at, fullLength, true, 0});
            continue;
        }
        CutValue(value);
        // try_emplace keeps the first value of a repeated key. The name is still added to the key
        // list each time, so duplicates appear in ReadSection and take up room in the listing
        // buffer.
        const bool inserted = current->FValues.try_emplace(std::string(key), std::move(value)).second;
        current->FKeyList.emplace_back(key);
        if (layout) NoteKey(*layout, key, at, fullLength, !inserted);
    }
    // Done once all lines are in, because whether a list must be cut depends on its total size.
    for (auto& entry : FSections)
        CutKeyList(entry.second);
}

void TIniFile::NoteSection(TIniLayout& layout, std::string_view name, int line, bool repeated) {
    TIniLayout::TSectionPlace place{std::string(name), line, repeated, 0, {}};
    if (repeated) {
        if (const TIniLayout::TSectionPlace* first = layout.FindSection(name)) place.FirstLine = first->Line;
    }
    layout.Sections.push_back(std::move(place));
}

void TIniFile::NoteKey(TIniLayout& layout, std::string_view key, int line, size_t valueLength, bool repeated) {
    // The last noted section is the one in force: Parse calls this only while current is set, and
    // each header is noted as it is met.
    TIniLayout::TSectionPlace& section = layout.Sections.back();
    TIniLayout::TKeyPlace place{std::string(key), line, valueLength, repeated, 0};
    if (repeated) {
        for (const TIniLayout::TKeyPlace& earlier : section.Keys) {
            if (!earlier.Ignored && TNoCaseEqual()(earlier.Name, key)) {
                place.FirstLine = earlier.Line;
                break;
            }
        }
    }
    section.Keys.push_back(std::move(place));
}

const TIniLayout::TSectionPlace* TIniLayout::FindSection(std::string_view name) const {
    name = Trim(name);
    for (const TSectionPlace& section : Sections) {
        // Sizes are compared first because std::equal reads as many characters from the stored
        // name as the sought one has.
        if (!section.Ignored && section.Name.size() == name.size() &&
            std::equal(name.begin(), name.end(), section.Name.begin(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
            return &section;
    }
    return nullptr;
}

// Searches only the section that is read, so keys under a repeated header are not found.
const TIniLayout::TKeyPlace* TIniLayout::FindKey(std::string_view section, std::string_view key) const {
    const TSectionPlace* found = FindSection(section);
    if (!found) return nullptr;
    key = Trim(key);
    for (const TKeyPlace& place : found->Keys) {
        if (!place.Ignored && place.Name.size() == key.size() &&
            std::equal(key.begin(), key.end(), place.Name.begin(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
            return &place;
    }
    return nullptr;
}

void TIniFile::CutValue(std::string& value) const {
    if (value.size() <= MaxValueLength) return;
    size_t length = MaxValueLength;
    // Never leave half a character at the end of UTF-8 text.
    if (FIsUtf8) {
        // value[length] is the first byte to be dropped; while it continues a character, the cut
        // moves back to that character's first byte. A three-byte character at 2046 to 2048 leaves
        // 2046 bytes.
        while (length > 0 && (static_cast<unsigned char>(value[length]) & 0xC0) == 0x80)
            --length;
    }
    value.resize(length);
}

// The key listing is what the platform puts in a buffer of KeyListBufferSize bytes: names
// joined with NUL and a final NUL. When that does not fit, the buffer holds its first
// KeyListBufferSize - 2 bytes and then two NULs, so the last name is cut short and the rest
// are not listed.
void TIniFile::CutKeyList(TSection& section) {
    std::vector<std::string>& names = section.FKeyList;
    size_t total = 0;
    for (const auto& name : names)
        total += name.size() + 1;
    if (total + 1 > KeyListBufferSize) {
        // Reaching this branch means the names and their NULs exceed the budget, so the loop below
        // stops before the end of the list. With 17 names of 999 bytes, 16 use 16000 of the 16382
        // bytes and the last is cut to 382.
        const size_t budget = KeyListBufferSize - 2;
        size_t used = 0;
        size_t kept = 0;
        for (; kept < names.size(); ++kept) {
            const size_t room = budget - used;
            if (names[kept].size() + 1 <= room) {
                used += names[kept].size() + 1;
                continue;
            }
            if (room > 0) {
                // Never lengthens the name: it did not fit with its NUL, so it has at least room
                // bytes. One of exactly that size stays whole.
                names[kept].resize(room);
                ++kept;
            }
            break;
        }
        names.resize(kept);
    }
    // Built from the cut list, so ValueExists denies a key that was dropped from it, while
    // ReadString still finds its value in FValues.
    section.FListed.insert(names.begin(), names.end());
}

// Const, yet a hit updates FLast, so threads sharing one object need their own locking even for
// reads. A miss leaves the remembered section in place.
const TIniFile::TSection* TIniFile::FindSection(std::string_view section) const {
    section = Trim(section);
    // A reader asks for one section's keys in a row.
    if (FLast.Section && TNoCaseEqual()(FLast.Name, section)) return FLast.Section;
    const auto it = FSections.find(section);
    if (it == FSections.end()) return nullptr;
    // The name is taken from the map's own key, not from the argument, whose text may be gone by
    // the next call.
    FLast.Name = it->first;
    FLast.Section = &it->second;
    return FLast.Section;
}

// The pointer refers to the stored string and is valid as long as this object. Null means the
// section or key is absent; an empty value gives a pointer to "".
const std::string* TIniFile::FindValue(std::string_view section, std::string_view ident) const {
    const TSection* found = FindSection(section);
    if (found == nullptr) return nullptr;
    const auto it = found->FValues.find(Trim(ident));
    return it == found->FValues.end() ? nullptr : &it->second;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 const std::string& defaultValue) const {
    const std::string* value = FindValue(section, ident);
    return value != nullptr ? *value : defaultValue;
}

int TIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) const {
    const std::string* value = FindValue(section, ident);
    // Left unset on purpose: it is read only after ParseInteger has succeeded and filled it.
    int result;
    if (value != nullptr && ParseInteger(*value, result)) return result;
    return defaultValue;
}

// The default travels through ReadInteger as 1 or 0, so text that is no number, such as "yes",
// comes back as the default.
bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

// A header with no keys below it gives false here although ReadSections lists it.
bool TIniFile::SectionExists(std::string_view section) const {
    const TSection* found = FindSection(section);
    return found != nullptr && !found->FKeyList.empty();
}

bool TIniFile::ValueExists(std::string_view section, std::string_view ident) const {
    const TSection* found = FindSection(section);
    return found != nullptr && found->FListed.find(Trim(ident)) != found->FListed.end();
}

// Replaces what the caller's vector held; an unknown section leaves it empty.
void TIniFile::ReadSection(std::string_view section, std::vector<std::string>& keys) const {
    keys.clear();
    if (const TSection* found = FindSection(section)) keys = found->FKeyList;
}

void TIniFile::ReadSections(std::vector<std::string>& sections) const {
    sections = FSectionNames;
}
