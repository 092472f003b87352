/*
 * Writes small ini texts into a temporary folder, opens them with TIniFile and compares each
 * answer with the one expected. Most suites are tables: a row carries the file's text or a way to
 * make its path, one parameterized test body runs per row, and the row's name labels the test. The
 * reference suite instead compares against stored query and answer files, and another one works
 * out how a long key listing is cut. The last tests build special inputs by hand: byte order
 * marks, junk bytes, a file over the read limit, an oddly spelled path and the layout record.
 */
#include "vcl/core/IniFile.h"

#include "../../support/CaseName.h"
#include "../../support/ReferenceData.h"
#include "../../support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ReadGivesExpectedAnswer also compares a Bool default with the word "true", so the spelling here
// and there must stay the same.
std::string BoolText(bool value) {
    return value ? "true" : "false";
}

// ---------------------------------------------------------------------------------------
// Reads that go from section to section, in any letter case and padding, find each its own
// keys; a copy of the file reads on its own after the original has gone.

TEST(IniSections, ReadsThatChangeSectionFindEachItsOwnKeys) {
    TTempFolder dir;
    auto original = std::make_unique<TIniFile>(dir.Write("two.ini", "[A]\nk=a\n[B]\nk=b\n[a b]\nk=ab\n"));
    // The order matters: the same section twice, then a switch, a padded name, a name with an
    // inner blank, a missing section, and back to A after the miss. A reader that remembers the
    // last section found would give a wrong value somewhere along this path if it did not notice a
    // change.
    const std::vector<std::pair<const char*, const char*>> reads = {
        {"A", "a"}, {"A", "a"}, {"b", "b"}, {" a ", "a"}, {"a b", "ab"}, {"B", "b"}, {"C", "none"}, {"A", "a"}};
    for (const auto& [section, value] : reads)
        EXPECT_EQ(original->ReadString(section, "k", "none"), value) << section;
    const TIniFile copy(*original);
    // The source object goes before the copy is read, so a copy that still pointed into its text
    // or sections would fail here.
    original.reset();
    for (const auto& [section, value] : reads)
        EXPECT_EQ(copy.ReadString(section, "k", "none"), value) << section;
}

// ---------------------------------------------------------------------------------------
// Reading rules, one small file per case.

enum class TRead { String, Integer, Bool, SectionExists, ValueExists };

// One row is a whole file, one read from it and the answer as text. Keeping every answer as text
// lets one table hold strings, numbers and booleans.
struct TRuleCase {
    const char* Name;
    std::string Text;
    TRead Read;
    const char* Section;
    const char* Key;
    std::string Default; // a number for Integer reads, "true"/"false" for Bool reads
    // Compared letter for letter with the printed answer, so a number is written as std::to_string
    // prints it: the value "+42" expects "42" and "007" expects "7".
    std::string Expected;
};

// The value goes in raw after the equals sign, so quotes and blanks in a row are part of what the
// reader has to deal with.
std::string OneKey(const std::string& value) {
    return "[T]\nk=" + value + "\n";
}

// The default is -7, a number that no accepted row spells out, so an expected "-7" means the text
// was refused and not read as a number.
TRuleCase Int(const char* name, const std::string& value, const std::string& expected) {
    return {name, OneKey(value), TRead::Integer, "T", "k", "-7", expected};
}

// The default is passed separately because text that is no number keeps it: "yes" gives true with
// a true default and false with a false one. Rows for real numbers use the opposite default, so
// that the answer can only come from the value.
TRuleCase Bool(const char* name, const std::string& value, bool defaultValue, bool expected) {
    return {name, OneKey(value), TRead::Bool, "T", "k", BoolText(defaultValue), BoolText(expected)};
}

// The default "<d>" stands apart from an empty answer: an expected "" means that the key was found
// with nothing in it.
TRuleCase Str(const char* name, const std::string& value, const std::string& expected) {
    return {name, OneKey(value), TRead::String, "T", "k", "<d>", expected};
}

