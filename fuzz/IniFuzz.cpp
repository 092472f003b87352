// libFuzzer target for the page-definition reader: every input is read as a page definition held
// in memory and asked every question the menu's builders ask of one.

#include "vcl/core/IniFile.h"

#include <cstdint>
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

// Every kind of read of one key, so that each answer path runs.
void Ask(const TIniFile& ini, const std::string& section, const std::string& key, unsigned& sink) {
    sink += unsigned(ini.ReadString(section, key, "default").size());
    sink += unsigned(ini.ReadInteger(section, key, 50));
    sink += ini.ReadBool(section, key, true) ? 1u : 0u;
    sink += ini.ValueExists(section, key) ? 1u : 0u;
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
    const TIniFile ini("Contents/autorun.ini", std::string_view(reinterpret_cast<const char*>(data), size));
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
    std::vector<std::string> names;
    ini.ReadSections(names);
    for (const std::string& name : names) {
        std::vector<std::string> keys;
        ini.ReadSection(name, keys);
        for (const std::string& key : keys)
            Ask(ini, name, key, sink);
    }
    return sink == 0xFFFFFFFFu; // keeps the reads from being optimised away
}
