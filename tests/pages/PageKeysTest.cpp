// The key table against the reader: every key and language form, written in a page, reads back into
// the page's model as the table says: its type, its range, its chain and its default.

#include "pages/PageKeys.h"

#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "vcl/core/IniFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Passed to ReadPage as the folder that picture names are resolved against. It ends in a backslash
// because Kept joins it to a name by plain concatenation: "b.bmp" is expected as
// D:\Contents\b.bmp.
const std::string Contents = "D:\\Contents\\";
// Stands for an empty optional, so that a missing key and a key present with an empty value, which
// is shown as "", compare as different.
const std::string Absent = "(absent)";

// What the model holds of one key, as text: numbers in decimal, flags as 0 or 1, a value the
// model keeps only when its key is there as "(absent)". Language 0 is the key itself.
using TSeen = std::function<std::string(const TPageModel& page, int language)>;

// One row ties a key to the place in the model where its value lands. Section and Key together
// identify the row, since a name such as Width occurs in more than one section. The tests write
// the key, read the page and compare Seen with what the table predicts.
struct TField {
    TSectionKind Section;
    const char* Key;
    // Keys without language forms ignore the second argument. The language keys pass it on to
    // ForLanguage.
    TSeen Seen;
    // How the model keeps the number the key reads; plain by default.
    std::function<std::string(int)> FromNumber = [](int value) { return std::to_string(value); };
};

std::string Flag(bool value) {
    return value ? "1" : "0";
}

std::string Optional(const std::optional<std::string>& value) {
    return value.value_or(Absent);
}

// Languages count from 1 while Lang is indexed from 0, so language 4 is Lang[3] and language 0 is
// the base value. A number beyond the last language makes at() throw instead of reading past the
// end.
std::string ForLanguage(const TLangValues& values, int language) {
    return language == 0 ? values.Base : values.Lang.at(size_t(language - 1));
}

// ReadSection writes a single section, so the item under test is the first one in its list. If the
// reader produced no item, at() throws and the test fails there.
const TPictureItem& Picture(const TPageModel& page) {
    return page.Pictures.at(0);
}
const TToolButton& Button(const TPageModel& page) {
    return page.ToolButtons.at(0);
}
const TFreeText& FreeText(const TPageModel& page) {
    return page.Texts.at(0);
}

// The item keys of picture items and tool buttons, the same for both.
std::vector<TField> ItemFields(TSectionKind kind) {
    // The kind is captured by value because these lambdas live on inside the returned fields after
    // this call has ended. The spelled-out return type keeps the result a reference into the page;
    // a deduced one would copy the whole TItemKeys at each look.
    auto keys = [kind](const TPageModel& page) -> const TItemKeys& {
        return kind == TSectionKind::Image ? Picture(page).Keys : Button(page).Keys;
    };
    // Turns a pointer to a member of TItemKeys into a Seen function, so one helper serves each key
    // that has a value per language. The inner lambda holds its own copies of keys and member, as
    // it outlives this scope.
    auto chain = [keys](TLangValues TItemKeys::*member) {
        return
            [keys, member](const TPageModel& page, int language) { return ForLanguage(keys(page).*member, language); };
    };
    // Bitmap and Bitmap1 both look at Normal: Bitmap only at its base value, Bitmap1 at the base
    // and at each language. Operation, Parameters and Directory are plain strings, so their rows
    // ignore the language.
    return {
        {kind, "Bitmap", [keys](const TPageModel& page, int) { return keys(page).Normal.Base; }},
        {kind, "Bitmap1", chain(&TItemKeys::Normal)},
        {kind, "Bitmap2", chain(&TItemKeys::Hover)},
        {kind, "Hint", chain(&TItemKeys::Hint)},
        {kind, "Text", chain(&TItemKeys::Description)},
        {kind, "ShellOperation", [keys](const TPageModel& page, int) { return keys(page).Operation; }},
        {kind, "ShellFile", chain(&TItemKeys::File)},
        {kind, "ShellParameters", [keys](const TPageModel& page, int) { return keys(page).Parameters; }},
        {kind, "ShellDirectory", [keys](const TPageModel& page, int) { return keys(page).Directory; }},
    };
}

