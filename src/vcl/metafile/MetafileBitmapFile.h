#pragma once

// Private to the framework: the bitmap reader the metafile decoders lean on. The backend links
// it in, because the framework's bitmap codec still answers in the backend's image type.

#include "vcl/core/Pixels.h"

#include <string_view>

namespace Metafile {

// A whole bitmap file, file header included, as opaque pixels (top byte 0xFF). Raises Exception
// for data it cannot read.
TPixels ReadBitmapFile(std::string_view bytes);

} // namespace Metafile
