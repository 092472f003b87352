// How the site writes a disc's text, file names and addresses: tables of what a page definition
// may hold and what the HTML must say for it.

#include "../support/CaseName.h"

#include "web/HtmlText.h"

#include <gtest/gtest.h>

namespace {

// Shared by the escaping and the path tables; for paths Html holds the encoded path. Text is a
// std::string so that a case can carry a zero byte.
struct TTextCase {
    const char* Name;
    std::string Text;
    std::string Html;
};

class TEscapeTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TEscapeTest, TheTextShowsAsItsCharacters) {
    EXPECT_EQ(Web::HtmlText(GetParam().Text), GetParam().Html);
}

// Text that already looks escaped is escaped again, "&amp;" to "&amp;amp;", or the reader would
// see a bare "&". In BrokenUtf8IsReplaced the lead byte C3 has no continuation byte, so it alone
// is replaced and "(" stays. The overlong slash gives one replacement for each of its two bytes.
// The control case states its length, 11 bytes with U+0085 taking two, because a plain literal
// would end at the zero; of the escape sequence only the 1B byte goes and "[1m" remains.
const TTextCase EscapeCases[] = {
    {"PlainText", "Read me first", "Read me first"},
    {"ImageWithHandler", "<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
    {"ScriptElement", "</span><script>alert(1)</script>", "&lt;/span&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
    {"QuotesLeaveNoAttribute", "\" onmouseover=\"x' y='", "&quot; onmouseover=&quot;x&#39; y=&#39;"},
    {"AmpersandsAndEntities", "Tom & Jerry &amp; &#60;", "Tom &amp; Jerry &amp;amp; &amp;#60;"},
    {"PolishAndRussianStay", "\u0141\u00F3d\u017A \u041C\u0435\u043D\u044E",
     "\u0141\u00F3d\u017A \u041C\u0435\u043D\u044E"},
    {"BrokenUtf8IsReplaced", "a\xC3(b\xFF", "a\uFFFD(b\uFFFD"},
    {"OverlongSlashIsReplaced", "\xC0\xAF", "\uFFFD\uFFFD"},
    {"ControlCharactersLeftOut", std::string("a\0b\x1B[1m\x7F\u0085c", 11), "ab[1mc"},
    {"CommentOpenerIsText", "<!-- x -->", "&lt;!-- x --&gt;"},
};

INSTANTIATE_TEST_SUITE_P(Web, TEscapeTest, ::testing::ValuesIn(EscapeCases), CaseName<TTextCase>);

class TUrlPathTest : public ::testing::TestWithParam<TTextCase> {};

TEST_P(TUrlPathTest, TheNameIsOnePathOfTheSite) {
    EXPECT_EQ(Web::UrlPath(GetParam().Text), GetParam().Html);
}

// The slash stays as the separator, while a colon becomes %3A, so a file name cannot be read as a
// scheme. A percent sign becomes %25, or a decoder would take it for the start of an escape.
// Letters beyond ASCII are encoded byte by byte in UTF-8: U+017C is C5 BC.
const TTextCase UrlPathCases[] = {
    {"PlainName", "Docs/readme.txt", "Docs/readme.txt"},
    {"Space", "My Docs/read me.txt", "My%20Docs/read%20me.txt"},
    {"SchemeLikeNameStaysAPath", "javascript:alert(1).html", "javascript%3Aalert%281%29.html"},
    {"QueryAndFragmentAreName", "a?b#c.txt", "a%3Fb%23c.txt"},
    {"QuoteAndAngle", "x\"<y>.txt", "x%22%3Cy%3E.txt"},
    {"PercentIsEncodedItself", "100%.txt", "100%25.txt"},
    {"Utf8Bytes", "\u017C\u00F3\u0142w.txt", "%C5%BC%C3%B3%C5%82w.txt"},
    {"Backslash", "a\\b", "a%5Cb"},
};

INSTANTIATE_TEST_SUITE_P(Web, TUrlPathTest, ::testing::ValuesIn(UrlPathCases), CaseName<TTextCase>);

// From and To are plain names below the site's root; Url is what the page at From writes to reach
// To, already encoded.
struct TRelativeCase {
    const char* Name;
    const char* From;
    const char* To;
    const char* Url;
};

class TRelativeUrlTest : public ::testing::TestWithParam<TRelativeCase> {};

TEST_P(TRelativeUrlTest, ALinkLeadsFromThePageToTheFile) {
    EXPECT_EQ(Web::RelativeUrl(GetParam().From, GetParam().To), GetParam().Url);
}

// Folders that both paths share drop out, and each one left in From costs a "..": from a/b/ to
// a/c/x.txt "a" is shared and "b" is left, which gives "../c/x.txt". The page's own file name does
// not count as a folder.
const TRelativeCase RelativeCases[] = {
    {"SameFolder", "autorun.pl.html", "autorun.en.html", "autorun.en.html"},
    {"IntoAFolder", "autorun.pl.html", "_site/site.css", "_site/site.css"},
    {"OutOfAFolder", "extras/extras.pl.html", "_site/site.css", "../_site/site.css"},
    {"TwoFoldersUp", "a/b/page.en.html", "index.html", "../../index.html"},
    {"SharedFolder", "a/b/page.en.html", "a/c/x.txt", "../c/x.txt"},
    {"SameFolderDeep", "a/b/page.en.html", "a/b/other.en.html", "other.en.html"},
    {"NamesEncoded", "autorun.pl.html", "My Docs/a#1.txt", "My%20Docs/a%231.txt"},
};

INSTANTIATE_TEST_SUITE_P(Web, TRelativeUrlTest, ::testing::ValuesIn(RelativeCases), CaseName<TRelativeCase>);

struct TAddressCase {
    const char* Name;
    const char* Address;
    // Null: not linked.
    const char* Link;
};

class TAddressTest : public ::testing::TestWithParam<TAddressCase> {};

TEST_P(TAddressTest, OnlyWebAndMailAddressesAreLinked) {
    const std::optional<std::string> link = Web::LinkableAddress(GetParam().Address);
    if (!GetParam().Link) {
        // The link is read for the message only on failure, when it does hold a value.
        EXPECT_FALSE(link) << *link;
    } else {
        // Stops the test here when there is no link, so the next line never reads an empty
        // optional.
        ASSERT_TRUE(link);
        EXPECT_EQ(*link, GetParam().Link);
    }
}

const TAddressCase AddressCases[] = {
    {"Web", "http://www.example.com/a?b=c#d", "http://www.example.com/a?b=c#d"},
    {"Secure", "https://example.com", "https://example.com"},
    {"SchemeInCapitals", "HTTP://EXAMPLE.COM", "http://EXAMPLE.COM"},
    {"Mail", "mailto:office@example.com?subject=temat", "mailto:office@example.com?subject=temat"},
    {"Script", "javascript:alert(1)", nullptr},
    {"ScriptInCapitals", "JavaScript:alert(1)", nullptr},
    {"Data", "data:text/html,<script>alert(1)</script>", nullptr},
    {"File", "file:///etc/passwd", nullptr},
    {"Ftp", "ftp://example.com/x", nullptr},
    {"WebWithoutHost", "http:///etc/passwd", nullptr},
    {"WebWithoutSlashes", "http:example.com", nullptr},
    {"EmptyMail", "mailto:", nullptr},
    {"NoScheme", "www.example.com", nullptr},
    {"QuotesAndSpacesEncoded", "http://x/\"a b'<c>", "http://x/%22a%20b%27%3Cc%3E"},
    {"NonAsciiEncoded", "http://x/\u017C", "http://x/%C5%BC"},
    {"ControlEncoded", "http://x/\n\t", "http://x/%0A%09"},
};

INSTANTIATE_TEST_SUITE_P(Web, TAddressTest, ::testing::ValuesIn(AddressCases), CaseName<TAddressCase>);

} // namespace
