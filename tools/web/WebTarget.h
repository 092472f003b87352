#pragma once

#include <string>

// What a click on the menu opens, as a site can offer it.
namespace Web {

enum class TTargetKind {
    None,     // the item opens nothing
    Page,     // another page of the menu
    Document, // a file of the disc, opened where it is copied
    Folder,   // a folder of the disc, as a page listing its files
    Download, // a program or installer: the visitor may fetch it, not start it
    Address,  // a web or mail address
    Refused,  // anything else: outside the disc, missing, or a scheme the site does not link
};

struct TWebTarget {
    TTargetKind Kind = TTargetKind::None;
    // A page's name below Contents without ".ini" ("sub/page2"); a file's or folder's path below
    // the disc folder; the address of an address. All as they stand on the disc, with "/".
    std::string Name;
    // Why a target is refused, for the author.
    std::string Why;
};

// The disc's folders, each made absolute with every link in it followed, so that a name that
// leads out of them is seen to.
class TDiscFolders {
public:
    explicit TDiscFolders(const std::string& disc);
    const std::string& Root() const { return FRoot; }
    const std::string& Contents() const { return FContents; }
    // The path below `folder` that `path` is, links followed; false when it lies outside.
    static bool Below(const std::string& folder, const std::string& path, std::string& below);

private:
    std::string FRoot;
    std::string FContents;
};

// A target as the menu's click hands it to the system: `written` is the item's target as the
// system's text, `opened` the full path the menu opens for it (unused for an address). A page is
// a file that ends in ".ini" below Contents; everything else must be below the disc folder.
// Absolute names, names with ".." and schemes other than http, https and mailto are refused
// whatever they lead to.
TWebTarget ClassifyTarget(const TDiscFolders& disc, const std::string& written, const std::string& opened, bool page);

} // namespace Web
