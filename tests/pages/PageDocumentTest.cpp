// The page document against the menu's reader: written back with no edit a page is the same bytes;
// an edit gives exactly the bytes an author would have typed; and what the reader reads after an
// edit is the new value, with every other value as it was.

#include "pages/PageDocument.h"

#include "pages/PageKeys.h"
#include "platform/CodePages.h"
#include "vcl/core/IniFile.h"

#include "../support/CaseName.h"
#include "../support/PageValues.h"
#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Feeds page text to TPageDocument, applies edits and compares the bytes that come out. The text
// before and after is also read through TIniFile, the menu's reader, to show that the edits
// changed the values they name and no others. Tables of cases drive the round trips, edits,
// refusals and byte order mark, and a seeded random run strings many edits together. The last
// group goes through real files, where Save compares the disk with what was read. Throughout, an
// Apply takes effect as a whole or is refused and leaves the bytes alone.
const std::string Bom = "\xEF\xBB\xBF";

// A page that is turned down is recorded as a failure, and an empty document is handed back, so
// the caller never dereferences an empty optional.
TPageDocument Document(const std::string& bytes) {
    std::optional<TPageDocument> document = TPageDocument::FromBytes(bytes);
    EXPECT_TRUE(document.has_value());
    return document ? *document : TPageDocument();
}

// ---- Read and written back with no edit

struct TRoundTripCase {
    std::string Name;
    std::string Bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const TRoundTripCase& row, std::ostream* out) {
    *out << row.Name;
}

class RoundTrip : public testing::TestWithParam<TRoundTripCase> {};

// Applying an empty list of edits must be accepted and must not normalise anything: line ends,
// blanks and stray lines come back as they were.
TEST_P(RoundTrip, GivesTheSameBytes) {
    TPageDocument document = Document(GetParam().Bytes);
    EXPECT_EQ(document.Bytes(), GetParam().Bytes);
    EXPECT_FALSE(document.Modified());
    // The vector is spelled out because Apply takes a single edit as well, and a bare pair of
    // braces could stand for either.
    EXPECT_FALSE(document.Apply(std::vector<TPageEdit>{}).Refused());
    EXPECT_EQ(document.Bytes(), GetParam().Bytes);
}

// NulEndsALine passes its length, 20, because a plain literal would end at the NUL. LongValue is
// longer than the 2047 characters the menu reads, yet it must be written back whole: the reading
// limit does not shorten what the document holds.
INSTANTIATE_TEST_SUITE_P(
    OddFiles, RoundTrip,
    testing::Values(
        TRoundTripCase{"Empty", ""}, TRoundTripCase{"CrLf", "[FORM]\r\nback=1\r\n"},
        TRoundTripCase{"Lf", "[FORM]\nback=1\n"}, TRoundTripCase{"Cr", "[FORM]\rback=1\r"},
        TRoundTripCase{"MixedLineEnds", "[FORM]\r\nback=1\npol=1\r\r\n"},
        TRoundTripCase{"NoLastLineEnd", "[FORM]\r\nback=1"},
        TRoundTripCase{"ByteOrderMark", Bom + "[IMAGE1]\r\nTitle=\xC5\xBC\xC3\xB3\xC5\x82w\r\n"},
        TRoundTripCase{"ByteOrderMarkAlone", Bom},
        TRoundTripCase{"Comments", "; a page\r\n# another tool's note\r\n[FORM] ; the frame\r\nback=1\r\n"},
        TRoundTripCase{"BlanksAroundEverything", "  [ IMAGE1 ]  \r\n\tTop   =   5\t \r\n   \r\n\t\r\n"},
        TRoundTripCase{"RepeatedSectionsAndKeys", "[IMAGE1]\nTop=1\ntop=2\n[image1]\nTop=3\n"},
        TRoundTripCase{"LinesTheReaderIgnores", "stray=1\nno equals here\n[broken header\n[FORM]\nwords\nback=1\n"},
        TRoundTripCase{"NulEndsALine", std::string("[FORM]\nback=1\0pol=1\n", 20)},
        TRoundTripCase{"QuotedValues", "[IMAGE1]\nTitle=\" a \"\nHint='b'\nText=\"c\n"},
        TRoundTripCase{"HighBytes", "[IMAGE1]\r\nTitlePol=\xBF\xF3\xB3w\r\nTitleRus=\xCC\xE8\xF0\r\n\xFF\xFE\r\n"},
        TRoundTripCase{"LongValue", "[IMAGE1]\nText=" + std::string(3000, 'x') + "\n"}),
    CaseName<TRoundTripCase>);

// ---- What the reader reads, before and after

