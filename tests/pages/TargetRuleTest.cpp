// What a click starts, from an item's keys, the language and the disc's folders: no window.

#include "pages/TargetRule.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Expected paths are made by plain joining, so both folders end in a slash. A page is expected
// below the second folder and a launched file below the first: "sub\\next.ini" becomes
// "/disc/Contents/sub\\next.ini", while "Docs\\guide.txt" becomes "/disc/Docs\\guide.txt".
// Backslashes from the keys stay as they are.
const TTargetFolders Folders{"/disc/", "/disc/Contents/"};

// The keys of an item whose target is `file` in every language, opened with these settings.
TItemKeys Keys(const std::string& file, const std::string& verb = {}, const std::string& parameters = {},
               const std::string& directory = {}) {
    TItemKeys keys;
    keys.File.Base = file;
    // With the same name in every language slot and in Base, a row's result does not depend on
    // which of them the language number selects. Rows that test that choice use PerLanguage()
    // instead.
    keys.File.Lang.fill(file);
    keys.Operation = verb;
    keys.Parameters = parameters;
    keys.Directory = directory;
    return keys;
}

TPageSettings Offers(const std::string& pol, const std::string& eng) {
    TPageSettings settings;
    settings.ReaderOfferPol = pol;
    settings.ReaderOfferEng = eng;
    return settings;
}

// The answer the test's callback gives when the rule asks whether the system has a PDF reader.
enum class TReader { Registered, Missing };

// What the click should start: the page, or the launch's file, verb, parameters and folder, and
// the installer offered below the disc folder (empty when none is).
struct TExpected {
    TClickResult Result;
    std::string Page;
    std::string File;
    std::string Verb;
    // An absent value and an empty string are different here. An item's launch is expected to
    // carry strings even when the keys are empty, while the installer and the frame's links are
    // expected to carry no value at all.
    std::optional<std::string> Parameters;
    std::optional<std::string> Directory;
    std::string Installer;
};

TExpected Nothing() {
    return {TClickResult::Nothing, "", "", "", std::nullopt, std::nullopt, ""};
}
TExpected Page(const std::string& page) {
    return {TClickResult::PageChange, page, "", "", std::nullopt, std::nullopt, ""};
}
// The defaults become present but empty strings, matching an item whose keys were left out.
// Passing std::nullopt instead would make the comparisons fail.
TExpected Launch(const std::string& file, const std::string& verb = "", const std::string& parameters = "",
                 const std::string& directory = "") {
    return {TClickResult::Launch, "", file, verb, parameters, directory, ""};
}
// The launch still names the document, so the question holds both outcomes: the file to open and
// the installer to offer. The installer is given relative to the disc folder, which the test puts
// in front.
TExpected Question(const std::string& file, const std::string& installer) {
    return {TClickResult::ReaderQuestion, "", file, "", "", "", installer};
}

struct TTargetCase {
    const char* Name;
    TItemKeys Keys;
    int Language;
    TPageSettings Settings;
    TClickedPart Part;
    TReader Reader;
    TExpected Expected;
};

class Targets : public ::testing::TestWithParam<TTargetCase> {};