std::vector<TField> Fields() {
    using K = TSectionKind;
    // Tool button Width is the one row with its own FromNumber: the model keeps only whether the
    // button is wider than Layout::ToolButtonUnit, so the expected number has to be turned into
    // the same flag before comparing. A row whose model field is a converted number needs the same
    // treatment.
    std::vector<TField> fields = {
        {K::Form, "back", [](const TPageModel& p, int) { return Flag(p.Settings.Back); }},
        {K::Form, "AcrobatReaderPol", [](const TPageModel& p, int) { return p.Settings.ReaderOfferPol; }},
        {K::Form, "AcrobatReaderEng", [](const TPageModel& p, int) { return p.Settings.ReaderOfferEng; }},
        {K::Form, "pol", [](const TPageModel& p, int) { return Flag(p.Settings.Flags[0]); }},
        {K::Form, "eng", [](const TPageModel& p, int) { return Flag(p.Settings.Flags[1]); }},
        {K::Form, "dou", [](const TPageModel& p, int) { return Flag(p.Settings.Flags[2]); }},
        {K::Form, "rus", [](const TPageModel& p, int) { return Flag(p.Settings.Flags[3]); }},
        {K::Form, "bgColor", [](const TPageModel& p, int) { return std::to_string(p.Settings.Color); }},
        {K::Form, "bgBitmap", [](const TPageModel& p, int) { return Optional(p.Settings.Background); }},
        {K::ToolButton, "Width", [](const TPageModel& p, int) { return Flag(Button(p).Wide); },
         [](int width) { return Flag(width > Layout::ToolButtonUnit); }},
        {K::ToolButton, "Transparent", [](const TPageModel& p, int) { return Flag(Button(p).Transparent); }},
        {K::ToolButton, "Proportional", [](const TPageModel& p, int) { return Flag(Button(p).Proportional); }},
        {K::ToolButton, "ShowHint", [](const TPageModel& p, int) { return Flag(Button(p).ShowHint); }},
        {K::ToolButton, "Stretch", [](const TPageModel& p, int) { return Flag(Button(p).Stretch); }},
        {K::Image, "Top", [](const TPageModel& p, int) { return std::to_string(Picture(p).Top); }},
        {K::Image, "Left", [](const TPageModel& p, int) { return std::to_string(Picture(p).Left); }},
        {K::Image, "Width", [](const TPageModel& p, int) { return std::to_string(Picture(p).Width); }},
        {K::Image, "Height", [](const TPageModel& p, int) { return std::to_string(Picture(p).Height); }},
        {K::Image, "AutoSize", [](const TPageModel& p, int) { return Flag(Picture(p).AutoSize); }},
        {K::Image, "Center", [](const TPageModel& p, int) { return Flag(Picture(p).Center); }},
        {K::Image, "Transparent", [](const TPageModel& p, int) { return Flag(Picture(p).Transparent); }},
        {K::Image, "Proportional", [](const TPageModel& p, int) { return Flag(Picture(p).Proportional); }},
        {K::Image, "ShowHint", [](const TPageModel& p, int) { return Flag(Picture(p).ShowHint); }},
        {K::Image, "Stretch", [](const TPageModel& p, int) { return Flag(Picture(p).Stretch); }},
        {K::Image, "TitleLeft", [](const TPageModel& p, int) { return std::to_string(Picture(p).TitleLeft); }},
        {K::Image, "TitleTop", [](const TPageModel& p, int) { return std::to_string(Picture(p).TitleTop); }},
        {K::Image, "TitleWidth", [](const TPageModel& p, int) { return std::to_string(Picture(p).TitleWidth); }},
        {K::Image, "TitleHeight", [](const TPageModel& p, int) { return std::to_string(Picture(p).TitleHeight); }},
        {K::Image, "Title", [](const TPageModel& p, int l) { return ForLanguage(Picture(p).Title, l); }},
        {K::Text, "Top", [](const TPageModel& p, int) { return std::to_string(FreeText(p).Top); }},
        {K::Text, "Left", [](const TPageModel& p, int) { return std::to_string(FreeText(p).Left); }},
        {K::Text, "Size", [](const TPageModel& p, int) { return std::to_string(FreeText(p).Size); }},
        {K::Text, "Color", [](const TPageModel& p, int) { return std::to_string(FreeText(p).Color); }},
        {K::Text, "Bold", [](const TPageModel& p, int) { return Flag(FreeText(p).Bold); }},
        {K::Text, "Italic", [](const TPageModel& p, int) { return Flag(FreeText(p).Italic); }},
        {K::Text, "Text", [](const TPageModel& p, int l) { return ForLanguage(FreeText(p).Text, l); }},
        {K::Publisher, "WebAddress", [](const TPageModel& p, int) { return Optional(p.Publisher.WebAddress); }},
        {K::Publisher, "ContactAddress", [](const TPageModel& p, int) { return Optional(p.Publisher.ContactAddress); }},
        {K::Publisher, "PostalAddressText",
         [](const TPageModel& p, int) { return Optional(p.Publisher.PostalAddressText); }},
        {K::Publisher, "LogoBitmap", [](const TPageModel& p, int) { return p.Publisher.Logo; }},
        {K::Publisher, "LogoBitmapHover", [](const TPageModel& p, int) { return p.Publisher.LogoHover; }},
    };
    // Adds the shared item rows once for each of the two kinds. The vector returned by ItemFields
    // lives until its inner loop ends, so its rows can be moved out instead of copied.
    for (const K kind : {K::ToolButton, K::Image})
        for (TField& field : ItemFields(kind))
            fields.push_back(std::move(field));
    return fields;
}

