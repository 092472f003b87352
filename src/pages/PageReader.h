#pragma once

#include "pages/PageModel.h"

#include <string>

class TIniFile;

// Reads a page definition into its model, with every rule of the menu: the per-language chains,
// the encoding its byte order mark gives, numbers kept to their ranges, picture names resolved
// below contentsDir. A missing or unreadable file gives an empty page.
TPageModel ReadPage(const std::string& path, const std::string& contentsDir);
// The same from a reader already open on the page definition.
TPageModel ReadPage(const TIniFile& ini, const std::string& contentsDir);

// A name from a page definition as a file below a folder of the disc: the folder is the
// system's, the name is made the system's text as the page's encoding says.
std::string NamedFile(const std::string& folder, const std::string& name, TTextEncoding encoding);
