#pragma once

#include "pages/PageLayout.h"
#include "vcl/core/Types.h"

class TCanvas;

// The author's outline of a page, drawn over the window: every picture item's box (the tool
// buttons' too), its title's box and each free text's start point, in thin lines with the section
// they come from, so that an author sees where a box ends and why a title wraps. The boxes are the
// page layout's for the page as it stands.
void PaintOutline(const TPageModel& page, const TPageState& state, const TPageBoxes& boxes, TCanvas& canvas);

// An author's selection of the page's picture item `number`: its picture's box and its title's in
// a line of SelectionLine two pixels wide, and, where the box's size is the author's to set (not
// taken from its picture), a handle at each corner and in the middle of each side.
void PaintSelection(const TPageModel& page, const TPageBoxes& boxes, int number, TCanvas& canvas);
inline constexpr TColor SelectionLine = RGBColor(0, 120, 215);
