// The reader that holds the site's pages to what the exporter writes: pages with one fault
// planted each, which it must name, and a clean page, which it must pass.

#include "HtmlAudit.h"

#include "../support/CaseName.h"

#include "web/PageHtml.h"

#include <gtest/gtest.h>

namespace {

// Each faulty body is built to break one rule only, because the test accepts exactly one finding.
struct TAuditCase {
    const char* Name;
    // The body of a page of the site at sub/page.en.html.
    std::string Body;
    // What the one finding names; empty for a clean page.
    const char* Finding;
};

// Wraps the body in the exporter's own head and foot, so every case also holds those two to the
// audit. The path is the one the test gives to AuditHtml, which lets the links in the head resolve
// from the same folder.
std::string Page(const std::string& body) {
    return Web::PageHead("en", "t", "sub/page.en.html", {Web::SiteStyle}) + body + Web::PageFoot;
}

class THtmlAuditTest : public ::testing::TestWithParam<TAuditCase> {};

TEST_P(THtmlAuditTest, TheFaultIsNamed) {
    // Stands in for the site's folder. Names are compared after decoding, so the file is "a b.txt"
    // here and "a%20b.txt" in the links.
    const auto exists = [](const std::string& file) {
        return file == "_site/site.css" || file == "_site/site.js" || file == "Docs/a b.txt";
    };
    const std::vector<std::string> findings = AuditHtml(Page(GetParam().Body), "sub/page.en.html", exists);
    if (*GetParam().Finding == 0) {
        // The message is built only when the check fails, and then there is a first finding to
        // show.
        EXPECT_TRUE(findings.empty()) << findings.front();
        return;
    }
    // The count catches a second finding that a search for the text alone would let through. It
    // fails for no finding as well, hence the test for empty before front().
    ASSERT_EQ(findings.size(), 1u) << (findings.empty() ? std::string() : findings.front());
    EXPECT_NE(findings[0].find(GetParam().Finding), std::string::npos) << findings[0];
}

// The files a faulty case uses exist unless the missing file is the fault: ScriptOfAnotherFile
// links a document that is there, so only the script rule speaks. ClimbsOut needs two "..", since
// the first merely leaves "sub". SrcsetOutside puts the bad URL second, which shows that the
// search goes on after the first candidate.
const TAuditCase AuditCases[] = {
    {"CleanPage",
     "<script src=\"../_site/site.js\" defer></script><a class=\"skip\" href=\"#i1\">skip</a>"
     "<main class=\"menu\"><a id=\"i1\" href=\"../Docs/a%20b.txt\" title=\"x\" aria-describedby=\"d1\" "
     "data-box=\"d1\"><img src=\"../Docs/a%20b.txt\" width=\"4\" height=\"3\" alt=\"\"></a>"
     "<span id=\"d1\" hidden>x</span><div id=\"box\" aria-live=\"polite\"></div>"
     "<a href=\"https://example.com/\"></a><a href=\"mailto:a@example.com\"></a></main>",
     ""},
    {"Script", "<script>alert(1)</script>", "element <script>"},
    {"InlineScriptWithTheSiteFile", "<script src=\"../_site/site.js\">alert(1)</script>", "element <script>"},
    {"ScriptOfAnotherFile", "<script src=\"../Docs/a%20b.txt\"></script>", "element <script>"},
    {"SkipToNothing", "<a href=\"#i9\">skip</a>", "a reference to no element of the page: i9"},
    {"DescriptionOfNothing", R"(<a href="../Docs/a%20b.txt" aria-describedby="d9">a</a>)",
     "a reference to no element of the page: d9"},
    {"SizeNotANumber", R"(<img src="../Docs/a%20b.txt" width="1;x" height="3" alt="">)", "a size that is not a number"},
    {"EventHandler", "<span onmouseover=\"alert(1)\">x</span>", "event handler onmouseover"},
    {"StyleAttribute", "<span style=\"color:red\">x</span>", "attribute style"},
    {"ScriptUrl", "<a href=\"javascript:alert(1)\">x</a>", "a scheme the site does not link"},
    {"DataUrlPicture", R"(<img src="data:image/png;base64,AA" alt="">)", "a scheme the site does not link"},
    {"OtherHost", "<a href=\"//example.com/x\">x</a>", "not below the page"},
    {"RootPath", "<a href=\"/etc/passwd\">x</a>", "not below the page"},
    {"ClimbsOut", "<a href=\"../../etc/passwd\">x</a>", "climbs out of the site"},
    {"MissingFile", "<a href=\"../Docs/missing.txt\">x</a>", "does not hold: Docs/missing.txt"},
    {"SrcsetOutside", R"(<img src="../Docs/a%20b.txt" srcset="../Docs/a%20b.txt 1x, ftp://x/y 2x" alt="">)",
     "a scheme the site does not link: ftp://x/y"},
    {"AddressNotEncoded", "<a href=\"http://x/a b\">x</a>", "an address not encoded"},
};

INSTANTIATE_TEST_SUITE_P(Web, THtmlAuditTest, ::testing::ValuesIn(AuditCases), CaseName<TAuditCase>);

// Calls without `exists`, so no file is looked up, and uses listed elements only, which leaves the
// policy as the single finding.
TEST(HtmlAudit, APageWithoutItsPolicyIsNamed) {
    const std::vector<std::string> findings =
        AuditHtml("<!DOCTYPE html><html><head><title>t</title></head><body></body></html>", "index.html");
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find("no Content-Security-Policy"), std::string::npos);
}

} // namespace
