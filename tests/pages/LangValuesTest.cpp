/*
 * Checks how a value of a page section is chosen for each language. Each case is a few lines of
 * [IMAGE1], which the test writes to a temporary ini file, reads through one of three key chains
 * and compares for languages 1 to 4. Codes 0 and 5 must give the base value.
 */
#include "pages/LangValues.h"
#include "vcl/core/IniFile.h"

#include "../support/CaseName.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// The keys tried, first to last, with Eng as the example. Title: TitleEng, Title, then the
// default. Normal picture: BitmapEng1, Bitmap1, Bitmap. Hover picture: BitmapEng2, Bitmap2, and
// never plain Bitmap.
enum class TChain { Title, NormalPicture, HoverPicture };

struct TChainCase {
    const char* Name;
    std::string Keys; // lines of section [IMAGE1]
    TChain Chain;
    std::string BaseDefault; // for the title chain
    // The value expected without any language key, and also for codes outside 1..4.
    std::string Base;
    std::array<std::string, 4> Lang; // languages 1..4
};

// The first key present wins, even when it is empty: with Title=T and TitleEng= English gets ""
// while the others get "T". Letter case does not matter, so titlepol counts as TitlePol. The
// suffix stands before the digit: BitmapDou2 is read, Bitmap2Dou is not.
const std::vector<TChainCase> ChainCases = {
    {"OnlyBase", "Title=T\n", TChain::Title, "", "T", {"T", "T", "T", "T"}},
    {"EmptyLanguageKeyEndsChain", "Title=T\nTitleEng=\n", TChain::Title, "", "T", {"T", "", "T", "T"}},
    {"LanguageKeyOnly", "TitleRus=R\n", TChain::Title, "", "", {"", "", "", "R"}},
    {"EveryLanguageOwnKey",
     "Title=T\ntitlepol=P\nTITLEENG=E\nTitleDou=D\nTitleRus=R\n",
     TChain::Title,
     "",
     "T",
     {"P", "E", "D", "R"}},
    {"NoKeysGivesDefault", "Other=x\n", TChain::Title, "d", "d", {"d", "d", "d", "d"}},
    {"OnlyBitmapIsNormalPicture",
     "Bitmap=a.bmp\n",
     TChain::NormalPicture,
     "",
     "a.bmp",
     {"a.bmp", "a.bmp", "a.bmp", "a.bmp"}},
    {"OnlyBitmapGivesNoHover", "Bitmap=a.bmp\n", TChain::HoverPicture, "", "", {"", "", "", ""}},
    {"Bitmap1OverBitmap",
     "Bitmap=a.bmp\nBitmap1=b.bmp\n",
     TChain::NormalPicture,
     "",
     "b.bmp",
     {"b.bmp", "b.bmp", "b.bmp", "b.bmp"}},
    {"EmptyBitmap1EndsChain", "Bitmap=a.bmp\nBitmap1=\n", TChain::NormalPicture, "", "", {"", "", "", ""}},
    {"EmptyLanguagePicture",
     "Bitmap1=b.bmp\nBitmapEng1=\n",
     TChain::NormalPicture,
     "",
     "b.bmp",
     {"b.bmp", "", "b.bmp", "b.bmp"}},
    {"OnlyBitmap2GivesNoNormal", "Bitmap2=h.bmp\n", TChain::NormalPicture, "", "", {"", "", "", ""}},
    {"OnlyBitmap2IsHover", "Bitmap2=h.bmp\n", TChain::HoverPicture, "", "h.bmp", {"h.bmp", "h.bmp", "h.bmp", "h.bmp"}},
    {"SuffixBeforeDigit",
     "Bitmap2Dou=wrong.bmp\nBitmapDou2=d.bmp\nBitmapRus1=r.bmp\n",
     TChain::HoverPicture,
     "",
     "",
     {"", "", "d.bmp", ""}},
    {"NormalLanguagePicture",
     "Bitmap=a.bmp\nBitmapRus1=r.bmp\nBitmapRus2=x.bmp\n",
     TChain::NormalPicture,
     "",
     "a.bmp",
     {"a.bmp", "a.bmp", "a.bmp", "r.bmp"}},
};

class LangChain : public testing::TestWithParam<TChainCase> {};

TEST_P(LangChain, ResolvesEveryLanguage) {
    const TChainCase& c = GetParam();
    TTempFolder dir;
    // The folder is declared before the ini object and so outlives it.
    const TIniFile ini(dir.Write("page.ini", "[IMAGE1]\n" + c.Keys));
    TLangValues values;
    switch (c.Chain) {
    case TChain::Title:
        values = ReadLangValues(ini, "IMAGE1", "Title", c.BaseDefault);
        break;
    case TChain::NormalPicture:
        // The last argument is the digit in the key names, 1 for normal and 2 for hover.
        values = ReadLangPictures(ini, "IMAGE1", 1);
        break;
    case TChain::HoverPicture:
        values = ReadLangPictures(ini, "IMAGE1", 2);
        break;
    }
    EXPECT_EQ(values.Base, c.Base);
    // Language codes start at 1 and the array at 0, hence code - 1.
    for (int code = 1; code <= 4; ++code)
        EXPECT_EQ(values.ForLanguage(code), c.Lang[code - 1]) << "language " << code;
    for (int outside : {0, 5})
        EXPECT_EQ(values.ForLanguage(outside), c.Base) << "language " << outside;
}

INSTANTIATE_TEST_SUITE_P(Pages, LangChain, testing::ValuesIn(ChainCases), CaseName<TChainCase>);

} // namespace
