// velmora-check on discs built here: every planted mistake at its file and line and nothing else,
// and the demo disc clean.

#include "authoring/DiscCheck.h"

#include "vcl/core/IniFile.h"

#include "../support/TestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace Authoring;

namespace {

// A finding the test expects on a line, with words its message must hold.
struct TExpect {
    TSeverity Severity;
    std::string Kind;
    // Part of the message is enough. Left out, the wording is not checked, because find then gives
    // position 0.
    std::string Says = {};
};

// Warning and Error shorten the tables below. A note has no such helper and is written out with
// TSeverity::Note.
TExpect Warning(const char* kind, const char* says = "") {
    return {TSeverity::Warning, kind, says};
}
TExpect Error(const char* kind, const char* says = "") {
    return {TSeverity::Error, kind, says};
}

// One line of a page definition and what the checker must say about it.
struct TLine {
    // Without its line end, which WritePage adds.
    std::string Text;
    // Empty for a line that must give no finding; a line may also expect several.
    std::vector<TExpect> Expect = {};
};

// An expectation tied to its place. The tests compare these with the checker's findings one to
// one, so a finding that is not listed fails the test as well.
struct TPlanted {
    std::string File; // below the disc folder
    // Counted from 1; 0 stands for a finding about the file as a whole, such as a page nothing
    // links to.
    int Line;
    TExpect Expect;
};

// Writes the page below Contents and notes the findings its lines expect.
void WritePage(const TTestDisc& disc, const std::string& relative, const std::vector<TLine>& lines,
               std::vector<TPlanted>& planted) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i].Text + "\r\n";
        for (const TExpect& e : lines[i].Expect)
            planted.push_back({"Contents/" + relative, int(i + 1), e});
    }
    disc.WriteContents(relative, text);
}

// Long enough to bring out the "cut" warning; that expectation names the 3000 characters, so the
// two change together.
const std::string LongText(3000, 'x');

