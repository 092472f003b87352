#include "pages/LangValues.h"

#include "vcl/core/IniFile.h"

namespace {

TLangValues ReadChain(const TIniFile& ini, const std::string& section, const std::string& stem, const std::string& tail,
                      const std::string& baseDefault) {
    TLangValues values;
    values.Base = ini.ReadString(section, stem + tail, baseDefault);
    for (int code = 1; code <= static_cast<int>(LangSuffixes.size()); ++code)
        values.Lang[code - 1] = ini.ReadString(section, LangKey(stem, code, tail), values.Base);
    return values;
}

} // namespace

const std::string& TLangValues::ForLanguage(int languageCode) const {
    if (languageCode < 1 || languageCode > static_cast<int>(Lang.size())) return Base;
    return Lang[languageCode - 1];
}

std::string LangKey(const std::string& stem, int languageCode, const std::string& tail) {
    return stem + LangSuffixes.at(languageCode - 1) + tail;
}

TLangValues ReadLangValues(const TIniFile& ini, const std::string& section, const std::string& baseKey,
                           const std::string& baseDefault) {
    return ReadChain(ini, section, baseKey, "", baseDefault);
}

TLangValues ReadLangPictures(const TIniFile& ini, const std::string& section, int pictureNumber) {
    const std::string baseDefault = pictureNumber == 1 ? ini.ReadString(section, "Bitmap", "") : std::string();
    return ReadChain(ini, section, "Bitmap", std::to_string(pictureNumber), baseDefault);
}
