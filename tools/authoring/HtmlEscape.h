#pragma once

#include <string>
#include <string_view>

// Text written into the HTML the authoring tools make: the renderer's contact sheet and the site.
namespace Authoring {

// UTF-8 text as an HTML page shows it, in an element or a double-quoted attribute: & < > " '
// escaped, bytes that are not well-formed UTF-8 shown as U+FFFD, control characters left out.
std::string HtmlText(std::string_view utf8);

// A path of the pictures or pages a tool writes ("sub/page 2.pl.html") as a URL path: each byte
// but the letters, digits, "-", ".", "_", "~" and the "/" between names percent-encoded, so no
// name reads as a scheme, a query or a fragment.
std::string UrlPath(std::string_view path);
// A byte as %XX.
void PercentEncode(std::string& out, unsigned char byte);

} // namespace Authoring
