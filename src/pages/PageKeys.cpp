/*
 * Matches names written in a page against the section and key tables, and lists the names those
 * tables allow. A header's name goes through FindSection to its section, whose keys FindKey then
 * searches; the language code it gives is what CodePageOf needs to choose a code page. KeyNames
 * goes the other way, from a section to its spellings and their fallbacks. The pointers returned
 * lead into the constant tables, so callers free nothing.
 */
#include "pages/PageKeys.h"

#include "languages/Languages.h"
#include "platform/CodePages.h"

#include <cctype>

std::string TPageKey::LanguageName(const TLanguage& language) const {
    return std::string(Stem).append(language.KeySuffix).append(Tail);
}

namespace PageKeys {

bool SameName(std::string_view a, std::string_view b) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 may
    // be.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const TPageSection* FindSection(std::string_view name, int& number) {
    number = 0;
    for (const TPageSection& section : Sections) {
        if (!section.Numbered()) {
            if (SameName(name, section.Name)) return &section;
            continue;
        }
        // The name must be longer than the prefix, so a bare "IMAGE" fails here and digits.front()
        // below has a character to read.
        if (name.size() <= section.Name.size() || !SameName(name.substr(0, section.Name.size()), section.Name))
            continue;
        const std::string_view digits = name.substr(section.Name.size());
        // Two digits at most keep std::stoi from overflowing; "IMAGE7" gives 7, while "IMAGE07"
        // and "IMAGE0" are turned away.
        if (digits.size() > 2 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int value = std::stoi(std::string(digits));
        if (value < section.First || value > section.Last) continue;
        number = value;
        return &section;
    }
    return nullptr;
}

std::vector<TKeyName> KeyNames(const TPageSection& section) {
    std::vector<TKeyName> names;
    for (const TPageKey& key : section.Keys) {
        std::vector<std::string> baseChain = {key.Name()};
        if (!key.FallsBackTo.empty()) baseChain.emplace_back(key.FallsBackTo);
        names.push_back({key.Name(), &key, 0, baseChain});
        if (key.Forms == TKeyForms::Single) continue;
        for (const TLanguage& language : Languages()) {
            // The form's own name comes first, then the base chain: "BitmapPol1", "Bitmap1",
            // "Bitmap".
            std::vector<std::string> chain = {key.LanguageName(language)};
            chain.insert(chain.end(), baseChain.begin(), baseChain.end());
            names.push_back({key.LanguageName(language), &key, language.Code, chain});
        }
    }
    return names;
}

const TPageKey* FindKey(const TPageSection& section, std::string_view name, int& language) {
    // The checker asks for every key of a page: names are matched in their parts, not made.
    auto matches = [name](std::string_view stem, std::string_view suffix, std::string_view tail) {
        // Comparing the total length first keeps every substr within the name and leaves exactly
        // the tail for the last one.
        return name.size() == stem.size() + suffix.size() + tail.size() &&
               SameName(name.substr(0, stem.size()), stem) &&
               SameName(name.substr(stem.size(), suffix.size()), suffix) &&
               SameName(name.substr(stem.size() + suffix.size()), tail);
    };
    language = 0;
    for (const TPageKey& key : section.Keys) {
        if (matches(key.Stem, {}, key.Tail)) return &key;
        if (key.Forms == TKeyForms::Single) continue;
        for (const TLanguage& form : Languages()) {
            if (!matches(key.Stem, form.KeySuffix, key.Tail)) continue;
            language = form.Code;
            return &key;
        }
    }
    return nullptr;
}

int CodePageOf(const TPageKey& key, int language) {
    // A Russian form alone is not enough: ShellFile is marked Ansi, so its Russian form stays in
    // the ANSI code page. A language above 0 must be one FindLanguage knows, as its result is
    // dereferenced unchecked.
    const bool cyrillic =
        key.CodePage == TKeyCodePage::Cyrillic ||
        (key.CodePage == TKeyCodePage::Language && language > 0 && FindLanguage(language)->Charset == RUSSIAN_CHARSET);
    return cyrillic ? Platform::CodePageCyrillic : Platform::AnsiCodePage();
}

int CodePageOf(std::string_view section, std::string_view name) {
    int number = 0;
    int language = 0;
    const TPageSection* rule = FindSection(section, number);
    const TPageKey* key = rule ? FindKey(*rule, name, language) : nullptr;
    return key ? CodePageOf(*key, language) : Platform::AnsiCodePage();
}

} // namespace PageKeys
