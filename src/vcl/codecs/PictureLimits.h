#pragma once

// Limits on what the pictures of a disc may make the menu hold, in one place: the BMP and ICO
// readers, the bitmaps inside metafiles and the page background keep to them, and they are
// checked from a picture's header, before anything is allocated. A picture over a limit is not
// loaded; its item shows no picture.
namespace PictureLimits {

// Either side of one decoded picture.
inline constexpr long long MaxSide = 32768;
// The pixels of one decoded picture: 16 megapixels.
inline constexpr long long MaxPixels = 16ll * 1024 * 1024;
// All pixels held at once, which is what one page's pictures, hover pictures and background
// hold (the page before has been freed): 256 MB.
inline constexpr long long MaxHeldBytes = 256ll * 1024 * 1024;

// Whether a picture that holds `bytes` once decoded may join pictures that hold `heldBytes`.
constexpr bool Fits(long long heldBytes, long long bytes) {
    return heldBytes + bytes <= MaxHeldBytes;
}

// Raises Exception when a picture of this size may not be decoded now.
void Check(long long width, long long height);

} // namespace PictureLimits
