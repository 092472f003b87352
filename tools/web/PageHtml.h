#pragma once

#include "web/PageShot.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// One page of the site as HTML and its stylesheet: every text escaped, every place and size in
// the stylesheet (the pages hold no style or script of their own), links only to what the site
// holds and to the addresses it allows.
namespace Web {

// The site's own files every page uses, below its root.
inline constexpr const char* SiteFolder = "_site";
inline constexpr const char* SiteStyle = "_site/site.css";
// The site's one script: the description box, and the visitor's language on index.html.
inline constexpr const char* SiteScript = "_site/site.js";

// The policy each page gives itself: its own files only, fonts inline, no script but the site's
// file (nothing inline, no handler attribute).
inline constexpr const char* ContentPolicy =
    "default-src 'none'; img-src 'self'; style-src 'self'; script-src 'self'; font-src data:; "
    "base-uri 'none'; form-action 'none'";

// index.html: the main page in the first language, which the site's script sends on to the
// main page in the first of the visitor's languages the disc offers.
struct TLanguageChoice {
    // Each language the disc offers: its tag and its main page below the site's root.
    std::vector<std::pair<std::string, std::string>> Offered;
};

struct TPageContext {
    // The page's file and its stylesheet's, below the site's root ("sub/page2.en.html").
    std::string File;
    std::string Style;
    // The page's name below Contents without ".ini": a flag links to it in its language.
    std::string Stem;
    // "pl", "en", "de", "ru".
    std::string LanguageTag;
    // Where a picture is kept, below the site's root: its file at each scale.
    std::function<std::array<std::string, 2>(const TShotPicture&)> PictureFiles;
    // Where a target leads: a file below the site's root, an address as it stands; empty for
    // nothing the site links. `language` is the language the page link keeps (a flag's own).
    std::function<std::string(const TWebTarget&, int language)> TargetPlace;
    int Language = 1;
    // Given for index.html only.
    const TLanguageChoice* Choice = nullptr;
};

struct TPageFiles {
    std::string Html;
    std::string Style;
};

TPageFiles WritePage(const TPageShot& shot, const TPageContext& context);

// Lengths in the stylesheet are pixels of the menu's window, scaled down with it on a screen
// narrower than the window.
std::string MenuPixels(int pixels);

// A colour of the menu (0x00BBGGRR) as CSS writes it.
std::string CssColour(TColor color);

// The pieces every page's HTML opens and closes with, for the site's other pages too; `icon`, a
// picture below the site's root, is the page's icon when given; `head`, more of the head's
// elements.
std::string PageHead(const std::string& languageTag, const std::string& title, const std::string& fromFile,
                     const std::vector<std::string>& styles, const std::string& icon = {},
                     const std::string& head = {});

// The site's script.
const std::string& SiteScriptText();
inline constexpr const char* PageFoot = "</body>\n</html>\n";

} // namespace Web