// After the edits, the edited keys read their new values, removed keys and sections are gone, a
// renumbered section reads under its new name, and every other value reads as before.
void ExpectReadsAsEdited(const std::string& before, const std::string& after, const std::vector<TPageEdit>& edits) {
    // The mark in the edited text decides how its values are decoded when they are compared below.
    const bool utf8 = after.substr(0, 3) == Bom;
    // Starts from what the reader finds in the old text and replays the edits on it, so the result
    // is worked out without the document's own logic.
    TReadValues expected = ReadAll(TIniFile("", before));
    // Values set by an edit, kept in UTF-8 until compared.
    std::map<std::pair<std::string, std::string>, std::string> set;
    // The edits are replayed in order because a later one may name a section that an earlier one
    // made, as when IMAGE1 becomes IMAGE2 and a key is then set in IMAGE2. Names are put in lower
    // case, as the reader matches them without regard to case.
    for (const TPageEdit& edit : edits) {
        const std::string section = Lower(edit.Section);
        // Generic because it serves two maps of different types. It goes on from the iterator that
        // erase returns, since the erased one is no longer valid.
        const auto eraseSection = [&](auto& values) {
            for (auto it = values.begin(); it != values.end();)
                it = it->first.first == section ? values.erase(it) : std::next(it);
        };
        switch (edit.Kind) {
        case TPageEdit::TKind::SetKey:
            // A place is held in one of the two maps at a time: a set value leaves the bytes read
            // before and waits in the other map in UTF-8.
            expected.erase({section, Lower(edit.Key)});
            set[{section, Lower(edit.Key)}] = edit.Value;
            break;
        case TPageEdit::TKind::RemoveKey:
            expected.erase({section, Lower(edit.Key)});
            set.erase({section, Lower(edit.Key)});
            break;
        case TPageEdit::TKind::RenameKey: {
            // For a rename the edit's Value holds the new key name.
            const std::pair<std::string, std::string> from{section, Lower(edit.Key)}, to{section, Lower(edit.Value)};
            // The value is copied before the old place is erased. Old and new must differ even in
            // lower case, or the erase would drop the value just stored; the document refuses such
            // a rename.
            if (const auto it = expected.find(from); it != expected.end()) {
                expected[to] = it->second;
                expected.erase(from);
            }
            if (const auto it = set.find(from); it != set.end()) {
                set[to] = it->second;
                set.erase(from);
            }
            break;
        }
        case TPageEdit::TKind::RemoveSection:
            eraseSection(expected);
            eraseSection(set);
            break;
        case TPageEdit::TKind::RenumberSection: {
            // Keeps what stands before the first digit and puts the new number after it: image7
            // with 9 gives image9.
            const std::string renamed =
                section.substr(0, section.find_first_of("0123456789")) + std::to_string(edit.Number);
            // The values are gathered under the new name first, then the old section is erased,
            // then they are put in. This order also holds when the new number equals the old one:
            // the values are erased and come straight back.
            TReadValues moved;
            for (const auto& [place, value] : expected)
                if (place.first == section) moved[{renamed, place.second}] = value;
            eraseSection(expected);
            expected.insert(moved.begin(), moved.end());
            std::map<std::pair<std::string, std::string>, std::string> movedSet;
            for (const auto& [place, value] : set)
                if (place.first == section) movedSet[{renamed, place.second}] = value;
            eraseSection(set);
            set.insert(movedSet.begin(), movedSet.end());
            break;
        }
        // A new section has no values yet, so the reader has nothing more to find.
        case TPageEdit::TKind::AddSection:
            break;
        }
    }
    TReadValues read = ReadAll(TIniFile("", after));
    for (const auto& [place, value] : set) {
        const auto found = read.find(place);
        ASSERT_NE(found, read.end()) << place.second << " in [" << place.first << "] is not read";
        // The section and key are passed along because, on a page without the mark, they decide
        // the code page: TitlePol is in windows-1250, TitleRus in windows-1251.
        EXPECT_EQ(AsUtf8(found->second, place.first, place.second, utf8), value)
            << place.second << " in [" << place.first << "]";
        // Values that have been checked are taken out, so that the comparison below covers the
        // rest: a value lost, changed or added by accident shows up there.
        read.erase(found);
    }
    EXPECT_EQ(read, expected);
}

// ---- Edits and the exact bytes they give

struct TEditCase {
    std::string Name;
    std::string Before;
    std::vector<TPageEdit> Edits;
    std::string After;
};

void PrintTo(const TEditCase& row, std::ostream* out) {
    *out << row.Name;
}

class Edits : public testing::TestWithParam<TEditCase> {};

// Checks each edit twice, by its exact bytes and by what the reader makes of them. The bytes alone
// could match a wrong expectation; the reading alone would miss lost comments or spacing.
TEST_P(Edits, GiveTheseBytesAndReadBackAsEdited) {
    TPageDocument document = Document(GetParam().Before);
    const TEditOutcome outcome = document.Apply(GetParam().Edits);
    ASSERT_FALSE(outcome.Refused()) << outcome.Error;
    EXPECT_EQ(document.Bytes(), GetParam().After);
    // An edit that leaves the bytes the same, such as setting a value it already has, must not
    // mark the page as modified.
    EXPECT_EQ(document.Modified(), GetParam().After != GetParam().Before);
    ExpectReadsAsEdited(GetParam().Before, document.Bytes(), GetParam().Edits);
}

