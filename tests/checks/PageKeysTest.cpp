// The checker on the key table's names: a page holding every one of them is clean, and a slip
// of the keyboard finds the name meant.

#include "pages/PageKeys.h"
#include "checks/NearestName.h"
#include "checks/PageCheck.h"

#include "../support/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Authoring;

namespace {

// A value each type reads without complaint.
std::string ValueFor(TKeyType type) {
    switch (type) {
    case TKeyType::Integer:
    case TKeyType::Boolean:
    case TKeyType::Colour:
        return "1";
    case TKeyType::Picture:
    case TKeyType::Bitmap:
        return "pic.bmp";
    case TKeyType::Logo:
        return "logo.bmp";
    case TKeyType::Target:
        return "Docs\\a.txt";
    default:
        return "x";
    }
}

// A page with one section of each kind, holding every name of the key table.
std::string PageWithEveryKey() {
    std::string text;
    for (const TPageSection& section : PageKeys::Sections) {
        text += "[" + section.SectionName(section.First) + "]\n";
        for (const TKeyName& name : PageKeys::KeyNames(section))
            text += name.Name + "=" + ValueFor(name.Key->Type) + "\n";
    }
    return text;
}

class PageKeysTable : public TMenuFixture {};

TEST_F(PageKeysTable, PageWithEveryKeyChecksClean) {
    FDisc.WriteContents("autorun.ini", PageWithEveryKey());
    FDisc.WriteContents("pic.bmp", SolidBmp(4, 4, 0));
    FDisc.WriteContents("logo.bmp", SolidBmp(32, 32, 0));
    FDisc.Write("Docs/a.txt", "text");
    TPageCheck check(FDisc.Path("Contents/autorun.ini"), "Contents/autorun.ini", FDisc.Root() + "/",
                     FDisc.Root() + "/Contents/");
    check.Run();
    for (const TFinding& f : check.Findings())
        if (f.Kind == "unknown-key" || f.Kind == "unknown-section" || f.Kind == "number" || f.Kind == "boolean")
            ADD_FAILURE() << f.Line << ": " << f.Message << " [" << f.Kind << "]";
}

struct TNearCase {
    const char* Name;
    const char* Written;
    const char* Expected; // empty: too far from every name
};

class NearestKey : public ::testing::TestWithParam<TNearCase> {};

TEST_P(NearestKey, SuggestsTheKeyMeant) {
    std::vector<std::string> names;
    for (const TKeyName& name : PageKeys::KeyNames(PageKeys::Section(TSectionKind::Image)))
        names.push_back(name.Name);
    EXPECT_EQ(NearestName(GetParam().Written, names), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(PageKeys, NearestKey,
                         testing::Values(TNearCase{"SwappedLetters", "Bitmpa1", "Bitmap1"},
                                         TNearCase{"GermanSpelling", "Titel", "Title"},
                                         TNearCase{"LetterCaseAndSlip", "SHELLFIEL", "ShellFile"},
                                         TNearCase{"MissingLetter", "Heigt", "Height"},
                                         TNearCase{"NothingClose", "Colour", ""}),
                         [](const testing::TestParamInfo<TNearCase>& info) { return info.param.Name; });

} // namespace
