#pragma once

// Private to the framework: the Qt side of its drawing types. Menu code never includes this.

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Font.h"
#include "vcl/core/Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <functional>

// What a canvas draws on: a bitmap's image, or the painter of a window being painted.
struct TPaintDevice {
    QImage* Image = nullptr;
    QPainter* Painter = nullptr;
    std::function<void()> OnModified;

    template <typename F> void Paint(F&& f) {
        if (Painter) {
            f(*Painter);
        } else if (Image && !Image->isNull()) {
            QPainter p(Image);
            f(p);
        }
        if (OnModified) OnModified();
    }
};

struct TBitmapData {
    // The size as set; the image exists only while both sides are above 0.
    int Width = 0;
    int Height = 0;
    QImage Image;
    // The image with its transparent colour cut out, made when first drawn transparently.
    mutable QImage Masked;
    mutable bool MaskedValid = false;
};

inline QColor ToQColor(TColor c) {
    c = ColorToRGB(c);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline QRgb ToQRgb(TColor c) {
    c = ColorToRGB(c);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline TColor FromQRgb(QRgb p) {
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
}
inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// Replaces a bitmap's pixels (decoders, the renderer) and reports the change.
void SetBitmapImage(TBitmap& bitmap, const QImage& image);

// The Qt font for a font description: classic faces map to the embedded Liberation Sans.
QFont ToQFont(const TFont& font);
// A string as drawn: UTF-8 as it stands, 8-bit text in the code page of the font's character set.
QString DecodeText(const std::string& text, int charset, TTextEncoding encoding);
// Makes the embedded fonts known to Qt; safe to call more than once.
void RegisterEmbeddedFonts();

// Hands an error to the application's report.
void ReportException(const Exception* e);

// Runs an event handler from the window system's loop: an error that escapes it is reported
// like the classic application does, and the program goes on.
template <typename F> void RunGuarded(F&& f) {
    try {
        f();
    } catch (const Exception& e) {
        ReportException(&e);
    } catch (...) {
        const Exception unknown("");
        ReportException(&unknown);
    }
}