// The result points into the given vector and is valid only as long as that vector is alive and
// unchanged. Null means that Fields has no row for the key. The number and text tests use the
// result directly, so a key added to PageKeys::Sections needs a row in Fields too.
const TField* FieldOf(const std::vector<TField>& fields, TSectionKind section, const TPageKey& key) {
    for (const TField& field : fields)
        if (field.Section == section && field.Key == key.Name()) return &field;
    return nullptr;
}

// The key types whose values are file names, which the model holds with the contents folder in
// front. Kept relies on this to predict the stored text.
bool IsPicture(const TPageKey& key) {
    return key.Type == TKeyType::Picture || key.Type == TKeyType::Bitmap || key.Type == TKeyType::Logo;
}

// A text value as the model keeps it: picture names resolved below Contents, empty ones left empty.
std::string Kept(const TPageKey& key, const std::string& value) {
    // For a picture key "b.bmp" becomes D:\Contents\b.bmp; for any other type it stays "b.bmp". An
    // empty value gets no folder here, and the one type that differs, Bitmap, is handled by the
    // test for single texts.
    return IsPicture(key) && !value.empty() ? Contents + value : value;
}

// What a missing key gives: its default, or "(absent)" where the model keeps no value then.
std::string Missing(const TField& field, const TPageKey& key) {
    // Numeric defaults go through FromNumber, so they come out in the form the model shows. For
    // the other types only the emptiness of WhenMissing matters, not its wording: an empty one
    // means the model holds "", a filled one means it holds no value. Logo gives "" in either
    // case.
    switch (key.Type) {
    case TKeyType::Integer:
    case TKeyType::Boolean:
    case TKeyType::Colour:
        return field.FromNumber(key.Default);
    default:
        return key.WhenMissing.empty() || key.Type == TKeyType::Logo ? "" : Absent;
    }
}

// The section header a key is written under: a numbered one at the end of its range.
std::string Header(const TPageSection& section) {
    // An unnumbered section passes 0 to SectionName. Taking the last number lets each key test
    // also exercise the upper end of the section's range.
    return "[" + section.SectionName(section.Numbered() ? section.Last : 0) + "]\n";
}

// The page's section with the given lines, and a key the menu never reads, so that the section
// is there even when the lines are none.
TPageModel ReadSection(const TPageSection& section, const std::string& lines) {
    // The lines are appended as they are, so each one must bring its own line break. With
    // "Top=3\n" the text is the header, then Unread=1, then Top=3.
    const std::string text = Header(section) + "Unread=1\n" + lines;
    return ReadPage(TIniFile("page.ini", text), Contents);
}

class KeyTable : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so each gets its own rows. Holding them here
    // keeps the pointers and references obtained through FieldOf valid for the whole test body.
    const std::vector<TField> FFields = Fields();
};

// Checks both directions: the first loop finds keys that have no row in Fields, the last one finds
// rows whose key the table does not know. A key added or renamed on one side alone therefore fails
// here.
TEST_F(KeyTable, EveryKeyOfTheTableReachesTheModelAndEveryFieldIsInTheTable) {
    for (const TPageSection& section : PageKeys::Sections) {
        // Created anew for each section, because the same name may well occur in different
        // sections and only a repeat within one is an error.
        std::set<std::string> names;
        for (const TPageKey& key : section.Keys) {
            EXPECT_FALSE(key.Stem.empty()) << section.Name;
            EXPECT_FALSE(key.Meaning.empty()) << section.Name << " " << key.Name();
            // Compares two truth values: a key with language forms must describe them, and a key
            // without must leave LanguageMeaning empty.
            EXPECT_EQ(key.Forms == TKeyForms::Languages, !key.LanguageMeaning.empty()) << key.Name();
            EXPECT_TRUE(FieldOf(FFields, section.Kind, key)) << "[" << section.Name << "] " << key.Name();
        }
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        for (const TKeyName& name : PageKeys::KeyNames(section))
            EXPECT_TRUE(names.insert(name.Name).second) << "[" << section.Name << "] " << name.Name << " twice";
    }
    for (const TField& field : FFields) {
        // Needed only as FindKey's output argument; here it matters solely that the key is found.
        int language;
        EXPECT_TRUE(PageKeys::FindKey(PageKeys::Section(field.Section), field.Key, language)) << field.Key;
    }
}

