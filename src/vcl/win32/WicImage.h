#pragma once

// Private to the Windows backend: PNG through the system's imaging component.

#include <string>
#include <string_view>

struct TPixels;

namespace Wic {

// A PNG file as pixels with alpha; false when the bytes are not one.
bool DecodePng(std::string_view bytes, TPixels& pixels);
// Pixels as the bytes of a PNG file, alpha kept.
bool EncodePng(const TPixels& pixels, std::string& bytes);

} // namespace Wic
