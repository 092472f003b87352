// The authors' reference against the key table: velmora-pages(5) lists every section and key with
// the same type, default and meaning, and velmora-check --keys prints them.

#include "checks/KeyReference.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Authoring;

namespace {

// One key as a reference shows it.
struct TShownKey {
    std::string Name;
    std::string Type;
    std::string Default;
    std::string Meaning;

    // Compares all four fields as exact text, so a difference in one blank or one letter's case
    // fails a test.
    bool operator==(const TShownKey&) const = default;
};

// The common form that the table, the manual and the printed text are each brought to before they
// are compared. Keys stay in the order listed, and since vectors compare element by element, a
// reference with the right keys in another order is unequal.
struct TShownSection {
    std::string Title;
    std::string Meaning;
    std::vector<TShownKey> Keys;

    bool operator==(const TShownSection&) const = default;
};

// GoogleTest prints a mismatched section through this operator. It finds it by argument-dependent
// lookup, so it has to stay in the namespace of TShownSection.
std::ostream& operator<<(std::ostream& out, const TShownSection& section) {
    out << section.Title << ": " << section.Meaning << "\n";
    for (const TShownKey& key : section.Keys)
        out << "  " << key.Name << " | " << key.Type << " | " << key.Default << " | " << key.Meaning << "\n";
    return out;
}

// The expected side of both comparisons, worded by the same functions that KeyShown checks against
// literal values.
std::vector<TShownSection> FromTable() {
    std::vector<TShownSection> sections;
    for (const TPageSection& section : PageKeys::Sections) {
        // The section goes in with no keys first, so that back() below is the section being
        // filled.
        sections.push_back({SectionShown(section), std::string(section.Meaning), {}});
        for (const TKeyName& name : PageKeys::KeyNames(section))
            sections.back().Keys.push_back({name.Name, TypeShown(*name.Key), DefaultShown(name), MeaningShown(name)});
    }
    return sections;
}

// The manual writes a meaning as a sentence: a capital first and a full stop last.
std::string Plain(std::string sentence) {
    // Takes off one full stop at most. "Value of Title." becomes "value of Title", and a lone "."
    // becomes empty, which is why emptiness is tested again before the first letter is touched.
    if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // bytes above 127; hence the cast.
    if (!sentence.empty()) sentence[0] = char(std::tolower(static_cast<unsigned char>(sentence[0])));
    return sentence;
}

// roff's escapes for the minus and the backslash, undone.
std::string Unescaped(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // Other escapes, and a backslash that ends the line, are copied unchanged. "\-400..400"
        // becomes "-400..400", and "\e" becomes a single backslash.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '-' || line[i + 1] == 'e')) {
            out += line[i + 1] == '-' ? '-' : '\\';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The list of the manual's SECTIONS AND KEYS: ".SS title", its sentence, then for each key
// ".TP", ".B name", "type, default value.", its sentence.
std::vector<TShownSection> FromManual(const std::string& path) {
    std::ifstream file(path);
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value. An
    // unreadable file gives an empty list, and the caller's size check then ends the test.
    EXPECT_TRUE(file) << path;
    std::vector<std::string> lines;
    bool inList = false;
    for (std::string line; std::getline(file, line);) {
        // Every .SH line decides anew, so the next heading closes the list. ".SS" lines don't
        // start with ".SH" and leave the state alone.
        if (line.rfind(".SH", 0) == 0) inList = line == ".SH SECTIONS AND KEYS";
        if (inList) lines.push_back(Unescaped(line));
    }
    std::vector<TShownSection> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind(".SS ", 0) == 0 && i + 1 < lines.size()) {
            std::string title = line.substr(4);
            // roff needs quotes around a title with blanks in it; they are not part of the title.
            if (title.size() >= 2 && title.front() == '"') title = title.substr(1, title.size() - 2);
            sections.push_back({title, Plain(lines[i + 1]), {}});
        } else if (line == ".TP" && !sections.empty() && i + 3 < lines.size() && lines[i + 1].rfind(".B ", 0) == 0) {
            const std::string& typeLine = lines[i + 2];
            // Splits at the whole phrase, whose length is the 10 added below: "integer -400..400,
            // default 0." gives the type "integer -400..400" and the default "0".
            const size_t comma = typeLine.find(", default ");
            EXPECT_NE(comma, std::string::npos) << typeLine;
            // Without this, npos + 10 would wrap round to 9 and a piece of the type would be taken
            // for the default.
            if (comma == std::string::npos) continue;
            sections.back().Keys.push_back({lines[i + 1].substr(3), typeLine.substr(0, comma),
                                            Plain(typeLine.substr(comma + 10)), Plain(lines[i + 3])});
        }
    }
    return sections;
}

