#pragma once

// Private to the metafile player: the decoded picture's own types as Qt's, where they are drawn.

#include "vcl/metafile/MetafileData.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <string>

namespace Metafile::Detail {

inline QPointF ToQPointF(const TIntPoint& p) {
    return QPointF(p.X, p.Y);
}
inline QPointF ToQPointF(const TRealPoint& p) {
    return QPointF(p.X, p.Y);
}
// Qt keeps the same corners: right() and bottom() are the last column and row inside.
inline QRect ToQRect(const TIntRect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
}
inline QRectF ToQRectF(const TRealRect& r) {
    return QRectF(r.X, r.Y, r.Width, r.Height);
}
inline QTransform ToQTransform(const TAffine& t) {
    return QTransform(t.M11, t.M12, t.M21, t.M22, t.Dx, t.Dy);
}
inline QString ToQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}
// The image shares the pixels, which live as long as the decoded picture; Qt copies them before
// any change. Both use 0xAARRGGBB words, and the decoders hand over opaque pixels.
inline QImage ToQImage(const TPixels& pixels) {
    return QImage(reinterpret_cast<const uchar*>(pixels.Data.data()), pixels.Width, pixels.Height,
                  qsizetype(pixels.Width) * 4, pixels.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

} // namespace Metafile::Detail
