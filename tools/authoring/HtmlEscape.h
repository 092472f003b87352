#pragma once

#include <string>
#include <string_view>

// Text written into the HTML the authoring tools make: the renderer's contact sheet and the site.
namespace Authoring {

// UTF-8 text as an HTML page shows it, in an element or a double-quoted attribute: & < > " '
// escaped, bytes that are not well-formed UTF-8 shown as U+FFFD, control characters left out.
std::string HtmlText(std::string_view utf8);

} // namespace Authoring
