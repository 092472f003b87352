#pragma once

#include "vcl/core/Types.h"

#include <array>
#include <cstddef>

struct TPageSettings;
struct TMenuControls;
class TImage;

// The offer to install a PDF reader, made when a PDF is clicked and no program opens PDF files.
struct TReaderOffer {
    // The page's setting that allows the offer (empty forbids it), and its key in [FORM].
    std::string TPageSettings::*Setting;
    const char* SettingKey;
    const char* Question;
    const char* Title;
    // The installer, below the disc folder.
    const char* Installer;
};

// One of the menu's languages, with everything the menu does differently in it.
struct TLanguage {
    // 1 to 4: the value of Language, and the Tag of the language's flag.
    int Code;
    // Ends the keys of the language's values in page definitions: "TitlePol", "BitmapPol1".
    const char* KeySuffix;
    // The flag on the form, its control's name, the built-in bitmap it shows and the key of
    // [FORM] that shows it.
    TImage*& (*Flag)(TMenuControls& form);
    const char* FlagName;
    int FlagBitmap;
    const char* FlagKey;
    // The folder of the language's about pages, below the disc folder.
    const char* AboutFolder;
    // The character set the language's texts draw in.
    int Charset;
    // Hints of the frame's logo, back and close buttons.
    const char* LogoHint;
    const char* BackHint;
    const char* CloseHint;
    // What a screen reader calls the language's flag (the language's own name) and the frame's
    // logo, back and close buttons, in UTF-8: the hints above may be empty.
    const char* SpokenName;
    const char* SpokenLogo;
    const char* SpokenBack;
    const char* SpokenClose;
    // Hovering the logo shows the publisher's postal address.
    bool PostalAddressOnLogo;
    const TReaderOffer& ReaderOffer;

    // The language's place in a per-language array.
    size_t Index() const { return size_t(Code - 1); }
};

inline constexpr int LanguageCount = 4;

// A value for each language, in code order.
template <typename T> using TPerLanguage = std::array<T, LanguageCount>;

// The languages in code order.
const TPerLanguage<TLanguage>& Languages();

// The language with this code; null for a code outside 1..4, which each place that asks handles
// in its own way.
const TLanguage* FindLanguage(int code);
