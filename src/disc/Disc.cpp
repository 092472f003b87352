#include "disc/Disc.h"

#include "platform/Paths.h"

AnsiString DiscFolder;
TStartOptions StartOptions;

AnsiString PageBelowContents(AnsiString page) {
    if (page.size() > 9 && AnsiCompareText(page.substr(0, 8), "Contents") == 0 && (page[8] == '/' || page[8] == '\\'))
        page = page.substr(9);
    return page;
}

AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder) {
    if (discFolder.empty()) return exeName;
    const int slash = Platform::LastDelimiter("/\\", exeName);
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
