// velmora-web's site of the hostile disc (tests/data/web/hostile-disc) and of the demo disc: what
// it holds, what it copies, and every page read back by another parser.

#include "HtmlAudit.h"

#include "../support/CaseName.h"
#include "../support/TempFolder.h"

#include "authoring/PageRender.h"
#include "web/SiteExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    return ReadFileBytes(path.string());
}

// One site per disc for the whole suite: an export takes seconds.
class TSite {
public:
    // The renderer is started before the export. A failed export does not throw here by itself:
    // Written stays false and Error has the reason, so a test must assert Written before it reads
    // files.
    explicit TSite(const std::string& disc) {
        Authoring::StartRenderer();
        // The discs are named from two folders above the test data, which is how
        // "tests/data/web/hostile-disc" and "examples/demo-disc" both fit.
        Written =
            Web::ExportSite(std::string(VELMORA_TEST_DATA_DIR) + "/../../" + disc, Folder.Path("site"), Result, Error);
    }
    std::string Root() const { return Folder.Path("site"); }
    std::string Read(const std::string& file) const { return ReadAll(Root() + "/" + file); }
    // Paths are relative to the site's root, the form Result.Pages and AuditHtml use. They are
    // sorted because a directory is walked in no fixed order.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(Root()))
            if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), Root()).string());
        std::sort(files.begin(), files.end());
        return files;
    }

    TTempFolder Folder;
    Web::TSiteResult Result;
    std::string Error;
    bool Written = false;
};

// Built at the first call and kept until the program ends. The tests share it, so it is handed out
// const and none may depend on another having run.
const TSite& Hostile() {
    static const TSite site("tests/data/web/hostile-disc");
    return site;
}

const TSite& Demo() {
    static const TSite site("examples/demo-disc");
    return site;
}

TEST(WebSite, TheHostileDiscGivesEveryPageInEveryLanguageAndOnlyTheFilesItsPagesLinkTo) {
    const TSite& site = Hostile();
    ASSERT_TRUE(site.Written) << site.Error;
    // Two page definitions in four languages make eight pages, and index.html is the ninth. The
    // vectors are compared whole, so the order counts as well.
    const std::vector<std::string> pages = {"autorun.pl.html",    "autorun.en.html",    "autorun.de.html",
                                            "autorun.ru.html",    "sub/page 2.pl.html", "sub/page 2.en.html",
                                            "sub/page 2.de.html", "sub/page 2.ru.html", "index.html"};
    EXPECT_EQ(site.Result.Pages, pages);
    const std::vector<std::string> copied = {"Docs/Read me #1.txt", "Folder/a b.txt"};
    EXPECT_EQ(site.Result.Copied, copied);
    // The other direction: whatever lies on the disk must be a page, a copied file or something
    // below _site/, so a file exported without being reported fails here.
    for (const std::string& file : site.Files()) {
        SCOPED_TRACE(file);
        const bool ours = file.rfind("_site/", 0) == 0 || std::find(pages.begin(), pages.end(), file) != pages.end() ||
                          std::find(copied.begin(), copied.end(), file) != copied.end();
        EXPECT_TRUE(ours) << "the site holds a file nothing asked for";
    }
    EXPECT_EQ(site.Read("Docs/Read me #1.txt"), "The document the fifth item opens.\n");
}

// What a page definition says and what the page must show for it, character for character.
struct TShownCase {
    const char* Name;
    const char* Page;
    const char* Html;
};

class TShownTest : public ::testing::TestWithParam<TShownCase> {};

TEST_P(TShownTest, ThePageShowsTheTextAsItsCharacters) {
    ASSERT_TRUE(Hostile().Written) << Hostile().Error;
    EXPECT_NE(Hostile().Read(GetParam().Page).find(GetParam().Html), std::string::npos) << GetParam().Html;
}

// Addresses pass two encodings: quotes and angle brackets become %22, %3C and %3E for the URL,
// then "&" becomes "&amp;" for the attribute. The Windows-1250 and Windows-1251 cases expect UTF-8
// in the page.
const TShownCase ShownCases[] = {
    {"ImageInATitle", "autorun.en.html", ">&lt;img src=x onerror=alert(1)&gt;</span>"},
    {"ScriptInATitle", "autorun.en.html", ">&lt;/span&gt;&lt;script&gt;alert(2)&lt;/script&gt;</span>"},
    {"QuotesInAHint", "autorun.en.html", " title=\"&quot; onmouseover=&quot;alert(1)\""},
    {"MarkupInADescription", "autorun.en.html", ">&lt;b&gt;bold&lt;/b&gt;</span>"},
    {"StyleEndInAFreeText", "autorun.en.html", "&lt;/style&gt; &#39;quoted&#39; &quot;double&quot;"},
    {"AcceleratorUnderlined", "autorun.en.html", "><u>W</u>eb</span>"},
    {"Windows1250Title", "autorun.pl.html", ">Za\u017C\u00F3\u0142\u0107</span>"},
    {"Windows1250FreeText", "autorun.pl.html", ">G\u0119\u015Bl\u0105 ja\u017A\u0144</span>"},
    {"Windows1251Title", "autorun.ru.html", ">\u041F\u0440\u043E\u0447\u0442\u0438</span>"},
    {"Windows1251FreeText", "autorun.ru.html", ">\u041F\u0440\u0438\u0432\u0435\u0442</span>"},
    {"Utf8Page", "sub/page 2.en.html", ">\u00DCn\u00EFc\u00F6d\u00E9 &lt;b&gt;<u>a</u>mp;&lt;/b&gt;</span>"},
    {"FileNameEncoded", "autorun.en.html", " href=\"Docs/Read%20me%20%231.txt\""},
    {"PageNameEncoded", "autorun.de.html", " href=\"sub/page%202.de.html\""},
    {"OneFileOnePageInAnyLetterCase", "autorun.de.html", R"(id="i10" href="sub/page%202.de.html")"},
    {"AddressEncoded", "autorun.en.html", " href=\"https://example.com/?a=%22b%22&amp;c=%3Cd%3E\""},
    {"PublisherAddressEncoded", "autorun.en.html", " href=\"http://%22%3E%3Cimg%20src=x%20onerror=alert(1)%3E\""},
    {"BackToTheMainPage", "sub/page 2.ru.html", " href=\"../autorun.ru.html\""},
    {"FolderListed", "sub/page 2.en.html", " href=\"../_site/folders/Folder.html\""},
    {"IndexIsTheMainPageInPolish", "index.html", ">Za\u017C\u00F3\u0142\u0107</span>"},
    {"ItemNamedAsTheMenuNamesIt", "autorun.en.html",
     R"(id="i5" href="Docs/Read%20me%20%231.txt" aria-label="Read me")"},
    {"LinkNamedEscaped", "autorun.en.html", R"(aria-label="&quot;&gt;&lt;img src=x onerror=alert(1)&gt;")"},
    {"DescriptionKeptForTheBoxEscaped", "autorun.en.html",
     R"(<span id="d1" hidden><span class="l0">&lt;b&gt;bold&lt;/b&gt;</span>)"},
    {"FlagInItsOwnLanguage", "autorun.en.html", R"(href="autorun.ru.html" lang="ru" hreflang="ru")"},
    {"TheSiteScriptFromASubPage", "sub/page 2.en.html", R"(<script src="../_site/site.js" defer></script>)"},
};

