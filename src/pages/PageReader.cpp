/*
 * Turns one page definition into a TPageModel of plain data. ReadPage settles the text encoding
 * first, since file names are converted with it, then reads the settings, tool buttons, pictures,
 * free texts and publisher section. Items are probed by section number and added only when their
 * section exists. Missing keys take the defaults given here, and item coordinates and font sizes
 * are clamped on the way in. Picture names are joined to the contents folder, while captions and
 * shell targets stay as written.
 */
#include "pages/PageReader.h"

#include "frame/Publisher.h"
#include "layout/Layout.h"
#include "pages/PageNumbers.h"
#include "vcl/core/IniFile.h"

#include "platform/CodePages.h"

namespace {

// How the strings of a page definition read: UTF-8 after a byte order mark, 8-bit otherwise.
TTextEncoding PageEncoding(const TIniFile& ini) {
    return ini.IsUtf8() ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
}

// Picture names become files below the contents folder; an empty name stays empty.
void ResolvePictures(TLangValues& pictures, const std::string& contentsDir, TTextEncoding encoding) {
    auto resolve = [&](std::string& name) {
        // Without this test an empty name would turn into the bare folder path and no longer read
        // as "no picture".
        if (!name.empty()) name = NamedFile(contentsDir, name, encoding);
    };
    resolve(pictures.Base);
    for (std::string& name : pictures.Lang)
        resolve(name);
}

TItemKeys ReadItemKeys(const TIniFile& ini, const std::string& section, const std::string& contentsDir,
                       TTextEncoding encoding) {
    TItemKeys keys;
    keys.Normal = ReadLangPictures(ini, section, 1);
    keys.Hover = ReadLangPictures(ini, section, 2);
    // Resolving comes after reading because a language without its own key holds a copy of the
    // unresolved base name; each copy then gets the folder in front exactly once.
    ResolvePictures(keys.Normal, contentsDir, encoding);
    ResolvePictures(keys.Hover, contentsDir, encoding);
    keys.Hint = ReadLangValues(ini, section, "Hint", "");
    keys.Description = ReadLangValues(ini, section, "Text", "");
    keys.Operation = ini.ReadString(section, "ShellOperation", "");
    keys.File = ReadLangValues(ini, section, "ShellFile", "");
    keys.Parameters = ini.ReadString(section, "ShellParameters", "");
    keys.Directory = ini.ReadString(section, "ShellDirectory", "");
    return keys;
}

void ReadSettings(const TIniFile& ini, const std::string& contentsDir, TPageModel& page) {
    TPageSettings& settings = page.Settings;
    // A page that names no colour is white.
    settings.Color = TColor(ini.ReadInteger("Form", "bgColor", 0xFFFFFF));
    // A listed but empty name still names the contents folder, which then loads as no tile.
    if (ini.ValueExists("Form", "bgBitmap"))
        settings.Background = NamedFile(contentsDir, ini.ReadString("Form", "bgBitmap", ""), page.Encoding);
    settings.Back = ini.ReadBool("FORM", "back", false);
    settings.ReaderOfferPol = ini.ReadString("FORM", "AcrobatReaderPol", "");
    settings.ReaderOfferEng = ini.ReadString("FORM", "AcrobatReaderEng", "");
    // Each language has its own switch, off by default, so a page without these keys shows no
    // flags.
    for (const TLanguage& language : Languages())
        settings.Flags[language.Index()] = ini.ReadBool("FORM", language.FlagKey, false);
}

TToolButton ReadToolButton(const TIniFile& ini, const std::string& section, int number, const std::string& contentsDir,
                           TTextEncoding encoding) {
    TToolButton button;
    button.Number = number;
    // Only the comparison is kept, not the width: a missing key or a width equal to the unit takes
    // one unit, anything larger takes two.
    button.Wide = ini.ReadInteger(section, "Width", Layout::ToolButtonUnit) > Layout::ToolButtonUnit;
    button.Transparent = ini.ReadBool(section, "Transparent", true);
    button.Proportional = ini.ReadBool(section, "Proportional", false);
    button.ShowHint = ini.ReadBool(section, "ShowHint", false);
    button.Stretch = ini.ReadBool(section, "Stretch", false);
    button.Keys = ReadItemKeys(ini, section, contentsDir, encoding);
    return button;
}

TPictureItem ReadPictureItem(const TIniFile& ini, const std::string& section, int number,
                             const std::string& contentsDir, TTextEncoding encoding) {
    TPictureItem item;
    item.Number = number;
    item.Top = ReadCoordinate(ini, section, "Top", 0);
    item.Left = ReadCoordinate(ini, section, "Left", 0);
    item.Width = ReadCoordinate(ini, section, "Width", 50);
    item.Height = ReadCoordinate(ini, section, "Height", 50);
    item.AutoSize = ini.ReadBool(section, "AutoSize", false);
    item.Center = ini.ReadBool(section, "Center", false);
    item.Transparent = ini.ReadBool(section, "Transparent", false);
    item.Proportional = ini.ReadBool(section, "Proportional", false);
    item.ShowHint = ini.ReadBool(section, "ShowHint", true);
    item.Stretch = ini.ReadBool(section, "Stretch", false);
    item.Keys = ReadItemKeys(ini, section, contentsDir, encoding);
    // With all four at 0 the title is as wide as the picture and Layout::TitleHeight high.
    // TPageBuilder adds them to the picture's box: for a picture at Left 100, a TitleLeft of -10
    // starts the title at 90.
    item.TitleLeft = ReadCoordinate(ini, section, "TitleLeft", 0);
    item.TitleTop = ReadCoordinate(ini, section, "TitleTop", 0);
    item.TitleWidth = ReadCoordinate(ini, section, "TitleWidth", 0);
    item.TitleHeight = ReadCoordinate(ini, section, "TitleHeight", 0);
    item.Title = ReadLangValues(ini, section, "Title", "");
    return item;
}

TFreeText ReadFreeText(const TIniFile& ini, const std::string& section, int number) {
    TFreeText text;
    text.Number = number;
    text.Top = ReadCoordinate(ini, section, "Top", 0);
    text.Left = ReadCoordinate(ini, section, "Left", 0);
    text.Size = ReadFontSize(ini, section, "Size", 0);
    text.Color = TColor(ini.ReadInteger(section, "Color", 0));
    text.Bold = ini.ReadBool(section, "Bold", false);
    text.Italic = ini.ReadBool(section, "Italic", false);
    text.Text = ReadLangValues(ini, section, "Text", "");
    return text;
}

TPublisherSection ReadPublisherSection(const TIniFile& ini, const std::string& contentsDir, TTextEncoding encoding) {
    using namespace PublisherKeys;
    TPublisherSection publisher;
    auto text = [&](const char* key, std::optional<std::string>& into) {
        // A key that is present but empty yields an empty string, not an absent value, so a reader
        // of the model can tell the two apart.
        if (ini.ValueExists(Section, key)) into = ini.ReadString(Section, key, "");
    };
    text(WebAddress, publisher.WebAddress);
    text(ContactAddress, publisher.ContactAddress);
    text(PostalAddressText, publisher.PostalAddressText);
    auto logo = [&](const char* key) {
        const std::string name = ini.ReadString(Section, key, "");
        // The empty name is returned before the folder is added, so "no logo" stays recognisable
        // by empty().
        return name.empty() ? name : NamedFile(contentsDir, name, encoding);
    };
    publisher.Logo = logo(LogoBitmap);
    publisher.LogoHover = logo(LogoBitmapHover);
    return publisher;
}

} // namespace