using E = TPageEdit;

// A new key follows the last key of the first section of that name, with that key's spacing and
// the file's line ends; blank lines and the next section's comment stay below it. A new section is
// set apart like the others: two blank lines between IMAGE1 and IMAGE2 put two before TEXT1. An
// empty page gets CR LF. Setting or renaming a key touches the first occurrence, the one the
// reader uses, whereas removing a key takes its repeats in that section and removing or
// renumbering a section takes every one of the name.
INSTANTIATE_TEST_SUITE_P(
    Changes, Edits,
    testing::Values(
        TEditCase{"ValueReplacedInPlace",
                  "; frame\r\n[FORM]\r\nback  =  0  \r\npol=1\r\n",
                  {E::SetKey("FORM", "back", "1")},
                  "; frame\r\n[FORM]\r\nback  =  1  \r\npol=1\r\n"},
        TEditCase{
            "NamesMatchedWithoutLetterCase", "[form]\nBACK=0\n", {E::SetKey("FORM", "back", "1")}, "[form]\nBACK=1\n"},
        TEditCase{"FirstOfRepeatedKeys",
                  "[IMAGE1]\nTitle=a\nTITLE=b\n",
                  {E::SetKey("IMAGE1", "Title", "c")},
                  "[IMAGE1]\nTitle=c\nTITLE=b\n"},
        TEditCase{"FirstOfRepeatedSections",
                  "[IMAGE1]\nTop=1\n[IMAGE1]\nTop=2\nLeft=7\n",
                  {E::SetKey("IMAGE1", "Top", "5"), E::SetKey("IMAGE1", "Left", "8")},
                  "[IMAGE1]\nTop=5\nLeft=8\n[IMAGE1]\nTop=2\nLeft=7\n"},
        TEditCase{"NewKeyAfterTheSectionsLastKey",
                  "[IMAGE1]\r\nTop=1\r\n\r\n; the second\r\n[IMAGE2]\r\nTop=2\r\n",
                  {E::SetKey("IMAGE1", "Left", "3")},
                  "[IMAGE1]\r\nTop=1\r\nLeft=3\r\n\r\n; the second\r\n[IMAGE2]\r\nTop=2\r\n"},
        TEditCase{"NewKeySpacedAsTheLastKey",
                  "[TEXT1]\n  Top = 1\n",
                  {E::SetKey("TEXT1", "Left", "4")},
                  "[TEXT1]\n  Top = 1\n  Left = 4\n"},
        TEditCase{"NewKeyInASectionWithoutKeys",
                  "[IMAGE1]\n\n[IMAGE2]\n",
                  {E::SetKey("IMAGE1", "Top", "1")},
                  "[IMAGE1]\nTop=1\n\n[IMAGE2]\n"},
        TEditCase{"NewKeyKeepsTheMissingLastLineEnd",
                  "[FORM]\r\nback=1",
                  {E::SetKey("FORM", "pol", "1")},
                  "[FORM]\r\nback=1\r\npol=1"},
        TEditCase{"NewKeyInTheFilesOwnLineEnds",
                  "[FORM]\rback=1\r",
                  {E::SetKey("FORM", "pol", "1")},
                  "[FORM]\rback=1\rpol=1\r"},
        TEditCase{"KeyRenamedInItsLine",
                  "[IMAGE1]\r\n  Bitmpa1 = pic.bmp ; x\r\nTop=1\r\n",
                  {E::RenameKey("IMAGE1", "Bitmpa1", "Bitmap1")},
                  "[IMAGE1]\r\n  Bitmap1 = pic.bmp ; x\r\nTop=1\r\n"},
        TEditCase{"KeyRenamedWhereTheReaderReadsIt",
                  "[IMAGE1]\nTTop=1\n[IMAGE2]\nTTop=3\n[image1]\nTTop=4\n",
                  {E::RenameKey("IMAGE1", "ttop", "Left")},
                  "[IMAGE1]\nLeft=1\n[IMAGE2]\nTTop=3\n[image1]\nTTop=4\n"},
        TEditCase{"RenameMatchesWithoutLetterCase",
                  "[FORM]\nbakc=1\npol=1\n",
                  {E::RenameKey("form", "BAKC", "back")},
                  "[FORM]\nback=1\npol=1\n"},
        TEditCase{"QuotesKeptAsTheAuthorWroteThem",
                  "[IMAGE1]\nTitle='Old'\n",
                  {E::SetKey("IMAGE1", "Title", "New")},
                  "[IMAGE1]\nTitle='New'\n"},
        TEditCase{"BlanksAroundAValueQuoted",
                  "[IMAGE1]\nTitle=a\n",
                  {E::SetKey("IMAGE1", "Title", " padded ")},
                  "[IMAGE1]\nTitle=\" padded \"\n"},
        TEditCase{"QuotesAroundAWholeValueQuoted",
                  "[IMAGE1]\n",
                  {E::SetKey("IMAGE1", "Hint", "\"x\"")},
                  "[IMAGE1]\nHint=\"\"x\"\"\n"},
        TEditCase{
            "AnUnbalancedQuoteIsText", "[IMAGE1]\n", {E::SetKey("IMAGE1", "Hint", "\"x")}, "[IMAGE1]\nHint=\"x\n"},
        TEditCase{"EmptyValue", "[IMAGE1]\nTitle=a\n", {E::SetKey("IMAGE1", "Title", "")}, "[IMAGE1]\nTitle=\n"},
        TEditCase{"LongestValueTheMenuReads",
                  "[IMAGE1]\n",
                  {E::SetKey("IMAGE1", "Text", std::string(2047, 'x'))},
                  "[IMAGE1]\nText=" + std::string(2047, 'x') + "\n"},
        TEditCase{"SameValueWritesNothing",
                  "[FORM]\r\nback = \"1\"\r\n",
                  {E::SetKey("FORM", "back", "1")},
                  "[FORM]\r\nback = \"1\"\r\n"},
        TEditCase{"RemoveKeyTakesItsRepeatsToo",
                  "[IMAGE1]\nTop=1\nLeft=2\ntop=3\n[IMAGE1]\nTop=4\n",
                  {E::RemoveKey("IMAGE1", "Top")},
                  "[IMAGE1]\nLeft=2\n[IMAGE1]\nTop=4\n"},
        TEditCase{"RemoveTheLastLine", "[FORM]\nback=1\npol=1", {E::RemoveKey("FORM", "pol")}, "[FORM]\nback=1"},
        TEditCase{"RemoveAKeyThatIsNotThere", "[FORM]\nback=1\n", {E::RemoveKey("FORM", "pol")}, "[FORM]\nback=1\n"},
        TEditCase{"NewSectionSetApartAsTheOthers",
                  "[IMAGE1]\r\nTop=1\r\n\r\n\r\n[IMAGE2]\r\nTop=2\r\n",
                  {E::AddSection("TEXT1"), E::SetKey("TEXT1", "Text", "Hi")},
                  "[IMAGE1]\r\nTop=1\r\n\r\n\r\n[IMAGE2]\r\nTop=2\r\n\r\n\r\n[TEXT1]\r\nText=Hi\r\n"},
        TEditCase{"NewSectionWhereSectionsTouch",
                  "[IMAGE1]\nTop=1\n[IMAGE2]\nTop=2",
                  {E::SetKey("IMAGE3", "Top", "3")},
                  "[IMAGE1]\nTop=1\n[IMAGE2]\nTop=2\n[IMAGE3]\nTop=3"},
        TEditCase{"NewSectionAfterTrailingBlankLines",
                  "[FORM]\nback=1\n\n",
                  {E::AddSection("IMAGE1")},
                  "[FORM]\nback=1\n\n[IMAGE1]\n"},
        TEditCase{"FirstSectionOfAnEmptyPage", "", {E::SetKey("FORM", "back", "1")}, "[FORM]\r\nback=1\r\n"},
        TEditCase{"RemoveASectionWithItsComment",
                  "[IMAGE1]\nTop=1\n\n; second\n[IMAGE2]\nTop=2\n\n; third\n[IMAGE3]\nTop=3\n",
                  {E::RemoveSection("IMAGE2")},
                  "[IMAGE1]\nTop=1\n\n; third\n[IMAGE3]\nTop=3\n"},
        TEditCase{"RemoveTheLastSection",
                  "[IMAGE1]\nTop=1\n\n[IMAGE2]\nTop=2",
                  {E::RemoveSection("image2")},
                  "[IMAGE1]\nTop=1"},
        TEditCase{"RemoveEverySectionOfTheName",
                  "[IMAGE1]\nTop=1\n[TEXT1]\nTop=2\n[image1]\nTop=3\n",
                  {E::RemoveSection("IMAGE1")},
                  "[TEXT1]\nTop=2\n"},
        TEditCase{"RenumberKeepsTheHeadersSpelling",
                  "[ image7 ] ; seven\r\nTop=1\r\n",
                  {E::RenumberSection("IMAGE7", 9)},
                  "[ image9 ] ; seven\r\nTop=1\r\n"},
        TEditCase{"RenumberMovesRepeatsToo",
                  "[TEXT2]\nTop=1\n[TEXT2]\nTop=2\n",
                  {E::RenumberSection("TEXT2", 10)},
                  "[TEXT10]\nTop=1\n[TEXT10]\nTop=2\n"},
        TEditCase{"SeveralEditsAsOne",
                  "[IMAGE1]\nTop=1\n",
                  {E::RenumberSection("IMAGE1", 2), E::SetKey("IMAGE2", "Left", "5"), E::AddSection("IMAGE1"),
                   E::SetKey("IMAGE1", "Top", "9")},
                  "[IMAGE2]\nTop=1\nLeft=5\n\n[IMAGE1]\nTop=9\n"},
        TEditCase{"PolishInWindows1250",
                  "[IMAGE1]\r\n",
                  {E::SetKey("IMAGE1", "TitlePol", "\xC5\xBC\xC3\xB3\xC5\x82w")},
                  "[IMAGE1]\r\nTitlePol=\xBF\xF3\xB3w\r\n"},
        TEditCase{"RussianTitleInWindows1251",
                  "[IMAGE1]\r\n",
                  {E::SetKey("IMAGE1", "TitleRus", "\xD0\x9C\xD0\xB8\xD1\x80")},
                  "[IMAGE1]\r\nTitleRus=\xCC\xE8\xF0\r\n"},
        TEditCase{"PostalAddressInWindows1251",
                  "[Publisher]\n",
                  {E::SetKey("Publisher", "PostalAddressText", "\xD0\x9C\xD0\xB8\xD1\x80")},
                  "[Publisher]\nPostalAddressText=\xCC\xE8\xF0\n"},
        TEditCase{"AKeyTheTableLacksInTheAnsiCodePage",
                  "[FORM]\r\n",
                  {E::SetKey("FORM", "TitleRus", "\xC5\xBC\xC3\xB3\xC5\x82w")},
                  "[FORM]\r\nTitleRus=\xBF\xF3\xB3w\r\n"},
        TEditCase{"Utf8PageStaysUtf8",
                  Bom + "[IMAGE1]\n",
                  {E::SetKey("IMAGE1", "TitlePol", "\xC5\xBC\xC3\xB3\xC5\x82w"),
                   E::SetKey("IMAGE1", "Title", "\xD0\x9C\xD0\xB8\xD1\x80")},
                  Bom + "[IMAGE1]\nTitlePol=\xC5\xBC\xC3\xB3\xC5\x82w\nTitle=\xD0\x9C\xD0\xB8\xD1\x80\n"},
        TEditCase{"PolishValueNeedingQuotes",
                  "[IMAGE1]\n",
                  {E::SetKey("IMAGE1", "TitlePol", " \xC5\xBC ")},
                  "[IMAGE1]\nTitlePol=\" \xBF \"\n"}),
    CaseName<TEditCase>);

