// The checker's table of sections and keys against what the menu's builders really ask for.

#include "checks/PageKeys.h"

#include "../support/MenuFixture.h"

#include "checks/PageCheck.h"
#include "pages/PageReader.h"
#include "vcl/core/IniFile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace Authoring;

namespace {

std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A value each type reads without complaint.
std::string ValueFor(TValueType type) {
    switch (type) {
    case TValueType::Integer:
    case TValueType::Boolean:
    case TValueType::Colour:
        return "1";
    case TValueType::Picture:
    case TValueType::Background:
        return "pic.bmp";
    case TValueType::Target:
        return "Docs\\a.txt";
    default:
        return "x";
    }
}

class PageKeysTable : public TMenuFixture {
protected:
    // A page with one section of each kind, holding every key the table knows.
    std::string PageWithEveryKey() const {
        std::string text;
        for (const TSectionRule& rule : PageSections()) {
            text += "[" + rule.Stem + (rule.Numbered() ? std::to_string(rule.First) : "") + "]\n";
            for (const TKeyRule& key : rule.Keys)
                text += key.Name + "=" + ValueFor(key.Type) + "\n";
        }
        return text;
    }

    // The keys asked for, by section kind, and every section name asked for.
    std::map<std::string, std::set<std::string>> FKeys;
    std::set<std::string> FSections;
};

TEST_F(PageKeysTable, ThePageReaderAsksExactlyTheKeysOfTheTable) {
    FDisc.WriteContents("autorun.ini", PageWithEveryKey());
    FDisc.WriteContents("pic.bmp", SolidBmp(4, 4, 0));
    const TIniFile::TReadObserver observer = [this](std::string_view section, std::string_view key) {
        FSections.insert(Upper(std::string(section)));
        int number;
        const TSectionRule* rule = FindSection(section, number);
        ASSERT_NE(rule, nullptr) << "the builders ask for [" << section << "], which the table lacks";
        if (!key.empty()) FKeys[rule->Stem].insert(Upper(std::string(key)));
    };
    // Everything the frame and the page builders use comes from the one page read.
    TIniFile ini(FDisc.Path("Contents/autorun.ini"));
    ini.SetReadObserver(&observer);
    (void)ReadPage(ini, FDisc.Path("Contents") + "/");

    for (const TSectionRule& rule : PageSections()) {
        std::set<std::string> table;
        for (const TKeyRule& key : rule.Keys)
            table.insert(Upper(key.Name));
        EXPECT_EQ(FKeys[rule.Stem], table) << "keys of [" << rule.Stem << "]";
        // Every number of a range is asked for, and none beyond it.
        for (int n = rule.First; rule.Numbered() && n <= rule.Last; ++n)
            EXPECT_TRUE(FSections.count(rule.Stem + std::to_string(n))) << rule.Stem << n;
    }
}

TEST_F(PageKeysTable, PageWithEveryKeyChecksClean) {
    FDisc.WriteContents("autorun.ini", PageWithEveryKey());
    FDisc.WriteContents("pic.bmp", SolidBmp(4, 4, 0));
    FDisc.Write("Docs/a.txt", "text");
    TPageCheck check(FDisc.Path("Contents/autorun.ini"), "Contents/autorun.ini", FDisc.Root() + "/",
                     FDisc.Root() + "/Contents/");
    check.Run();
    for (const TFinding& f : check.Findings())
        if (f.Kind == "unknown-key" || f.Kind == "number" || f.Kind == "boolean")
            ADD_FAILURE() << f.Line << ": " << f.Message;
}

struct TNearCase {
    const char* Name;
    const char* Written;
    const char* Expected; // empty: too far from every name
};

class NearestKey : public ::testing::TestWithParam<TNearCase> {};

TEST_P(NearestKey, SuggestsTheKeyMeant) {
    const TSectionRule& image = PageSections()[2];
    std::vector<std::string> names;
    for (const TKeyRule& key : image.Keys)
        names.push_back(key.Name);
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