// These two must stand above RuleCases, which copies them while it is built; objects at namespace
// level in one source file are initialized in the order they are written. A value of 3000
// characters is expected back as its first 2047.
const std::string X3000(3000, 'x');
const std::string X2047(2047, 'x');

// Hexadecimal rows go by the 32-bit pattern, so 0xFFFFFFFF is -1 and $80000000 is the lowest
// integer, while $100000000 needs a 33rd bit and is refused. Twelve digits still pass when the
// leading ones are zeros. The NulEndsLine row gives its length, 10, because a string made from the
// bare literal would stop at the first NUL. Names must be unique, as gtest does not accept two
// equal test names in one suite.
const std::vector<TRuleCase> RuleCases = {
    // Hexadecimal forms.
    Int("HexZeroX", "0x40", "64"),
    Int("HexZeroUpperX", "0X40", "64"),
    Int("HexDollar", "$40", "64"),
    Int("HexLowerX", "x40", "64"),
    Int("HexUpperX", "X40", "64"),
    Int("HexLowerDigits", "$ff", "255"),
    Int("HexAllBitsIsMinusOne", "0xFFFFFFFF", "-1"),
    Int("HexTopBitIsNegative", "$80000000", "-2147483648"),
    Int("HexLeadingZerosWithin32Bits", "$000000000040", "64"),
    Int("HexOver32Bits", "$100000000", "-7"),
    Int("HexZeroXAlone", "0x", "-7"),
    Int("HexDollarAlone", "$", "-7"),
    Int("HexXAlone", "x", "-7"),
    Int("HexMinusDollar", "-$10", "-7"),
    Int("HexPlusZeroX", "+0x10", "-7"),
    Int("HexMinusZeroX", "-0x10", "-7"),
    Int("HexBadDigit", "0x4G", "-7"),
    Int("HexQuoted", "\"0x40\"", "64"),
    Int("HexAfterQuotedSpace", "\" 0x10\"", "16"),
    // Decimals and signs.
    Int("Decimal", "42", "42"),
    Int("DecimalPlus", "+42", "42"),
    Int("DecimalMinus", "-42", "-42"),
    Int("DecimalLeadingZeros", "007", "7"),
    Int("DecimalMax", "2147483647", "2147483647"),
    Int("DecimalMin", "-2147483648", "-2147483648"),
    Int("DecimalAboveMax", "2147483648", "-7"),
    Int("DecimalBelowMin", "-2147483649", "-7"),
    Int("DecimalHuge", "99999999999999999999", "-7"),
    Int("LoneMinus", "-", "-7"),
    Int("LonePlus", "+", "-7"),
    Int("SignThenSpace", "- 5", "-7"),
    Int("DoubleSign", "--5", "-7"),
    // Trailing junk and blanks.
    Int("UnitAfterNumber", "40px", "-7"),
    Int("DecimalPoint", "1.5", "-7"),
    Int("QuotedTrailingBlank", "\"12 \"", "-7"),
    Int("QuotedLeadingSpaces", "\"  12\"", "12"),
    Int("QuotedLeadingTab", "\"\t12\"", "-7"),
    Int("BlanksOutsideQuotes", "  12 \t ", "12"),
    // Words and empty values.
    Int("WordForNumber", "fifty", "-7"),
    Int("WordTrue", "true", "-7"),
    Int("EmptyValue", "", "-7"),
    {"IntegerMissingKey", OneKey("1"), TRead::Integer, "T", "other", "-7", "-7"},
    // Booleans.
    Bool("BoolYesKeepsTrueDefault", "yes", true, true),
    Bool("BoolYesKeepsFalseDefault", "yes", false, false),
    Bool("BoolTwo", "2", false, true),
    Bool("BoolMinusOne", "-1", false, true),
    Bool("BoolZero", "0", true, false),
    Bool("BoolHexZero", "$0", true, false),
    Bool("BoolEmptyKeepsDefault", "", true, true),
    // Strings.
    Str("Value3000IsCut", X3000, X2047),
    Str("QuotedValue3000IsCut", "\"" + X3000 + "\"", X2047),
    Str("DoubleQuotes", "\"a b\"", "a b"),
    Str("SingleQuotes", "'a b'", "a b"),
    Str("BlanksInsideQuotesKept", "\"  a  \"", "  a  "),
    Str("EmptyQuotes", "\"\"", ""),
    Str("UnbalancedQuote", "\"abc", "\"abc"),
    Str("MismatchedQuotes", "\"abc'", "\"abc'"),
    Str("LoneQuote", "\"", "\""),
    Str("InnerQuotesKept", "a \"b\" c", "a \"b\" c"),
    Str("BlanksAroundValue", " \t v w \t ", "v w"),
    Str("EmptyValueIsNotDefault", "", ""),
    Str("SemicolonInValue", "a;b ; c", "a;b ; c"),
    Str("EqualsInValue", "a=b", "a=b"),
    Str("BackslashNKept", "a\\nb", "a\\nb"),
    // Names and structure.
    {"SectionAndKeyLetterCase", "[Form]\nbgColor=1\n", TRead::String, "FORM", "BGCOLOR", "<d>", "1"},
    {"BlanksAroundNames", "[ T ]\n\t k \t=v\n", TRead::String, "T", "k", "<d>", "v"},
    {"MissingKey", OneKey("v"), TRead::String, "T", "other", "<d>", "<d>"},
    {"MissingSection", OneKey("v"), TRead::String, "U", "k", "<d>", "<d>"},
    {"KeyBeforeAnySection", "k=v\n[T]\nx=1\n", TRead::String, "T", "k", "<d>", "<d>"},
    {"FirstKeyWins", "[T]\nk=1\nK=2\n", TRead::String, "T", "k", "<d>", "1"},
    {"LaterSectionOfSameNameIgnored", "[T]\na=1\n[t]\nb=2\n", TRead::String, "T", "b", "<d>", "<d>"},
    {"CommentLine", "[T]\n;k=1\nk=2\n", TRead::String, "T", "k", "<d>", "2"},
    {"IndentedCommentLine", "[T]\n \t;k=1\n", TRead::ValueExists, "T", "k", "", "false"},
    {"HashIsNoComment", "[T]\n#k=1\n", TRead::String, "T", "#k", "<d>", "1"},
    {"LineWithoutEqualsIsNoKey", "[T]\nk\n", TRead::ValueExists, "T", "k", "", "false"},
    {"HeaderWithoutBracketIsNoSection", "[T]\n[U\nb=2\n", TRead::String, "U", "b", "<d>", "<d>"},
    {"KeysAfterUnclosedHeaderStay", "[T]\n[U\nb=2\n", TRead::String, "T", "b", "<d>", "2"},
    {"TextAfterHeaderIgnored", "[T] ; note\nk=v\n", TRead::String, "T", "k", "<d>", "v"},
    {"EmptyKeyName", "[T]\n=v\n", TRead::String, "T", "", "<d>", "v"},
    {"CrOnlyLineEnds", "[T]\rk=v\r", TRead::String, "T", "k", "<d>", "v"},
    {"NoNewlineAtEnd", "[T]\nk=v", TRead::String, "T", "k", "<d>", "v"},
    {"NulEndsLine", std::string("[T]\0k=v\0w\n", 10), TRead::String, "T", "k", "<d>", "v"},
    // Presence.
    {"HeaderWithNoKeysIsAbsent", "[Empty]\n[T]\nk=v\n", TRead::SectionExists, "Empty", "", "", "false"},
    {"HeaderWithOnlyCommentIsAbsent", "[C]\n; k=v\n", TRead::SectionExists, "C", "", "", "false"},
    {"SectionWithKeyIsPresent", OneKey("v"), TRead::SectionExists, "t", "", "", "true"},
    {"SectionWithEmptyValueIsPresent", OneKey(""), TRead::SectionExists, "T", "", "", "true"},
    {"SectionWithEmptyKeyNameIsPresent", "[T]\n=v\n", TRead::SectionExists, "T", "", "", "true"},
    {"ValueExistsLetterCase", OneKey(""), TRead::ValueExists, "t", "K", "", "true"},
    {"ValueExistsMissingKey", OneKey(""), TRead::ValueExists, "T", "other", "", "false"},
};