// ---- Edits refused, the page left as it was

struct TRefusalCase {
    std::string Name;
    std::vector<TPageEdit> Edits;
    // What the reason says.
    std::string Says;
};

void PrintTo(const TRefusalCase& row, std::ostream* out) {
    *out << row.Name;
}

class Refusals : public testing::TestWithParam<TRefusalCase> {};

// The cases lean on this page: back is in FORM, Title is in IMAGE1, IMAGE2 exists, and IMAGE3 and
// IMAGE5 do not. A change here can turn a refusal into an accepted edit.
TEST_P(Refusals, LeaveThePageAsItWas) {
    const std::string before = "[FORM]\r\nback=1\r\n\r\n[IMAGE1]\r\nTitle=a\r\n\r\n[IMAGE2]\r\nTop=1\r\n";
    TPageDocument document = Document(before);
    const TEditOutcome outcome = document.Apply(GetParam().Edits);
    ASSERT_TRUE(outcome.Refused());
    // Only a part of the reason is compared, enough to show that the edit was refused for the
    // right cause and not for another.
    EXPECT_NE(outcome.Error.find(GetParam().Says), std::string::npos) << outcome.Error;
    EXPECT_EQ(document.Bytes(), before);
    EXPECT_FALSE(document.Modified());
}

// The limit of 2047 counts bytes as the page stores them. PolishLongerInItsCodePage has 2046
// letters and two Polish ones of one byte each in windows-1250, which makes 2048 and is one too
// many. In OneBadEditRefusesThemAll the first two edits would pass alone, but the line feed in the
// third undoes them as well.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, Refusals,
    testing::Values(
        TRefusalCase{"LineFeedInAValue", {E::SetKey("IMAGE1", "Text", "one\ntwo")}, "line end"},
        TRefusalCase{"CarriageReturnInAValue", {E::SetKey("IMAGE1", "Text", "one\rtwo")}, "line end"},
        TRefusalCase{"NulInAValue", {E::SetKey("IMAGE1", "Text", std::string("a\0b", 3))}, "NUL"},
        TRefusalCase{"LongerThanTheMenuReads", {E::SetKey("IMAGE1", "Text", std::string(2048, 'x'))}, "2047"},
        TRefusalCase{"QuotedStillTooLong", {E::SetKey("IMAGE1", "Text", " " + std::string(2047, 'x'))}, "2047"},
        TRefusalCase{"PolishLongerInItsCodePage",
                     {E::SetKey("IMAGE1", "TitlePol", std::string(2046, 'x') + "\xC5\xBC\xC5\xBC")},
                     "2047"},
        TRefusalCase{"CyrillicInThePolishCodePage",
                     {E::SetKey("IMAGE1", "TitlePol", "a\xD0\x96")},
                     "'\xD0\x96' (U+0416) has no place in windows-1250"},
        TRefusalCase{"PolishInTheRussianCodePage",
                     {E::SetKey("IMAGE1", "TitleRus", "\xC5\x82")},
                     "'\xC5\x82' (U+0142) has no place in windows-1251"},
        TRefusalCase{"NotUtf8", {E::SetKey("IMAGE1", "Title", "\xBF")}, "not UTF-8"},
        TRefusalCase{"KeyNameWithEquals", {E::SetKey("IMAGE1", "a=b", "1")}, "'a=b'"},
        TRefusalCase{"KeyNameLikeAComment", {E::SetKey("IMAGE1", ";Top", "1")}, "comment"},
        TRefusalCase{"KeyNameLikeAnotherToolsComment", {E::SetKey("IMAGE1", "#Top", "1")}, "comment"},
        TRefusalCase{"KeyNameWithBlanks", {E::SetKey("IMAGE1", " Top", "1")}, "blank"},
        TRefusalCase{"EmptyKeyName", {E::RemoveKey("IMAGE1", "")}, "needs a name"},
        TRefusalCase{"SectionNameWithBracket", {E::AddSection("IMAGE]3")}, "'IMAGE]3'"},
        TRefusalCase{"SectionThatIsThere", {E::AddSection("image1")}, "already has"},
        TRefusalCase{"RenumberOntoASectionThatIsThere", {E::RenumberSection("IMAGE1", 2)}, "already has"},
        TRefusalCase{"RenumberOutOfItsRange", {E::RenumberSection("IMAGE1", 99)}, "from 1 to 98"},
        TRefusalCase{"RenumberASectionWithoutNumber", {E::RenumberSection("FORM", 2)}, "not a numbered"},
        TRefusalCase{"RenumberASectionThatIsNotThere", {E::RenumberSection("IMAGE5", 6)}, "no section"},
        TRefusalCase{"RenameOntoAKeyThatIsThere", {E::RenameKey("FORM", "back", "BACK")}, "already has a key"},
        TRefusalCase{"RenameAKeyThatIsNotThere", {E::RenameKey("IMAGE1", "Top", "Left")}, "has no key Top"},
        TRefusalCase{"RenameInASectionThatIsNotThere", {E::RenameKey("IMAGE5", "Top", "Left")}, "no section"},
        TRefusalCase{"RenameToANameLikeAComment", {E::RenameKey("IMAGE1", "Title", ";Title")}, "comment"},
        TRefusalCase{"OneBadEditRefusesThemAll",
                     {E::SetKey("IMAGE1", "Title", "b"), E::AddSection("IMAGE3"), E::SetKey("IMAGE2", "Top", "\n")},
                     "line end"}),
    CaseName<TRefusalCase>);