std::string NamedFile(const std::string& folder, const std::string& name, TTextEncoding encoding) {
    // Plain joining with no separator added: the folder has to end with its own. Only the name is
    // converted; the folder is taken as system text already.
    return folder + Platform::SystemText(name, encoding);
}

TPageModel ReadPage(const std::string& path, const std::string& contentsDir) {
    // The temporary file object lives until the inner call returns, which is enough because the
    // model owns copies of its strings.
    return ReadPage(TIniFile(path), contentsDir);
}

TPageModel ReadPage(const TIniFile& ini, const std::string& contentsDir) {
    TPageModel page;
    page.Path = ini.FileName();
    // Must come before ReadSettings, which resolves the background name with page.Encoding; until
    // this line it still holds the Ansi default.
    page.Encoding = PageEncoding(ini);
    ReadSettings(ini, contentsDir, page);
    // Gaps in the numbering are allowed, so a vector index is not an item number: a page with only
    // buttons 2 and 5 gives two entries, and Number tells them apart.
    for (int n = Layout::FirstToolButton; n <= Layout::LastToolButton; ++n) {
        const std::string section = "TOOLBUTTON" + std::to_string(n);
        if (ini.SectionExists(section))
            page.ToolButtons.push_back(ReadToolButton(ini, section, n, contentsDir, page.Encoding));
    }
    // Counting upwards leaves both vectors sorted by number. TPageBuilder::Build depends on that:
    // it walks each with one iterator that moves on only when the number matches, so an entry out
    // of order would block the ones after it.
    for (int n = Layout::FirstPageItem; n <= Layout::LastPageItem; ++n) {
        const std::string number = std::to_string(n);
        if (ini.SectionExists("IMAGE" + number))
            page.Pictures.push_back(ReadPictureItem(ini, "IMAGE" + number, n, contentsDir, page.Encoding));
        if (ini.SectionExists("TEXT" + number)) page.Texts.push_back(ReadFreeText(ini, "TEXT" + number, n));
    }
    page.Publisher = ReadPublisherSection(ini, contentsDir, page.Encoding);
    return page;
}
