/*
 * Sets the transparency flag and reports real changes through OnChange.
 */
#include "vcl/graphics/Graphic.h"

void TGraphic::SetTransparent(bool v) {
    if (v == FTransparent) return;
    FTransparent = v;
    Changed();
}

void TGraphic::Changed() {
    if (OnChange) OnChange();
}