// A disc with many kinds of mistake at once, and the list of what must be reported about it. The
// fixture is made anew for each test, so no test sees another's disc or list.
class CheckPlantedMistakes : public ::testing::Test {
protected:
    // The pictures and documents are there so that the names which should resolve do. A missing
    // one would add a finding nobody planted and fail the exact comparison.
    void SetUp() override {
        FDisc.WriteContents("bg.bmp", SolidBmp(8, 8, 0xFFFFFF));
        FDisc.WriteContents("pic.bmp", SolidBmp(40, 30, 0x0000FF));
        FDisc.WriteContents("tool.bmp", SolidBmp(24, 24, 0x00FF00));
        // Begins like a bitmap but is none, so it must be reported as unreadable and not as a
        // wrong format, which is what photo.png is for.
        FDisc.WriteContents("broken.bmp", "BM this is not a bitmap");
        FDisc.WriteContents("photo.png", "\x89PNG\r\n");
        // Lies beside Contents, in the disc folder itself. The page names it as Docs\Guide.pdf,
        // and the only finding expected there is the missing reader for English, so the different
        // letter case must not matter.
        FDisc.Write("Docs/guide.pdf", "%PDF-1.4\n");
        // No page links to this one, which is its mistake.
        FDisc.WriteContents("old.ini", "[FORM]\nback=1\n");

        WritePage(FDisc, "autorun.ini",
                  {
                      {"; One planted mistake of each kind."},
                      {"[FORM]"},
                      {"pol=1"},
                      {"eng=1"},
                      {"back=yes", {Warning("boolean", "'back' value 'yes' is not a number")}},
                      {"bgColor=0xFFFFFF"},
                      {"bgBitmap=BG.BMP"},
                      {"AcrobatReaderPol=1", {Error("reader", "Install\\arce505pol.exe")}},
                      {"stray words", {Warning("syntax")}},
                      {""},
                      {"[TOOLBUTTON1]", {Warning("layout", "lies over the language flags")}},
                      {"Bitmap=tool.bmp"},
                      {"[IMAGE1]"},
                      {"Left=10"},
                      {"Top=10"},
                      {"Width=50px", {Warning("number", "'Width' value '50px' is not a number; the default is used")}},
                      {"Bitmap1=pic.bmp"},
                      {"Bitmpa2=pic.bmp", {Warning("unknown-key", "did you mean 'Bitmap2'?")}},
                      {"Titel=Hello", {Warning("unknown-key", "did you mean 'Title'?")}},
                      {"TitlePol=Witaj"},
                      {"TitleEng=Hello"},
                      {"ShellFile=Docs\\Guide.pdf", {Warning("reader", "AcrobatReaderEng")}},
                      {"Top=20", {Warning("duplicate-key", "repeats line 15")}},
                      {"[IMAGE2]", {Warning("empty-section")}},
                      {"[IMAGE07]", {Warning("unknown-section", "did you mean [IMAGE7]?")}},
                      {"Left=1"},
                      {"[IMAGE99]", {Warning("unknown-section", "[IMAGE1] to [IMAGE98]")}},
                      {"Left=1"},
                      {"[TOOLBUTTON9]", {Warning("unknown-section", "[TOOLBUTTON1] to [TOOLBUTTON8]")}},
                      {"Width=30"},
                      {"[IMAGE1]", {Warning("duplicate-section", "repeats the one at line 13")}},
                      {"Left=99"},
                      {"[IMAGE3]", {Warning("language", "no title in language 2")}},
                      {"Bitmap1=img\\missing.bmp", {Error("missing-file")}},
                      {"TitlePol=Tylko"},
                      {"[IMAGE4]"},
                      {"Bitmap1=broken.bmp", {Error("unreadable-picture")}},
                      {"[IMAGE5]", {Warning("layout", "reaches past the page area")}},
                      {"Left=590"},
                      {"[IMAGE6]", {Warning("layout", "title of [IMAGE6]")}},
                      {"Top=310"},
                      {"Height=30"},
                      {"Title=Cut"},
                      {"[IMAGE8]"},
                      {"Bitmap1=photo.png", {Error("picture-format")}},
                      {"[IMAGE9]"},
                      {"ShellFile=Setup\\missing.exe", {Error("missing-target")}},
                      {"[IMAGE10]"},
                      {"ShellFile=nowhere.ini", {Error("missing-page")}},
                      {"[IMAGE11]"},
                      {"ShellFile=SUB\\Page.ini"},
                      {"[IMAGE12]"},
                      {"ShellFilePol=sub\\utf8.ini"},
                      {"[IMAGE13]", {Warning("language", "no description in language 1")}},
                      {"TextEng=Only in English"},
                      {"[TEXT1]"},
                      {"Text=" + LongText, {Warning("cut", "3000 characters")}},
                      {"[TEXT2]", {Warning("layout", "outside the page area")}},
                      {"Left=700"},
                      {"Text=far"},
                      {"Size=999", {Warning("range", "'Size' value 999 is outside -400..400; the menu uses 400")}},
                      {"Top=-40000", {Warning("range", "outside -32768..32767; the menu uses -32768")}},
                  },
                  FPlanted);
        // Reached from autorun.ini as SUB\Page.ini. Only the fourth tool button is expected to
        // collide with the Back button; the three before it show where the warning must not begin.
        // The byte 0x81 is flagged under TitlePol but not under TitleRus, so the code page has to
        // be chosen by key and not by page.
        WritePage(FDisc, "sub/page.ini",
                  {
                      {"[FORM]"},
                      {"back=1"},
                      {"[TOOLBUTTON1]"},
                      {"Width=30"},
                      {"[TOOLBUTTON2]"},
                      {"Width=30"},
                      {"[TOOLBUTTON3]"},
                      {"Width=30"},
                      {"[TOOLBUTTON4]", {Warning("layout", "under the Back button's socket")}},
                      {"Width=30"},
                      {"[TEXT1]"},
                      {"TextPol=\x81", {Warning("codepage", "0x81, which windows-1250 leaves undefined")}},
                      // Each key in its code page: a Russian title in windows-1251, parameters in ANSI.
                      {"[IMAGE1]"},
                      {"TitleRus=\x81"},
                      {"TitlePol=\x81", {Warning("codepage", "0x81, which windows-1250 leaves undefined")}},
                      {"ShellParameters=\x83", {Warning("codepage", "0x83, which windows-1250 leaves undefined")}},
                  },
                  FPlanted);
        // Linked only through ShellFilePol, so it is checked only if links for a single language
        // are followed. The three bytes after "Wait" are one character in UTF-8, and the page has
        // no mark to say so.
        WritePage(FDisc, "sub/utf8.ini",
                  {
                      {"[TEXT1]"},
                      {"Left=10"},
                      {"Text=Wait\xE2\x80\xA6", {{TSeverity::Note, "encoding", "without a byte order mark"}}},
                  },
                  FPlanted);
        FPlanted.push_back({"Contents/old.ini", 0, Warning("unreached-page")});
    }

    TTestDisc FDisc;
    std::vector<TPlanted> FPlanted;
};

// Uses the checker's own text output, so a failure reads like the line a user of the checker would
// see.
std::string Describe(const TFinding& f) {
    std::ostringstream out;
    WriteText(out, {f});
    return out.str();
}

// Each planted finding takes one match out of the list, so two equal findings need two
// expectations, and whatever is left at the end was not expected.
TEST_F(CheckPlantedMistakes, EveryMistakeIsFoundAtItsLineAndNothingElse) {
    TDiscCheck check(FDisc.Root());
    std::vector<TFinding> found = check.Run();
    for (const TPlanted& p : FPlanted) {
        // The message is left out of the match. Wrong wording then fails as wrong wording, with
        // the finding shown, and not as a finding that is missing.
        const auto it = std::find_if(found.begin(), found.end(), [&](const TFinding& f) {
            return f.File == p.File && f.Line == p.Line && f.Kind == p.Expect.Kind && f.Severity == p.Expect.Severity;
        });
        if (it == found.end()) {
            ADD_FAILURE() << "not found: " << p.File << ":" << p.Line << ": " << SeverityName(p.Expect.Severity) << " ["
                          << p.Expect.Kind << "]";
            // There is nothing to compare or erase here: the iterator is at the end and must not
            // be dereferenced.
            continue;
        }
        EXPECT_NE(it->Message.find(p.Expect.Says), std::string::npos) << Describe(*it);
        // Erasing invalidates the iterator, which is why every round searches from the beginning
        // again.
        found.erase(it);
    }
    for (const TFinding& f : found)
        ADD_FAILURE() << "reported but not planted: " << Describe(f);
}