// Expected values pass through the row's FromNumber throughout, so one set of checks fits plain
// numbers, flags and the tool button width that is kept as a flag.
TEST_F(KeyTable, NumbersReadAsTheTableSays) {
    for (const TPageSection& section : PageKeys::Sections) {
        for (const TPageKey& key : section.Keys) {
            if (key.Type != TKeyType::Integer && key.Type != TKeyType::Boolean && key.Type != TKeyType::Colour)
                continue;
            const TField& field = *FieldOf(FFields, section.Kind, key);
            const std::string name = key.Name();
            SCOPED_TRACE("[" + std::string(section.Name) + "] " + name);
            // Reads a fresh page holding just this key, so no value carries over from one check to
            // the next.
            auto read = [&](const std::string& value) {
                return field.Seen(ReadSection(section, std::string(name).append("=").append(value).append("\n")), 0);
            };
            const std::string byDefault = field.FromNumber(key.Default);
            // Four inputs must end at the default: no key, an empty value, a word, and a number
            // followed by other text. The last means that "12px" is not cut down to 12.
            EXPECT_EQ(field.Seen(ReadSection(section, ""), 0), byDefault) << "missing";
            EXPECT_EQ(read(""), byDefault) << "empty";
            EXPECT_EQ(read("yes"), byDefault) << "a word";
            EXPECT_EQ(read("12px"), byDefault) << "a unit after the number";
            // A boolean takes any non-zero number as true, so 3 shows as 1. For integers the
            // values 3, 0, 16 and 255 are expected unclamped, so a new integer key whose range
            // leaves one of them out would not fit these checks.
            EXPECT_EQ(read("3"), field.FromNumber(key.Type == TKeyType::Boolean ? 1 : 3));
            EXPECT_EQ(read("0"), field.FromNumber(0));
            // Hexadecimal is accepted in both spellings: 0x10 is 16 and $FF is 15 * 16 + 15 = 255.
            EXPECT_EQ(read("0x10"), field.FromNumber(key.Type == TKeyType::Boolean ? 1 : 16));
            EXPECT_EQ(read("$FF"), field.FromNumber(key.Type == TKeyType::Boolean ? 1 : 255));
            if (key.Type == TKeyType::Boolean) {
                // Limited to booleans, where a negative number is non-zero and so true. For an
                // integer the result would depend on its Min.
                EXPECT_EQ(read("-1"), field.FromNumber(1));
            }
            // Booleans and colours stop here, as the clamping checks concern integers only.
            if (key.Type != TKeyType::Integer) continue;
            // Beyond its range an integer is kept at the range's end; a key without one takes any.
            const int above = key.Max < INT_MAX ? key.Max + 1 : INT_MAX;
            // Stepping past INT_MIN or INT_MAX would overflow, so a key without a limit on that
            // side is tested with the extreme value itself, which must come back unchanged. With a
            // Max of 100 the test writes 101 and expects 100.
            const int below = key.Min > INT_MIN ? key.Min - 1 : INT_MIN;
            EXPECT_EQ(read(std::to_string(above)), field.FromNumber(key.Max));
            EXPECT_EQ(read(std::to_string(below)), field.FromNumber(key.Min));
        }
    }
}

