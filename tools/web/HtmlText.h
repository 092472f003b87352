#pragma once

#include "authoring/HtmlEscape.h"

#include <optional>
#include <string>
#include <string_view>

// How the site writes what a disc gives it: text in HTML, file names in URLs, addresses in links.
namespace Web {

// Every text of a page is escaped, and every path of the site written as a URL path, by the
// authoring tools' own.
using Authoring::HtmlText;
using Authoring::UrlPath;

// The URL of the site's file `to` as the page at the site's file `from` links to it; both are
// below the site's root, with "/".
std::string RelativeUrl(std::string_view from, std::string_view to);

// An address the site links to: http://, https:// (with a host) or mailto:, in any letter case,
// with the bytes a URL may not hold percent-encoded. Any other scheme, and no scheme, gives none.
std::optional<std::string> LinkableAddress(std::string_view address);

} // namespace Web
