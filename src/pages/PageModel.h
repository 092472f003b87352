#pragma once

// What one page definition says, as plain data: no controls, no window. The one reader
// (pages/PageReader.h) makes it; the frame and page builders, the checker and every other tool
// read it.

#include "languages/Languages.h"
#include "pages/LangValues.h"
#include "vcl/core/Types.h"

#include <optional>
#include <string>
#include <vector>

// The keys picture items and tool buttons share. Picture names are resolved: the contents folder
// and the name as the system's text, an empty name left empty. Targets stay as written: their
// folder depends on what they are, which is decided when they are opened.
struct TItemKeys {
    TLangValues Normal;
    TLangValues Hover;
    TLangValues Hint;
    TLangValues Description;
    std::string Operation;
    TLangValues File;
    std::string Parameters;
    std::string Directory;
};

// [IMAGEn]: a picture with its title under it. Its number is its tag and its keyboard order.
struct TPictureItem {
    int Number = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool AutoSize = false;
    bool Center = false;
    bool Transparent = false;
    bool Proportional = false;
    bool ShowHint = true;
    bool Stretch = false;
    TItemKeys Keys;
    // The title's box, as offsets from the picture's box as it stands once its picture is loaded.
    int TitleLeft = 0;
    int TitleTop = 0;
    int TitleWidth = 0;
    int TitleHeight = 0;
    TLangValues Title;
};

// [TOOLBUTTONn]: a picture button in the top bar's strip.
struct TToolButton {
    int Number = 0;
    // Asked wider than one unit: it takes two.
    bool Wide = false;
    bool Transparent = true;
    bool Proportional = false;
    bool ShowHint = false;
    bool Stretch = false;
    TItemKeys Keys;
};

// [TEXTn]: a free text on the page.
struct TFreeText {
    int Number = 0;
    int Left = 0;
    int Top = 0;
    int Size = 0;
    TColor Color = 0;
    bool Bold = false;
    bool Italic = false;
    TLangValues Text;
};

// The page's own settings, from [Form] and [FORM].
struct TPageSettings {
    TColor Color = 0;
    // The background tile's resolved name when the page names one, even as an empty name.
    std::optional<std::string> Background;
    bool Back = false;
    std::string ReaderOfferPol;
    std::string ReaderOfferEng;
    // Whether the page shows each language's flag.
    TPerLanguage<bool> Flags{};
};

// [Publisher]: the publisher's identity, which the menu takes from its main page. A text is
// absent when its key is; the logo faces' names are resolved, empty when not given.
struct TPublisherSection {
    std::optional<std::string> WebAddress;
    std::optional<std::string> ContactAddress;
    std::optional<std::string> PostalAddressText;
    std::string Logo;
    std::string LogoHover;
};

struct TPageModel {
    std::string Path;
    // How its strings read: UTF-8 after a byte order mark, 8-bit text otherwise.
    TTextEncoding Encoding = TTextEncoding::Ansi;
    TPageSettings Settings;
    // Each by number; a number the page does not give is not there.
    std::vector<TToolButton> ToolButtons;
    std::vector<TPictureItem> Pictures;
    std::vector<TFreeText> Texts;
    TPublisherSection Publisher;
};
