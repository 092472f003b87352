#pragma once

#include "vcl/core/Types.h"

#include <functional>
#include <string>

using TFontStyles = unsigned;
constexpr TFontStyles fsBold = 1;
constexpr TFontStyles fsItalic = 2;
constexpr TFontStyles fsUnderline = 4;
constexpr TFontStyles fsStrikeOut = 8;

// A font description. A height below zero is the character height in pixels; sizes are points
// at 96 pixels per inch.
class TFont {
public:
    static constexpr int PixelsPerInch = 96;
    // Heights are kept within this many pixels either way.
    static constexpr int MaxHeight = 32767;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    int Size() const;
    void SetSize(int points);
    // The height of the characters in pixels, the em size a text engine takes: a negative height
    // is that already, a positive one is the cell height, whose characters are 7/8 of it, and 0
    // leaves it to the default of 11.
    int CharacterHeight() const;
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    int Charset() const { return FCharset; }
    void SetCharset(int charset);

    // Copies every attribute and reports one change.
    void Assign(const TFont& other);
    bool SameAs(const TFont& other) const;

    std::function<void()> OnChange;

private:
    void Changed();

    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle = 0;
    int FCharset = DEFAULT_CHARSET;
};

// A string as a font of this character set draws it, in UTF-8: UTF-8 text as it stands (each byte
// that is not UTF-8 a U+FFFD), 8-bit text read in the code page of the character set.
std::string DrawnText(const std::string& text, int charset, TTextEncoding encoding);
