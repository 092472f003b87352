#pragma once

#include <string>
#include <vector>

// A disc as a static website: every page the checker reaches in the four languages, the menu's
// look, and the disc's files its pages link to.
namespace Web {

struct TSiteResult {
    // The pages written, below the site's root, index.html last.
    std::vector<std::string> Pages;
    // The disc's files copied, below the disc folder.
    std::vector<std::string> Copied;
    // What the author should know: the targets left unlinked.
    std::vector<std::string> Notes;
};

// Writes the site of `disc` into `output`, a new or empty folder; the site is made in a folder
// beside it and takes its place when whole. Needs the renderer started (Authoring::StartRenderer).
// Fails with a message, leaving `output` as it was. Texts and names are the menu's, as it shows
// them (UTF-8); a disc file whose name the site keeps for itself ("index.html", "_site/…", a
// page's) is copied under another, which a note gives.
bool ExportSite(const std::string& disc, const std::string& output, TSiteResult& result, std::string& error);

struct TWebTarget;

// Where a target leads on the site: a file below its root (a page in `language`, a copied file, a
// folder's page), an address as it stands; empty for nothing the site links.
std::string SitePlace(const TWebTarget& target, int language);

// The language's tag in the site's file names and pages: "pl", "en", "de", "ru".
const char* LanguageTag(int language);

} // namespace Web
