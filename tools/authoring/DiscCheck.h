#pragma once

#include "checks/Findings.h"

#include <string>
#include <vector>

namespace Authoring {

// A page definition reached from the main page.
struct TReachedPage {
    // The name as the disc writes it, below Contents ("sub\page.ini"); the main page is "autorun.ini".
    std::string Name;
    // The full path the menu opens.
    std::string Path;
    // Below the disc folder, with '/', as the file stands on the disc.
    std::string File;
};

// Walks every page reachable from Contents/autorun.ini — page links of pictures and tool buttons
// in every language, and Back — and checks each with the menu's own reading code.
class TDiscCheck {
public:
    explicit TDiscCheck(const std::string& discFolder);

    // Findings by file and by line.
    std::vector<TFinding> Run();
    // The pages the last Run reached, the main page first.
    const std::vector<TReachedPage>& Pages() const { return FPages; }

    // The folders as the menu forms them: the disc folder and Contents, each ending in '/'.
    const std::string& AppDir() const { return FAppDir; }
    const std::string& ContentsDir() const { return FContentsDir; }
    // A path below the disc folder as the file stands on the disc, with '/'.
    std::string DiscName(const std::string& path) const;

private:
    void FindUnreachedPages(std::vector<TFinding>& findings) const;

    std::string FAppDir;
    std::string FContentsDir;
    std::vector<TReachedPage> FPages;
};

} // namespace Authoring
