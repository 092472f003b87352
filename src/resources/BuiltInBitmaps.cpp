#include "resources/BuiltInBitmaps.h"

#include "vcl/graphics/Bitmap.h"

#include <string>
#include <string_view>

// The bytes of a built-in bitmap file; empty for a number that has none. Made by the build.
std::string_view BuiltInBitmapData(int id);

void RegisterBuiltInBitmaps() {
    TBitmap::ResourceData = BuiltInBitmapData;
}