TEST_F(CheckPlantedMistakes, ReachesPagesThroughEveryLanguageAndLetterCase) {
    TDiscCheck check(FDisc.Root());
    // The findings are not needed, but the pages are read only after the run has followed the
    // links.
    check.Run();
    std::vector<std::string> files;
    for (const TReachedPage& page : check.Pages())
        files.push_back(page.File);
    // Compared in order, the main page first. The link says SUB\Page.ini, yet the name must come
    // back as it is spelt on the disc. old.ini is absent because no link leads to it.
    EXPECT_EQ(files,
              (std::vector<std::string>{"Contents/autorun.ini", "Contents/sub/page.ini", "Contents/sub/utf8.ini"}));
}

TEST_F(CheckPlantedMistakes, JsonCarriesTheSameFindings) {
    TDiscCheck check(FDisc.Root());
    const std::vector<TFinding> found = check.Run();
    std::ostringstream json;
    WriteJson(json, found);
    const std::string text = json.str();
    // The Width=50px line of autorun.ini, with file, line, severity and kind in exactly this order
    // and spacing.
    EXPECT_NE(text.find("\"file\": \"Contents/autorun.ini\", \"line\": 16, \"severity\": \"warning\", \"kind\": "
                        "\"number\""),
              std::string::npos)
        << text;
    // The Error entries of autorun.ini: reader, missing-file, unreadable-picture, picture-format,
    // missing-target and missing-page. The other two pages plant none.
    EXPECT_NE(text.find("\"errors\": 6"), std::string::npos) << text;
    // The undefined byte is quoted nowhere raw: the output stays UTF-8.
    EXPECT_EQ(text.find('\x81'), std::string::npos);
}

TEST(Check, MissingMainPageIsAnError) {
    TTestDisc disc;
    // The folder is there but empty, so the missing page is the one thing wrong with the disc.
    disc.MakeFolder("Contents");
    TDiscCheck check(disc.Root());
    const std::vector<TFinding> found = check.Run();
    // ASSERT, because found[0] below would be read out of range if the list were empty.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].File, "Contents/autorun.ini");
    EXPECT_EQ(found[0].Kind, "missing-page");
    EXPECT_TRUE(HasErrors(found));
}

TEST(Check, DemoDiscIsClean) {
    TDiscCheck check(VELMORA_SOURCE_DIR "/examples/demo-disc");
    const std::vector<TFinding> found = check.Run();
    // Not even a note is accepted here, which is stricter than HasErrors.
    for (const TFinding& f : found)
        ADD_FAILURE() << Describe(f);
    // Guards against a clean result that comes from not following the links: all three pages must
    // have been reached.
    EXPECT_EQ(check.Pages().size(), 3u);
}

// The [Publisher] section of the main page: known, its keys and logo faces checked as the menu
// loads them.
struct TPublisherCase {
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters
    // and digits.
    const char* Name;
    // The page the section stands in, below Contents.
    std::string Page;
    std::vector<TLine> Section;
};

class CheckPublisher : public ::testing::TestWithParam<TPublisherCase> {};

TEST_P(CheckPublisher, FindsWhatIsWrongAndNothingElse) {
    const TPublisherCase& c = GetParam();
    TTestDisc disc;
    // Three logo files to choose from: one of the right size, one too large at 40 x 40 pixels, and
    // one that cannot be decoded.
    disc.WriteContents("logo.bmp", SolidBmp(32, 32, 0x0000FF));
    disc.WriteContents("big.bmp", SolidBmp(40, 40, 0x0000FF));
    disc.WriteContents("broken.bmp", "BM this is not a bitmap");
    std::vector<TPlanted> planted;
    std::vector<TLine> page = {{"[FORM]"}, {"back=0"}};
    page.insert(page.end(), c.Section.begin(), c.Section.end());
    // A page other than the main one needs a link to it, or it would be reported as unreached. The
    // main page is therefore written here as a plain linking page, with no mistakes of its own.
    if (c.Page != "autorun.ini") {
        WritePage(disc, "autorun.ini", {{"[IMAGE1]"}, {"Title=Sub"}, {"ShellFile=" + c.Page}}, planted);
        // page[1] is the back line from the list above, so that line must stay second.
        page[1].Text = "back=1";
    }
    // Written after the link page, into the same list; the findings are looked up by file and
    // line, so the order of writing does not matter.
    WritePage(disc, c.Page, page, planted);
    std::vector<TFinding> found = TDiscCheck(disc.Root()).Run();
    for (const TPlanted& p : planted) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const TFinding& f) {
            return f.File == p.File && f.Line == p.Line && f.Kind == p.Expect.Kind && f.Severity == p.Expect.Severity;
        });
        if (it == found.end()) {
            ADD_FAILURE() << "not found: " << p.File << ":" << p.Line << " [" << p.Expect.Kind << "]";
            continue;
        }
        EXPECT_NE(it->Message.find(p.Expect.Says), std::string::npos) << Describe(*it);
        found.erase(it);
    }
    for (const TFinding& f : found)
        ADD_FAILURE() << "reported but not planted: " << Describe(f);
}

