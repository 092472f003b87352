/*
 * Parses one page into a gumbo tree and holds its elements and attributes against closed lists, so
 * a name the lists lack becomes a finding. Walk goes down the tree once, hands URLs to Url, Srcset
 * and Script, and gathers the ids the page defines and the ids it refers to. Finish compares those
 * two sets and asks whether a policy was seen, so it has to run after the whole walk. A finding is
 * a string led by the page's name, and one fault does not stop the search for the next.
 */
#include "HtmlAudit.h"

#include "web/PageHtml.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

namespace {

// Names are held in lower case, so Walk lowers a name before it looks here. An element or
// attribute the exporter starts to write must be added, or pages that use it are reported.
const std::set<std::string> Elements = {"html", "head", "meta", "title", "link", "body", "div", "main",
                                        "img",  "a",    "span", "u",     "h1",   "ul",   "li",  "script"};
// clang-format off
const std::set<std::string> Attributes = {
    "lang", "charset", "http-equiv", "content", "name", "rel", "href", "class", "id", "src", "srcset", "alt",
    "title", "download", "aria-label", "hreflang", "width", "height", "hidden", "defer", "loading", "aria-live",
    "aria-describedby", "data-box"};
// clang-format on
// Attributes that name another element of the page by its id.
const std::set<std::string> References = {"aria-describedby", "data-box"};

// Goes through unsigned char because tolower is undefined for a negative char, which a UTF-8 byte
// can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The digit's value, or -1 for any other character: 'F' is lowered to 'f' and gives 15.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Needs two hex digits after the sign; a '%' without them stays as it is. In "a%20b" the
        // digits 2 and 0 make 32, a space, and i skips both.
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out += char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

class TAudit {
public:
    TAudit(std::string page, std::function<bool(const std::string&)> exists)
        : FPage(std::move(page)), FExists(std::move(exists)) {}

    void Walk(const GumboNode* node) {
        // Text and comments have no attributes to check, and v.element is valid only for an
        // element node.
        if (node->type != GUMBO_NODE_ELEMENT) return;
        const GumboElement& element = node->v.element;
        const std::string tag = element.tag == GUMBO_TAG_UNKNOWN
                                    ? Lower(std::string(element.original_tag.data, element.original_tag.length))
                                    : gumbo_normalized_tagname(element.tag);
        if (!Elements.contains(tag)) Add("element <" + tag + ">");
        if (tag == "script") Script(element);
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            const std::string name = Lower(attribute->name);
            const std::string value = attribute->value;
            // Tested before the list, so a handler gives one finding and not a second one as an
            // unknown attribute.
            if (name.rfind("on", 0) == 0)
                Add(std::string("event handler ").append(name).append(" on <").append(tag).append(">"));
            else if (!Attributes.contains(name))
                Add(std::string("attribute ").append(name).append(" on <").append(tag).append(">"));
            if (name == "id") FIds.insert(value);
            // Only gathered here: the element with that id may come later in the page. The whole
            // value counts as one id.
            if (References.contains(name)) FNamed.insert(value);
            // An empty size is reported too, and a sign, a unit or a decimal point is no digit.
            if ((name == "width" || name == "height") &&
                (value.empty() || value.find_first_not_of("0123456789") != std::string::npos))
                Add(std::string("a size that is not a number: ").append(name).append("=").append(value));
            // "#i1" points into the page itself and is kept as "i1" for Finish; other values, an
            // empty one included, are checked as URLs.
            if (name == "href" && !value.empty() && value[0] == '#')
                FNamed.insert(value.substr(1));
            else if (name == "href" || name == "src")
                Url(value);
            if (name == "srcset") Srcset(value);
            // Policy gets the whole element, since the content attribute may stand before or after
            // http-equiv.
            if (tag == "meta" && name == "http-equiv" && Lower(value) == "content-security-policy") Policy(element);
        }
        for (unsigned i = 0; i < element.children.length; ++i)
            Walk(static_cast<const GumboNode*>(element.children.data[i]));
    }

    // Call it once, after Walk has seen the root; earlier, ids further down the page would be
    // missing from FIds.
    void Finish() {
        if (!FPolicy) Add("no Content-Security-Policy");
        for (const std::string& id : FNamed)
            if (!FIds.contains(id)) Add("a reference to no element of the page: " + id);
    }

    std::vector<std::string> Findings;

private:
    void Add(const std::string& what) { Findings.push_back(FPage + ": " + what); }

