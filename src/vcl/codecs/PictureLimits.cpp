/*
 * Throws for a picture whose declared size breaks a limit, on its own or together with the pixels
 * already held.
 */
#include "vcl/codecs/PictureLimits.h"

#include "vcl/core/Pixels.h"
#include "vcl/core/Types.h"

#include <string>

namespace PictureLimits {

void Check(long long width, long long height) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    // The sides are bounded first, so the product is at most 2^30 and cannot overflow.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || width * height > MaxPixels)
        throw Exception("Picture is too large (" + size + ")");
    if (!Fits(static_cast<long long>(PixelBytesHeld()), width * height * 4))
        throw Exception("No room for one more picture (" + size + ")");
}

} // namespace PictureLimits
