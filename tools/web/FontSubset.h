#pragma once

#include <string>
#include <vector>

// The menu's own fonts for the site: each face cut down to the characters the site shows, as
// WOFF files inlined in the stylesheet, so that pages opened from disk load them too.
namespace Web {

struct TFontFace {
    bool Bold = false;
    bool Italic = false;
};

// The faces' @font-face rules for `family`, each a data: URL of a WOFF file that holds the
// characters of `text` (UTF-8). Subsets with fonttools' pyftsubset; the fonts are those the
// menu embeds. Fails with a message.
bool FontFaceRules(const std::string& family, const std::vector<TFontFace>& faces, const std::string& text,
                   std::string& css, std::string& error);

// The fonts' licence, which goes with the site.
bool FontLicence(std::string& text, std::string& error);

// Bytes as base64, for a data: URL.
std::string Base64(const std::string& bytes);

} // namespace Web
