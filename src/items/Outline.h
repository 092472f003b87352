#pragma once

#include "pages/PageLayout.h"

class TCanvas;

// The author's outline of a page, drawn over the window: every picture item's box (the tool
// buttons' too), its title's box and each free text's start point, in thin lines with the section
// they come from, so that an author sees where a box ends and why a title wraps. The boxes are the
// page layout's for the page as it stands.
void PaintOutline(const TPageModel& page, const TPageState& state, const TPageBoxes& boxes, TCanvas& canvas);