// ---- The byte order mark added to a UTF-8 page that lacks it

struct TMarkCase {
    std::string Name;
    std::string Before;
    // Empty: refused, the page as it was.
    std::string After;
};

void PrintTo(const TMarkCase& row, std::ostream* out) {
    *out << row.Name;
}

class ByteOrderMark : public testing::TestWithParam<TMarkCase> {};

// The mark claims that the whole text is UTF-8, so a single sequence that is not valid must
// prevent it: with the mark, eight-bit values would be decoded wrongly.
TEST_P(ByteOrderMark, IsAddedOnlyToAPageThatIsUtf8Throughout) {
    TPageDocument document = Document(GetParam().Before);
    const TEditOutcome outcome = document.AddByteOrderMark();
    const std::string& after = GetParam().After.empty() ? GetParam().Before : GetParam().After;
    EXPECT_EQ(outcome.Refused(), GetParam().After.empty()) << outcome.Error;
    EXPECT_EQ(document.Bytes(), after);
    // Whether the document counts as UTF-8 follows from the mark and not from its characters, so a
    // refused page still does not.
    EXPECT_EQ(document.IsUtf8(), after.substr(0, 3) == Bom);
}

// AlreadyMarked is accepted and gets no second mark. In EightBitText 0xBF is a continuation byte
// with no lead byte before it; in HalfASequence 0xC5 asks for one more byte and meets the line end
// instead.
INSTANTIATE_TEST_SUITE_P(
    Pages, ByteOrderMark,
    testing::Values(TMarkCase{"TwoByteCharacters", "[TEXT1]\r\nText=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n",
                              Bom + "[TEXT1]\r\nText=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"},
                    TMarkCase{"LineEndsKept", "[TEXT1]\rText=\xD0\x94\r", Bom + "[TEXT1]\rText=\xD0\x94\r"},
                    TMarkCase{"AlreadyMarked", Bom + "[TEXT1]\nText=\xD0\x94\n", Bom + "[TEXT1]\nText=\xD0\x94\n"},
                    TMarkCase{"EightBitText", "[TEXT1]\nText=\xBF\xF3\xB3\n", ""},
                    TMarkCase{"HalfASequence", "[TEXT1]\nText=\xC5\n", ""}),
    CaseName<TMarkCase>);

