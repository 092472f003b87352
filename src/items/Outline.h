#pragma once

class TCanvas;
class TComponent;

// The author's outline of a page, drawn over it: every picture item's box (the tool buttons'
// too), its title's box and each free text's start point, in thin lines with the section they
// come from, so that an author sees where a box ends and why a title wraps.
void PaintOutline(const TComponent& window, TCanvas& canvas);
