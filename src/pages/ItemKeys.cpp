/*
 * Copies the keys of one page definition section straight into a picture control. Each
 * language-dependent setting is read as a base value plus a per-language table, and both are
 * stored, so the control holds the values of all languages at once.
 */
#include "pages/ItemKeys.h"

#include "items/UserImg.h"
#include "pages/LangValues.h"
#include "vcl/core/IniFile.h"

Platform::TTextEncoding PageEncoding(const TIniFile& ini) {
    return ini.IsUtf8() ? Platform::TTextEncoding::Utf8 : Platform::TTextEncoding::Ansi;
}

void ReadItemKeys(const TIniFile& ini, const std::string& section, TUserImg& item, const std::string& contentsDir) {
    item.SetTextEncoding(PageEncoding(ini));
    const TLangValues normal = ReadLangPictures(ini, section, 1);
    item.FBitmap1 = normal.Base;
    item.FBitmapLang1 = normal.Lang;
    const TLangValues hover = ReadLangPictures(ini, section, 2);
    item.FBitmap2 = hover.Base;
    item.FBitmapLang2 = hover.Lang;
    // The names above are stored as written; the contents folder goes to the item separately,
    // after both picture sets are in place.
    item.SetPath(contentsDir);

    const TLangValues hint = ReadLangValues(ini, section, "Hint", "");
    item.FBaseHint = hint.Base;
    item.FHintLang = hint.Lang;
    const TLangValues text = ReadLangValues(ini, section, "Text", "");
    item.FDescription = text.Base;
    item.FDescriptionLang = text.Lang;
    // Operation, parameters and directory have no language variants: one string serves whichever
    // language is current.
    item.FShellOperation = ini.ReadString(section, "ShellOperation", "");
    const TLangValues target = ReadLangValues(ini, section, "ShellFile", "");
    item.FShellFile = target.Base;
    item.FShellFileLang = target.Lang;
    item.FShellParameters = ini.ReadString(section, "ShellParameters", "");
    item.FShellDirectory = ini.ReadString(section, "ShellDirectory", "");
}
