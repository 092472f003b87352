#pragma once

// The Qt side of the framework's drawing types: conversions used by the Qt backend only.

#include "vcl/core/Pixels.h"
#include "vcl/core/Types.h"
#include "vcl/graphics/Font.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

inline QColor ToQColor(TColor c) {
    c = ColorToRGB(c);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The pixels seen as an image, without a copy: the layouts are the same. The image must not
// outlive the pixels, nor see them resized.
inline QImage ImageOf(TPixels& pixels) {
    return QImage(reinterpret_cast<uchar*>(pixels.Data.data()), pixels.Width, pixels.Height,
                  qsizetype(pixels.Width) * 4, pixels.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}
inline QImage ImageOf(const TPixels& pixels) {
    return QImage(reinterpret_cast<const uchar*>(pixels.Data.data()), pixels.Width, pixels.Height,
                  qsizetype(pixels.Width) * 4, pixels.HasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// The Qt font for a font description: classic faces map to the embedded Liberation Sans.
QFont ToQFont(const TFont& font);
