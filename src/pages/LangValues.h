#pragma once

#include "languages/Languages.h"

#include <string>
#include <string_view>

class TIniFile;
struct TPageKey;

// A value that differs by language: the base key's value and each language's own.
struct TLangValues {
    std::string Base;
    TPerLanguage<std::string> Lang;

    // The value for a language code; the base value for a code outside 1..4.
    const std::string& ForLanguage(int languageCode) const;
};

// The key of a language: stem + suffix + tail, so picture keys keep their digit last
// ("Bitmap" + "Pol" + "1").
std::string LangKey(const std::string& stem, const TLanguage& language, const std::string& tail = "");

// Reads baseKey with baseDefault, then baseKey + suffix for each language with the base value
// as default: a present key, even an empty one, ends the chain.
TLangValues ReadLangValues(const TIniFile& ini, const std::string& section, const std::string& baseKey,
                           const std::string& baseDefault);

// A key of the table with a form per language, read as the table says: the base key with the
// value of the key it falls back to as default, then each language's form with the base value.
TLangValues ReadLangValues(const TIniFile& ini, std::string_view section, const TPageKey& key);

// The picture chains: number 1 (normal) reads "Bitmap1" with the value of "Bitmap" as default,
// number 2 (hover) reads "Bitmap2" with "" as default; then "BitmapPol1" and the others with
// the base value as default.
TLangValues ReadLangPictures(const TIniFile& ini, const std::string& section, int pictureNumber);
