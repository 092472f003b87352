/*
 * Turns the keys of one page definition into a TPageModel, section by section. ReadPage settles
 * the encoding first, because picture names are converted with it as they are read, then takes the
 * settings, the numbered tool buttons, pictures and texts, and the publisher. The small readers at
 * the top take a key's stem and default from the key table, so defaults and ranges are not
 * repeated here. Nothing is kept between calls, and the only state passed along is the model being
 * filled.
 */
#include "pages/PageReader.h"

#include "layout/Layout.h"
#include "pages/PageKeys.h"
#include "vcl/core/IniFile.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <array>

namespace {

using PageKeys::Key;

// How the strings of a page definition read: UTF-8 after a byte order mark, 8-bit otherwise.
TTextEncoding PageEncoding(const TIniFile& ini) {
    return ini.IsUtf8() ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
}

// An integer key kept to its range, a missing or unreadable one giving the key's default.
int ReadNumber(const TIniFile& ini, std::string_view section, const TPageKey& key) {
    // The clamp runs after the default is chosen, so a default is held to the range as well. For a
    // key whose range ends at MaxCoordinate, 40000 in the file gives 32767.
    return std::clamp(ini.ReadInteger(section, key.Stem, key.Default), key.Min, key.Max);
}

// The key table holds defaults as integers, so for a flag any default but 0 means on.
bool ReadFlag(const TIniFile& ini, std::string_view section, const TPageKey& key) {
    return ini.ReadBool(section, key.Stem, key.Default != 0);
}

// Unlike ReadNumber this does not clamp: the integer becomes the colour as it stands, and the
// key's Min and Max play no part.
TColor ReadColour(const TIniFile& ini, std::string_view section, const TPageKey& key) {
    return TColor(ini.ReadInteger(section, key.Stem, key.Default));
}

// A missing key and an empty one both give an empty string here. Callers to whom the difference
// matters ask ValueExists first.
std::string ReadText(const TIniFile& ini, std::string_view section, const TPageKey& key) {
    return ini.ReadString(section, key.Stem, "");
}

// Picture names become files below the contents folder; an empty name stays empty.
void ResolvePictures(TLangValues& pictures, const std::string& contentsDir, TTextEncoding encoding) {
    // NamedFile only joins, so an empty name would come back as the folder itself and look like a
    // picture that was given. Run this once per set of names: a second pass would put the folder
    // in front again.
    auto resolve = [&](std::string& name) {
        if (!name.empty()) name = NamedFile(contentsDir, name, encoding);
    };
    resolve(pictures.Base);
    for (std::string& name : pictures.Lang)
        resolve(name);
}

// Serves pictures and tool buttons alike, since both look their keys up under Item whatever the
// section is called. Only the two picture sets are resolved here; Parameters, Directory and File
// keep the page's encoding until ResolveTarget converts them.
TItemKeys ReadItemKeys(const TIniFile& ini, const std::string& section, const std::string& contentsDir,
                       TTextEncoding encoding) {
    using PageKeys::Item;
    TItemKeys keys;
    keys.Normal = ReadLangValues(ini, section, Key(Item, "Bitmap1"));
    keys.Hover = ReadLangValues(ini, section, Key(Item, "Bitmap2"));
    ResolvePictures(keys.Normal, contentsDir, encoding);
    ResolvePictures(keys.Hover, contentsDir, encoding);
    keys.Hint = ReadLangValues(ini, section, Key(Item, "Hint"));
    keys.Description = ReadLangValues(ini, section, Key(Item, "Text"));
    keys.Operation = ReadText(ini, section, Key(Item, "ShellOperation"));
    keys.File = ReadLangValues(ini, section, Key(Item, "ShellFile"));
    keys.Parameters = ReadText(ini, section, Key(Item, "ShellParameters"));
    keys.Directory = ReadText(ini, section, Key(Item, "ShellDirectory"));
    return keys;
}

// Fills page.Settings in place and reads page.Encoding for the background's name, so the encoding
// must be set before this is called.
void ReadSettings(const TIniFile& ini, const std::string& contentsDir, TPageModel& page) {
    using PageKeys::Form;
    static constexpr std::string_view Section = PageKeys::Section(TSectionKind::Form).Name;
    TPageSettings& settings = page.Settings;
    settings.Color = ReadColour(ini, Section, Key(Form, "bgColor"));
    // A listed but empty name still names the contents folder, which then loads as no tile.
    static constexpr const TPageKey& Background = Key(Form, "bgBitmap");
    // The test is for the key, not its text: without the key Background stays unset, while an
    // empty value sets it. Item pictures differ, as there an empty name stays empty.
    if (ini.ValueExists(Section, Background.Stem))
        settings.Background = NamedFile(contentsDir, ReadText(ini, Section, Background), page.Encoding);
    settings.Back = ReadFlag(ini, Section, Key(Form, "back"));
    settings.ReaderOfferPol = ReadText(ini, Section, Key(Form, "AcrobatReaderPol"));
    settings.ReaderOfferEng = ReadText(ini, Section, Key(Form, "AcrobatReaderEng"));
    // The order is that of the language indexes, since entry i sets settings.Flags[i]: pol is 0,
    // eng 1, dou 2, rus 3. The array has LanguageCount entries, so a new language needs its key
    // added here; a missing one would be a null pointer that the loop below dereferences.
    static constexpr std::array<const TPageKey*, LanguageCount> Flags = {&Key(Form, "pol"), &Key(Form, "eng"),
                                                                         &Key(Form, "dou"), &Key(Form, "rus")};
    for (size_t i = 0; i < Flags.size(); ++i)
        settings.Flags[i] = ReadFlag(ini, Section, *Flags[i]);
}

TToolButton ReadToolButton(const TIniFile& ini, const std::string& section, int number, const std::string& contentsDir,
                           TTextEncoding encoding) {
    using PageKeys::ToolButton;
    TToolButton button;
    button.Number = number;
    // Only the comparison survives into the model, not the width itself. A width equal to
    // ToolButtonUnit is still one unit, one pixel more makes the button wide, and no larger value
    // makes it wider than that.
    button.Wide = ReadNumber(ini, section, Key(ToolButton, "Width")) > Layout::ToolButtonUnit;
    button.Transparent = ReadFlag(ini, section, Key(ToolButton, "Transparent"));
    button.Proportional = ReadFlag(ini, section, Key(ToolButton, "Proportional"));
    button.ShowHint = ReadFlag(ini, section, Key(ToolButton, "ShowHint"));
    button.Stretch = ReadFlag(ini, section, Key(ToolButton, "Stretch"));
    button.Keys = ReadItemKeys(ini, section, contentsDir, encoding);
    return button;
}

// Each number is clamped on its own, with no check of one against another, so a title may lie well
// away from its picture. Sums stay small even so: three values at MaxCoordinate make 98301, far
// inside an int.
TPictureItem ReadPictureItem(const TIniFile& ini, const std::string& section, int number,
                             const std::string& contentsDir, TTextEncoding encoding) {
    using PageKeys::Image;
    TPictureItem item;
    item.Number = number;
    item.Top = ReadNumber(ini, section, Key(Image, "Top"));
    item.Left = ReadNumber(ini, section, Key(Image, "Left"));
    item.Width = ReadNumber(ini, section, Key(Image, "Width"));
    item.Height = ReadNumber(ini, section, Key(Image, "Height"));
    item.AutoSize = ReadFlag(ini, section, Key(Image, "AutoSize"));
    item.Center = ReadFlag(ini, section, Key(Image, "Center"));
    item.Transparent = ReadFlag(ini, section, Key(Image, "Transparent"));
    item.Proportional = ReadFlag(ini, section, Key(Image, "Proportional"));
    item.ShowHint = ReadFlag(ini, section, Key(Image, "ShowHint"));
    item.Stretch = ReadFlag(ini, section, Key(Image, "Stretch"));
    item.Keys = ReadItemKeys(ini, section, contentsDir, encoding);
    item.TitleLeft = ReadNumber(ini, section, Key(Image, "TitleLeft"));
    item.TitleTop = ReadNumber(ini, section, Key(Image, "TitleTop"));
    item.TitleWidth = ReadNumber(ini, section, Key(Image, "TitleWidth"));
    item.TitleHeight = ReadNumber(ini, section, Key(Image, "TitleHeight"));
    item.Title = ReadLangValues(ini, section, Key(Image, "Title"));
    return item;
}

// A free text has neither picture nor target, so no folder or encoding is needed here; its strings
// go into the model without conversion.
TFreeText ReadFreeText(const TIniFile& ini, const std::string& section, int number) {
    using PageKeys::Text;
    TFreeText text;
    text.Number = number;
    text.Top = ReadNumber(ini, section, Key(Text, "Top"));
    text.Left = ReadNumber(ini, section, Key(Text, "Left"));
    text.Size = ReadNumber(ini, section, Key(Text, "Size"));
    text.Color = ReadColour(ini, section, Key(Text, "Color"));
    text.Bold = ReadFlag(ini, section, Key(Text, "Bold"));
    text.Italic = ReadFlag(ini, section, Key(Text, "Italic"));
    text.Text = ReadLangValues(ini, section, Key(Text, "Text"));
    return text;
}

// Needs no check that the section exists: without it the three texts stay unset and both logo
// names come out empty.
TPublisherSection ReadPublisherSection(const TIniFile& ini, const std::string& contentsDir, TTextEncoding encoding) {
    using PageKeys::Publisher;
    static constexpr std::string_view Section = PageKeys::Section(TSectionKind::Publisher).Name;
    TPublisherSection publisher;
    // A text is there only when its key is: the frame keeps its built-in one otherwise.
    auto text = [&](const TPageKey& key, std::optional<std::string>& into) {
        if (ini.ValueExists(Section, key.Stem)) into = ReadText(ini, Section, key);
    };
    text(Key(Publisher, "WebAddress"), publisher.WebAddress);
    text(Key(Publisher, "ContactAddress"), publisher.ContactAddress);
    text(Key(Publisher, "PostalAddressText"), publisher.PostalAddressText);
    // For a logo a missing key and an empty one mean the same, so the text alone is tested. An
    // empty name must not reach NamedFile, which would return the bare folder.
    auto logo = [&](const TPageKey& key) {
        const std::string name = ReadText(ini, Section, key);
        return name.empty() ? name : NamedFile(contentsDir, name, encoding);
    };
    publisher.Logo = logo(Key(Publisher, "LogoBitmap"));
    publisher.LogoHover = logo(Key(Publisher, "LogoBitmapHover"));
    return publisher;
}

} // namespace

