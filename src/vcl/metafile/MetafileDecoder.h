#pragma once

// Private to the framework: the two metafile readers. Each raises Exception for a file that is
// not of its kind or has no usable size; a damaged record ends the picture there (what came
// before is kept) or, where only that record is at fault, is left out.

#include "vcl/metafile/MetafileData.h"

#include <string_view>

namespace Metafile {

TData DecodeEmf(std::string_view file);
TData DecodeWmf(std::string_view file);

} // namespace Metafile
