#pragma once

#include "vcl/core/Pixels.h"

#include <string>
#include <vector>

namespace Authoring {

// A page as the menu shows it, with the state it is shown in.
struct TRenderRequest {
    std::string Disc;
    // The page definition's full path; empty for the main page.
    std::string PagePath;
    int Language = 1;
    // The picture item shown hovered (hover picture, highlighted title, description); 0 for none.
    int Hover = 0;
    // 1 to 4, whole or not: 1.25 is a screen at 120 dots per inch.
    double Scale = 1;
    // The author's outline of the items drawn over the page.
    bool Outline = false;
};

// Draws the page's scene as the menu shows it when a user gets there — the main page built in
// Polish and switched by the language's flag, another page reached by a link in the language
// chosen, the pointer on the item — with the framework's renderer and no window. The pixels are
// 640 x 480 times the scale, with the corners outside the window's region transparent. Needs the
// graphics backend started (see StartRenderer). Fails with a message in `error`.
bool RenderPage(const TRenderRequest& request, TPixels& pixels, std::string& error);

// Starts the graphics backend once for the process, on Qt's offscreen platform unless another
// is set.
void StartRenderer();

// The file by which a folder is known as one velmora-render --all wrote: its first line says so,
// each other line names a file it wrote there.
inline constexpr const char* RenderStamp = ".velmora-render";

// Renders every page reachable from the main page in each of the four languages into outDir, as
// <page>-<language>.png ("sub_page-eng.png"), and an index.html contact sheet of them all. Each
// page is drawn once, however the links spell its name. outDir is new, empty or one this wrote
// before (its RenderStamp lists what it wrote); no other file there is overwritten. Gives the
// names of the files written, index.html last.
bool RenderAll(const std::string& disc, const std::string& outDir, double scale, std::vector<std::string>& written,
               std::string& error, bool outline = false);

// Writes the pixels to a PNG file.
bool WritePng(const TPixels& pixels, const std::string& path);

} // namespace Authoring