INSTANTIATE_TEST_SUITE_P(Web, TShownTest, ::testing::ValuesIn(ShownCases), CaseName<TShownCase>);

// Targets the site must not link, whatever they are: each item's page element is no link.
TEST(WebSite, RefusedTargetsAreNoLinksAndAreReported) {
    const TSite& site = Hostile();
    ASSERT_TRUE(site.Written) << site.Error;
    const std::string html = site.Read("autorun.en.html");
    // A refused item keeps its element and id, but as a span. The closing quote after the number
    // keeps "i1" from matching "i10".
    for (const int item : {1, 2, 3, 4, 8, 9}) {
        SCOPED_TRACE(item);
        EXPECT_NE(html.find("<span class=\"item\" id=\"i" + std::to_string(item) + "\""), std::string::npos);
        const std::string note = "autorun.ini: picture " + std::to_string(item) + ": not linked";
        // Matches the start of the note only, so the reason after "not linked" is free to vary;
        // the colon after the number tells picture 1 from picture 10.
        EXPECT_TRUE(std::any_of(site.Result.Notes.begin(), site.Result.Notes.end(),
                                [&](const std::string& n) { return n.rfind(note, 0) == 0; }));
    }
}

// index.html names the main page in each language the disc offers, its flags', for the site's
// script to choose from; no other page does.
TEST(WebSite, TheIndexOffersTheLanguagesWhoseFlagsTheDiscShows) {
    // Used by this test alone, so it is a local static and has no function of its own as the other
    // two sites do.
    static const TSite site("tests/data/web/two-languages-disc");
    ASSERT_TRUE(site.Written) << site.Error;
    const std::string index = site.Read("index.html");
    // The text runs on to "<script", which proves that no third language follows the two.
    EXPECT_NE(index.find("<link rel=\"alternate\" hreflang=\"pl\" href=\"autorun.pl.html\">\n"
                         "<link rel=\"alternate\" hreflang=\"en\" href=\"autorun.en.html\">\n<script"),
              std::string::npos)
        << index;
    EXPECT_EQ(site.Read("autorun.pl.html").find("rel=\"alternate\""), std::string::npos);
    EXPECT_FALSE(site.Read("_site/site.js").empty());
}

// The parameter is a function and not a site: parameters are made when the tests are registered,
// and a site there would be exported even in a run that filters these tests out.
class TAuditTest : public ::testing::TestWithParam<const TSite* (*)()> {};

TEST_P(TAuditTest, EveryPageReadsBackCleanAndLinksOnlyWhatTheSiteHolds) {
    const TSite& site = *GetParam()();
    ASSERT_TRUE(site.Written) << site.Error;
    // AuditHtml passes a decoded path below the root, which is a name on the disk as it stands. A
    // folder does not count as a file.
    const auto exists = [&](const std::string& file) { return fs::is_regular_file(site.Root() + "/" + file); };
    int pages = 0;
    for (const std::string& file : site.Files()) {
        // The length comes first because size() - 5 would wrap round for a shorter name and
        // compare would throw.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".html") != 0) continue;
        ++pages;
        // The file's own path goes along, since its relative links are resolved from its folder.
        // Folder listings below _site/ are audited too.
        for (const std::string& finding : AuditHtml(site.Read(file), file, exists))
            ADD_FAILURE() << finding;
    }
    // Keeps the test from passing on an empty site, where the loop would find nothing to complain
    // of. Nine is the number of pages the hostile disc gives.
    EXPECT_GE(pages, 9);
}

// Returns a pointer to fit the parameter's type; the export happens when the test calls it.
const TSite* HostileSite() {
    return &Hostile();
}
const TSite* DemoSite() {
    return &Demo();
}

// A function pointer has no readable name for a test, so the name is taken from the place in
// Values: keep the two orders the same.
INSTANTIATE_TEST_SUITE_P(Web, TAuditTest, ::testing::Values(&HostileSite, &DemoSite),
                         [](const auto& info) { return info.index == 0 ? "HostileDisc" : "DemoDisc"; });

} // namespace
