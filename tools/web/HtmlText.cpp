#include "web/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Web {

namespace {

using Authoring::PercentEncode;

std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

} // namespace

std::string RelativeUrl(std::string_view from, std::string_view to) {
    std::vector<std::string_view> fromParts = Segments(from);
    const std::vector<std::string_view> toParts = Segments(to);
    fromParts.pop_back(); // the page's own name
    size_t same = 0;
    while (same < fromParts.size() && same + 1 < toParts.size() && fromParts[same] == toParts[same])
        ++same;
    std::string url;
    for (size_t i = same; i < fromParts.size(); ++i)
        url += "../";
    for (size_t i = same; i < toParts.size(); ++i) {
        url += UrlPath(toParts[i]);
        if (i + 1 < toParts.size()) url += '/';
    }
    return url;
}

std::optional<std::string> LinkableAddress(std::string_view address) {
    size_t rest = 0;
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "mailto:"))
        rest = 7;
    else if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else
        return std::nullopt;
    const std::string_view tail = address.substr(rest);
    // A web address needs its host; a mail address needs someone to write to.
    if (tail.empty() || tail[0] == '/' || tail[0] == '?' || tail[0] == '#') return std::nullopt;
    std::string out(address.substr(0, rest));
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const unsigned char c : tail) {
        const bool allowed = c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' &&
                             c != '`' && c != '{' && c != '|' && c != '}' && c != '\'';
        if (allowed)
            out += char(c);
        else
            PercentEncode(out, c);
    }
    return out;
}

} // namespace Web
