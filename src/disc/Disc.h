#pragma once

#include "vcl/core/Types.h"

// How the menu was started.
struct TStartOptions {
    // The disc folder given on the command line; empty when the menu runs from its own folder.
    AnsiString DiscFolder;
    // Build the page shown again whenever the disc's Contents change, and report its findings.
    bool Watch = false;
    // Draw every item's boxes over the page.
    bool Outline = false;
    // The first page's definition below Contents ("sub/page.ini"); empty: the main page.
    AnsiString Page;
    // The language the menu starts in.
    int Language = 1;
};

// A page definition named below the disc folder ("Contents/sub/page.ini") or below Contents
// ("sub\page.ini"), as below Contents.
AnsiString PageBelowContents(AnsiString page);

// The page definition a command line names, as a name below the disc folder ("Contents/sub/page.ini"):
// named below Contents or below the disc folder, or a path from the current folder or from the root
// that leads into the disc's Contents. Empty, with `problem` saying why, when it names no page
// definition there.
AnsiString PageOfDisc(const AnsiString& discFolder, const AnsiString& page, AnsiString& problem);

// The path whose folder is the disc: the program itself, or a name inside the disc folder.
AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder);

// Where the disc the menu shows lies, and whether its page definitions' folder was there when
// last looked for: a disc can be taken out while the menu runs.
class TDisc {
public:
    // The disc is the folder of the program, or the disc folder when one is given; the first page
    // is the main page unless another is named below Contents.
    void Locate(const AnsiString& exeName, const AnsiString& discFolder, const AnsiString& startPage = {});

    // The disc folder, ending in a separator; the folder of the page definitions; the main page.
    const AnsiString& Folder() const { return FFolder; }
    const AnsiString& ContentsFolder() const { return FContentsFolder; }
    const AnsiString& MainPage() const { return FMainPage; }
    const AnsiString& StartPage() const { return FStartPage; }
    // The about page's file name, in every language's folder of about pages.
    static constexpr const char* AboutPage = "about.htm";

    // Looks for the contents folder and remembers whether it is there.
    bool LookForContents();
    // Looks for the contents folder; only its absence is remembered.
    bool ContentsStillThere();
    // The last look did not find the contents folder.
    bool ContentsMissing() const { return FContentsMissing; }
    void SetContentsMissing(bool missing) { FContentsMissing = missing; }

private:
    AnsiString FFolder;
    AnsiString FContentsFolder;
    AnsiString FMainPage;
    AnsiString FStartPage;
    bool FContentsMissing = false;
};
