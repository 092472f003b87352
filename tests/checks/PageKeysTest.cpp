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

// The nearest key within a limit of slips, and whether another is as near: what --fix asks.
struct TWithinCase {
    const char* Name;
    std::string Written;
    size_t Limit;
    std::string Nearest; // empty: none within the limit
    size_t Distance = 0;
    bool Alone = false;
};

class NearestWithinLimit : public ::testing::TestWithParam<TWithinCase> {};

TEST_P(NearestWithinLimit, FindsTheNearestAndWhetherItIsAlone) {
    std::vector<std::string> names;
    for (const TKeyName& name : PageKeys::KeyNames(PageKeys::Section(TSectionKind::Image)))
        names.push_back(name.Name);
    const TWithinCase& c = GetParam();
    const TNearestName nearest = NearestWithin(c.Written, names, c.Limit);
    EXPECT_EQ(nearest.Name, c.Nearest);
    if (c.Nearest.empty()) return;
    EXPECT_EQ(nearest.Distance, c.Distance);
    EXPECT_EQ(nearest.Alone, c.Alone);
}

INSTANTIATE_TEST_SUITE_P(
    PageKeys, NearestWithinLimit,
    testing::Values(TWithinCase{"SwapAlone", "Bitmpa1", 1, "Bitmap1", 1, true},
                    TWithinCase{"LetterAddedInFront", "xTitle", 1, "Title", 1, true},
                    TWithinCase{"LanguageFormShort", "TitleRu", 1, "TitleRus", 1, true},
                    // Bitmap, Bitmap1 and Bitmap2 are each one slip away: the first in the table is named.
                    TWithinCase{"AsNearAsOthers", "Bitmap3", 1, "Bitmap", 1, false},
                    TWithinCase{"TwoSlipsPastALimitOfOne", "Bimtpa1", 1, ""},
                    TWithinCase{"TwoSlipsWithinTwo", "Bimtpa1", 2, "Bitmap1", 2, true},
                    // A name whose start is far from every key but whose end is one: the comparison
                    // must not stop early on a row that a later swap could bring back.
                    TWithinCase{"FarAtTheStart", "XXXXTitle", 2, ""},
                    TWithinCase{"SwapAtTheEnd", "ShellFiel", 1, "ShellFile", 1, true},
                    TWithinCase{"SwapAtTheStart", "iTtle", 1, "Title", 1, true},
                    TWithinCase{"FarLongerThanAnyKey", std::string(1 << 20, 'B'), 2, ""},
                    TWithinCase{"KeyAndAMegabyte", "Bitmap1" + std::string(1 << 20, 'x'), 2, ""},
                    TWithinCase{"LetterCaseIgnored", "bITMAP1", 0, "Bitmap1", 0, true}),
    [](const testing::TestParamInfo<TWithinCase>& info) { return std::string(info.param.Name); });

} // namespace