// EveryKeyRight also has LOGO.BMP find logo.bmp. UndefinedBytes shows that the code page depends
// on the key: the web address is judged by windows-1250 and the postal address by windows-1251. In
// OnAnotherPage only the section header is reported; the missing logo below it must bring no
// second finding.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPublisher,
    ::testing::Values(
        TPublisherCase{"EveryKeyRight",
                       "autorun.ini",
                       {{"[Publisher]"},
                        {"WebAddress=www.example.test"},
                        {"ContactAddress=menu@example.test"},
                        {"PostalAddressText=One\\nTwo\\nThree"},
                        {"LogoBitmap=LOGO.BMP"},
                        {"LogoBitmapHover=logo.bmp"}}},
        TPublisherCase{
            "MisspeltKey",
            "autorun.ini",
            {{"[PUBLISHER]"}, {"WebAdress=www.example.test", {Warning("unknown-key", "did you mean 'WebAddress'?")}}}},
        TPublisherCase{"MissingLogo",
                       "autorun.ini",
                       {{"[Publisher]"}, {"LogoBitmap=none.bmp", {Error("missing-file", "built-in face is shown")}}}},
        TPublisherCase{"UnreadableLogo",
                       "autorun.ini",
                       {{"[Publisher]"}, {"LogoBitmap=broken.bmp", {Error("unreadable-picture", "built-in face")}}}},
        TPublisherCase{"LogoOfAnotherSize",
                       "autorun.ini",
                       {{"[Publisher]"}, {"LogoBitmapHover=big.bmp", {Error("logo-size", "not 32 x 32 pixels")}}}},
        TPublisherCase{"UndefinedBytes",
                       "autorun.ini",
                       {{"[Publisher]"},
                        {"WebAddress=\x81", {Warning("codepage", "windows-1250")}},
                        {"PostalAddressText=\x98", {Warning("codepage", "windows-1251")}}}},
        TPublisherCase{
            "OnAnotherPage",
            "sub.ini",
            {{"[Publisher]", {Warning("unknown-section", "only from the main page")}}, {"LogoBitmap=none.bmp"}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- What a disc loses silently, each named once at its line

// Every planted finding found at its file and line, with its words, and nothing else.
void ExpectExactly(std::vector<TFinding> found, const std::vector<TPlanted>& planted) {
    // Works on its own copy of the findings, since each match is removed from it.
    for (const TPlanted& p : planted) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const TFinding& f) {
            return f.File == p.File && f.Line == p.Line && f.Kind == p.Expect.Kind && f.Severity == p.Expect.Severity;
        });
        if (it == found.end()) {
            // Gives the expected words as well, which tells apart expectations of the same kind on
            // neighbouring lines.
            ADD_FAILURE() << "not found: " << p.File << ":" << p.Line << ": " << SeverityName(p.Expect.Severity) << " ["
                          << p.Expect.Kind << "] " << p.Expect.Says;
            continue;
        }
        EXPECT_NE(it->Message.find(p.Expect.Says), std::string::npos) << Describe(*it);
        found.erase(it);
    }
    for (const TFinding& f : found)
        ADD_FAILURE() << "reported but not planted: " << Describe(f);
}

// A bitmap of width x height pixels of one colour, small on disc: 8 bits a pixel, run-length coded.
std::string RunLengthBmp(int width, int height) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        // A run is a count byte and a colour index, and a count goes no higher than 255. A row of
        // 4096 pixels takes 16 runs of 255 and one of 16, which makes 34 bytes.
        for (int left = width; left > 0; left -= 255)
            rows += {char(std::min(left, 255)), '\1'};
        // Zero and zero end the row. With them, a row of 4096 pixels comes to 36 bytes, and 4000
        // rows to about 144 KB.
        rows += {'\0', '\0'};
    }
    // Zero and one end the bitmap.
    rows += {'\0', '\1'};
    // The length is given because the text begins with a zero byte; without it the string would
    // come out empty. Two entries of four bytes match ColoursUsed.
    const std::string palette("\0\0\0\0\xFF\xFF\xFF\0", 8);
    return BmpFile({.Width = width, .Height = height, .Bits = 8, .Compression = BiRle8, .ColoursUsed = 2}, palette,
                   rows);
}

// One disc with a certain loss, built by a function because some discs need links, raw bytes or
// very large files that a table of lines cannot express.
struct TLossCase {
    const char* Name;
    // Writes the disc's pages and files and notes the findings they must give.
    std::function<void(TTestDisc& disc, std::vector<TPlanted>& planted)> Build;
};

class CheckSilentLoss : public ::testing::TestWithParam<TLossCase> {};

