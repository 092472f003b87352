/*
 * Words the page key table for readers, as aligned text and as JSON. Both writers walk
 * PageKeys::Sections and the KeyNames of each section, and share DefaultShown and MeaningShown, so
 * the two outputs describe a key alike. In a TKeyName, Language 0 marks the base key and 1 to 4 a
 * language's form of it; Key is dereferenced unchecked, so it must point to a key.
 */
#include "checks/KeyReference.h"

#include "checks/Findings.h"

#include <array>
#include <cstdio>

namespace Authoring {

namespace {

// Indexed by Language - 1, so the order is fixed: CodePageShown also counts on 4 being Russian.
constexpr std::array<const char*, 4> LanguageNames = {"Polish", "English", "German", "Russian"};

const char* TypeWord(TKeyType type) {
    switch (type) {
    case TKeyType::Integer:
        return "integer";
    case TKeyType::Boolean:
        return "boolean";
    case TKeyType::Colour:
        return "colour";
    case TKeyType::Text:
        return "text";
    case TKeyType::Picture:
        return "picture";
    case TKeyType::Bitmap:
        return "bitmap";
    case TKeyType::Logo:
        return "logo";
    case TKeyType::Target:
        return "target";
    case TKeyType::Installer:
        return "installer";
    }
    return "text";
}

bool Numeric(TKeyType type) {
    return type == TKeyType::Integer || type == TKeyType::Boolean || type == TKeyType::Colour;
}

// Greedy word wrap of `text` into lines of `width`, every line after the first indented by `indent`.
std::string Wrapped(const std::string& text, size_t indent, size_t width) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank that would join the word to the line. At width 10, "aaaa bbbb cccc"
        // keeps two words (9 characters) and breaks before the third (14). A word longer than the
        // width is not split but gets a line of its own.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + std::string(indent, ' ');
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

// Columns stay at least two blanks apart, so that the line splits into them again.
std::string Padded(const std::string& text, size_t width) {
    // Testing the size first also keeps the unsigned subtraction from wrapping. At width 19, 17
    // characters get two blanks and end on the column; 18 get two as well and push the rest of the
    // line one to the right.
    return text + std::string(text.size() + 2 > width ? 2 : width - text.size(), ' ');
}

} // namespace

std::string SectionShown(const TPageSection& section) {
    if (!section.Numbered()) return "[" + section.SectionName(0) + "]";
    return "[" + section.SectionName(section.First) + "] to [" + section.SectionName(section.Last) + "]";
}

std::string TypeShown(const TPageKey& key) {
    std::string type = TypeWord(key.Type);
    // A single limit is enough to show both ends; with neither set the type is plain "integer".
    if (key.Type == TKeyType::Integer && (key.Min != INT_MIN || key.Max != INT_MAX))
        type += " " + std::to_string(key.Min) + ".." + std::to_string(key.Max);
    return type;
}

std::string DefaultShown(const TKeyName& name) {
    const TPageKey& key = *name.Key;
    // The order decides which words win: a language form names its base key before that key's own
    // fallback is looked at, then comes the fixed wording of WhenMissing, and the typed default is
    // shown last.
    if (name.Language > 0) return "value of " + key.Name();
    if (!key.FallsBackTo.empty()) return "value of " + std::string(key.FallsBackTo);
    if (!key.WhenMissing.empty()) return std::string(key.WhenMissing);
    switch (key.Type) {
    case TKeyType::Integer:
    case TKeyType::Boolean:
        return std::to_string(key.Default);
    case TKeyType::Colour: {
        char hex[16];
        // Padded to six digits, so a default of 255 reads 0x0000FF.
        std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(key.Default));
        return hex;
    }
    default:
        return "empty";
    }
}

std::string MeaningShown(const TKeyName& name) {
    if (name.Language == 0) return std::string(name.Key->Meaning);
    // at() throws for a language above 4 instead of reading past the names.
    return std::string(name.Key->LanguageMeaning) + " in " + LanguageNames.at(size_t(name.Language - 1));
}

std::string CodePageShown(const TKeyName& name) {
    switch (name.Key->CodePage) {
    case TKeyCodePage::Ansi:
        return "ANSI";
    case TKeyCodePage::Cyrillic:
        return "windows-1251";
    case TKeyCodePage::Language:
        break;
    }
    // Only keys whose code page follows the language get here; a base key has no single one to
    // name.
    if (name.Language == 0) return "language";
    return name.Language == 4 ? "windows-1251" : "ANSI";
}

void WriteKeysText(std::ostream& out) {
    constexpr size_t NameWidth = 19, TypeWidth = 23, DefaultWidth = 20;
    // 2 + 19 + 23 + 20 puts the meaning at column 64, which leaves 56 characters for Wrapped to
    // fill up to 120. Changing a column's width moves the indent of the wrapped lines with it.
    constexpr size_t MeaningColumn = 2 + NameWidth + TypeWidth + DefaultWidth;
    const char* separator = "";
    for (const TPageSection& section : PageKeys::Sections) {
        out << separator << SectionShown(section) << ": " << section.Meaning << "\n";
        separator = "\n";
        for (const TKeyName& name : PageKeys::KeyNames(section))
            out << "  " << Padded(name.Name, NameWidth) << Padded(TypeShown(*name.Key), TypeWidth)
                << Padded(DefaultShown(name), DefaultWidth)
                << Wrapped(MeaningShown(name), MeaningColumn, 120 - MeaningColumn) << "\n";
    }
}

void WriteKeysJson(std::ostream& out) {
    out << "{\"sections\": [";
    const char* sectionSeparator = "\n";
    for (const TPageSection& section : PageKeys::Sections) {
        out << sectionSeparator << "  {\"name\": " << JsonString(std::string(section.Name))
            << ", \"first\": " << section.First << ", \"last\": " << section.Last
            << ", \"meaning\": " << JsonString(std::string(section.Meaning)) << ", \"keys\": [";
        sectionSeparator = ",\n";
        // Starts afresh in each section, so its first key has no comma before it.
        const char* keySeparator = "\n";
        for (const TKeyName& name : PageKeys::KeyNames(section)) {
            const TPageKey& key = *name.Key;
            out << keySeparator << "    {\"name\": " << JsonString(name.Name) << ", \"key\": " << JsonString(key.Name())
                << ", \"language\": " << name.Language << R"(, "type": ")" << TypeWord(key.Type) << "\"";
            if (key.Type == TKeyType::Integer) out << ", \"minimum\": " << key.Min << ", \"maximum\": " << key.Max;
            // The bare number, for programs, beside the wording in "default". A language form has
            // none, as its default is the value of its base key.
            if (Numeric(key.Type) && name.Language == 0) out << ", \"defaultValue\": " << key.Default;
            out << ", \"default\": " << JsonString(DefaultShown(name)) << ", \"chain\": [";
            for (size_t i = 0; i < name.Chain.size(); ++i)
                out << (i ? ", " : "") << JsonString(name.Chain[i]);
            out << "], \"codePage\": " << JsonString(CodePageShown(name))
                << ", \"meaning\": " << JsonString(MeaningShown(name)) << "}";
            keySeparator = ",\n";
        }
        out << "\n  ]}";
    }
    out << "\n]}\n";
}

} // namespace Authoring
