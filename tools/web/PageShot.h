#pragma once

#include "web/WebTarget.h"

#include "disc/Disc.h"
#include "frame/Publisher.h"
#include "layout/Layout.h"
#include "pages/PageModel.h"
#include "scene/PageScene.h"
#include "vcl/controls/Accessible.h"
#include "vcl/controls/Label.h"
#include "vcl/core/Types.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// One page of a disc in one language, as the menu shows it: what the site draws of it, taken from
// the page's scene and its model.

namespace Web {

// The scales the site's pictures are made at: ordinary screens and sharp ones.
inline constexpr int SiteScales[] = {1, 2};

// A picture as PNG files, one per scale.
struct TShotPicture {
    std::array<std::string, 2> Png;
};

// A font as the menu draws text in it.
struct TShotFont {
    int CharacterHeight = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TColor Color = 0;
    // From one line to the next.
    int LineHeight = 0;
};

// A title or free text: the label's box on the window and its lines as it draws them.
struct TShotText {
    Layout::TBox Box;
    std::vector<TLabelLine> Lines;
    TShotFont Font;
};

// A picture item of the page.
struct TShotItem {
    int Number = 0;
    // Where the item shows on the window, cut to the page area; empty when nothing of it shows.
    Layout::TBox Box;
    TShotPicture Normal;
    // Under the pointer, when that looks otherwise.
    std::optional<TShotPicture> Hover;
    Layout::TBox HoverBox;
    std::optional<TShotText> Title;
    // The title's look and lines while the item is hovered.
    TShotFont HoverTitleFont;
    std::vector<TLabelLine> HoverTitleLines;
    // The description box's lines while it is hovered, UTF-8.
    std::vector<std::string> Description;
    std::string Hint;
    TWebTarget Target;
    // What a screen reader is told of the picture in the menu, when it is one of the window's
    // stops for the keyboard; its place among them (from 0), else -1.
    TAccessibleInfo Spoken;
    int FocusPlace = -1;
};

// A place of the frame that takes a click: a flag, a tool button, Back, the logo, the links.
struct TShotLink {
    Layout::TBox Box;
    // What a screen reader is told of it in the menu, and its place among the keyboard's stops.
    TAccessibleInfo Spoken;
    int FocusPlace = -1;
    // What shows under the pointer beside it, UTF-8.
    std::string Hint;
    // A flag's language; 0 for the others.
    int Language = 0;
    TWebTarget Target;
    // The place under the pointer, for the frame's buttons and links that look otherwise then.
    std::optional<TShotPicture> Hover;
    // The description box's lines while it is under the pointer (a tool button's), UTF-8.
    std::vector<std::string> Description;
};

struct TPageShot {
    // The window with the page's colour and background, its frame, flags and tool buttons, and
    // none of the page's items, texts or the Close button.
    TShotPicture Chrome;
    TColor PageColor = clWhite;
    std::vector<TShotItem> Items;
    std::vector<TShotText> Texts;
    std::vector<TShotLink> Links;
    // The description box's place and look.
    Layout::TBox DescriptionBox;
    TShotFont DescriptionFont;
    int DescriptionMargin = 0;
    // The keyboard focus's outline: a line of FocusColor around the control's box, and one of
    // FocusHalo around that.
    TColor FocusColor = clBlack;
    TColor FocusHalo = clWhite;
    // The window's name on this page, UTF-8, and the logo as its icon.
    std::string Title;
    TShotPicture Icon;
    // What the author should know: targets the site does not link.
    std::vector<std::string> Notes;
};

// Whether a shot takes the pictures too, or only what the page's HTML is made of.
enum class TShotPictures { Taken, Left };

// A disc's pages taken down for the site, one after another, with the disc's main page and its
// publisher read once.
class TPageShooter {
public:
    // Needs the graphics backend started (Authoring::StartRenderer).
    TPageShooter(const TDiscFolders& folders, const std::string& disc);

    // The page definition `pagePath` (empty for the main page) in the language, as the menu shows
    // it when a user gets there: the main page built in the first language and switched by its
    // flag, another page reached by a link in the language chosen. A picture that lies outside
    // the disc is not drawn; a note names it.
    bool Shoot(const std::string& pagePath, int language, TPageShot& shot, std::string& error) const;
    // A page read already, in the state given.
    bool Shoot(const TPageModel& page, const TSceneState& state, TShotPictures taken, TPageShot& shot,
               std::string& error) const;

private:
    const TDiscFolders& FFolders;
    TDisc FDisc;
    TPageModel FMainPage;
    // What the main page names outside the disc, left out of it.
    std::vector<std::string> FMainNotes;
    TPublisher FPublisher;
};

} // namespace Web