TEST_P(CheckSilentLoss, IsNamedOnceAtItsLineAndNothingElse) {
    TTestDisc disc;
    std::vector<TPlanted> planted;
    // Has to come before the check, as it both writes the disc and fills the list compared below.
    GetParam().Build(disc, planted);
    ExpectExactly(TDiscCheck(disc.Root()).Run(), planted);
}

// The main page, linking to the page under test below Contents.
void LinkTo(TTestDisc& disc, const std::string& page, std::vector<TPlanted>& planted) {
    // The name is taken from Contents. Neither line expects a finding, so what is reported belongs
    // to the linked page.
    WritePage(disc, "autorun.ini", {{"[IMAGE1]"}, {"ShellFile=" + page}}, planted);
}

// Takes plain ASCII only, since each character simply gets a zero byte beside it: "A" becomes 41
// 00, or 00 41 when big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian, bool mark) {
    // Neither mark contains a zero byte, so plain literals are enough here.
    std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
    for (const char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    // The pairs above rely on braces, which make a string of the two listed characters;
    // parentheses would mean a count and a character.
    return out;
}

// The discs, one for each loss.
namespace Loss {

void PolishUtf8WithoutMark(TTestDisc& disc, std::vector<TPlanted>& planted) {
    WritePage(
        disc, "autorun.ini",
        {{"[TEXT1]"},
         {"Left=1"},
         {"Text=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", {{TSeverity::Note, "encoding", "without a byte order mark"}}},
         {"TextRus=\xD0\x94"},
         {"[IMAGE1]"},
         {"Title=\xC5\x81\xC3\xB3"
          "d\xC5\xBA"}},
        planted);
}

// The same note when the only such text is under a Russian key. The words looked for here are the
// advice in the message, where the Polish case looks for the reason.
void RussianUtf8WithoutMark(TTestDisc& disc, std::vector<TPlanted>& planted) {
    WritePage(disc, "autorun.ini",
              {{"[TEXT1]"},
               {"TextRus=\xD0\x94\xD0\xBE\xD0\xB1\xD1\x80\xD0\xBE",
                {{TSeverity::Note, "encoding", "save it with a byte order mark"}}}},
              planted);
}

// 8-bit Polish is not UTF-8 throughout, and a page with its mark is read as UTF-8.
void PolishInItsCodePage(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // 0xBF cannot begin a character in UTF-8, so the text fails as UTF-8 at its first byte above
    // 0x7F, and no note about a missing mark may appear.
    WritePage(disc, "autorun.ini", {{"[TEXT1]"}, {"Text=Za\xBF\xF3\xB3\xE6"}}, planted);
}

void Utf8WithItsMark(TTestDisc& disc, std::vector<TPlanted>&) {
    // The mark stands directly before [TEXT1], so the header must still be recognised behind it.
    // The list is left untouched: this disc must give no findings.
    disc.WriteContents("autorun.ini", "\xEF\xBB\xBF[TEXT1]\r\nText=Za\xC5\xBC\xC3\xB3\xC5\x82\r\n");
}

void HeaderWithoutBracketAmongSections(TTestDisc& disc, std::vector<TPlanted>& planted) {
    WritePage(disc, "autorun.ini",
              {{"[IMAGE1]"},
               {"Left=1"},
               {"Top=1"},
               {"Title=One"},
               {"[IMAGE2", {Warning("syntax", "reads the 4 keys below it as part of [IMAGE1]")}},
               {"Left=2"},
               {"Top=2"},
               {"Title=Two"},
               {"Wrong=key"},
               {"[IMAGE3]"},
               {"Left=3"},
               {"Left=4", {Warning("duplicate-key", "repeats line 11")}}},
              planted);
}

// Here no section stands above the broken header, so the message has to word it differently.
// [IMAGE1] closes the count at two keys.
void HeaderWithoutBracketFirst(TTestDisc& disc, std::vector<TPlanted>& planted) {
    WritePage(disc, "autorun.ini",
              {{"[FORM", {Warning("syntax", "the 2 keys below it, which stand before any section")}},
               {"back=1"},
               {"pol=1"},
               {"[IMAGE1]"},
               {"Left=1"}},
              planted);
}

void Utf16WithMark(TTestDisc& disc, std::vector<TPlanted>& planted) {
    LinkTo(disc, "wide.ini", planted);
    // Little-endian with a mark, on a linked page. A single finding for the whole file is
    // expected, and none for the lines inside it.
    disc.WriteContents("wide.ini", Utf16("[IMAGE1]\r\nLeft=1\r\nTitle=Wide\r\n", false, true));
    planted.push_back(
        {"Contents/wide.ini", 0,
         Error("encoding",
               "save it as UTF-8 with a byte order mark, or as 8-bit text in the code page (windows-1250)")});
}

void Utf16BigEndianWithoutMark(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // With no mark, only the zero bytes can give the encoding away. This is the main page itself,
    // and the one encoding error must be all that is said about it.
    disc.WriteContents("autorun.ini", Utf16("[IMAGE1]\nLeft=1\nTitle=Wide\n", true, false));
    planted.push_back({"Contents/autorun.ini", 0, Error("encoding", "UTF-16")});
}

void ItemsPastTheReadLimit(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // 19 bytes, then lines of 1024 bytes: the limit falls inside the 16384th of them.
    std::string page = "[IMAGE1]\r\nTitle=a\r\n";
    // One semicolon, 1021 letters and the line end make exactly 1024 bytes.
    const std::string filler = ";" + std::string(1021, 'x') + "\r\n";
    // After 16383 filler lines the page has 19 + 16383 * 1024 = 16776211 bytes, still within the
    // limit of 16777216. One more brings it to 16777235 and ends the loop, so what follows lies
    // wholly beyond the limit.
    while (page.size() <= TIniFile::MaxFileBytes)
        page += filler;
    // Its picture does not exist, yet no missing-file finding is expected, because the section is
    // never read.
    page += "[IMAGE2]\r\nBitmap1=missing.bmp\r\nTitle=lost\r\n";
    disc.WriteContents("autorun.ini", page);
    // Two lines of the section plus 16384 fillers: the line the limit cuts through. The number has
    // to follow if MaxFileBytes or the filler's length changes.
    planted.push_back({"Contents/autorun.ini", 2 + 16384, Error("cut", "reads only its first 16777216")});
}

void PicturesPastThePixelLimit(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // Four of these take 250 MB of the 256 MB; a fifth has no room, a small one has.
    disc.WriteContents("big.bmp", RunLengthBmp(4096, 4000));
    // Takes 8 * 8 * 4 = 256 bytes, so it still fits after a big one has been turned away.
    disc.WriteContents("small.bmp", SolidBmp(8, 8, 0xFF));
    std::vector<TLine> lines;
    // A big picture takes 4096 * 4000 * 4 bytes, or 62.5 MB. Four make 250 MB, and the fifth would
    // make 312.5 MB.
    for (int n = 1; n <= 6; ++n) {
        lines.push_back({"[IMAGE" + std::to_string(n) + "]"});
        lines.push_back({n == 6 ? "Bitmap1=small.bmp" : "Bitmap1=big.bmp"});
    }
    lines[9].Expect = {Error("picture-budget", "the pictures before it take 250 MB of the 256 MB")};
    // The same picture in one language only is past the limit in that language.
    lines.push_back({"[IMAGE7]"});
    lines.push_back({"BitmapEng1=big.bmp", {Error("picture-budget", "language 2")}});
    WritePage(disc, "autorun.ini", lines, planted);
}

void NamesThatLeaveTheDisc(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // The same picture goes into the disc folder and into Contents, so that both names on [IMAGE5]
    // which stay on the disc find a file.
    disc.Write("pic.bmp", SolidBmp(8, 8, 0xFF));
    disc.WriteContents("pic.bmp", SolidBmp(8, 8, 0xFF));
    const auto outside = [](const char* says) { return Error("outside-disc", says); };
    // Pictures are named from Contents, so one ".." still ends in the disc folder and it takes two
    // to leave. The program on [IMAGE2] is named from the disc folder, where a single ".." is
    // enough. Names with a drive letter or a leading separator of either kind are refused as
    // absolute, whether or not the file exists.
    WritePage(disc, "autorun.ini",
              {{"[FORM]"},
               {"bgBitmap=C:\\pictures\\tile.bmp", {outside("an absolute name")}},
               {"[IMAGE1]"},
               {"Bitmap1=..\\..\\pic.bmp", {outside("outside the disc folder")}},
               {"Bitmap2=\\pic.bmp", {outside("absolute")}},
               {"[IMAGE2]"},
               {"ShellFile=..\\Setup\\setup.exe", {outside("outside the disc folder")}},
               {"[IMAGE3]"},
               {"ShellFile=..\\..\\other.ini", {outside("outside the disc folder")}},
               {"[IMAGE4]"},
               {"ShellFile=/usr/bin/env", {outside("absolute")}},
               // What stays on the disc is no finding: below the disc folder, and the folder itself.
               {"[IMAGE5]"},
               {"Bitmap1=..\\Contents\\pic.bmp"},
               {"ShellFile=Contents\\..\\pic.bmp"},
               {"[IMAGE6]"},
               {"ShellOperation=explore"},
               {"ShellFile=."},
               {"[Publisher]"},
               {"LogoBitmap=..\\..\\logo.bmp", {outside("outside the disc folder")}}},
              planted);
}

void LinksThatLeadOut(TTestDisc& disc, std::vector<TPlanted>& planted) {
    // Outside the disc, for as long as the test's check runs.
    static const TTempFolder elsewhere;
    // Both files are good in themselves, so the only thing left to report is where they lie.
    elsewhere.Write("pic.bmp", SolidBmp(8, 8, 0xFF));
    elsewhere.Write("page.ini", "[FORM]\nback=1\n");
    disc.WriteContents("inside/pic.bmp", SolidBmp(8, 8, 0xFF));
    // Two folder links with opposite results: away ends outside the disc and must be reported for
    // a picture and for a page, while alias ends inside and must pass. A rule against links as
    // such would fail on [IMAGE2].
    std::filesystem::create_directory_symlink(elsewhere.Root(), disc.Path("Contents/away"));
    std::filesystem::create_directory_symlink(disc.Path("Contents/inside"), disc.Path("Contents/alias"));
    WritePage(disc, "autorun.ini",
              {{"[IMAGE1]"},
               {"Bitmap1=away\\pic.bmp", {Error("outside-disc", "a link that leads out")}},
               {"ShellFile=away\\page.ini", {Error("outside-disc", "a link that leads out")}},
               {"[IMAGE2]"},
               {"Bitmap1=alias\\pic.bmp"}},
              planted);
}

} // namespace Loss