// Resolves one click per row and compares the outcome. The reader lookup is passed in as a
// callback, so a row decides its answer and the test can also count how often the rule asks.
TEST_P(Targets, AreWhatAClickStarts) {
    const TTargetCase& c = GetParam();
    const TExpected& e = c.Expected;
    int asked = 0;
    const TClickTarget target =
        ResolveTarget(c.Keys, TTextEncoding::Ansi, c.Language, Folders, c.Settings, c.Part, [&] {
            ++asked;
            return c.Reader == TReader::Registered;
        });
    EXPECT_EQ(target.Result, e.Result);
    EXPECT_EQ(target.Page, e.Page);
    // The launch fields are compared just for these two results. For a page change or no action
    // their content is left open.
    if (e.Result == TClickResult::Launch || e.Result == TClickResult::ReaderQuestion) {
        EXPECT_EQ(target.Launch.File, e.File);
        EXPECT_EQ(target.Launch.Verb, e.Verb);
        EXPECT_EQ(target.Launch.Parameters, e.Parameters);
        EXPECT_EQ(target.Launch.Directory, e.Directory);
        // A relative working folder is one of the disc.
        EXPECT_EQ(target.Launch.BaseFolder, Folders.Disc);
    }
    // The offer pointer tells whether an installer is proposed, so the installer's own fields are
    // read only when it is set. "Install\\arce505pol.exe" is then expected as
    // "/disc/Install\\arce505pol.exe".
    if (e.Installer.empty()) {
        EXPECT_EQ(target.Offer, nullptr);
    } else {
        ASSERT_NE(target.Offer, nullptr);
        EXPECT_EQ(target.Installer.File, Folders.Disc + e.Installer);
        EXPECT_EQ(target.Installer.Verb, "open");
        EXPECT_FALSE(target.Installer.Parameters);
        EXPECT_FALSE(target.Installer.Directory);
    }
    // Only a click on a PDF's picture asks the system about a reader.
    const bool mayAsk = c.Part == TClickedPart::Picture && c.Keys.File.Base.size() > 4 &&
                        c.Keys.File.Base.substr(c.Keys.File.Base.size() - 4) == ".pdf";
    // The size test has to come first, because size() - 4 on an empty name would wrap to a huge
    // offset and substr would throw. The count is exact: a PDF picture asks once even when a
    // reader is registered or the language has no offer, and any other row must not ask. The
    // ending is compared in lower case, so a picture row named "doc.PDF" would be expected not to
    // ask.
    EXPECT_EQ(asked, mayAsk ? 1 : 0);
}

// Language n reads slot n - 1, so 1 gives "pol\\czytaj.txt" and 4 gives "page.INI". The empty slot
// of language 3 means no action, without falling back to Base; only a number outside the table,
// such as 9, takes "readme.txt".
TItemKeys PerLanguage() {
    TItemKeys keys = Keys("readme.txt");
    keys.File.Lang = {"pol\\czytaj.txt", "eng\\readme.txt", "", "page.INI"};
    return keys;
}

using R = TClickResult;
using P = TClickedPart;
const std::string Pl = "\xB3\xF3\xBF"; // "łóż" in windows-1250

