#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads a page of the site back with an HTML parser of its own (gumbo) and says what it holds
// that the site must not: an element or attribute the exporter never writes, an event handler,
// a URL that leaves the site or names a scheme other than http, https and mailto, a page without
// its Content-Security-Policy. `page` is the page's file below the site's root; `exists`, when
// given, says whether a file below the root is there. Empty when the page is clean.
std::vector<std::string> AuditHtml(const std::string& html, const std::string& page,
                                   const std::function<bool(const std::string&)>& exists = {});