TEST(PageDocument, RefusesANewKeyTheSectionsKeyListingCannotHold) {
    // The reader lists a section's keys through a buffer of its own size; a key beyond it would be
    // there and yet not be listed.
    std::string page = "[IMAGE1]\n";
    // The names have 16 letters and one to three digits, 16,990 bytes for all 900 before any
    // separators, which is more than the listing holds.
    for (int i = 0; i < 900; ++i)
        page += "UnknownKeyNumber" + std::to_string(i) + "=1\n";
    TPageDocument document = Document(page);
    const TEditOutcome outcome = document.Apply(E::SetKey("IMAGE1", "Title", "late"));
    ASSERT_TRUE(outcome.Refused());
    // The edit itself is well formed. It is refused because the new key would be missing from what
    // the reader lists afterwards.
    EXPECT_NE(outcome.Error.find("would not read back"), std::string::npos) << outcome.Error;
    EXPECT_EQ(document.Bytes(), page);
}

// The text is nothing but line ends, so its size, one byte over the limit, is the only thing to
// object to.
TEST(PageDocument, ARefusedPageIsNotTakenForEditing) {
    EXPECT_FALSE(TPageDocument::FromBytes(std::string(TPageDocument::MaxBytes + 1, '\n')).has_value());
}

// Random edits on a page of every oddity agree with the reader at each step.
TEST(PageDocument, RandomEditsAgreeWithTheReader) {
    // Mixes line ends, repeated sections and keys in different letter case, a stray line, a broken
    // header, quoted blanks and a last line without an end, so that random edits land beside each
    // of them.
    const std::string page = "; top\r\nstray\r\n[FORM]\r\nback=1\r\n\r\n[image1]\nTop = 1\ntop=2\n\r\n# note\r\n"
                             "[IMAGE1]\r\nLeft=3\r\n[TEXT1]\r\n  Text = ' quoted '\r\n[broken\r\nColor=5";
    // Two of these sections are not on the page at first, so that edits also create sections and
    // meet missing ones.
    const std::vector<std::string> sections = {"FORM", "IMAGE1", "image2", "TEXT1", "TEXT3"};
    const std::vector<std::string> keys = {"back", "Top", "LEFT", "Text", "TextRus", "Color"};
    // Values that test the quoting and parsing: empty, padded, already quoted, a lone quote, an
    // equals sign with a semicolon, brackets. The Cyrillic letter fits TextRus in a numbered
    // section but has no place in windows-1250, so some of these edits are refused.
    const std::vector<std::string> values = {"", "1", " a ", "'q'", "\xD0\x9C", "x=y;z", "\"", "[v]"};
    // A fixed seed, so that a failing step comes up again when the same build is run again.
    std::mt19937 random(7);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    TPageDocument document = Document(page);
    int applied = 0;
    for (int step = 0; step < 400; ++step) {
        TPageEdit edit;
        // Half of the edits set a key; the rest are shared among removing keys, adding or removing
        // sections, and renumbering. Renumbering stays within 1 to 4 to meet existing sections
        // often.
        switch (random() % 6) {
        case 0:
        case 1:
        case 2:
            edit = E::SetKey(pick(sections), pick(keys), pick(values));
            break;
        case 3:
            edit = E::RemoveKey(pick(sections), pick(keys));
            break;
        case 4:
            edit = random() % 2 ? E::AddSection(pick(sections)) : E::RemoveSection(pick(sections));
            break;
        default:
            edit = E::RenumberSection(pick(sections), static_cast<int>(random() % 4) + 1);
            break;
        }
        const std::string before = document.Bytes();
        const TEditOutcome outcome = document.Apply(edit);
        // A refusal is a fair outcome here, as the picks know nothing of the page's state, but it
        // must leave the bytes alone. It is not counted as applied.
        if (outcome.Refused()) {
            EXPECT_EQ(document.Bytes(), before) << outcome.Error;
            continue;
        }
        ++applied;
        // Each step is checked against the text just before it, so an error shows at the edit that
        // caused it.
        ExpectReadsAsEdited(before, document.Bytes(), {edit});
        // Stops at the first failure, since later steps would build on a page that is already
        // wrong, and prints the text the failing edit started from.
        if (HasFailure()) {
            ADD_FAILURE() << "at step " << step << " from:\n" << before;
            return;
        }
    }
    // Most edits of the mix are ones the page can take.
    EXPECT_GT(applied, 200);
}

