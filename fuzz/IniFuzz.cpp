// libFuzzer target for the page-definition reader: every input is read as a page definition held
// in memory and asked every question the menu's builders ask of one; read again as the authoring
// tools read it, noting where each part stands, it must give the very same answers.

#include "vcl/core/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const ItemKeys[] = {
    "Top",      "Left",    "Width",     "Height",   "AutoSize",   "Center",         "Transparent",     "Proportional",
    "ShowHint", "Stretch", "TitleLeft", "TitleTop", "TitleWidth", "TitleHeight",    "Title",           "Bitmap",
    "Bitmap1",  "Bitmap2", "Hint",      "Text",     "ShellFile",  "ShellOperation", "ShellParameters", "ShellDirectory",
    "Size",     "Color",   "Bold",      "Italic"};
const char* const Suffixes[] = {"Pol", "Eng", "Dou", "Rus"};
const char* const FormKeys[] = {"back", "AcrobatReaderPol", "AcrobatReaderEng", "pol", "eng", "dou",
                                "rus",  "bgColor",          "bgBitmap"};

// The reader that notes the layout, asked the same questions as the menu's.
const TIniFile* Twin = nullptr;

void Agree(bool same) {
    if (!same) std::abort();
}

// Every kind of read of one key, so that each answer path runs.
void Ask(const TIniFile& ini, const std::string& section, const std::string& key, unsigned& sink) {
    const std::string text = ini.ReadString(section, key, "default");
    const int number = ini.ReadInteger(section, key, 50);
    const bool flag = ini.ReadBool(section, key, true);
    const bool exists = ini.ValueExists(section, key);
    Agree(text == Twin->ReadString(section, key, "default") && number == Twin->ReadInteger(section, key, 50) &&
          flag == Twin->ReadBool(section, key, true) && exists == Twin->ValueExists(section, key));
    sink += unsigned(text.size()) + unsigned(number) + (flag ? 1u : 0u) + (exists ? 1u : 0u);
}

void AskItem(const TIniFile& ini, const std::string& section, unsigned& sink) {
    for (const char* key : ItemKeys) {
        Ask(ini, section, key, sink);
        for (const char* suffix : Suffixes) {
            const std::string stem(key);
            // Picture keys carry the suffix before their digit.
            if (stem == "Bitmap1" || stem == "Bitmap2")
                Ask(ini, section, "Bitmap" + std::string(suffix) + stem.substr(6), sink);
            else
                Ask(ini, section, stem + suffix, sink);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TIniFile ini("Contents/autorun.ini", bytes);
    TIniLayout layout;
    const TIniFile twin("Contents/autorun.ini", bytes, layout);
    Twin = &twin;
    Agree(ini.IsUtf8() == twin.IsUtf8());
    // Every line noted lies in the file; a repeat points back to its first, on an earlier line or,
    // after a NUL (which ends a line for the reader but not for an editor), on the same one.
    const int lines =
        1 + int(std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r'));
    for (const TIniLayout::TSectionPlace& section : layout.Sections) {
        Agree(section.Line >= 1 && section.Line <= lines && (!section.Ignored || section.FirstLine <= section.Line));
        for (const TIniLayout::TKeyPlace& key : section.Keys)
            Agree(key.Line >= section.Line && key.Line <= lines && (!key.Ignored || key.FirstLine <= key.Line));
    }
    unsigned sink = ini.IsUtf8() ? 1 : 0;
    for (const char* form : {"FORM", "Form"})
        for (const char* key : FormKeys)
            Ask(ini, form, key, sink);
    for (int n = 1; n <= 100; ++n) {
        for (const char* kind : {"IMAGE", "TEXT", "TOOLBUTTON"}) {
            const std::string section = kind + std::to_string(n);
            if (ini.SectionExists(section)) AskItem(ini, section, sink);
        }
    }
    std::vector<std::string> names, twinNames;
    ini.ReadSections(names);
    twin.ReadSections(twinNames);
    Agree(names == twinNames);
    for (const std::string& name : names) {
        std::vector<std::string> keys, twinKeys;
        ini.ReadSection(name, keys);
        twin.ReadSection(name, twinKeys);
        Agree(keys == twinKeys);
        for (const std::string& key : keys)
            Ask(ini, name, key, sink);
    }
    return sink == 0xFFFFFFFFu; // keeps the reads from being optimised away
}
