/*
 * Builds the table of page sections and their keys and answers lookups against it. MakeSections
 * fills one rule per section kind, and PageSections builds the table on first use and shares it
 * from then on. FindSection turns a header into its rule and number, and FindKey on that rule
 * gives the key's type and language. Both ignore letter case through SameName and return a pointer
 * into the table, or null for an unknown name. NearestName works apart from the table, ranking its
 * caller's candidates by Distance.
 */
#include "checks/PageKeys.h"

#include "frame/Publisher.h"
#include "languages/Languages.h"
#include "layout/Layout.h"

#include <algorithm>
#include <cctype>

namespace Authoring {

namespace {

// tolower is undefined for a negative value other than EOF, and a plain char holding a code page
// letter above 127 can be negative, hence the cast.
char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

void Add(std::vector<TKeyRule>& keys, const std::string& name, TValueType type) {
    keys.push_back({name, type, 0});
}

// A base key and its four language forms: stem + suffix + tail ("Bitmap" "Pol" "1").
void AddChain(std::vector<TKeyRule>& keys, const std::string& stem, const std::string& tail, TValueType type) {
    keys.push_back({stem + tail, type, 0});
    for (const TLanguage& language : Languages())
        keys.push_back({std::string(stem).append(language.KeySuffix).append(tail), type, language.Code});
}

// The keys of every picture item and tool button (pages/ItemKeys.cpp).
void AddItemKeys(std::vector<TKeyRule>& keys) {
    Add(keys, "Bitmap", TValueType::Picture);
    AddChain(keys, "Bitmap", "1", TValueType::Picture);
    AddChain(keys, "Bitmap", "2", TValueType::Picture);
    AddChain(keys, "Hint", "", TValueType::String);
    AddChain(keys, "Text", "", TValueType::String);
    Add(keys, "ShellOperation", TValueType::String);
    AddChain(keys, "ShellFile", "", TValueType::Target);
    Add(keys, "ShellParameters", TValueType::String);
    Add(keys, "ShellDirectory", TValueType::String);
}

std::vector<TSectionRule> MakeSections() {
    TSectionRule form{TSectionKind::Form, "FORM", 0, 0, {}};
    Add(form.Keys, "back", TValueType::Boolean);
    Add(form.Keys, "AcrobatReaderPol", TValueType::Installer);
    Add(form.Keys, "AcrobatReaderEng", TValueType::Installer);
    for (const TLanguage& language : Languages())
        Add(form.Keys, language.FlagKey, TValueType::Boolean);
    Add(form.Keys, "bgColor", TValueType::Colour);
    Add(form.Keys, "bgBitmap", TValueType::Background);

    // With a Last above 0 Numbered() is true and FindSection wants a number after the stem; the
    // form's zeros make it match by the bare name alone.
    TSectionRule button{TSectionKind::ToolButton, "TOOLBUTTON", Layout::FirstToolButton, Layout::LastToolButton, {}};
    Add(button.Keys, "Width", TValueType::Integer);
    for (const char* flag : {"Transparent", "Proportional", "ShowHint", "Stretch"})
        Add(button.Keys, flag, TValueType::Boolean);
    AddItemKeys(button.Keys);

    TSectionRule image{TSectionKind::Image, "IMAGE", Layout::FirstPageItem, Layout::LastPageItem, {}};
    for (const char* number : {"Top", "Left", "Width", "Height"})
        Add(image.Keys, number, TValueType::Integer);
    for (const char* flag : {"AutoSize", "Center", "Transparent", "Proportional", "ShowHint", "Stretch"})
        Add(image.Keys, flag, TValueType::Boolean);
    AddItemKeys(image.Keys);
    for (const char* number : {"TitleLeft", "TitleTop", "TitleWidth", "TitleHeight"})
        Add(image.Keys, number, TValueType::Integer);
    AddChain(image.Keys, "Title", "", TValueType::String);

    TSectionRule text{TSectionKind::Text, "TEXT", Layout::FirstPageItem, Layout::LastPageItem, {}};
    for (const char* number : {"Top", "Left", "Size"})
        Add(text.Keys, number, TValueType::Integer);
    Add(text.Keys, "Color", TValueType::Colour);
    Add(text.Keys, "Bold", TValueType::Boolean);
    Add(text.Keys, "Italic", TValueType::Boolean);
    AddChain(text.Keys, "Text", "", TValueType::String);

    // Read from the main page only, once at start-up (frame/Publisher.cpp). The postal address
    // shows in language 4 only, so it is drawn in that language's code page.
    TSectionRule publisher{TSectionKind::Publisher, PublisherKeys::Section, 0, 0, {}};
    Add(publisher.Keys, PublisherKeys::WebAddress, TValueType::FrameText);
    Add(publisher.Keys, PublisherKeys::ContactAddress, TValueType::FrameText);
    // Pushed directly because Add files its keys under language 0.
    publisher.Keys.push_back({PublisherKeys::PostalAddressText, TValueType::String, 4});
    Add(publisher.Keys, PublisherKeys::LogoBitmap, TValueType::LogoFace);
    Add(publisher.Keys, PublisherKeys::LogoBitmapHover, TValueType::LogoFace);

    return {form, button, image, text, publisher};
}

// Letters changed, added, dropped or swapped with a neighbour, letter case ignored.
size_t Distance(std::string_view a, std::string_view b) {
    const size_t n = a.size(), m = b.size();
    // d[i][j] is the cost of turning the first i letters of a into the first j of b. Row and
    // column 0 stand for an empty prefix, so they cost j additions or i drops.
    std::vector<std::vector<size_t>> d(n + 1, std::vector<size_t>(m + 1));
    for (size_t i = 0; i <= n; ++i)
        d[i][0] = i;
    for (size_t j = 0; j <= m; ++j)
        d[0][j] = j;
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap counts as one slip instead of two changes: for "Tpo" against "Top", d[3][3]
            // becomes d[1][1] + 1 = 1. The tests on i and j keep the indexes two back from going
            // below 0.
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[n][m];
}

} // namespace

const TKeyRule* TSectionRule::FindKey(std::string_view name) const {
    for (const TKeyRule& key : Keys)
        if (SameName(key.Name, name)) return &key;
    return nullptr;
}

const std::vector<TSectionRule>& PageSections() {
    static const std::vector<TSectionRule> sections = MakeSections();
    return sections;
}

// The sizes are compared first because std::equal is given no end for b and would read past a
// shorter one.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

const TSectionRule* FindSection(std::string_view name, int& number) {
    number = 0;
    for (const TSectionRule& rule : PageSections()) {
        if (!rule.Numbered()) {
            if (SameName(name, rule.Stem)) return &rule;
            continue;
        }
        // The size test drops a bare "IMAGE", so digits holds at least one character when front()
        // is read.
        if (name.size() <= rule.Stem.size() || !SameName(name.substr(0, rule.Stem.size()), rule.Stem)) continue;
        // The builders ask for plain decimal: "IMAGE7", never "IMAGE07".
        const std::string_view digits = name.substr(rule.Stem.size());
        // Two digits at most keep stoi within the range of int; the '0' test refuses "IMAGE0" as
        // well as "IMAGE07".
        if (digits.size() > 2 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const int value = std::stoi(std::string(digits));
        // number is still 0 here, so a value outside First..Last leaves it 0 for the caller.
        if (value < rule.First || value > rule.Last) continue;
        number = value;
        return &rule;
    }
    return nullptr;
}

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& candidate : candidates) {
        const size_t distance = Distance(name, candidate);
        // The strict < lets the earlier of two equally near candidates win, so the caller's order
        // decides ties.
        if (best.empty() || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // One slip in a short name, two in a longer one.
    const size_t allowed = name.size() <= 4 ? 1 : 2;
    // With no candidates best is empty, and so is the result. "Widht" has five letters, so two
    // slips are allowed, and its one swap from "Width" passes.
    return bestDistance <= allowed ? best : std::string();
}

} // namespace Authoring
