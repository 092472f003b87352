/*
 * Stores the properties of a font and reports real changes through OnChange, and turns text bytes
 * into UTF-8 for drawing. Setters return early when the value is the same, so a handler does not
 * run for nothing. The size in points is not stored but derived from the height.
 */
#include "vcl/graphics/Font.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <cmath>

void TFont::SetName(const std::string& name) {
    if (name == FName) return;
    FName = name;
    Changed();
}

void TFont::SetHeight(int height) {
    // Any height a caller gives stays one whose size, negation and scaling fit an int.
    height = std::clamp(height, -MaxHeight, MaxHeight);
    if (height == FHeight) return;
    FHeight = height;
    Changed();
}

int TFont::Size() const {
    // The sign flips: at 96 pixels per inch a height of -16 is 12 points, and a positive height
    // gives a negative size.
    return int(std::lround(-FHeight * 72.0 / PixelsPerInch));
}

int TFont::CharacterHeight() const {
    // A negative height is the character height itself. A positive one is reduced to 7/8, so 16
    // gives 14, and 1, which would round down to 0, gives 1. Height 0 falls back to 11.
    if (FHeight < 0) return -FHeight;
    if (FHeight > 0) return std::max(1, FHeight * 7 / 8);
    return 11;
}

void TFont::SetSize(int points) {
    // Clamped while still a long, so that a huge point size cannot overflow the conversion to int.
    SetHeight(int(std::clamp(-std::lround(points * double(PixelsPerInch) / 72.0), -long(MaxHeight), long(MaxHeight))));
}

void TFont::SetColor(TColor color) {
    if (color == FColor) return;
    FColor = color;
    Changed();
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FStyle) return;
    FStyle = style;
    Changed();
}

void TFont::SetCharset(int charset) {
    if (charset == FCharset) return;
    FCharset = charset;
    Changed();
}

void TFont::Assign(const TFont& other) {
    // The fields are copied directly rather than through the setters, so OnChange runs once, after
    // all of them are in place. The handler itself is not copied.
    if (SameAs(other)) return;
    FName = other.FName;
    FHeight = other.FHeight;
    FColor = other.FColor;
    FStyle = other.FStyle;
    FCharset = other.FCharset;
    Changed();
}

bool TFont::SameAs(const TFont& o) const {
    return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
           FCharset == o.FCharset;
}

void TFont::Changed() {
    if (OnChange) OnChange();
}

std::string DrawnText(const std::string& text, int charset, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Utf8) return Platform::Utf8WithReplacements(text);
    // Only the Russian character set selects its own code page; the others use the one
    // AnsiCodePage returns. UTF-8 text ignores the character set.
    const int codePage = charset == RUSSIAN_CHARSET ? Platform::CodePageCyrillic : Platform::AnsiCodePage();
    return Platform::AnsiToUtf8(text, codePage);
}
