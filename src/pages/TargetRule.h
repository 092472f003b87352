#pragma once

// What a click starts, worked out from what the page says: the menu's clicks, the checker and the
// site all take their targets from here, so a target means the same to each of them.

#include "languages/Languages.h"
#include "pages/PageModel.h"

#include "platform/Launcher.h"

#include <functional>
#include <string>

// The part of an item clicked: its picture (or a tool button) asks about a PDF reader first; its
// title never does.
enum class TClickedPart { Picture, Title };

// What a click starts.
enum class TClickResult {
    Nothing,
    // Another page: Page names its definition.
    PageChange,
    // Launch is handed to the shell.
    Launch,
    // The question of Offer: Yes hands Installer to the shell, No hands it Launch.
    ReaderQuestion,
};

struct TClickTarget {
    TClickResult Result = TClickResult::Nothing;
    std::string Page;
    Platform::TShellRequest Launch;
    const TReaderOffer* Offer = nullptr;
    Platform::TShellRequest Installer;
};

// Where the disc's files lie, each ending in a separator: targets below the disc folder, pages
// below Contents.
struct TTargetFolders {
    std::string Disc;
    std::string Contents;
};

// Whether a program is registered for PDF documents: asked only of a click that could offer one.
using TPdfReaderCheck = std::function<bool()>;

// Whether a click on a picture with this target asks about a PDF reader where no program is
// registered for PDF documents (and the page offers one in the language shown).
bool MayOfferPdfReader(const std::string& file);

// The target an item's keys give in a language; a language outside the table keeps the base one.
const std::string& TargetFile(const TItemKeys& keys, int language);

// A click on an item whose keys, read in `encoding`, the page gives, with the page's settings
// for the reader offer.
TClickTarget ResolveTarget(const TItemKeys& keys, TTextEncoding encoding, int language, const TTargetFolders& folders,
                           const TPageSettings& settings, TClickedPart part,
                           const TPdfReaderCheck& pdfReaderRegistered);

// The frame's links and buttons: the web and mail addresses as drawn in their encoding, the
// logo's about page in the language shown, Back to the main page.
TClickTarget ResolveWebLink(const std::string& address, TTextEncoding encoding);
TClickTarget ResolveMailLink(const std::string& address, TTextEncoding encoding);
TClickTarget ResolveLogo(int language, const TTargetFolders& folders);
TClickTarget ResolveBack(const std::string& mainPage);
