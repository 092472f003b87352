#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every section and key the menu's builders read from a page definition, with how each value is
// read. The checker's one table: tools/PageKeysTest builds a page with all of it and holds it
// to what the builders ask for, so it cannot drift from them.
namespace Authoring {

enum class TValueType {
    String,
    Integer,
    Boolean,
    Colour,
    Picture,    // a picture file below Contents: bmp, ico, wmf or emf
    Background, // a Windows bitmap below Contents, whatever its extension
    Target,     // a page definition below Contents, or a file below the disc folder
    Installer,  // a reader offer: matters only as empty or not
    FrameText,  // a text of the frame's links, drawn in the ANSI code page
    LogoFace,   // a Windows bitmap below Contents of the built-in logo face's size
};

enum class TSectionKind { Form, ToolButton, Image, Text, Publisher };

struct TKeyRule {
    std::string Name;
    TValueType Type;
    // The language a key's value is for (1..4), 0 for a base key that serves every language.
    int Language = 0;
};

struct TSectionRule {
    TSectionKind Kind;
    // FORM, TOOLBUTTON, IMAGE, TEXT, Publisher; numbered sections take First..Last after it.
    std::string Stem;
    int First = 0;
    int Last = 0;
    std::vector<TKeyRule> Keys;

    bool Numbered() const { return Last > 0; }
    const TKeyRule* FindKey(std::string_view name) const;
};

const std::vector<TSectionRule>& PageSections();

// The section kind a header names, and its number; null for a name the menu never asks for.
const TSectionRule* FindSection(std::string_view name, int& number);

// Names that differ by letter case only are the same to the menu.
bool SameName(std::string_view a, std::string_view b);

// The known name closest to `name` when it is close enough to be a slip of the keyboard.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

} // namespace Authoring