// A function in Loss runs only when it is listed here; its name is given again as text to name the
// test.
INSTANTIATE_TEST_SUITE_P(Discs, CheckSilentLoss,
                         ::testing::Values(TLossCase{"PolishUtf8WithoutMark", Loss::PolishUtf8WithoutMark},
                                           TLossCase{"RussianUtf8WithoutMark", Loss::RussianUtf8WithoutMark},
                                           TLossCase{"PolishInItsCodePage", Loss::PolishInItsCodePage},
                                           TLossCase{"Utf8WithItsMark", Loss::Utf8WithItsMark},
                                           TLossCase{"HeaderWithoutBracketAmongSections",
                                                     Loss::HeaderWithoutBracketAmongSections},
                                           TLossCase{"HeaderWithoutBracketFirst", Loss::HeaderWithoutBracketFirst},
                                           TLossCase{"Utf16WithMark", Loss::Utf16WithMark},
                                           TLossCase{"Utf16BigEndianWithoutMark", Loss::Utf16BigEndianWithoutMark},
                                           TLossCase{"ItemsPastTheReadLimit", Loss::ItemsPastTheReadLimit},
                                           TLossCase{"PicturesPastThePixelLimit", Loss::PicturesPastThePixelLimit},
                                           TLossCase{"NamesThatLeaveTheDisc", Loss::NamesThatLeaveTheDisc},
                                           TLossCase{"LinksThatLeadOut", Loss::LinksThatLeadOut}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The one sure fix a finding carries, or none

struct TFixCase {
    const char* Name;
    // The lines of the main page without their line ends; the place in the list plus one is the
    // line number.
    std::vector<std::string> Page;
    // The line of the finding with the fix, and the fix; Kind None: no finding there has one.
    int Line;
    // Decides which half of the test applies: None asks for a finding without a fix, any other
    // kind for exactly one fix on the whole page.
    TFix::TKind Kind;
    // What the fix puts in place: the right key for a rename, the new value for a boolean, and
    // nothing for a byte order mark.
    std::string Value = {};
    // Words the fix's own description must hold, as distinct from the finding's message.
    std::string Says = {};
};

class CheckSureFix : public ::testing::TestWithParam<TFixCase> {};

TEST_P(CheckSureFix, IsOfferedOnlyWhereItIsSure) {
    const TFixCase& c = GetParam();
    TTestDisc disc;
    std::string page;
    for (const std::string& line : c.Page)
        page += line + "\r\n";
    disc.WriteContents("autorun.ini", page);
    const std::vector<TFinding> found = TDiscCheck(disc.Root()).Run();
    // Points into found, which stays unchanged for the rest of the test.
    std::vector<const TFinding*> fixes;
    for (const TFinding& f : found)
        if (f.Fix.Kind != TFix::TKind::None) fixes.push_back(&f);
    // No line of the page may offer a fix, not only line c.Line, but the finding on that line must
    // still be there. Without the second check a case would also pass if the mistake went
    // unnoticed.
    if (c.Kind == TFix::TKind::None) {
        for (const TFinding* f : fixes)
            ADD_FAILURE() << "a fix offered: " << Describe(*f) << " -> " << f->Fix.Says;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const TFinding& f) { return f.Line == c.Line; }))
            << "the finding stays";
        return;
    }
    // Stops the test here unless there is exactly one, since fixes[0] is read below.
    ASSERT_EQ(fixes.size(), 1u);
    EXPECT_EQ(fixes[0]->Line, c.Line);
    EXPECT_EQ(fixes[0]->Fix.Kind, c.Kind);
    EXPECT_EQ(fixes[0]->Fix.Value, c.Value);
    EXPECT_NE(fixes[0]->Fix.Says.find(c.Says), std::string::npos) << fixes[0]->Fix.Says;
}