TEST_F(KeyTable, SingleTextsReadAsWrittenAndTheirDefaults) {
    for (const TPageSection& section : PageKeys::Sections) {
        for (const TPageKey& key : section.Keys) {
            // Leaves the text and file name keys that have one form; numbers and keys with
            // language forms have tests of their own.
            if (key.Forms != TKeyForms::Single || key.Type == TKeyType::Integer || key.Type == TKeyType::Boolean ||
                key.Type == TKeyType::Colour)
                continue;
            const TField& field = *FieldOf(FFields, section.Kind, key);
            const std::string name = key.Name();
            SCOPED_TRACE("[" + std::string(section.Name) + "] " + name);
            // Kept apart from the empty case below, because an optional field shows "(absent)" for
            // a missing key but "" for an empty one.
            EXPECT_EQ(field.Seen(ReadSection(section, ""), 0), Missing(field, key)) << "missing";
            // The value has a subfolder and a space to show that both survive: a picture key gives
            // D:\Contents\sub\a b.bmp, a plain text gives sub\a b.bmp.
            EXPECT_EQ(field.Seen(ReadSection(section, name + "=sub\\a b.bmp\n"), 0), Kept(key, "sub\\a b.bmp"));
            // A present empty key is the empty value, but a background named so is the contents folder.
            const std::string empty = key.Type == TKeyType::Bitmap ? Contents : "";
            EXPECT_EQ(field.Seen(ReadSection(section, name + "=\n"), 0), empty) << "empty";
        }
    }
}

TEST_F(KeyTable, LanguageFormsFollowTheirChains) {
    for (const TPageSection& section : PageKeys::Sections) {
        for (const TPageKey& key : section.Keys) {
            if (key.Forms != TKeyForms::Languages) continue;
            const TField& field = *FieldOf(FFields, section.Kind, key);
            const std::string base = key.Name();
            SCOPED_TRACE("[" + std::string(section.Name) + "] " + base);
            // Collects what the model shows for the base and each language, indexed by language
            // number. Comparing whole lists also catches a value that leaks into a language it was
            // not written for.
            auto every = [&](const TPageModel& page) {
                std::vector<std::string> seen;
                for (int language = 0; language <= LanguageCount; ++language)
                    seen.push_back(field.Seen(page, language));
                return seen;
            };
            // The same value five times: the base at index 0 and four languages after it. The size
            // must equal LanguageCount + 1, or no comparison with the result of every can succeed.
            auto all = [&](const std::string& value) { return std::vector<std::string>(5, Kept(key, value)); };
            EXPECT_EQ(every(ReadSection(section, "")), all("")) << "nothing given";
            EXPECT_EQ(every(ReadSection(section, base + "=b.bmp\n")), all("b.bmp")) << "the base alone";
            // Some keys have another key behind their base. Given alone, that one must reach the
            // base and all languages; once the base is given too, the base wins everywhere.
            if (!key.FallsBackTo.empty()) {
                const std::string below = std::string(key.FallsBackTo) + "=f.bmp\n";
                EXPECT_EQ(every(ReadSection(section, below)), all("f.bmp")) << "what the base falls back to";
                EXPECT_EQ(every(ReadSection(section, below + base + "=b.bmp\n")), all("b.bmp")) << "the base first";
            }
            for (const TLanguage& language : Languages()) {
                const std::string form = key.LanguageName(language);
                // The language code is the index into the list, so for code 4 the first four
                // entries stay b.bmp and only the last is own.bmp. The base at index 0 must not
                // change.
                std::vector<std::string> own = all("b.bmp");
                own[size_t(language.Code)] = Kept(key, "own.bmp");
                const std::string withBase = base + "=b.bmp\n";
                EXPECT_EQ(every(ReadSection(section, std::string(withBase).append(form).append("=own.bmp\n"))), own)
                    << form;
                // An empty form counts as given, so it does not fall back to the base: for code 2
                // the list is b.bmp, b.bmp, empty, b.bmp, b.bmp.
                std::vector<std::string> emptied = all("b.bmp");
                emptied[size_t(language.Code)] = "";
                EXPECT_EQ(every(ReadSection(section, std::string(withBase).append(form).append("=\n"))), emptied)
                    << form << " present and empty ends the chain";
                // Without a base, a form serves its own language only. The base and the other
                // languages stay empty.
                std::vector<std::string> alone = all("");
                alone[size_t(language.Code)] = Kept(key, "own.bmp");
                EXPECT_EQ(every(ReadSection(section, form + "=own.bmp\n")), alone) << form << " alone";
            }
        }
    }
}

