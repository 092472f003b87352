#pragma once

#include "checks/Findings.h"
#include "checks/NearestName.h"

#include "pages/PageKeys.h"
#include "pages/PageModel.h"
#include "vcl/core/IniFile.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Authoring {

// A page definition that a page links to.
struct TPageLink {
    std::string Name; // as written, below Contents
    int Line = 0;     // of the key that names it
    std::string Key;
};

// Checks one page definition: what it holds, what it names and how it lays out.
class TPageCheck {
public:
    TPageCheck(const std::string& path, std::string file, std::string appDir, const std::string& contentsDir);

    void Run();
    const std::vector<TFinding>& Findings() const { return FFindings; }
    const std::vector<TPageLink>& Links() const { return FLinks; }
    // How the page's strings read, which is how the pages it links to are named.
    TTextEncoding Encoding() const { return FModel.Encoding; }

private:
    // PageCheck.cpp: the file's structure, its values and its text.
    // A page saved as UTF-16, which the menu reads as no page at all.
    bool CheckUtf16();
    void CheckSize();
    void CheckUnclosedHeaders();
    // A line below a header that lacks its ']' and above the next header: its keys are named once,
    // by the header's finding.
    bool Folded(int line) const;
    void CheckStructure();
    void KeepSureRenames();
    void CheckSectionName(const TIniLayout::TSectionPlace& section);
    void CheckKey(const TIniLayout::TSectionPlace& section, const TPageSection& rule, const TIniLayout::TKeyPlace& key);
    void CheckText();
    void CheckCodePages(const TIniLayout::TSectionPlace& section, const TPageSection& rule);
    // PageFiles.cpp: the files it names, layout and languages.
    void CheckFiles(const TIniLayout::TSectionPlace& section, const TPageSection& rule);
    // True the first time a key is looked at: a key several languages read is checked once.
    bool FirstLook(const std::string& section, const std::string& key);
    void CheckPicture(const std::string& section, const std::string& key, bool background);
    void CheckTarget(const std::string& section, const std::string& key);
    void CheckLogo(const std::string& section, const TPageKey& logo, const std::string& path, int builtIn);
    void CheckReaderOffers();
    void CheckLayout();
    void CheckLanguages();
    // Whether the menu can hold every language's pictures of the page at once.
    void CheckPictureBudget();
    // The bytes a picture holds once decoded, as the menu decodes it; -1 when it cannot be read.
    long long HeldBytes(const std::string& path);
    // False, with a finding, for a name that leaves the disc folder or is absolute.
    bool InsideDisc(int line, const std::string& key, const std::string& value, const std::string& path,
                    const char* base);

    // The key of a per-language chain that gives language code's value: the first present one.
    std::string ChainKey(const std::string& section, const TPageKey& key, int code) const;
    int LineOf(const std::string& section, const std::string& key) const;
    int SectionLine(const std::string& section) const;
    // The disc's main page, the only one the menu reads [Publisher] from.
    bool MainPage() const { return FPath == FContentsDir + "autorun.ini"; }
    // A value as the system shows it (UTF-8), for messages.
    std::string Shown(const std::string& value) const;
    void Add(int line, TSeverity severity, const std::string& kind, const std::string& message);

    std::string FPath;
    std::string FFile;
    std::string FAppDir;
    std::string FContentsDir;
    // The file is read once: its bytes, where each section and key stands, the menu's reader on
    // them, and the page as the menu sees it.
    std::string FBytes;
    TIniLayout FLayout;
    TIniFile FIni;
    TPageModel FModel;
    std::vector<TFinding> FFindings;
    std::vector<TPageLink> FLinks;
    std::vector<std::string> FCheckedKeys;
    // The file's size on the disc, past what is read of it; -1 when unknown.
    long long FFileSize = -1;
    // From each header without its ']' to the next header: lines whose findings it stands for.
    std::vector<std::pair<int, int>> FFolded;
    std::map<std::string, long long> FHeldBytes;
    // Valid UTF-8 throughout, with characters of more than one byte, and no byte order mark.
    bool FUtf8WithoutMark = false;
    // Languages whose targets include a PDF document, with the line of the first such key.
    int FPdfLine[5] = {0, 0, 0, 0, 0};
};

} // namespace Authoring
