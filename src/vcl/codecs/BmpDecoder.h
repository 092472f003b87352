#pragma once

// Private to the framework: reads Windows bitmaps and the bitmaps inside icons. Files come from
// discs we do not control, so every field is checked before it is used.

#include "vcl/core/Pixels.h"

#include <string_view>

namespace BmpDecoder {

// A bitmap file, file header included, as opaque pixels. Raises Exception for data it cannot read.
TPixels DecodeFile(std::string_view bytes);

// One image of an icon: info header (giving twice the real height), palette, colour pixels and
// the 1-bit mask. Pixels with alpha, transparent where the mask says so, or where the alpha of
// 32-bit pixels does when any of it is set. Raises Exception for data it cannot read.
TPixels DecodeIconImage(std::string_view bytes);

} // namespace BmpDecoder