using K = TFix::TKind;

// A rename is offered for one slip: a letter changed, added or dropped, or two neighbours swapped.
// Bimtpa1 has two swaps and gets none. Neither does a page where the rename would clash: Tilte and
// Titel both mean Title, and Bitmpa1 stands beside a real Bitmap1. Letter case is no slip, so
// BGCOLR lacks just one letter and becomes bgColor as the key is properly written. The word yes is
// turned into 1 for a boolean key, but not for Left, which takes a number.
INSTANTIATE_TEST_SUITE_P(
    Findings, CheckSureFix,
    ::testing::Values(
        TFixCase{"NeighboursSwapped", {"[IMAGE1]", "Bitmpa1=a.bmp"}, 2, K::RenameKey, "Bitmap1", "renamed 'Bitmap1'"},
        TFixCase{"TwoNamesForOneKey", {"[IMAGE1]", "Tilte=a", "Titel=b"}, 3, K::None},
        TFixCase{"LetterChangedAlone", {"[TEXT1]", "Lefx=1"}, 2, K::RenameKey, "Left"},
        TFixCase{"LetterAdded", {"[IMAGE1]", "Heigght=9"}, 2, K::RenameKey, "Height"},
        TFixCase{"LetterDropped", {"[TOOLBUTTON1]", "Strech=1"}, 2, K::RenameKey, "Stretch"},
        TFixCase{"LetterCaseKeptOutOfIt", {"[FORM]", "BGCOLR=0"}, 2, K::RenameKey, "bgColor"},
        TFixCase{"TwoSlips", {"[IMAGE1]", "Bimtpa1=a.bmp"}, 2, K::None},
        // "Bitmap3" is one slip from Bitmap, Bitmap1 and Bitmap2 alike.
        TFixCase{"AsNearAsAnother", {"[IMAGE1]", "Bitmap3=a.bmp"}, 2, K::None},
        TFixCase{"RightKeyAlreadyThere", {"[IMAGE1]", "Bitmap1=a.bmp", "Bitmpa1=b.bmp"}, 3, K::None},
        TFixCase{"BooleanYes", {"[FORM]", "back=yes"}, 2, K::SetValue, "1", "set to 1: the menu now reads it as true"},
        TFixCase{"BooleanOff", {"[IMAGE1]", "ShowHint=OFF"}, 2, K::SetValue, "0", "reads it as false"},
        TFixCase{"BooleanTrue", {"[TEXT1]", "Bold=True"}, 2, K::SetValue, "1"},
        TFixCase{"BooleanOfNoKnownWord", {"[FORM]", "back=maybe"}, 2, K::None},
        TFixCase{"NumberThatIsAWord", {"[IMAGE1]", "Left=yes"}, 2, K::None},
        TFixCase{"Utf8WithoutMark",
                 {"[TEXT1]", "Left=1", "Text=\xD0\x94"},
                 3,
                 K::AddByteOrderMark,
                 "",
                 "byte order mark added"},
        TFixCase{"EightBitText", {"[TEXT1]", "Text=\xBF", "Wrong=1"}, 3, K::None}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- Findings by file, then line

TEST(Check, FindingsComeByFileAndLine) {
    TTestDisc disc;
    std::vector<TPlanted> planted;
    // Links to zz.ini before a.ini, so findings given in the order of the links would fail the
    // comparison below.
    WritePage(disc, "autorun.ini",
              {{"[IMAGE1]"}, {"ShellFile=zz.ini"}, {"Wrong=1"}, {"[IMAGE2]"}, {"ShellFile=a.ini"}, {"Left=x"}},
              planted);
    disc.WriteContents("zz.ini", "[FORM]\r\nback=1\r\nWrong=1\r\n");
    disc.WriteContents("a.ini", "[FORM]\r\nback=1\r\nWrong=1\r\n[TEXT1]\r\nLeft=x\r\n");
    // Nothing links to this page, so its finding does not come from following links, yet it must
    // be sorted in among the others.
    disc.WriteContents("sub/old.ini", "[FORM]\r\n");
    std::vector<std::pair<std::string, int>> places;
    for (const TFinding& f : TDiscCheck(disc.Root()).Run())
        places.emplace_back(f.File, f.Line);
    // The order is compared too. Line numbers start again in each file, and the main page gets no
    // special place: it comes after a.ini.
    EXPECT_EQ(places, (std::vector<std::pair<std::string, int>>{{"Contents/a.ini", 3},
                                                                {"Contents/a.ini", 5},
                                                                {"Contents/autorun.ini", 3},
                                                                {"Contents/autorun.ini", 6},
                                                                {"Contents/sub/old.ini", 0},
                                                                {"Contents/zz.ini", 3}}));
}

TEST(Check, TextEscapesTheDiscsTextAndJsonKeepsIt) {
    // Made by hand, with control characters in the file name and in the message, and with the
    // three bytes of U+202E, which reverses the direction of the text after it.
    const TFinding finding{"Contents/a\x1b]0;x\x07.ini", 3, TSeverity::Error,
                           "'ShellFile' names '\x1b[2K\x1b[1Ano findings\xE2\x80\xAE'", "missing-target"};
    std::ostringstream text;
    WriteText(text, {finding});
    EXPECT_EQ(text.str(), "Contents/a\\x1b]0;x\\x07.ini:3: error: 'ShellFile' names "
                          "'\\x1b[2K\\x1b[1Ano findings\\u202e' [missing-target]\n");
    std::ostringstream json;
    WriteJson(json, {finding});
    EXPECT_NE(json.str().find("\"message\": \"'ShellFile' names '\\u001b[2K\\u001b[1Ano findings\xE2\x80\xAE'\""),
              std::string::npos)
        << json.str();
}

} // namespace