// Writes one section more at each end than the range allows. For a range of 1 to 3 the page would
// hold 0 to 4, and only 1, 2 and 3 may come back.
TEST(KeyTableSections, EveryNumberOfARangeIsReadAndNoneBeyondIt) {
    for (const TPageSection& section : PageKeys::Sections) {
        if (!section.Numbered()) continue;
        SCOPED_TRACE(std::string(section.Name));
        std::string text;
        for (int n = section.First - 1; n <= section.Last + 1; ++n)
            text += "[" + section.SectionName(n) + "]\nLeft=" + std::to_string(n) + "\n";
        // Leading zeros are another name.
        text += "[" + std::string(section.Name) + "07]\nLeft=7\n";
        // Tool buttons have no Left row in Fields; for them the line just keeps the section from
        // being empty.
        const TPageModel page = ReadPage(TIniFile("page.ini", text), Contents);
        // Numbers are gathered in the model's order, so the comparison below also demands
        // ascending order and no repeats. A "07" section read as 7 would show up as an extra
        // entry.
        std::vector<int> numbers;
        // One branch per kind of numbered section. A new numbered kind needs its own branch, or
        // its list stays empty and the comparison fails.
        if (section.Kind == TSectionKind::ToolButton)
            for (const TToolButton& button : page.ToolButtons)
                numbers.push_back(button.Number);
        if (section.Kind == TSectionKind::Image)
            for (const TPictureItem& item : page.Pictures)
                numbers.push_back(item.Number);
        if (section.Kind == TSectionKind::Text)
            for (const TFreeText& item : page.Texts)
                numbers.push_back(item.Number);
        std::vector<int> expected;
        for (int n = section.First; n <= section.Last; ++n)
            expected.push_back(n);
        EXPECT_EQ(numbers, expected);
        int number;
        // Compares addresses, so FindSection must return the table's own entry and not an equal
        // copy. It also sets number, which is why the value is looked at only after this call.
        EXPECT_EQ(PageKeys::FindSection(section.SectionName(section.Last), number), &section);
        EXPECT_EQ(number, section.Last);
        // The lookup by name has to draw the same limits as the reader: neither the number after
        // the last nor a form with a leading zero belongs to the section.
        EXPECT_EQ(PageKeys::FindSection(section.SectionName(section.Last + 1), number), nullptr);
        EXPECT_EQ(PageKeys::FindSection(std::string(section.Name) + "07", number), nullptr);
    }
}

struct TNameCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // characters googletest accepts there, such as letters and digits.
    const char* Name;
    const char* Section;
    const char* Key;
    // The key the name is a form of, and its language; null: no key of the section.
    const char* Found;
    // Not looked at when Found is null.
    int Language;
};

class KeyNames : public ::testing::TestWithParam<TNameCase> {};

TEST_P(KeyNames, FindsTheKeyAndItsLanguage) {
    const TNameCase& c = GetParam();
    // Starts at -1, which is no language, so a lookup that left it unset could not pass for the
    // base key's 0.
    int number, language = -1;
    const TPageSection* section = PageKeys::FindSection(c.Section, number);
    // An ASSERT, because the section is dereferenced in the next step; the same holds for the key
    // further down.
    ASSERT_NE(section, nullptr);
    const TPageKey* key = PageKeys::FindKey(*section, c.Key, language);
    if (!c.Found) {
        EXPECT_EQ(key, nullptr);
        return;
    }
    ASSERT_NE(key, nullptr);
    // Compares with the table's own spelling, so BGCOLOR must lead to the key named bgColor.
    EXPECT_EQ(key->Name(), c.Found);
    EXPECT_EQ(language, c.Language);
}

// The language suffix goes before a closing digit: BitmapDou2 is Bitmap2 in language 3, while
// Bitmap1Pol is no key at all. ShellDirectoryEng is refused because ShellDirectory has a single
// form, and Title because it belongs to images, not to free texts.
INSTANTIATE_TEST_SUITE_P(PageKeys, KeyNames,
                         testing::Values(TNameCase{"BaseKey", "IMAGE3", "Title", "Title", 0},
                                         TNameCase{"LanguageForm", "IMAGE3", "TitleRus", "Title", 4},
                                         TNameCase{"DigitAfterTheSuffix", "TOOLBUTTON1", "BitmapDou2", "Bitmap2", 3},
                                         TNameCase{"LetterCaseIgnored", "form", "BGCOLOR", "bgColor", 0},
                                         TNameCase{"SuffixAfterTheDigit", "IMAGE1", "Bitmap1Pol", nullptr, 0},
                                         TNameCase{"NoFormsForASingleKey", "IMAGE1", "ShellDirectoryEng", nullptr, 0},
                                         TNameCase{"KeyOfAnotherSection", "TEXT1", "Title", nullptr, 0}),
                         [](const testing::TestParamInfo<TNameCase>& info) { return info.param.Name; });

} // namespace