// velmora-check --keys: a header line per section, then a line per key in columns at least two
// blanks apart, a long meaning going on in lines of its own.
std::vector<TShownSection> FromText(const std::string& text) {
    std::vector<TShownSection> sections;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        if (line[0] != ' ') {
            // The title keeps its closing bracket: "[A]: words" is split into "[A]" and "words".
            const size_t colon = line.find("]: ");
            EXPECT_NE(colon, std::string::npos) << line;
            sections.push_back({line.substr(0, colon + 1), line.substr(colon + 3), {}});
            continue;
        }
        if (sections.empty()) continue;
        std::vector<std::string> columns;
        // Only two blanks in a row end a column, so "  Size  integer -400..400  0" gives "Size",
        // "integer -400..400" and "0", the single blank staying inside the type.
        for (size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
            const size_t end = line.find("  ", at);
            columns.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
            at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
        }
        // Three leading blanks mark a continuation, so a key's own line must be indented by fewer.
        // The piece is joined with one blank, which undoes the wrapping.
        if (line.rfind("   ", 0) == 0 && !sections.back().Keys.empty()) {
            sections.back().Keys.back().Meaning += " " + columns.at(0);
            continue;
        }
        EXPECT_EQ(columns.size(), 4u) << line;
        // A line with another number of columns has already failed above; it is skipped so that no
        // missing column is indexed.
        if (columns.size() == 4) sections.back().Keys.push_back({columns[0], columns[1], columns[2], columns[3]});
    }
    return sections;
}

TEST(KeyReference, TheManualPageListsTheTable) {
    const std::vector<TShownSection> manual = FromManual(VELMORA_SOURCE_DIR "/docs/man/velmora-pages.5");
    const std::vector<TShownSection> table = FromTable();
    // Has to be an ASSERT: the loop indexes both lists by the table's size.
    ASSERT_EQ(manual.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(manual[i], table[i]);
}

TEST(KeyReference, TheTextListsTheTable) {
    std::ostringstream text;
    WriteKeysText(text);
    const std::vector<TShownSection> shown = FromText(text.str());
    const std::vector<TShownSection> table = FromTable();
    ASSERT_EQ(shown.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(shown[i], table[i]);
    // Goes back to the raw text, because the parsed sections no longer know where lines were
    // broken.
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 120u) << line;
}

// What an author should be shown for one key, written out by hand. The two tests above compare
// references with the table's own wording and would miss a mistake common to both; these literals
// catch it. CodePage is checked only here.
struct TShownCase {
    const char* Name;
    const char* Section;
    const char* Key;
    const char* Type;
    const char* Default;
    const char* CodePage;
};

class KeyShown : public ::testing::TestWithParam<TShownCase> {};

TEST_P(KeyShown, AsAnAuthorReadsIt) {
    const TShownCase& c = GetParam();
    int number;
    // Looks the section up by its name as a page writes it, number included, such as IMAGE1. The
    // number handed back is not used.
    const TPageSection* section = PageKeys::FindSection(c.Section, number);
    ASSERT_NE(section, nullptr);
    for (const TKeyName& name : PageKeys::KeyNames(*section)) {
        if (name.Name != c.Key) continue;
        EXPECT_EQ(TypeShown(*name.Key), c.Type);
        EXPECT_EQ(DefaultShown(name), c.Default);
        EXPECT_EQ(CodePageShown(name), c.CodePage);
        // Leaving at the match means the failure below is reached only when no name fits, so a key
        // dropped from the table can't pass unchecked.
        return;
    }
    ADD_FAILURE() << c.Key << " is not listed";
}

// The cases cover ranges, fallbacks and code pages: BitmapRus2 falls back to Bitmap2, not to
// Bitmap, and TitleRus is windows-1251 while Title follows the language. Name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyShown,
    testing::Values(TShownCase{"Coordinate", "IMAGE1", "TitleLeft", "integer -32768..32767", "0", "ANSI"},
                    TShownCase{"FontSize", "TEXT1", "Size", "integer -400..400", "0", "ANSI"},
                    TShownCase{"UnboundedInteger", "TOOLBUTTON1", "Width", "integer", "24", "ANSI"},
                    TShownCase{"BooleanTrue", "IMAGE1", "ShowHint", "boolean", "1", "ANSI"},
                    TShownCase{"Colour", "FORM", "bgColor", "colour", "0xFFFFFF", "ANSI"},
                    TShownCase{"BlackColour", "TEXT1", "Color", "colour", "0x000000", "ANSI"},
                    TShownCase{"PictureFallingBack", "IMAGE1", "Bitmap1", "picture", "value of Bitmap", "ANSI"},
                    TShownCase{"LanguageForm", "IMAGE1", "BitmapRus2", "picture", "value of Bitmap2", "ANSI"},
                    TShownCase{"BaseText", "IMAGE1", "Title", "text", "empty", "language"},
                    TShownCase{"RussianText", "IMAGE1", "TitleRus", "text", "value of Title", "windows-1251"},
                    TShownCase{"GermanHint", "TOOLBUTTON2", "HintDou", "text", "value of Hint", "ANSI"},
                    TShownCase{"Parameters", "IMAGE1", "ShellParameters", "text", "empty", "ANSI"},
                    TShownCase{"Background", "FORM", "bgBitmap", "bitmap", "none", "ANSI"},
                    TShownCase{"PostalAddress", "Publisher", "PostalAddressText", "text", "built-in", "windows-1251"},
                    TShownCase{"Logo", "Publisher", "LogoBitmap", "logo", "built-in", "ANSI"}),
    [](const testing::TestParamInfo<TShownCase>& info) { return info.param.Name; });

} // namespace
