/*
 * Reads a setting's value for each language from a page definition, with the defaults filled in at
 * reading time. The public readers differ in how they name the keys and find the first default,
 * and ReadChain does the reading for them. A later lookup needs no fallback between keys, as each
 * language's slot already holds its own value or the base one.
 */
#include "pages/LangValues.h"

#include "pages/PageKeys.h"
#include "vcl/core/IniFile.h"

namespace {

TLangValues ReadChain(const TIniFile& ini, std::string_view section, const std::string& stem, const std::string& tail,
                      const std::string& baseDefault) {
    TLangValues values;
    // Read before the loop, as it is the default for each language's key. Stem "Bitmap" and tail
    // "1" give "Bitmap1" here, then "BitmapPol1", "BitmapEng1" and so on.
    values.Base = ini.ReadString(section, stem + tail, baseDefault);
    for (const TLanguage& language : Languages())
        values.Lang[language.Index()] = ini.ReadString(section, LangKey(stem, language, tail), values.Base);
    return values;
}

} // namespace

const std::string& TLangValues::ForLanguage(int languageCode) const {
    const TLanguage* language = FindLanguage(languageCode);
    return language ? Lang[language->Index()] : Base;
}

std::string LangKey(const std::string& stem, const TLanguage& language, const std::string& tail) {
    return stem + language.KeySuffix + tail;
}

TLangValues ReadLangValues(const TIniFile& ini, const std::string& section, const std::string& baseKey,
                           const std::string& baseDefault) {
    return ReadChain(ini, section, baseKey, "", baseDefault);
}

TLangValues ReadLangValues(const TIniFile& ini, std::string_view section, const TPageKey& key) {
    // The fallback key's value becomes the base key's default, so it also reaches a language when
    // both its own key and the base key are missing.
    const std::string baseDefault =
        key.FallsBackTo.empty() ? std::string() : ini.ReadString(section, key.FallsBackTo, "");
    return ReadChain(ini, section, std::string(key.Stem), std::string(key.Tail), baseDefault);
}

TLangValues ReadLangPictures(const TIniFile& ini, const std::string& section, int pictureNumber) {
    static constexpr const TPageKey& Normal = PageKeys::Key(PageKeys::Item, "Bitmap1");
    static constexpr const TPageKey& Hover = PageKeys::Key(PageKeys::Item, "Bitmap2");
    // Any number other than 1 reads the hover picture's keys.
    return ReadLangValues(ini, section, pictureNumber == 1 ? Normal : Hover);
}
