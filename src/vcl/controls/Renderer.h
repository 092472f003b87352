#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Scale.h"

#include <memory>

class TBitmap;
class TForm;
class TPainter;

// Paints the part `clip` (form coordinates) of the form: the form colour, OnPaint, then the
// controls with the classic stacking rules: a parent's graphic controls under its windowed ones,
// later-made above earlier, each clipped to its parent.
void PaintForm(TForm& form, TPainter& painter, const TRect& clip);

// Paints a form and its controls into a new bitmap of the form's size, as the window shows it
// (the window region is not applied).
std::unique_ptr<TBitmap> RenderForm(TForm& form);
// The same, `scale` times the size and drawn at that resolution, as a HiDPI screen shows it.
std::unique_ptr<TBitmap> RenderForm(TForm& form, TScale scale);