// In the PDF rows language 1 follows the Polish offer and language 3 the English one, and both "1"
// and "yes" count as an offer. Language 4 with only the Polish offer set launches the document
// directly. The page rows show that the extension is matched without regard to case, and
// "old.ini\\readme" that it is looked for only after the last separator.
INSTANTIATE_TEST_SUITE_P(
    Clicks, Targets,
    ::testing::Values(
        TTargetCase{"NoTarget", Keys(""), 1, {}, P::Picture, TReader::Missing, Nothing()},
        TTargetCase{
            "APage", Keys("sub\\next.ini"), 1, {}, P::Picture, TReader::Missing, Page("/disc/Contents/sub\\next.ini")},
        TTargetCase{
            "APageInCapitals", Keys("NEXT.Ini"), 2, {}, P::Title, TReader::Missing, Page("/disc/Contents/NEXT.Ini")},
        TTargetCase{
            "ADocument", Keys("Docs\\guide.txt"), 1, {}, P::Picture, TReader::Missing, Launch("/disc/Docs\\guide.txt")},
        TTargetCase{"AProgramWithParametersAndFolder",
                    Keys("setup\\install.exe", "open", "/q /lang=" + Pl, "setup"),
                    1,
                    {},
                    P::Picture,
                    TReader::Missing,
                    Launch("/disc/setup\\install.exe", "open", "/q /lang=\xC5\x82\xC3\xB3\xC5\xBC", "setup")},
        TTargetCase{"AnExtensionInAFolderNameIsNone",
                    Keys("old.ini\\readme"),
                    1,
                    {},
                    P::Picture,
                    TReader::Missing,
                    Launch("/disc/old.ini\\readme")},
        TTargetCase{"APdfWithAReader", Keys("doc.pdf"), 1, Offers("1", "1"), P::Picture, TReader::Registered,
                    Launch("/disc/doc.pdf")},
        TTargetCase{"APdfWithoutAReaderInPolish", Keys("doc.pdf"), 1, Offers("1", ""), P::Picture, TReader::Missing,
                    Question("/disc/doc.pdf", "Install\\arce505pol.exe")},
        TTargetCase{"APdfWithoutAReaderInGerman", Keys("doc.pdf"), 3, Offers("", "yes"), P::Picture, TReader::Missing,
                    Question("/disc/doc.pdf", "Install\\rp505enu.exe")},
        TTargetCase{"APdfWithoutAnOfferForTheLanguage", Keys("doc.pdf"), 4, Offers("1", ""), P::Picture,
                    TReader::Missing, Launch("/disc/doc.pdf")},
        TTargetCase{"APdfsTitleNeverAsks", Keys("doc.PDF"), 1, Offers("1", "1"), P::Title, TReader::Missing,
                    Launch("/disc/doc.PDF")},
        TTargetCase{"AMissingFileIsStillLaunched",
                    Keys("gone\\nothing.doc"),
                    2,
                    {},
                    P::Title,
                    TReader::Missing,
                    Launch("/disc/gone\\nothing.doc")},
        TTargetCase{"PolishChain", PerLanguage(), 1, {}, P::Picture, TReader::Missing, Launch("/disc/pol\\czytaj.txt")},
        TTargetCase{
            "EnglishChain", PerLanguage(), 2, {}, P::Picture, TReader::Missing, Launch("/disc/eng\\readme.txt")},
        TTargetCase{"GermanChainEmpty", PerLanguage(), 3, {}, P::Picture, TReader::Missing, Nothing()},
        TTargetCase{
            "RussianChainAPage", PerLanguage(), 4, {}, P::Picture, TReader::Missing, Page("/disc/Contents/page.INI")},
        TTargetCase{"LanguageOutsideTheTableTakesTheBase",
                    PerLanguage(),
                    9,
                    {},
                    P::Picture,
                    TReader::Missing,
                    Launch("/disc/readme.txt")}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FrameTargets, LinksLogoAndBack) {
    const TClickTarget web = ResolveWebLink("www.example.com", TTextEncoding::Utf8);
    EXPECT_EQ(web.Result, TClickResult::Launch);
    EXPECT_EQ(web.Launch.Verb, "open");
    EXPECT_EQ(web.Launch.File, "http://www.example.com");
    EXPECT_FALSE(web.Launch.Parameters);
    EXPECT_FALSE(web.Launch.Directory);

    // An 8-bit address reaches the shell as the system's text.
    const TClickTarget mail = ResolveMailLink("biuro@" + Pl + ".pl", TTextEncoding::Ansi);
    EXPECT_EQ(mail.Result, TClickResult::Launch);
    EXPECT_EQ(mail.Launch.File, "mailto:biuro@\xC5\x82\xC3\xB3\xC5\xBC.pl?subject=temat");

    // Each language from 1 to 4 has its own folder, so language 1 is expected to open
    // "/disc/page\\pol\\about.htm". The folder names are part of the disc's layout and must match
    // exactly.
    const struct {
        int Language;
        const char* Folder;
    } logos[] = {{1, "page\\pol\\"}, {2, "page\\eng\\"}, {3, "page\\dou\\"}, {4, "page\\rus\\"}};
    for (const auto& logo : logos) {
        // Adds the language number to a failure message, since the checks below are the same lines
        // for each row.
        SCOPED_TRACE(logo.Language);
        const TClickTarget about = ResolveLogo(logo.Language, Folders);
        EXPECT_EQ(about.Result, TClickResult::Launch);
        EXPECT_EQ(about.Launch.File, Folders.Disc + logo.Folder + "about.htm");
    }
    // A language outside the table has no about page and starts nothing, unlike an item, which
    // takes its base name in that case.
    EXPECT_EQ(ResolveLogo(0, Folders).Result, TClickResult::Nothing);

    // The page to return to is already a full path and must come back unchanged; putting the
    // contents folder in front again would break it.
    const TClickTarget back = ResolveBack("/disc/Contents/autorun.ini");
    EXPECT_EQ(back.Result, TClickResult::PageChange);
    EXPECT_EQ(back.Page, "/disc/Contents/autorun.ini");
}

} // namespace
