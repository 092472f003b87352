#pragma once

// Reads icon files. Files come from discs we do not control, so every field is checked before
// it is used.

#include "vcl/core/Pixels.h"

#include <string_view>

namespace IcoDecoder {

// Reads a PNG image into pixels with alpha; false when the bytes are not one. Icons may hold PNG
// images, which the system's reader reads.
using TPngReader = bool (*)(std::string_view bytes, TPixels& pixels);

// The image an icon shows: the 32 x 32 one where there is one, else the largest, and among equal
// sizes the one with the most colours. Pixels with alpha. Raises Exception for data it cannot read.
TPixels Decode(std::string_view bytes, TPngReader readPng);

} // namespace IcoDecoder
