// The metafile decoders' bitmap reader on the framework's bitmap codec, which answers in Qt images.

#include "vcl/metafile/MetafileBitmapFile.h"

#include "vcl/codecs/BmpDecoder.h"

#include <QImage>

#include <cstring>

namespace Metafile {

TPixels ReadBitmapFile(std::string_view bytes) {
    const QImage image = BmpDecoder::DecodeFile(bytes).convertToFormat(QImage::Format_RGB32);
    TPixels pixels(image.width(), image.height(), 0);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.Row(y), image.constScanLine(y), size_t(image.width()) * 4);
    return pixels;
}

} // namespace Metafile