class IniRules : public testing::TestWithParam<TRuleCase> {};

// Each kind of read turns its answer into text, so that a single comparison at the end serves them
// all.
TEST_P(IniRules, ReadGivesExpectedAnswer) {
    const TRuleCase& c = GetParam();
    TTempFolder dir;
    const TIniFile ini(dir.Write("page.ini", c.Text));
    std::string got;
    switch (c.Read) {
    case TRead::String:
        got = ini.ReadString(c.Section, c.Key, c.Default);
        break;
    case TRead::Integer:
        // std::stoi throws on text that is no number, so an Integer row must have a numeric
        // default.
        got = std::to_string(ini.ReadInteger(c.Section, c.Key, std::stoi(c.Default)));
        break;
    case TRead::Bool:
        // Any default other than "true" counts as false here, an empty one too.
        got = BoolText(ini.ReadBool(c.Section, c.Key, c.Default == "true"));
        break;
    case TRead::SectionExists:
        // Key and Default are not used for this kind, which is why its rows leave them empty.
        got = BoolText(ini.SectionExists(c.Section));
        break;
    case TRead::ValueExists:
        got = BoolText(ini.ValueExists(c.Section, c.Key));
        break;
    }
    EXPECT_EQ(got, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Ini, IniRules, testing::ValuesIn(RuleCases), CaseName<TRuleCase>);

// ---------------------------------------------------------------------------------------
// The reference answers for the awkward page definition, with both kinds of line end.

// Names as the reference shows a listing: each followed by the two characters \0.
std::string ShownListing(const std::vector<std::string>& names) {
    // The names "a" and "b" are shown as a\0b\0, with a backslash and a zero as plain characters.
    // An empty name still adds its \0, so a listing that holds only an empty name differs from an
    // empty listing.
    std::string shown;
    for (const auto& name : names)
        shown += name + "\\0";
    return shown;
}

// Expected text between the brackets of the answer line "<prefix>[...]".
std::string Bracketed(const std::vector<std::string>& answers, const std::string& prefix) {
    // The first line that fits the prefix wins.
    for (const auto& line : answers) {
        if (const auto text = BracketedText(line, prefix)) return *text;
    }
    // ASSERT and FAIL return without a value and cannot be used in a function that returns a
    // string. ADD_FAILURE marks the test as failed and lets it go on with an empty text.
    ADD_FAILURE() << "no answer line for " << prefix;
    return {};
}

struct TLineEndCase {
    const char* Name;
    bool ToLf;
};

// Both cases are held to the same answers, so the kind of line end must not change a single read
// or listing.
class TrickyReference : public testing::TestWithParam<TLineEndCase> {
protected:
    void SetUp() override {
        std::string text = ReferenceBytes("profile-reads/tricky.ini");
        // Without a CRLF in the file both cases would test the same bytes. A fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_NE(text.find("\r\n"), std::string::npos) << "reference file should have CRLF line ends";
        if (GetParam().ToLf) {
            std::string lf;
            // Drops every CR, not only those in front of an LF.
            for (const char c : text) {
                if (c != '\r') lf += c;
            }
            text = lf;
        }
        FIni = std::make_unique<TIniFile>(FDir.Write("tricky.ini", text));
        FAnswers = ReferenceLines("profile-reads/answers.txt");
    }

    // Members are destroyed in reverse order, so the reader goes before the folder its file was
    // written to.
    TTempFolder FDir;
    std::unique_ptr<TIniFile> FIni;
    std::vector<std::string> FAnswers;
};

TEST_P(TrickyReference, StringReadsMatchAnswers) {
    const auto queries = ReferenceLines("profile-reads/queries.txt");
    ASSERT_FALSE(queries.empty());
    // Answer lines pair with queries by index from the top. The file may hold more lines than
    // there are queries; the listing tests look theirs up by prefix instead.
    ASSERT_GE(FAnswers.size(), queries.size());
    for (size_t i = 0; i < queries.size(); ++i) {
        // Only the first tab splits the line, so a later one would stay in the key, and either
        // part may be empty.
        const size_t tab = queries[i].find('\t');
        ASSERT_NE(tab, std::string::npos) << queries[i];
        const std::string section = queries[i].substr(0, tab);
        const std::string key = queries[i].substr(tab + 1);
        const std::string value = FIni->ReadString(section, key, "<default>");
        std::ostringstream shown;
        // The length is that of the whole value, but only its first 60 bytes are shown, so a long
        // value is checked by its size and its beginning.
        shown << "value [" << section << "] [" << key << "] -> len " << value.size() << " [" << value.substr(0, 60)
              << "]";
        EXPECT_EQ(shown.str(), FAnswers[i]) << "query " << i;
    }
}

TEST_P(TrickyReference, KeyListingsMatchAnswers) {
    const auto sections = ReferenceLines("profile-reads/sections.txt");
    ASSERT_FALSE(sections.empty());
    for (const auto& section : sections) {
        std::vector<std::string> keys;
        FIni->ReadSection(section, keys);
        const std::string expected = Bracketed(FAnswers, "keys of [" + section + "] -> ");
        EXPECT_EQ(ShownListing(keys), expected) << section;
        // A section exists just when its listing is not empty. One whose only key has an empty
        // name is listed as \0 and so counts as present.
        EXPECT_EQ(FIni->SectionExists(section), !expected.empty()) << section;
        for (const auto& key : keys)
            EXPECT_TRUE(FIni->ValueExists(section, key)) << section << "/" << key;
    }
}

TEST_P(TrickyReference, SectionNamesMatchAnswers) {
    std::vector<std::string> names;
    FIni->ReadSections(names);
    EXPECT_EQ(ShownListing(names), Bracketed(FAnswers, "section names -> "));
}

TEST_P(TrickyReference, KeysAfterEmptyNameStayListed) {
    // The empty name sits in the middle of [Form]; the keys after it still count as present.
    EXPECT_TRUE(FIni->ValueExists("Form", ""));
    EXPECT_TRUE(FIni->ValueExists("Form", "TabKey"));
    // Both names are given in another letter case than in the reads above, and must still match.
    EXPECT_TRUE(FIni->ValueExists("form", "LONG"));
    EXPECT_FALSE(FIni->ValueExists("Form", "NoEquals"));
    EXPECT_FALSE(FIni->ValueExists("Form", "extra"));
}

INSTANTIATE_TEST_SUITE_P(Ini, TrickyReference, testing::Values(TLineEndCase{"CrLf", false}, TLineEndCase{"Lf", true}),
                         CaseName<TLineEndCase>);

// ---------------------------------------------------------------------------------------
// The key listing goes through a 16384-byte buffer. 81 names of 200 characters take 16281
// bytes with their NULs; the cut leaves room for 101 more bytes before the two final NULs.

struct TListingCase {
    const char* Name;
    // Lengths of the key names in file order, without the NUL each takes in the buffer.
    std::vector<size_t> NameLengths;
    size_t ListedCount;
    // Length of the last listed name after the cut; it is shorter than the name in the file when
    // the cut goes through it.
    size_t LastListedLength;
};

// Lengths(81, 200, {101, 50}) gives 83 entries: 81 times 200, then 101 and 50.
std::vector<size_t> Lengths(size_t count, size_t length, std::vector<size_t> tail) {
    std::vector<size_t> lengths(count, length);
    lengths.insert(lengths.end(), tail.begin(), tail.end());
    return lengths;
}

// After 81 names 101 bytes are left. A name of 101 fills them, and one of 102 loses its last
// character. A name of 100 takes its NUL as the 101st byte, so the name of 50 after it has no room
// and is not listed at all. With 200 equal names the 82nd is cut from 200 characters to 101.
const std::vector<TListingCase> ListingCases = {
    {"ExactlyFillsBuffer", Lengths(81, 200, {101}), 82, 101},
    {"OneByteOverCutsLastName", Lengths(81, 200, {102}), 82, 101},
    {"NameFitsWithoutItsNul", Lengths(81, 200, {101, 50}), 82, 101},
    {"CutOnNameBoundary", Lengths(81, 200, {100, 50}), 82, 100},
    {"ManyLongNames", Lengths(200, 200, {}), 82, 101},
};

// Index 7 gives 100007, whose first digit is dropped, so the name starts with K00007 and is filled
// up with "a". The number comes first so that names differ even when cut. The index must stay
// below 100000 or numbers repeat, and a length under 6 would cut into the digits.
std::string LongName(size_t index, size_t length) {
    std::string name = "K" + std::to_string(100000 + index).substr(1);
    name.resize(length, 'a');
    return name;
}

class KeyListingCut : public testing::TestWithParam<TListingCase> {};

TEST_P(KeyListingCut, ListsWhatTheBufferHolds) {
    const TListingCase& c = GetParam();
    std::vector<std::string> names;
    std::string text = "[Many]\r\n";
    for (size_t i = 0; i < c.NameLengths.size(); ++i) {
        names.push_back(LongName(i, c.NameLengths[i]));
        text += names.back() + "=v" + std::to_string(i) + "\r\n";
    }
    TTempFolder dir;
    const TIniFile ini(dir.Write("many.ini", text));

    std::vector<std::string> listed;
    ini.ReadSection("Many", listed);
    ASSERT_EQ(listed.size(), c.ListedCount);
    for (size_t i = 0; i + 1 < listed.size(); ++i)
        EXPECT_EQ(listed[i], names[i]);
    // Only the last listed name may be cut, so it is compared with the beginning of its full name.
    EXPECT_EQ(listed.back(), names[c.ListedCount - 1].substr(0, c.LastListedLength));

    EXPECT_TRUE(ini.SectionExists("Many"));
    for (size_t i = 0; i < names.size(); ++i) {
        // In the case one byte over, the 82nd name has 102 characters but is listed with 101, so
        // it does not count as whole. ValueExists then says no for the full name, although
        // ReadString still finds its value. Names after the cut behave the same way.
        const bool listedWhole =
            i + 1 < c.ListedCount || (i + 1 == c.ListedCount && c.LastListedLength == names[i].size());
        EXPECT_EQ(ini.ValueExists("Many", names[i]), listedWhole) << i;
        // Reads do not go through the listing: every key is found.
        EXPECT_EQ(ini.ReadString("Many", names[i], "<d>"), "v" + std::to_string(i)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Ini, KeyListingCut, testing::ValuesIn(ListingCases), CaseName<TListingCase>);

// ---------------------------------------------------------------------------------------
// Sources that are not a readable text file read as a file with no sections.

struct TSourceCase {
    const char* Name;
    // Makes the source inside the running test's own folder and returns the path to open. It is a
    // function because that folder does not exist yet when the table is built; lambdas without
    // captures convert to this pointer type.
    std::string (*Make)(const TTempFolder& dir);
};

// A plain blocking open of a named pipe waits for a writer, so the Pipe row also depends on the
// constructor coming back without one.
const std::vector<TSourceCase> SourceCases = {
    {"MissingFile", [](const TTempFolder& dir) { return dir.Path("missing.ini"); }},
    {"EmptyFile", [](const TTempFolder& dir) { return dir.Write("empty.ini", ""); }},
    {"Folder", [](const TTempFolder& dir) { return dir.Root(); }},
    {"Pipe", [](const TTempFolder& dir) { return dir.MakePipe("pipe.ini"); }},
};

class UnreadableSource : public testing::TestWithParam<TSourceCase> {};

TEST_P(UnreadableSource, ReadsAsNoSections) {
    TTempFolder dir;
    const TIniFile ini(GetParam().Make(dir));
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    EXPECT_TRUE(sections.empty());
    EXPECT_FALSE(ini.SectionExists("FORM"));
    EXPECT_EQ(ini.ReadString("FORM", "bgColor", "<d>"), "<d>");
    // The default must come back unchanged when nothing can be read.
    EXPECT_EQ(ini.ReadInteger("FORM", "bgColor", 0xFFFFFF), 0xFFFFFF);
    EXPECT_FALSE(ini.IsUtf8());
}

INSTANTIATE_TEST_SUITE_P(Ini, UnreadableSource, testing::ValuesIn(SourceCases), CaseName<TSourceCase>);

// ---------------------------------------------------------------------------------------

TEST(IniFile, ByteOrderMarkIsStrippedAndMarksUtf8) {
    TTempFolder dir;
    // The three bytes EF BB BF are the UTF-8 byte order mark. Left in the text, they would stand
    // before the bracket of the first header, and the section would not be found.
    const TIniFile withMark(dir.Write("bom.ini", "\xEF\xBB\xBF[Form]\r\nTitle=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"));
    EXPECT_TRUE(withMark.IsUtf8());
    EXPECT_TRUE(withMark.SectionExists("Form"));
    EXPECT_EQ(withMark.ReadString("Form", "Title", ""), "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");

    // These bytes are not valid UTF-8. Without a mark they must come back as they stand, neither
    // converted nor replaced.
    const TIniFile withoutMark(dir.Write("ansi.ini", "[Form]\r\nTitle=Za\xBF\xF3\xB3\xE6\r\n"));
    EXPECT_FALSE(withoutMark.IsUtf8());
    EXPECT_EQ(withoutMark.ReadString("Form", "Title", ""), "Za\xBF\xF3\xB3\xE6");
}

TEST(IniFile, LongUtf8ValueIsNotCutInsideACharacter) {
    std::string letters;
    for (int i = 0; i < 1500; ++i)
        letters += "\xC4\x85"; // two bytes each: byte 2047 is the middle of a letter
    TTempFolder dir;
    const TIniFile utf8(dir.Write("bom.ini", "\xEF\xBB\xBF[T]\nk=" + letters + "\n"));
    // The limit of 2047 bytes falls after the first byte of the 1024th letter, so the cut steps
    // back to 1023 whole letters, which are 2046 bytes.
    EXPECT_EQ(utf8.ReadString("T", "k", ""), letters.substr(0, 2046));

    // Without the mark the value is bytes and is cut at exactly 2047 of them.
    const TIniFile ansi(dir.Write("ansi.ini", "[T]\nk=" + letters + "\n"));
    EXPECT_EQ(ansi.ReadString("T", "k", ""), letters.substr(0, 2047));
}

TEST(IniFile, BinaryJunkDoesNotHideLaterSections) {
    // The fixed seed makes the same junk on every run, since the standard defines the numbers this
    // generator gives.
    std::mt19937 random(1250);
    std::string junk(1 << 20, '\0');
    for (auto& c : junk)
        c = static_cast<char>(random() & 0xFF);
    TTempFolder dir;
    // The line break before the header ends whatever line the junk stopped in; otherwise [After]
    // would not start a line of its own.
    const TIniFile ini(dir.Write("junk.ini", junk + "\n[After]\nk=v\n"));
    EXPECT_EQ(ini.ReadString("After", "k", "<d>"), "v");
    EXPECT_TRUE(ini.SectionExists("After"));
}

// A page definition is read up to its first 16 MiB: the section that ends on the last byte is
// read whole, the one after it is absent.
TEST(IniFile, BytesPastTheReadLimitAreAbsent) {
    constexpr size_t ReadLimit = size_t{16} * 1024 * 1024;
    const std::string last = "[Last]\nlast=1\n";
    std::string text = "[T]\nearly=1\n";
    // One comment line of exactly 1024 bytes: the semicolon, 1022 dashes and the line break. It
    // adds size but no keys.
    const std::string filler = ";" + std::string(1022, '-') + "\n";
    // Stops while there is still room for at least one more filler and the last section. The
    // subtraction below therefore cannot go under zero, which for size_t would wrap to a huge
    // number.
    while (text.size() + 2 * filler.size() + last.size() <= ReadLimit)
        text += filler;
    // The 2 stands for the semicolon and the line break. With the texts used here 2022 bytes are
    // left before the last section, so this line gets 2020 dashes.
    text += ";" + std::string(ReadLimit - last.size() - text.size() - 2, '-') + "\n";
    text += last;
    ASSERT_EQ(text.size(), ReadLimit);
    // Starts on the first byte past the limit, so none of it may be seen.
    text += "[Late]\nlate=1\n";
    TTempFolder dir;
    const TIniFile ini(dir.Write("huge.ini", text));
    EXPECT_EQ(ini.ReadInteger("T", "early", 0), 1);
    EXPECT_EQ(ini.ReadInteger("Last", "last", 0), 1);
    EXPECT_FALSE(ini.SectionExists("Late"));
    EXPECT_EQ(ini.ReadInteger("Late", "late", 0), 0);
}

TEST(IniFile, PathWithBackslashesAndOtherLetterCaseIsFound) {
    TTempFolder dir;
    dir.Write("Contents/autorun.ini", "[Form]\nback=1\n");
    // The file was written with a slash and other letter case. If it were not found, the file
    // would read as having no sections and the default, false, would come back.
    const TIniFile ini(dir.Root() + "\\CONTENTS\\AutoRun.INI");
    EXPECT_TRUE(ini.ReadBool("FORM", "back", false));
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------
// The layout the authoring tools ask for: where each part stands, and what the reader set aside.

TEST(IniLayout, NotesLinesRepeatsAndStrayLinesWithoutChangingAnswers) {
    TTempFolder folder;
    const std::string text =
        "stray=1\r\n[A]\r\nk=1\r\n; note\r\nK=2\r\n\r\n[b]\r\nwords\r\n[a]\r\nk=3\r\nlong=" + std::string(3000, 'x') +
        "\r\n";
    const std::string path = folder.Write("page.ini", text);
    TIniLayout layout;
    // Only this reader is given a layout to fill; the plain one opens the same file, so that their
    // answers can be compared at the end.
    const TIniFile noted(path, layout);
    const TIniFile plain(path);

    ASSERT_EQ(layout.Sections.size(), 3u);
    EXPECT_EQ(layout.Sections[0].Line, 2);
    EXPECT_EQ(layout.Sections[1].Name, "b");
    EXPECT_TRUE(layout.Sections[1].Keys.empty());
    EXPECT_TRUE(layout.Sections[2].Ignored);
    EXPECT_EQ(layout.Sections[2].Line, 9);
    EXPECT_EQ(layout.Sections[2].FirstLine, 2);
    ASSERT_EQ(layout.Sections[0].Keys.size(), 2u);
    EXPECT_TRUE(layout.Sections[0].Keys[1].Ignored);
    EXPECT_EQ(layout.Sections[0].Keys[1].Line, 5);
    EXPECT_EQ(layout.Sections[0].Keys[1].FirstLine, 3);
    // The layout tells the full length of the value, beyond the 2047 bytes at which a read is cut,
    // and does so even in an ignored section.
    EXPECT_EQ(layout.Sections[2].Keys[1].ValueLength, 3000u);
    EXPECT_EQ(layout.StrayLines, (std::vector<int>{1, 8}));
    ASSERT_NE(layout.FindKey("a", "K"), nullptr);
    EXPECT_EQ(layout.FindKey("a", "K")->Line, 3);
    EXPECT_EQ(layout.FindKey("a", "long"), nullptr) << "keys of the repeated section are never read";

    // One key that is read, one that stands only in the repeated section and one before any
    // section: the last two must stay absent with or without a layout.
    for (const char* key : {"k", "long", "stray"}) {
        EXPECT_EQ(noted.ReadString("A", key, "-"), plain.ReadString("A", key, "-")) << key;
        EXPECT_EQ(noted.ValueExists("A", key), plain.ValueExists("A", key)) << key;
    }
    EXPECT_EQ(noted.SectionExists("b"), plain.SectionExists("b"));
}

} // namespace
