/*
 * Works out the disc's paths from the program's path or a given disc folder, and checks on request
 * whether the contents folder exists. Locate must run before either check, since both test the
 * path it stores.
 */
#include "disc/Disc.h"

#include "platform/Paths.h"

AnsiString DiscFolder;

AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder) {
    if (discFolder.empty()) return exeName;
    const int slash = Platform::LastDelimiter("/\\", exeName);
    // LastDelimiter counts from 1, so its result is the name's zero-based start: "/a/menu" gives
    // 3, then "menu".
    const AnsiString name = exeName.substr(size_t(slash));
    const char last = discFolder.back();
    return discFolder + (last == '/' || last == '\\' ? "" : "/") + name;
}

void TDisc::Locate(const AnsiString& exeName, const AnsiString& discFolder) {
    FFolder = Platform::ExtractFileDir(ProgramLocation(exeName, discFolder));
    if (Platform::LastDelimiter("/", FFolder) != int(FFolder.size())) FFolder += "/";
    FContentsFolder = FFolder + "Contents/";
    FMainPage = FContentsFolder + "autorun.ini";
}

bool TDisc::LookForContents() {
    FContentsMissing = !Platform::DirectoryExists(FContentsFolder);
    return !FContentsMissing;
}

// A folder that comes back doesn't clear an earlier absence here; LookForContents does.
bool TDisc::ContentsStillThere() {
    if (Platform::DirectoryExists(FContentsFolder)) return true;
    FContentsMissing = true;
    return false;
}
