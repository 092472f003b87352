#pragma once

#include "shell/Publisher.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Bitmap.h"

// The item whose description is shown, in the language it was shown in; none while Tag is 0.
struct THoveredItem {
    int Tag = 0;
    int Language = 0;
    bool operator==(const THoveredItem&) const = default;
};

// What the menu's handlers share while one menu runs. The form owns it: it is made with the form
// and goes with it, so a second menu in the same process starts from a fresh one and nothing else
// ever frees any of it. The menu's code reaches it under these names through TMenuWindow.
struct TMenuState {
    // The disc folder, ending in a separator; the folder of the page definitions; the main page.
    AnsiString AppDir;
    AnsiString ContentsDir;
    AnsiString MainIniPath;
    // The page definition the last page request asked for.
    AnsiString NextIniPath;
    // The about page's file name, in every language's folder of about pages.
    AnsiString AboutPage;
    // The page's settings that allow the PDF reader offers; empty forbids them.
    AnsiString ReaderOfferPol;
    AnsiString ReaderOfferEng;
    int Language = 0;
    // The item whose description is shown, and the language it was shown in.
    THoveredItem Hovered;
    // A page is being built or torn down: handlers that would change it do nothing.
    bool Busy = false;
    // The last look for the contents folder did not find it.
    bool ContentsMissing = false;
    // The publisher's links, postal address and logo faces, read once at start-up.
    TPublisher Publisher;
    // The window frame, painted for each page and drawn under the controls.
    TBitmap Background;
};
