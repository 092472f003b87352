#pragma once

// Every section and key a page definition may hold, and how the menu reads each: the one list.
// The page reader reads its keys through it, the checker knows names, types and ranges from it,
// and the authors' reference (velmora-check --keys, velmora-pages(5)) is written from it.

#include "layout/Layout.h"
#include "pages/PageNumbers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct TLanguage;

enum class TKeyType {
    Integer,   // decimal, or hexadecimal after $, x or 0x; kept to the key's range
    Boolean,   // an integer: 0 is false, any other number true
    Colour,    // an integer 0x00BBGGRR
    Text,      // shown as written, or handed to the system so
    Picture,   // a picture below Contents: bmp, ico, wmf or emf
    Bitmap,    // a Windows bitmap below Contents, whatever its extension
    Logo,      // a Windows bitmap below Contents of the logo button's size
    Target,    // a page definition below Contents when it ends in .ini, else a file or folder of the disc
    Installer, // matters only as empty or not
};

// The code page an 8-bit value is read in; after a UTF-8 byte order mark every value is UTF-8.
enum class TKeyCodePage {
    Ansi,     // the system's ANSI code page: names, parameters, the frame's texts
    Language, // the language's (windows-1251 for Russian); a base key's, that of each language taking it
    Cyrillic, // windows-1251: shown in Russian only
};

// Whether a key has a form per language: stem + suffix + tail ("Bitmap" "Pol" "1").
enum class TKeyForms { Single, Languages };

struct TPageKey {
    std::string_view Stem;
    std::string_view Tail = {};
    TKeyForms Forms = TKeyForms::Single;
    TKeyType Type = TKeyType::Text;
    // An integer's, boolean's or colour's default, and an integer's range.
    int Default = 0;
    int Min = INT_MIN;
    int Max = INT_MAX;
    // The key whose value a missing base key takes ("Bitmap" for "Bitmap1"); empty: none.
    std::string_view FallsBackTo = {};
    // What a missing key means, where that is not the empty value ("the built-in face").
    std::string_view WhenMissing = {};
    TKeyCodePage CodePage = TKeyCodePage::Ansi;
    std::string_view Meaning = {};
    // What the language forms give, the language named after it: "the title" → "the title in Polish".
    std::string_view LanguageMeaning = {};

    std::string Name() const { return std::string(Stem).append(Tail); }
    std::string LanguageName(const TLanguage& language) const;
};

enum class TSectionKind { Form, ToolButton, Image, Text, Publisher };

struct TPageSection {
    TSectionKind Kind;
    // Numbered sections take First..Last after it, in plain decimal: "IMAGE7", never "IMAGE07".
    std::string_view Name;
    int First = 0;
    int Last = 0;
    std::string_view Meaning;
    std::span<const TPageKey> Keys;

    bool Numbered() const { return Last > 0; }
    std::string SectionName(int number) const {
        return Numbered() ? std::string(Name).append(std::to_string(number)) : std::string(Name);
    }
};

// One name a page may write in a section: a key or one of its language forms.
struct TKeyName {
    std::string Name;
    const TPageKey* Key = nullptr;
    // 1..4 for a language form, 0 for the key itself.
    int Language = 0;
    // The keys the menu tries for this one's value, the first present one giving it.
    std::vector<std::string> Chain;
};

