/*
 * Draws a filled rectangle with one-pixel light and dark edges; changing the bevel stores it and
 * invalidates, so the new edges appear at the next paint.
 */
#include "vcl/controls/Panel.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Painter.h"

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetParentColor(false);
}

void TPanel::SetBevelOuter(TBevelCut b) {
    FBevelOuter = b;
    Invalidate();
}

void TPanel::Paint(TCanvas& canvas) {
    TPainter& p = *canvas.Painter();
    const int w = Width(), h = Height();
    p.FillRect(ClientRect(), Color());
    if (FBevelOuter == bvNone || w < 2 || h < 2) return;
    const TColor light = RGBColor(255, 255, 255), dark = RGBColor(160, 160, 160);
    const TColor topLeft = FBevelOuter == bvRaised ? light : dark;
    const TColor bottomRight = FBevelOuter == bvRaised ? dark : light;
    p.FillRect({0, 0, w, 1}, topLeft);
    p.FillRect({0, 0, 1, h}, topLeft);
    // These two edges are drawn last, so the top-right and bottom-left corner pixels take their
    // colour.
    p.FillRect({0, h - 1, w, h}, bottomRight);
    p.FillRect({w - 1, 0, w, h}, bottomRight);
}