// ---- Reading from and saving to the disk

TEST(PageDocumentOnDisk, SavesTheEditedBytesAndNothingElse) {
    const TScratchFolder folder("velmora-document");
    const std::string page = "; mine\r\n[FORM]\r\nback=0\r\n";
    const std::string path = folder.Write("autorun.ini", page);
    std::string error;
    std::optional<TPageDocument> document = TPageDocument::Read(path, error);
    ASSERT_TRUE(document) << error;
    ASSERT_FALSE(document->Apply(E::SetKey("FORM", "back", "1")).Refused());
    const Platform::TSaveResult saved = document->Save(path);
    EXPECT_EQ(saved.Status, Platform::TSaveStatus::Saved) << saved.Message;
    EXPECT_EQ(folder.Held("autorun.ini"), "; mine\r\n[FORM]\r\nback=1\r\n");
    // One entry means that the save left no temporary or backup file beside the page.
    EXPECT_EQ(folder.Entries(), 1u);
    EXPECT_FALSE(document->Modified());
    // Saved once, the page is what the disk holds: a second edit saves over it without a conflict.
    ASSERT_FALSE(document->Apply(E::SetKey("FORM", "pol", "1")).Refused());
    // Works only if the first save also renewed what the document remembers of the disk; otherwise
    // its own earlier write would look like a change made by someone else.
    EXPECT_EQ(document->Save(path).Status, Platform::TSaveStatus::Saved);
    EXPECT_EQ(folder.Held("autorun.ini"), "; mine\r\n[FORM]\r\nback=1\r\npol=1\r\n");
}