namespace PageKeys {

namespace Detail {

template <size_t... N> constexpr auto Join(const std::array<TPageKey, N>&... parts) {
    std::array<TPageKey, (N + ...)> all{};
    size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

constexpr TPageKey Coordinate(std::string_view name, int defaultValue, std::string_view meaning) {
    return {.Stem = name,
            .Type = TKeyType::Integer,
            .Default = defaultValue,
            .Min = MinCoordinate,
            .Max = MaxCoordinate,
            .Meaning = meaning};
}

constexpr TPageKey Flag(std::string_view name, bool defaultValue, std::string_view meaning) {
    return {.Stem = name, .Type = TKeyType::Boolean, .Default = defaultValue ? 1 : 0, .Meaning = meaning};
}

constexpr TPageKey Chain(std::string_view stem, std::string_view tail, TKeyType type, TKeyCodePage codePage,
                         std::string_view meaning, std::string_view languageMeaning,
                         std::string_view fallsBackTo = {}) {
    return {.Stem = stem,
            .Tail = tail,
            .Forms = TKeyForms::Languages,
            .Type = type,
            .FallsBackTo = fallsBackTo,
            .CodePage = codePage,
            .Meaning = meaning,
            .LanguageMeaning = languageMeaning};
}

constexpr TPageKey Single(std::string_view name, TKeyType type, std::string_view meaning) {
    return {.Stem = name, .Type = type, .Meaning = meaning};
}

constexpr std::string_view DisplayFlag = "display flag: with Stretch the picture fills the box, with Proportional "
                                         "it keeps its shape, with Center it is centred";

} // namespace Detail

inline constexpr auto Form = std::to_array<TPageKey>({
    Detail::Flag("back", false, "the page shows the Back button, which returns to the main page"),
    {.Stem = "AcrobatReaderPol",
     .Type = TKeyType::Installer,
     .Meaning = "not empty: in Polish, a PDF target where no program opens PDF files offers the reader's installer"},
    {.Stem = "AcrobatReaderEng", .Type = TKeyType::Installer, .Meaning = "the same in English, German and Russian"},
    Detail::Flag("pol", false, "the page shows the Polish flag"),
    Detail::Flag("eng", false, "the page shows the English flag"),
    Detail::Flag("dou", false, "the page shows the German flag"),
    Detail::Flag("rus", false, "the page shows the Russian flag"),
    {.Stem = "bgColor", .Type = TKeyType::Colour, .Default = 0xFFFFFF, .Meaning = "the page area's colour"},
    {.Stem = "bgBitmap",
     .Type = TKeyType::Bitmap,
     .WhenMissing = "none",
     .Meaning = "the bitmap tiled over the page area; present but empty, the tile is empty"},
});

// The keys of picture items and tool buttons alike.
inline constexpr auto Item = std::to_array<TPageKey>({
    {.Stem = "Bitmap", .Type = TKeyType::Picture, .Meaning = "the normal picture where Bitmap1 is missing"},
    Detail::Chain("Bitmap", "1", TKeyType::Picture, TKeyCodePage::Ansi,
                  "the normal picture, for every language without its own", "the normal picture", "Bitmap"),
    Detail::Chain("Bitmap", "2", TKeyType::Picture, TKeyCodePage::Ansi,
                  "the picture under the pointer, for every language without its own; it swaps in only when both "
                  "pictures are given",
                  "the picture under the pointer"),
    Detail::Chain("Hint", "", TKeyType::Text, TKeyCodePage::Language, "the tooltip, for every language without its own",
                  "the tooltip"),
    Detail::Chain("Text", "", TKeyType::Text, TKeyCodePage::Language,
                  "the description under the page while the pointer is on the item, for every language without "
                  "its own; \\n starts a new line",
                  "the description"),
    Detail::Single("ShellOperation", TKeyType::Text, "the verb the target is opened with: open, explore or print"),
    Detail::Chain("ShellFile", "", TKeyType::Target, TKeyCodePage::Ansi,
                  "what a click opens, for every language without its own: a page of the disc when it ends in .ini, "
                  "else a file or folder below the disc folder",
                  "what a click opens"),
    Detail::Single("ShellParameters", TKeyType::Text, "the parameters the target is started with"),
    Detail::Single("ShellDirectory", TKeyType::Text, "the folder the target is started in"),
});

inline constexpr auto ToolButton =
    Detail::Join(std::to_array<TPageKey>({
                     {.Stem = "Width",
                      .Type = TKeyType::Integer,
                      .Default = Layout::ToolButtonUnit,
                      .Meaning = "more than 24: the button takes two units of the top bar's strip, else one"},
                     Detail::Flag("Transparent", true, "the picture's colour of its bottom-left pixel is not drawn"),
                     Detail::Flag("Proportional", false, Detail::DisplayFlag),
                     Detail::Flag("ShowHint", false, "the tooltip shows when the pointer rests on the button"),
                     Detail::Flag("Stretch", false, Detail::DisplayFlag),
                 }),
                 Item);

inline constexpr auto Image = Detail::Join(
    std::to_array<TPageKey>({
        Detail::Coordinate("Top", 0, "the picture box's top edge in the page area"),
        Detail::Coordinate("Left", 0, "the picture box's left edge in the page area"),
        Detail::Coordinate("Width", 50, "the picture box's width"),
        Detail::Coordinate("Height", 50, "the picture box's height"),
        Detail::Flag("AutoSize", false, "the box takes the size of its picture"),
        Detail::Flag("Center", false, Detail::DisplayFlag),
        Detail::Flag("Transparent", false, "the picture's colour of its bottom-left pixel is not drawn"),
        Detail::Flag("Proportional", false, Detail::DisplayFlag),
        Detail::Flag("ShowHint", true, "the tooltip shows when the pointer rests on the picture"),
        Detail::Flag("Stretch", false, Detail::DisplayFlag),
    }),
    Item,
    std::to_array<TPageKey>({
        Detail::Coordinate("TitleLeft", 0, "the title's left edge, from the picture box's left edge"),
        Detail::Coordinate("TitleTop", 0, "the title's top edge, from the picture box's bottom edge"),
        Detail::Coordinate("TitleWidth", 0, "added to the picture box's width for the title's"),
        Detail::Coordinate("TitleHeight", 0, "added to the title's height of 20"),
        Detail::Chain("Title", "", TKeyType::Text, TKeyCodePage::Language,
                      "the title under the picture, for every language without its own; empty shows none", "the title"),
    }));

inline constexpr auto Text = std::to_array<TPageKey>({
    Detail::Coordinate("Top", 0, "the text's top edge in the page area"),
    Detail::Coordinate("Left", 0, "the text's left edge in the page area"),
    {.Stem = "Size",
     .Type = TKeyType::Integer,
     .Min = -MaxFontSize,
     .Max = MaxFontSize,
     .Meaning = "the font size in points; below 0, the letters' height in pixels; 0, the default size"},
    {.Stem = "Color", .Type = TKeyType::Colour, .Meaning = "the text's colour"},
    Detail::Flag("Bold", false, "bold letters"),
    Detail::Flag("Italic", false, "italic letters"),
    Detail::Chain("Text", "", TKeyType::Text, TKeyCodePage::Language,
                  "the text, one line, for every language without its own; empty shows none", "the text"),
});

inline constexpr auto Publisher = std::to_array<TPageKey>({
    {.Stem = "WebAddress",
     .WhenMissing = "built-in",
     .Meaning = "the host name of the publisher's web site, on the link in the frame"},
    {.Stem = "ContactAddress",
     .WhenMissing = "built-in",
     .Meaning = "the publisher's mail address, on the link in the frame"},
    {.Stem = "PostalAddressText",
     .WhenMissing = "built-in",
     .CodePage = TKeyCodePage::Cyrillic,
     .Meaning = "the postal address shown in Russian when the pointer is on the logo; \\n starts a new line"},
    {.Stem = "LogoBitmap",
     .Type = TKeyType::Logo,
     .WhenMissing = "built-in",
     .Meaning = "the logo button's face: a 32 x 32 Windows bitmap"},
    {.Stem = "LogoBitmapHover",
     .Type = TKeyType::Logo,
     .WhenMissing = "built-in",
     .Meaning = "the logo button's face under the pointer: a 32 x 32 Windows bitmap"},
});

inline constexpr auto Sections = std::to_array<TPageSection>({
    {TSectionKind::Form, "FORM", 0, 0, "the page's own settings (also read as [Form]: names ignore letter case)", Form},
    {TSectionKind::ToolButton, "TOOLBUTTON", Layout::FirstToolButton, Layout::LastToolButton,
     "a picture button in the top bar, after the flags", ToolButton},
    {TSectionKind::Image, "IMAGE", Layout::FirstPageItem, Layout::LastPageItem,
     "a picture item with its title under it", Image},
    {TSectionKind::Text, "TEXT", Layout::FirstPageItem, Layout::LastPageItem, "a free text, one line", Text},
    {TSectionKind::Publisher, "Publisher", 0, 0, "the publisher's identity in the frame, read from the main page only",
     Publisher},
});

// The key of that name in a section's keys, found while compiling: a name the table lacks does not
// build.
consteval const TPageKey& Key(std::span<const TPageKey> keys, std::string_view name) {
    for (const TPageKey& key : keys)
        if (key.Stem.size() + key.Tail.size() == name.size() && name.substr(0, key.Stem.size()) == key.Stem &&
            name.substr(key.Stem.size()) == key.Tail)
            return key;
    throw std::logic_error("no such key");
}

constexpr const TPageSection& Section(TSectionKind kind) {
    for (const TPageSection& section : Sections)
        if (section.Kind == kind) return section;
    return Sections.front();
}

// The section a header names, and its number; null for a name the menu never asks for.
const TPageSection* FindSection(std::string_view name, int& number);

// Every name a section's keys may be written as, in the table's order, each key before its forms.
std::vector<TKeyName> KeyNames(const TPageSection& section);

// Names that differ by letter case only are the same to the menu.
bool SameName(std::string_view a, std::string_view b);

// The name among a section's keys and their forms, letter case ignored; null when it is none.
const TPageKey* FindKey(const TPageSection& section, std::string_view name, int& language);

// The code page a page without a byte order mark holds a key's value in: windows-1251 for what is
// always Russian and for the Russian form (`language` as FindKey gives it), the ANSI code page for
// the rest.
int CodePageOf(const TPageKey& key, int language);
// The same by section and key name; the ANSI code page for a key the table lacks.
int CodePageOf(std::string_view section, std::string_view name);

} // namespace PageKeys
