// velmora-check on discs built here: every planted mistake at its file and line and nothing else,
// and the demo disc clean.

#include "authoring/DiscCheck.h"

#include "../support/TestDisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace Authoring;

namespace {

// A finding the test expects on a line, with words its message must hold.
struct TExpect {
    TSeverity Severity;
    std::string Kind;
    std::string Says = {};
};

TExpect Warning(const char* kind, const char* says = "") {
    return {TSeverity::Warning, kind, says};
}
TExpect Error(const char* kind, const char* says = "") {
    return {TSeverity::Error, kind, says};
}

// One line of a page definition and what the checker must say about it.
struct TLine {
    std::string Text;
    std::vector<TExpect> Expect = {};
};

struct TPlanted {
    std::string File; // below the disc folder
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

const std::string LongText(3000, 'x');

class CheckPlantedMistakes : public ::testing::Test {
protected:
    void SetUp() override {
        FDisc.WriteContents("bg.bmp", SolidBmp(8, 8, 0xFFFFFF));
        FDisc.WriteContents("pic.bmp", SolidBmp(40, 30, 0x0000FF));
        FDisc.WriteContents("tool.bmp", SolidBmp(24, 24, 0x00FF00));
        FDisc.WriteContents("broken.bmp", "BM this is not a bitmap");
        FDisc.WriteContents("photo.png", "\x89PNG\r\n");
        FDisc.Write("Docs/guide.pdf", "%PDF-1.4\n");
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

std::string Describe(const TFinding& f) {
    std::ostringstream out;
    WriteText(out, {f});
    return out.str();
}

TEST_F(CheckPlantedMistakes, EveryMistakeIsFoundAtItsLineAndNothingElse) {
    TDiscCheck check(FDisc.Root());
    std::vector<TFinding> found = check.Run();
    for (const TPlanted& p : FPlanted) {
        const auto it = std::find_if(found.begin(), found.end(), [&](const TFinding& f) {
            return f.File == p.File && f.Line == p.Line && f.Kind == p.Expect.Kind && f.Severity == p.Expect.Severity;
        });
        if (it == found.end()) {
            ADD_FAILURE() << "not found: " << p.File << ":" << p.Line << ": " << SeverityName(p.Expect.Severity) << " ["
                          << p.Expect.Kind << "]";
            continue;
        }
        EXPECT_NE(it->Message.find(p.Expect.Says), std::string::npos) << Describe(*it);
        found.erase(it);
    }
    for (const TFinding& f : found)
        ADD_FAILURE() << "reported but not planted: " << Describe(f);
}

TEST_F(CheckPlantedMistakes, ReachesPagesThroughEveryLanguageAndLetterCase) {
    TDiscCheck check(FDisc.Root());
    check.Run();
    std::vector<std::string> files;
    for (const TReachedPage& page : check.Pages())
        files.push_back(page.File);
    EXPECT_EQ(files,
              (std::vector<std::string>{"Contents/autorun.ini", "Contents/sub/page.ini", "Contents/sub/utf8.ini"}));
}

TEST_F(CheckPlantedMistakes, JsonCarriesTheSameFindings) {
    TDiscCheck check(FDisc.Root());
    const std::vector<TFinding> found = check.Run();
    std::ostringstream json;
    WriteJson(json, found);
    const std::string text = json.str();
    EXPECT_NE(text.find("\"file\": \"Contents/autorun.ini\", \"line\": 16, \"severity\": \"warning\", \"kind\": "
                        "\"number\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"errors\": 6"), std::string::npos) << text;
    // The undefined byte is quoted nowhere raw: the output stays UTF-8.
    EXPECT_EQ(text.find('\x81'), std::string::npos);
}

TEST(Check, MissingMainPageIsAnError) {
    TTestDisc disc;
    disc.MakeFolder("Contents");
    TDiscCheck check(disc.Root());
    const std::vector<TFinding> found = check.Run();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].File, "Contents/autorun.ini");
    EXPECT_EQ(found[0].Kind, "missing-page");
    EXPECT_TRUE(HasErrors(found));
}

TEST(Check, DemoDiscIsClean) {
    TDiscCheck check(VELMORA_SOURCE_DIR "/examples/demo-disc");
    const std::vector<TFinding> found = check.Run();
    for (const TFinding& f : found)
        ADD_FAILURE() << Describe(f);
    EXPECT_EQ(check.Pages().size(), 3u);
}

// The [Publisher] section of the main page: known, its keys and logo faces checked as the menu
// loads them.
struct TPublisherCase {
    const char* Name;
    // The page the section stands in, below Contents.
    std::string Page;
    std::vector<TLine> Section;
};

class CheckPublisher : public ::testing::TestWithParam<TPublisherCase> {};

TEST_P(CheckPublisher, FindsWhatIsWrongAndNothingElse) {
    const TPublisherCase& c = GetParam();
    TTestDisc disc;
    disc.WriteContents("logo.bmp", SolidBmp(32, 32, 0x0000FF));
    disc.WriteContents("big.bmp", SolidBmp(40, 40, 0x0000FF));
    disc.WriteContents("broken.bmp", "BM this is not a bitmap");
    std::vector<TPlanted> planted;
    std::vector<TLine> page = {{"[FORM]"}, {"back=0"}};
    page.insert(page.end(), c.Section.begin(), c.Section.end());
    if (c.Page != "autorun.ini") {
        WritePage(disc, "autorun.ini", {{"[IMAGE1]"}, {"Title=Sub"}, {"ShellFile=" + c.Page}}, planted);
        page[1].Text = "back=1";
    }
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

} // namespace
