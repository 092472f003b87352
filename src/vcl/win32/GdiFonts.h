#pragma once

// Private to the Windows backend: GDI fonts for the framework's font descriptions, and text laid
// out with them.

#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/TextLayout.h"

#include <memory>
#include <string>
#include <string_view>

class TFont;

namespace Gdi {

// A GDI font (an HFONT, without the Windows headers), deleted when its last holder lets go.
using TFontHandle = std::shared_ptr<void>;

// The GDI font for a description: its face, height (below zero the character height, above it
// the cell height, as GDI takes them), style and character set.
TFontHandle FontFor(const TFont& font);
TFontMetrics MetricsOf(const TFont& font);
// Width of UTF-8 text in the font, in pixels.
int TextWidth(const TFont& font, std::string_view text);

} // namespace Gdi

// A line of text for one GDI font: the text as the system takes it and its width.
class TGdiTextLayout : public TTextLayout {
public:
    TGdiTextLayout(const TFont& font, std::string_view text);
    int Width() const override { return FWidth; }

    Gdi::TFontHandle Font;
    std::wstring Text;
    int Height = 0; // the font's line

private:
    int FWidth = 0;
};
