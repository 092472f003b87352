// libFuzzer target for the page document: any bytes read as a page and written back with no edit
// are the same bytes, and a run of edits taken from the input agrees with the menu's reader after
// each one: the edited key reads its new value, a removed key or section is gone, a renumbered
// section reads under its new name, and every other value reads as before. A refused edit leaves
// the page as it was.

#include "../tests/support/PageValues.h"

#include "pages/PageDocument.h"

#include "pages/PageKeys.h"
#include "platform/CodePages.h"
#include "vcl/core/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using TPlace = std::pair<std::string, std::string>;

void Agree(bool same) {
    if (!same) std::abort();
}

const std::vector<std::string> Sections = {"FORM",  "Form",        "IMAGE1",    "image2",  "IMAGE98",
                                           "TEXT1", "TOOLBUTTON8", "Publisher", "IMAGE07", ""};
const std::vector<std::string> Keys = {
    "back",  "Top", "left", "Title", "TitleRus", "TextPol", "BitmapEng1", "PostalAddressText",
    "Color", "",    " Top", "a=b",   ";c"};
const std::vector<std::string> Values = {"",
                                         "1",
                                         "0x40",
                                         " padded ",
                                         "'quoted'",
                                         "\"",
                                         "x=y ; z",
                                         "[v]",
                                         "\xC5\xBC\xC3\xB3\xC5\x82w",
                                         "\xD0\x9C\xD0\xB8\xD1\x80",
                                         "line\nend"};

std::string Pick(FuzzedDataProvider& input, const std::vector<std::string>& table,
                 const std::vector<std::string>& fromPage) {
    const size_t choice = input.ConsumeIntegralInRange<size_t>(0, table.size() + fromPage.size());
    if (choice < table.size()) return table[choice];
    if (choice - table.size() < fromPage.size()) return fromPage[choice - table.size()];
    return input.ConsumeRandomLengthString(16);
}

TPageEdit NextEdit(FuzzedDataProvider& input, const TIniFile& ini) {
    std::vector<std::string> pageSections;
    ini.ReadSections(pageSections);
    std::vector<std::string> pageKeys;
    if (!pageSections.empty()) ini.ReadSection(pageSections.front(), pageKeys);
    const std::string section = Pick(input, Sections, pageSections);
    switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0:
        return TPageEdit::RemoveKey(section, Pick(input, Keys, pageKeys));
    case 6:
        return TPageEdit::RenameKey(section, Pick(input, Keys, pageKeys), Pick(input, Keys, {}));
    case 1:
        return TPageEdit::AddSection(section);
    case 2:
        return TPageEdit::RemoveSection(section);
    case 3:
        return TPageEdit::RenumberSection(section, input.ConsumeIntegralInRange(0, 100));
    default:
        return TPageEdit::SetKey(section, Pick(input, Keys, pageKeys), Pick(input, Values, {}));
    }
}

// What the reader must read after the edit, from what it read before.
void ExpectReadsAsEdited(const TReadValues& before, const TIniFile& after, bool utf8, const TPageEdit& edit) {
    TReadValues expected = before;
    TReadValues read = ReadAll(after);
    const std::string section = Lower(edit.Section);
    const auto eraseSection = [&section](TReadValues& values) {
        for (auto it = values.begin(); it != values.end();)
            it = it->first.first == section ? values.erase(it) : std::next(it);
    };
    switch (edit.Kind) {
    case TPageEdit::TKind::SetKey: {
        const TPlace place{section, Lower(edit.Key)};
        expected.erase(place);
        const auto found = read.find(place);
        Agree(found != read.end() && AsUtf8(found->second, edit.Section, edit.Key, utf8) == edit.Value);
        read.erase(found);
        break;
    }
    case TPageEdit::TKind::RemoveKey:
        expected.erase({section, Lower(edit.Key)});
        break;
    case TPageEdit::TKind::RenameKey: {
        // The renamed key reads the value the old name read; a repeat of the old name, read now in
        // its place, may give the old name another value.
        const TPlace from{section, Lower(edit.Key)};
        const TPlace to{section, Lower(edit.Value)};
        const auto found = read.find(to);
        Agree(found != read.end() && expected.count(from) == 1 && found->second == expected.at(from));
        read.erase(found);
        expected.erase(from);
        read.erase(from);
        break;
    }
    case TPageEdit::TKind::RemoveSection:
        eraseSection(expected);
        break;
    case TPageEdit::TKind::RenumberSection: {
        const std::string renamed =
            section.substr(0, section.find_first_of("0123456789")) + std::to_string(edit.Number);
        TReadValues moved;
        for (const auto& [place, value] : expected)
            if (place.first == section) moved[{renamed, place.second}] = value;
        eraseSection(expected);
        expected.insert(moved.begin(), moved.end());
        break;
    }
    case TPageEdit::TKind::AddSection:
        break;
    }
    Agree(read == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int editCount = input.ConsumeIntegralInRange(0, 6);
    const std::string page = input.ConsumeRandomLengthString(size);
    std::optional<TPageDocument> document = TPageDocument::FromBytes(page);
    Agree(document.has_value());
    Agree(document->Bytes() == page && !document->Modified());
    for (int i = 0; i < editCount; ++i) {
        const std::string before = document->Bytes();
        const TIniFile ini("", before);
        const TPageEdit edit = NextEdit(input, ini);
        if (document->Apply(edit).Refused()) {
            Agree(document->Bytes() == before);
            continue;
        }
        const std::string after = document->Bytes();
        // What was written reads back as a page the same way, byte for byte.
        std::optional<TPageDocument> again = TPageDocument::FromBytes(after);
        Agree(again && again->Bytes() == after);
        ExpectReadsAsEdited(ReadAll(ini), TIniFile("", after), document->IsUtf8(), edit);
    }
    return 0;
}
