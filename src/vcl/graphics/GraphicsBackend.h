#pragma once

#include "vcl/graphics/Scale.h"

#include <memory>
#include <string>
#include <string_view>

class TFont;
class TPainter;
class TTextLayout;
struct TFontMetrics;
struct TPixels;

// What the framework's pictures and text need of the system: drawing on pixels, text, and the
// picture formats the system reads. The program's backend provides it (see GraphicsBackend()).
class TGraphicsBackend {
public:
    virtual ~TGraphicsBackend() = default;

    // Draws on a picture's pixels until the painter is gone.
    virtual std::unique_ptr<TPainter> PaintOn(TPixels& pixels) = 0;
    // The same on pixels `scale` times the size of what is drawn, at that resolution: the crisp
    // picture a HiDPI screen shows.
    virtual std::unique_ptr<TPainter> PaintScaledOn(TPixels& pixels, TScale scale) = 0;
    // Text is UTF-8; sizes are the font's on the screen.
    virtual TFontMetrics FontMetrics(const TFont& font) = 0;
    virtual int TextWidth(const TFont& font, std::string_view text) = 0;
    virtual std::unique_ptr<TTextLayout> LayoutText(const TFont& font, std::string_view text) = 0;

    // A picture in a format the system reads (PNG), as pixels with alpha; false when the bytes
    // are not one.
    virtual bool DecodeImage(std::string_view bytes, TPixels& pixels) = 0;
    // The pixels as the bytes of a PNG file, alpha kept; false when they cannot be encoded.
    virtual bool EncodePng(const TPixels& pixels, std::string& bytes) = 0;
};

// The program's backend for drawing and text; defined once per program by the backend it links.
TGraphicsBackend& GraphicsBackend();