// A plain join: no separator is added, so the folder must end in one. Only the name is converted;
// converting the folder too would garble any character in it beyond ASCII.
std::string NamedFile(const std::string& folder, const std::string& name, TTextEncoding encoding) {
    return folder + Platform::SystemText(name, encoding);
}

// The temporary reader lives until the inner call returns, which is long enough because the model
// keeps its own strings.
TPageModel ReadPage(const std::string& path, const std::string& contentsDir) {
    return ReadPage(TIniFile(path), contentsDir);
}

TPageModel ReadPage(const TIniFile& ini, const std::string& contentsDir) {
    TPageModel page;
    page.Path = ini.FileName();
    // Must come before every section read below, as settings, items and publisher all resolve
    // picture names with it.
    page.Encoding = PageEncoding(ini);
    ReadSettings(ini, contentsDir, page);
    const TPageSection& buttons = PageKeys::Section(TSectionKind::ToolButton);
    // Both ends of the range count, and gaps are skipped rather than ending the search. If only
    // sections 1 and 3 are there, the list holds two buttons with Number 1 and 3, so a position in
    // the list is not a button's number.
    for (int n = buttons.First; n <= buttons.Last; ++n) {
        const std::string section = buttons.SectionName(n);
        if (ini.SectionExists(section))
            page.ToolButtons.push_back(ReadToolButton(ini, section, n, contentsDir, page.Encoding));
    }
    const TPageSection& images = PageKeys::Section(TSectionKind::Image);
    const TPageSection& texts = PageKeys::Section(TSectionKind::Text);
    // Going up by number leaves the pictures sorted by it, whatever order the sections have in the
    // file.
    for (int n = images.First; n <= images.Last; ++n) {
        if (ini.SectionExists(images.SectionName(n)))
            page.Pictures.push_back(ReadPictureItem(ini, images.SectionName(n), n, contentsDir, page.Encoding));
    }
    for (int n = texts.First; n <= texts.Last; ++n) {
        if (ini.SectionExists(texts.SectionName(n))) page.Texts.push_back(ReadFreeText(ini, texts.SectionName(n), n));
    }
    // Read for every page, whether or not it has the section.
    page.Publisher = ReadPublisherSection(ini, contentsDir, page.Encoding);
    return page;
}
