#pragma once

// Every box a page shows, worked out from its model alone: the page builder, the frame builder,
// the checker and the tools all place items by these rules, so that what one of them says of a
// box is what the menu's window shows.

#include "languages/Languages.h"
#include "layout/Layout.h"
#include "pages/PageModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A picture's size in pixels as its decoder gives it.
struct TPictureSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const TPictureSize&) const = default;
};

// The size of the picture a resolved name gives; none when it cannot be read.
using TPictureSizes = std::function<std::optional<TPictureSize>(const std::string& path)>;

// Reads each picture with the menu's own loaders.
std::optional<TPictureSize> DecodedPictureSize(const std::string& path);

// A picture item's boxes on the page area.
struct TPictureBoxes {
    int Number = 0;
    Layout::TBox Picture;
    Layout::TBox Title;
};

// A free text's start on the page area; its size is its text's.
struct TFreeTextPlace {
    int Number = 0;
    int Left = 0;
    int Top = 0;
};

// A tool button's box on the window, with the strip's units once it is placed.
struct TStripButton {
    int Number = 0;
    Layout::TBox Box;
    int UnitsAfter = 0;
};

// The top bar: flags, then tool buttons on one counter of units; the painted strip behind them;
// the Back button's socket.
struct TStripLayout {
    // A shown flag's box, by language index.
    TPerLanguage<std::optional<Layout::TBox>> Flags{};
    // Where the row of flags ends (the first x past it).
    int FlagsEnd = Layout::StripLeft;
    std::vector<TStripButton> ToolButtons;
    int Units = 0;
    // The strip as the chrome paints it, caps included; none when it has no unit.
    std::optional<Layout::TBox> Painted;
    std::optional<Layout::TBox> BackSocket;
};

// The strip the chrome paints for this many units, caps included.
Layout::TBox PaintedStrip(int units);

struct TPageBoxes {
    std::vector<TPictureBoxes> Pictures;
    std::vector<TFreeTextPlace> Texts;
    TStripLayout Strip;
};

// What a language gives a value that follows the language shown; a language outside the table
// keeps `current`.
const std::string& LanguageValue(const TLangValues& values, int code, const std::string& current);

// The picture's box before any picture is up: its keys', or empty where it takes its picture's size.
Layout::TBox PlacedPictureBox(const TPictureItem& item);
// The box once a picture of `loaded` size is up (none: the load left the picture as it was): a
// box that takes its picture's size takes each picture's as it loads, the build's, a switch's and
// a hover's alike.
Layout::TBox LoadedPictureBox(bool takesPictureSize, const Layout::TBox& before,
                              const std::optional<TPictureSize>& loaded);
// The title follows the picture's box as it stands when the title is made.
Layout::TBox TitleBox(const TPictureItem& item, const Layout::TBox& picture);

TFreeTextPlace FreeTextPlace(const TFreeText& text);
TStripLayout LayoutStrip(const TPageModel& page);

// Where a page stands: the language it was built in, the one shown (the same when it was not
// switched) and the item under the pointer (0: none).
struct TPageState {
    int BuiltIn = 0;
    int Shown = 0;
    int Hovered = 0;
};

// The page as it stands: a switch loads each item's picture of the new language, so a box that
// takes its picture's size follows it, and keeps the picture it had when the new one is missing
// or unreadable; a title stays where the build put it. The hovered item shows its hover picture
// when it has both pictures, and its box follows that one the same way.
TPageBoxes LayoutPage(const TPageModel& page, const TPageState& state, const TPictureSizes& sizes);