    // A policy that differs from the exporter's still sets FPolicy, so it is reported as another
    // policy and not also as none. A meta without content leaves the flag alone.
    void Policy(const GumboElement& element) {
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            if (Lower(attribute->name) == "content") {
                if (std::string(attribute->value) != Web::ContentPolicy)
                    Add("another policy: " + std::string(attribute->value));
                FPolicy = true;
            }
        }
    }

    // The one script a page may hold: the site's file, with nothing inline.
    void Script(const GumboElement& element) {
        const GumboAttribute* src = gumbo_get_attribute(&element.attributes, "src");
        // Any child counts as inline content, even white space. Resolved gives no value for a path
        // that climbs out, which compares unequal to the site's script and is reported as well.
        if (!src || element.children.length > 0 || Resolved(src->value) != std::string(Web::SiteScript))
            Add("element <script> other than the site's file");
    }

    // A relative URL of the page as the file below the site's root it names; none for one that
    // climbs out of the site.
    std::optional<std::string> Resolved(const std::string& url) const {
        // The page's folder and then the URL are walked piece by piece over one stack. For
        // sub/page.en.html and "../Docs/a%20b.txt" the stack goes from "sub" to empty, then takes
        // "Docs" and "a b.txt", giving "Docs/a b.txt".
        std::vector<std::string> parts;
        const std::string folder = FPage.find('/') == std::string::npos ? "" : FPage.substr(0, FPage.rfind('/'));
        for (const std::string* piece : {&folder, &url}) {
            size_t start = 0;
            // An empty folder, as for index.html, still makes one pass with an empty part, which
            // is skipped below. The loop ends because start moves past the size.
            while (start <= piece->size()) {
                size_t end = piece->find('/', start);
                if (end == std::string::npos) end = piece->size();
                // Decoded before the comparison, so "%2e%2e" counts as ".." too.
                const std::string part = PercentDecoded(piece->substr(start, end - start));
                if (part == "..") {
                    // Refused at the step that leaves the root, even if later parts would lead
                    // back in.
                    if (parts.empty()) return std::nullopt;
                    parts.pop_back();
                } else if (!part.empty() && part != ".") {
                    parts.push_back(part);
                }
                start = end + 1;
            }
        }
        std::string file;
        for (const std::string& part : parts)
            file += (file.empty() ? "" : "/") + part;
        return file;
    }

    void Srcset(const std::string& value) {
        size_t start = 0;
        while (start < value.size()) {
            size_t end = value.find(',', start);
            if (end == std::string::npos) end = value.size();
            std::string candidate = value.substr(start, end - start);
            const size_t first = candidate.find_first_not_of(' ');
            candidate = first == std::string::npos ? "" : candidate.substr(first);
            Url(candidate.substr(0, candidate.find(' ')));
            start = end + 1;
        }
    }

    // The order of the tests matters: the three linked schemes first, then any other scheme, then
    // paths from the root, and only what is left is resolved as a file of the site.
    void Url(const std::string& url) {
        const std::string lower = Lower(url);
        for (const char* scheme : {"http://", "https://", "mailto:"})
            if (lower.rfind(scheme, 0) == 0) {
                // The lowered copy only matches the scheme; the finding shows the address as the
                // page has it.
                if (url.find_first_of(" \"'<>\\\n\t") != std::string::npos) Add("an address not encoded: " + url);
                return;
            }
        const size_t colon = url.find(':');
        const size_t slash = url.find('/');
        // A colon names a scheme only when no slash comes before it: "data:image/png" has one,
        // "a/b:c" is a path.
        if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
            Add("a scheme the site does not link: " + url);
            return;
        }
        // Also catches "//example.com/x", which has no scheme but names another host.
        if (url.empty() || url[0] == '/' || url[0] == '\\') {
            Add("a URL that is not below the page: '" + url + "'");
            return;
        }
        // No return here, so the same URL may also be reported as climbing out or as missing.
        if (url.find_first_of("?#\\") != std::string::npos)
            Add("a query, fragment or backslash in a file's URL: " + url);
        const std::optional<std::string> file = Resolved(url);
        if (!file) {
            Add("a URL that climbs out of the site: " + url);
            return;
        }
        // An empty function means the caller gave no list of files, and the check is left out.
        if (FExists && !FExists(*file)) Add("a link to a file the site does not hold: " + *file);
    }

    std::string FPage;
    std::function<bool(const std::string&)> FExists;
    // Set once a policy element with a content attribute is met, whatever the content says.
    bool FPolicy = false;
    std::set<std::string> FIds;
    std::set<std::string> FNamed;
};

} // namespace

std::vector<std::string> AuditHtml(const std::string& html, const std::string& page,
                                   const std::function<bool(const std::string&)>& exists) {
    // The tree's strings belong to output, so the audit copies what it keeps into std::string
    // before the tree is destroyed. The same options go to both calls because they carry the
    // allocator and its matching deallocator.
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
    TAudit audit(page, exists);
    // Gumbo supplies the html, head and body elements a page leaves out, so the root is an element
    // even for an empty text.
    audit.Walk(output->root);
    audit.Finish();
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return audit.Findings;
}