// Save must compare the contents with what was read, as neither the size nor a coarse time stamp
// would show this change.
TEST(PageDocumentOnDisk, APageChangedOnDiskIsAConflict) {
    const TScratchFolder folder("velmora-document");
    const std::string path = folder.Write("autorun.ini", "[FORM]\r\nback=0\r\n");
    std::string error;
    std::optional<TPageDocument> document = TPageDocument::Read(path, error);
    ASSERT_TRUE(document) << error;
    // The same size, as another editor saving within a FAT time step could leave it.
    folder.Write("autorun.ini", "[FORM]\r\nback=2\r\n");
    ASSERT_FALSE(document->Apply(E::SetKey("FORM", "back", "1")).Refused());
    const Platform::TSaveResult saved = document->Save(path);
    EXPECT_EQ(saved.Status, Platform::TSaveStatus::Conflict);
    EXPECT_NE(saved.Message.find("changed on disk"), std::string::npos) << saved.Message;
    // The other editor's text stays on the disk, and the document keeps its own edit and still
    // counts as modified, so neither side's work is lost.
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\r\nback=2\r\n");
    EXPECT_TRUE(document->Modified());
}

TEST(PageDocumentOnDisk, NothingIsWrittenWithoutAChange) {
    const TScratchFolder folder("velmora-document");
    const std::string path = folder.Write("autorun.ini", "[FORM]\nback=1\n");
    std::string error;
    std::optional<TPageDocument> document = TPageDocument::Read(path, error);
    ASSERT_TRUE(document) << error;
    // The value is the one already there, so the edit is accepted and the document stays
    // unmodified.
    ASSERT_FALSE(document->Apply(E::SetKey("FORM", "back", "1")).Refused());
    // Read-only, the file would refuse any write: an unchanged page does not try one.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(document->Save(path).Status, Platform::TSaveStatus::Unchanged);
    EXPECT_EQ(folder.Held("autorun.ini"), "[FORM]\nback=1\n");
}

// Reading a page that does not exist gives an empty document and no error. Saving it untouched
// creates nothing; the file appears with the first save after an edit, with the CR LF line ends an
// empty page gets.
TEST(PageDocumentOnDisk, AMissingPageIsMadeOnlyWhenEdited) {
    const TScratchFolder folder("velmora-document");
    const std::string path = folder.Path("next.ini");
    std::string error;
    std::optional<TPageDocument> document = TPageDocument::Read(path, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->Save(path).Status, Platform::TSaveStatus::Unchanged);
    EXPECT_EQ(folder.Entries(), 0u);
    ASSERT_FALSE(document->Apply(E::SetKey("IMAGE1", "Title", "Next")).Refused());
    EXPECT_EQ(document->Save(path).Status, Platform::TSaveStatus::Saved);
    EXPECT_EQ(folder.Held("next.ini"), "[IMAGE1]\r\nTitle=Next\r\n");
}

} // namespace
