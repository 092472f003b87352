// Checking one page definition: its sections and keys, the values the menu cannot read, its text.

#include "checks/PageCheck.h"

#include "languages/Languages.h"
#include "pages/PageReader.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string_view>
#include <utility>

namespace Authoring {

namespace {

// "[IMAGE07]": the letters and the digits after them.
void SplitNumber(std::string_view name, std::string_view& stem, std::string_view& digits) {
    // Walks back from the end over ASCII digits, so "IMAGE07" gives "IMAGE" and "07", "TEXT" gives
    // "TEXT" and an empty view, and a name made of digits alone gives an empty stem. Both results
    // are views into the argument and last no longer than its text.
    size_t split = name.size();
    while (split > 0 && name[split - 1] >= '0' && name[split - 1] <= '9')
        --split;
    stem = name.substr(0, split);
    digits = name.substr(split);
}

std::string FileBytes(const std::string& path) {
    std::string bytes;
    // A missing or unreadable file reads as one with no sections, as in the menu.
    if (!Platform::ReadFileBytes(path, bytes, TIniFile::MaxFileBytes)) bytes.clear();
    return bytes;
}

// Asked of the system, because the bytes read stop at TIniFile::MaxFileBytes and cannot tell how
// long the file really is. An unknown size comes back as -1, which CheckSize finds below the limit
// and passes over.
long long FileSize(const std::string& path) {
    Platform::TFileVersion version;
    return Platform::FileVersionOf(path, version) ? version.Size : -1;
}

// A UTF-16 file: its byte order mark, or, without one, text with a NUL beside each character.
bool IsUtf16(std::string_view bytes) {
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
    // Takes up to 64 bytes and clears the low bit to keep whole pairs: 7 bytes give 6. Fewer than
    // two pairs are too little to judge by.
    const size_t length = std::min<size_t>(bytes.size(), 64) & ~size_t{1};
    if (length < 4) return false;
    // Both byte orders start as possible and the pairs rule them out. "[F" stored as 5B 00 46 00
    // keeps little and drops big at its first pair. A pair without a NUL, as in 8-bit text, drops
    // both, and so does a pair of two NULs.
    bool little = true, big = true;
    for (size_t i = 0; i < length; i += 2) {
        little = little && bytes[i] != '\0' && bytes[i + 1] == '\0';
        big = big && bytes[i] == '\0' && bytes[i + 1] != '\0';
    }
    return little || big;
}

// The lines as the reader counts them: a line feed, or a carriage return not followed by one.
int LinesIn(std::string_view bytes) {
    int lines = 1;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++lines;
    return lines;
}

// The written forms of a truth value that the menu's reading of numbers does not take.
const char* BooleanWord(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 6> Words = {
        {{"yes", "1"}, {"true", "1"}, {"on", "1"}, {"no", "0"}, {"false", "0"}, {"off", "0"}}};
    // The result points to a literal, so it outlives the call. A word outside the table, or an
    // empty value, gives nullptr, which CheckKey takes as having no fix to offer.
    for (const auto& [word, number] : Words)
        if (PageKeys::SameName(value, word)) return number;
    return nullptr;
}

std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

} // namespace

// Members are built in the order the class declares them, and this list relies on it: FIni works
// on FBytes and FLayout, and ReadPage works on FIni. Moving one of these declarations in the
// header would hand a member something not built yet.
TPageCheck::TPageCheck(const std::string& path, std::string file, std::string appDir, const std::string& contentsDir)
    : FPath(path), FFile(std::move(file)), FAppDir(std::move(appDir)), FContentsDir(contentsDir),
      FBytes(FileBytes(path)), FIni(path, FBytes, FLayout), FModel(ReadPage(FIni, contentsDir)),
      FFileSize(FileSize(path)) {}

void TPageCheck::Run() {
    // UTF-16 text would fill the later checks with findings about sections that merely look
    // absent, so its one error stands alone. With a single finding there is nothing to sort.
    if (CheckUtf16()) return;
    CheckSize();
    // Must come before CheckStructure, which asks Folded() about the ranges recorded here.
    // KeepSureRenames in turn needs the renames CheckStructure proposes, and CheckText must set
    // FUtf8WithoutMark before CheckCodePages looks at it.
    CheckUnclosedHeaders();
    CheckStructure();
    KeepSureRenames();
    CheckText();
    for (const TIniLayout::TSectionPlace& section : FLayout.Sections) {
        int number;
        const TPageSection* rule = PageKeys::FindSection(section.Name, number);
        // Leaves out what CheckStructure has already reported as a section the menu does not use:
        // a repeated one, an unknown one, one without keys, or a [Publisher] outside the main
        // page. Its files and text have no effect on the page.
        if (section.Ignored || !rule || !FIni.SectionExists(section.Name)) continue;
        if (rule->Kind == TSectionKind::Publisher && !MainPage()) continue;
        CheckFiles(section, *rule);
        CheckCodePages(section, *rule);
    }
    // These checks follow the loop because they use what it gathers: CheckPictureBudget reuses the
    // sizes in FHeldBytes, and CheckReaderOffers reads the lines CheckFiles stores in FPdfLine.
    CheckPictureBudget();
    CheckReaderOffers();
    CheckLayout();
    CheckLanguages();
    // Sorting comes last, since several checks attach a fix to FFindings.back() right after Add
    // and count on the newest finding being at the end.
    SortFindings(FFindings);
}

// Appends exactly one finding with an empty fix. Callers that can repair the problem fill in
// FFindings.back().Fix straight afterwards, so no other Add may come between the two.
void TPageCheck::Add(int line, TSeverity severity, const std::string& kind, const std::string& message) {
    FFindings.push_back({FFile, line, severity, message, kind});
}

std::string TPageCheck::Shown(const std::string& value) const {
    return Platform::SystemText(value, FModel.Encoding);
}

int TPageCheck::SectionLine(const std::string& section) const {
    const TIniLayout::TSectionPlace* place = FLayout.FindSection(section);
    return place ? place->Line : 0;
}

// Falls back from the key to its section's header, and to 0 when the section is not there either,
// so a finding about an absent key still points at the nearest place.
int TPageCheck::LineOf(const std::string& section, const std::string& key) const {
    const TIniLayout::TKeyPlace* place = FLayout.FindKey(section, key);
    return place ? place->Line : SectionLine(section);
}

bool TPageCheck::CheckUtf16() {
    if (!IsUtf16(FBytes)) return false;
    Add(0, TSeverity::Error, "encoding",
        "the file is UTF-16 text, which the menu does not read: it shows an empty page; save it as UTF-8 with a byte "
        "order mark, or as 8-bit text in the code page (windows-" +
            std::to_string(Platform::AnsiCodePage()) + ")");
    return true;
}

void TPageCheck::CheckSize() {
    if (FFileSize <= static_cast<long long>(TIniFile::MaxFileBytes)) return;
    Add(LinesIn(FBytes), TSeverity::Error, "cut",
        "the file is " + std::to_string(FFileSize) + " bytes long and the menu reads only its first " +
            std::to_string(TIniFile::MaxFileBytes) +
            ": it stops in this line, and every section and key after it is lost");
}

void TPageCheck::CheckUnclosedHeaders() {
    for (const int header : FLayout.UnclosedHeaders) {
        int end = INT_MAX;
        for (const TIniLayout::TSectionPlace& section : FLayout.Sections)
            if (section.Line > header) {
                end = section.Line;
                break;
            }
        for (const int other : FLayout.UnclosedHeaders)
            if (other > header) {
                end = std::min(end, other);
                break;
            }
        FFolded.emplace_back(header, end);
        const TIniLayout::TSectionPlace* above = nullptr;
        size_t keys = 0;
        for (const TIniLayout::TSectionPlace& section : FLayout.Sections) {
            // The last section that starts before the header wins, as the one whose keys the lines
            // below join. Keys under no section are found among the stray lines instead, so both
            // lists are counted.
            if (section.Line < header) above = &section;
            for (const TIniLayout::TKeyPlace& key : section.Keys)
                if (key.Line > header && key.Line < end) ++keys;
        }
        for (const int line : FLayout.StrayLines)
            if (line > header && line < end) ++keys;
        const std::string below = keys == 1 ? "the key below it" : "the " + std::to_string(keys) + " keys below it";
        Add(header, TSeverity::Warning, "syntax",
            "the section header lacks its closing ']': the menu ignores it" +
                (keys == 0 ? std::string()
                 : above   ? ", and reads " + below + " as part of [" + above->Name + "]"
                           : ", and " + below + ", which stand before any section"));
    }
}

// Two names of a section one slip from the same key: which of them the author meant is not sure.
void TPageCheck::KeepSureRenames() {
    const auto rename = [](const TFinding& f) { return f.Fix.Kind == TFix::TKind::RenameKey; };
    // The pairs are gathered first and their fixes cleared afterwards. Clearing one at once would
    // leave its partner without a match, and that partner would keep its rename. If "Titel" and
    // "Titl" were both to become "Title", both findings stay but neither offers a fix. The
    // pointers hold because nothing is added to FFindings meanwhile.
    std::vector<TFinding*> unsure;
    for (TFinding& a : FFindings)
        for (const TFinding& b : FFindings)
            if (&a != &b && rename(a) && rename(b) && a.Fix.Section == b.Fix.Section &&
                PageKeys::SameName(a.Fix.Value, b.Fix.Value))
                unsure.push_back(&a);
    for (TFinding* f : unsure)
        f->Fix = {};
}

bool TPageCheck::Folded(int line) const {
    return std::any_of(FFolded.begin(), FFolded.end(),
                       [line](const std::pair<int, int>& range) { return line > range.first && line < range.second; });
}

void TPageCheck::CheckStructure() {
    for (const int line : FLayout.StrayLines)
        if (!Folded(line))
            Add(line, TSeverity::Warning, "syntax",
                "line is neither a section header, a key nor a comment; it is ignored");
    for (const TIniLayout::TSectionPlace& section : FLayout.Sections) {
        // The keys of a repeated section are not looked at, because none of them is read; the one
        // finding on its header covers them.
        if (section.Ignored) {
            Add(section.Line, TSeverity::Warning, "duplicate-section",
                "section [" + section.Name + "] repeats the one at line " + std::to_string(section.FirstLine) +
                    "; the first is read and this one is ignored");
            continue;
        }
        int number;
        const TPageSection* rule = PageKeys::FindSection(section.Name, number);
        if (!rule) {
            CheckSectionName(section);
            continue;
        }
        if (rule->Kind == TSectionKind::Publisher && !MainPage()) {
            Add(section.Line, TSeverity::Warning, "unknown-section",
                "section [" + section.Name + "] is read only from the main page, Contents/autorun.ini");
            continue;
        }
        if (section.Keys.empty()) {
            Add(section.Line, TSeverity::Warning, "empty-section",
                "section [" + section.Name + "] has no keys, so the menu treats it as absent");
            continue;
        }
        for (const TIniLayout::TKeyPlace& key : section.Keys)
            CheckKey(section, *rule, key);
    }
}

void TPageCheck::CheckSectionName(const TIniLayout::TSectionPlace& section) {
    std::string_view stem, digits;
    SplitNumber(section.Name, stem, digits);
    std::vector<std::string> stems;
    stems.reserve(PageKeys::Sections.size());
    for (const TPageSection& rule : PageKeys::Sections)
        stems.emplace_back(rule.Name);
    const std::string nearest = NearestName(stem, stems);
    const TPageSection* rule = nullptr;
    for (const TPageSection& s : PageKeys::Sections)
        if (PageKeys::SameName(s.Name, nearest)) rule = &s;
    std::string hint;
    if (rule && rule->Numbered() && !digits.empty()) {
        // Leading zeros are dropped for the suggestion: "07" becomes "7", and "00", which has no
        // other digit, becomes "0".
        const size_t firstDigit = digits.find_first_not_of('0');
        const std::string plain = firstDigit == std::string_view::npos ? "0" : std::string(digits.substr(firstDigit));
        // More than two digits count as one past the last number, which puts them out of range and
        // keeps std::stoi from meeting a number too long for an int. "123" therefore gets the hint
        // naming the range read, not a suggested section.
        const int value = plain.size() > 2 ? rule->Last + 1 : std::stoi(plain);
        if (value < rule->First || value > rule->Last)
            hint =
                "; the menu reads [" + rule->SectionName(rule->First) + "] to [" + rule->SectionName(rule->Last) + "]";
        else
            hint = "; did you mean [" + std::string(rule->Name) + plain + "]?";
    } else if (rule && !rule->Numbered() && digits.empty()) {
        hint = "; did you mean [" + std::string(rule->Name) + "]?";
    } else if (rule && rule->Numbered()) {
        hint = "; did you mean [" + rule->SectionName(rule->First) + "]?";
    }
    Add(section.Line, TSeverity::Warning, "unknown-section",
        "section [" + section.Name + "] is never read by the menu" + hint);
}

void TPageCheck::CheckKey(const TIniLayout::TSectionPlace& section, const TPageSection& rule,
                          const TIniLayout::TKeyPlace& key) {
    const bool folded = Folded(key.Line);
    if (key.Ignored) {
        if (folded) return;
        Add(key.Line, TSeverity::Warning, "duplicate-key",
            "key '" + key.Name + "' repeats line " + std::to_string(key.FirstLine) +
                "; the first value is read and this one is ignored");
        return;
    }
    int language;
    const TPageKey* known = PageKeys::FindKey(rule, key.Name, language);
    if (!known) {
        if (folded) return;
        std::vector<std::string> names;
        for (TKeyName& name : PageKeys::KeyNames(rule))
            names.push_back(std::move(name.Name));
        const std::string nearest = NearestName(key.Name, names);
        Add(key.Line, TSeverity::Warning, "unknown-key",
            "key '" + key.Name + "' is never read in [" + section.Name + "]" +
                (nearest.empty() ? "" : "; did you mean '" + nearest + "'?"));
        // One slip from one key alone, which the section does not have yet, is sure to be that key.
        const TNearestName slip = NearestWithin(key.Name, names, 1);
        // Looks through the whole section, ignored keys included, since renaming onto a key that
        // is already there would make a duplicate. When slip.Name is empty the result does not
        // matter, as the condition below tests for that first.
        const bool present =
            std::any_of(section.Keys.begin(), section.Keys.end(),
                        [&](const TIniLayout::TKeyPlace& other) { return PageKeys::SameName(other.Name, slip.Name); });
        // Stricter than the hint in the message: NearestName may accept two slips in a longer
        // name, while a fix needs exactly one slip, a single nearest name and a free place for it.
        if (!slip.Name.empty() && slip.Distance == 1 && slip.Alone && !present)
            FFindings.back().Fix = {TFix::TKind::RenameKey, section.Name, key.Name, slip.Name,
                                    "'" + key.Name + "' renamed '" + slip.Name + "'"};
        return;
    }
    if (key.ValueLength > TIniFile::MaxValueLength)
        Add(key.Line, TSeverity::Warning, "cut",
            "'" + key.Name + "' value is " + std::to_string(key.ValueLength) +
                " characters long; the menu reads only its first " + std::to_string(TIniFile::MaxValueLength));
    if (known->Type != TKeyType::Integer && known->Type != TKeyType::Boolean && known->Type != TKeyType::Colour) return;
    // The menu's own integer reading decides: a value it cannot read gives whatever default is asked.
    const int number = FIni.ReadInteger(section.Name, key.Name, 0);
    // An unreadable value gives back both defaults, 0 and then 1. A written 0 gives 0 both times,
    // so the second reading differs from 1 and shows it was read; a written 5 is settled by the
    // first reading.
    if (number != 0 || FIni.ReadInteger(section.Name, key.Name, 1) != 1) {
        // Range applies to integers alone; a truth value or colour that reads as a number is
        // accepted as it is. With limits 1 to 9, a 12 is reported as used as 9 and a 0 as 1.
        if (known->Type == TKeyType::Integer && (number < known->Min || number > known->Max))
            Add(key.Line, TSeverity::Warning, "range",
                "'" + key.Name + "' value " + std::to_string(number) + " is outside " + std::to_string(known->Min) +
                    ".." + std::to_string(known->Max) + "; the menu uses " +
                    std::to_string(number > known->Max ? known->Max : known->Min));
        return;
    }
    const std::string value = FIni.ReadString(section.Name, key.Name, "");
    const bool boolean = known->Type == TKeyType::Boolean;
    const std::string what = value.empty() ? "'" + key.Name + "' is empty"
                                           : "'" + key.Name + "' value '" + Shown(value) + "' is not a number";
    Add(key.Line, TSeverity::Warning, boolean ? "boolean" : "number",
        what + (boolean ? " (0 is false, any other number true)" : "") + "; the default is used");
    // A word such as "yes" gets a fix that writes 1, the meaning its author wrote. An empty value,
    // or a number or colour that cannot be read, has no such sure replacement and keeps the
    // finding alone.
    if (const char* number = boolean ? BooleanWord(value) : nullptr)
        FFindings.back().Fix = {TFix::TKind::SetValue, section.Name, key.Name, number,
                                "'" + key.Name + "' set to " + number + ": the menu now reads it as " +
                                    (number[0] == '1' ? "true" : "false")};
}

void TPageCheck::CheckText() {
    if (FModel.Encoding == TTextEncoding::Utf8) return;
    const std::string& bytes = FBytes;
    if (!Platform::IsValidUtf8(bytes)) return;
    // Valid UTF-8 with characters of two bytes or more ("Zażółć", "Добро", "…") is most likely a
    // UTF-8 file saved without its mark.
    const auto first =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Plain ASCII is valid UTF-8 too and reads the same either way, so it needs no note.
    if (first == bytes.end()) return;
    Add(LinesIn(std::string_view(bytes).substr(0, size_t(first - bytes.begin()))), TSeverity::Note, "encoding",
        "the file is UTF-8 without a byte order mark; the menu reads it as 8-bit text in its code "
        "page (save it with a byte order mark to have it read as UTF-8)");
    FUtf8WithoutMark = true;
    FFindings.back().Fix = {
        TFix::TKind::AddByteOrderMark, {}, {}, {}, "byte order mark added: the menu now reads the page as UTF-8"};
}

// Each value is drawn, or handed to the system, in the code page the key table gives: a
// language's own key in the language's, a base text in that of every language that falls back
// to it, names and parameters in the ANSI code page. A byte the code page leaves undefined shows
// as nothing sensible.
void TPageCheck::CheckCodePages(const TIniLayout::TSectionPlace& section, const TPageSection& rule) {
    // A UTF-8 page without its mark has its one finding: its bytes are no code page's text.
    if (FModel.Encoding == TTextEncoding::Utf8 || FUtf8WithoutMark) return;
    for (const TIniLayout::TKeyPlace& key : section.Keys) {
        int language;
        const TPageKey* known = PageKeys::FindKey(rule, key.Name, language);
        if (key.Ignored || !known) continue;
        // A base key with language forms is drawn in each language that has no form of its own.
        std::vector<int> codePages;
        // Language 0 here stands for the key without a language suffix. If three languages have
        // their own form, the base text is tried in the code pages of the remaining ones; if none
        // remains, the list is empty and the text is not tested.
        if (known->CodePage == TKeyCodePage::Language && language == 0) {
            for (const TLanguage& form : Languages())
                if (!FIni.ValueExists(section.Name, known->LanguageName(form)))
                    codePages.push_back(PageKeys::CodePageOf(*known, form.Code));
        } else {
            codePages.push_back(PageKeys::CodePageOf(*known, language));
        }
        const std::string value = FIni.ReadString(section.Name, key.Name, "");
        // One finding per key is enough: after the first undefined byte the rest of the value is
        // passed over, whichever code page it failed in.
        bool reported = false;
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80 || reported) continue;
            for (const int codePage : codePages) {
                // The menu's decoder keeps an undefined byte as the control character of its value.
                const std::string decoded = Platform::AnsiToUtf8(std::string(1, c), codePage);
                char32_t codePoint = 0;
                Platform::DecodeUtf8At(decoded, 0, codePoint);
                // U+0080 to U+009F are control characters. In windows-1252 the byte 0x81 is
                // undefined and decodes to U+0081, which is reported, while 0x80 is the euro sign,
                // U+20AC, and passes.
                if (codePoint >= 0x80 && codePoint <= 0x9F) {
                    Add(key.Line, TSeverity::Warning, "codepage",
                        "'" + key.Name + "' holds the byte " + Hex(byte) + ", which windows-" +
                            std::to_string(codePage) + " leaves undefined");
                    reported = true;
                    break;
                }
            }
        }
    }
}

} // namespace Authoring
