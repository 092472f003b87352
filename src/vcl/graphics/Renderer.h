#pragma once

#include "vcl/core/Types.h"

#include <memory>

class TBitmap;
class TForm;

// Paints a form and its controls into a new bitmap of the form's size, as the window shows it
// (the window region is not applied).
std::unique_ptr<TBitmap> RenderForm(TForm& form);
