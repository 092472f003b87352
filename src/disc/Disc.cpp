/*
 * Works out where the disc's folders and pages lie and whether the contents folder can be found.
 * TDisc::Locate stores the paths and has to run before LookForContents or ContentsStillThere,
 * which test one of them. PageOfDisc checks a page name against the file system without needing a
 * TDisc.
 */
#include "disc/Disc.h"

#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

AnsiString PageBelowContents(AnsiString page) {
    // "Contents/" is 9 characters long, so the prefix with no page after it is left as it is.
    if (page.size() > 9 && AnsiCompareText(page.substr(0, 8), "Contents") == 0 && (page[8] == '/' || page[8] == '\\'))
        page = page.substr(9);
    return page;
}

AnsiString PageOfDisc(const AnsiString& discFolder, const AnsiString& page, AnsiString& problem) {
    // An empty folder counts as ending in a separator, which gives the relative "Contents" and not
    // "/Contents" at the root.
    const char last = discFolder.empty() ? '/' : discFolder.back();
    const AnsiString contents = discFolder + (last == '/' || last == '\\' ? "" : "/") + "Contents";
    const AnsiString named = PageBelowContents(page);
    if (Platform::FileExists(contents + "/" + named)) return "Contents/" + named;
    if (!Platform::FileExists(page)) {
        problem = "no page definition " + page + " in " + contents;
        return {};
    }
    const AnsiString below = Platform::PathInside(contents, page);
    if (!below.empty()) return "Contents/" + below;
    problem = page + ": not a page definition of the disc (it lies outside " + contents + ")";
    return {};
}

AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder) {
    if (discFolder.empty()) return exeName;
    const int slash = Platform::LastDelimiter("/\\", exeName);
    // LastDelimiter counts from 1, so its result is the offset just past the separator:
    // "/opt/menu" gives 5 and the name "menu".
    const AnsiString name = exeName.substr(size_t(slash));
    const char last = discFolder.back();
    return discFolder + (last == '/' || last == '\\' ? "" : "/") + name;
}

void TDisc::Locate(const AnsiString& exeName, const AnsiString& discFolder, const AnsiString& startPage) {
    FFolder = Platform::ExtractFileDir(ProgramLocation(exeName, discFolder));
    if (Platform::LastDelimiter("/", FFolder) != int(FFolder.size())) FFolder += "/";
    FContentsFolder = FFolder + "Contents/";
    FMainPage = FContentsFolder + "autorun.ini";
    FStartPage = startPage.empty() ? FMainPage : FContentsFolder + PageBelowContents(startPage);
}

bool TDisc::LookForContents() {
    FContentsMissing = !Platform::DirectoryExists(FContentsFolder);
    return !FContentsMissing;
}

bool TDisc::ContentsStillThere() {
    if (Platform::DirectoryExists(FContentsFolder)) return true;
    FContentsMissing = true;
    return false;
}
