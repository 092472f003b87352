// Real discs: how the bytes of a page definition read. A page without a byte order mark is 8-bit
// text, whatever its bytes look like; one with the mark is UTF-8. Both must draw, name files and
// start programs alike.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Bitmap.h"
#include "window/MenuWindow.h"

#include <memory>
#include <string>

namespace {

const std::string Bom = "\xEF\xBB\xBF";

class PageText : public TMenuFixture {
protected:
    // Shows another page of the disc, as a click on a page link does.
    void ChangeTo(const std::string& page) {
        Window().Navigation().Request(Window().Disc().ContentsFolder() + page);
        Clock().Advance(100);
    }
    void SetLanguage(int language) {
        TImage* flags[] = {Window().PolishFlag, Window().EnglishFlag, Window().GermanFlag, Window().RussianFlag};
        Window().LanguageSwitch().FlagClick(flags[language - 1]);
    }
    void Hover(const std::string& item) { Window().Hover().PictureMouseMove(Find<TItemPicture>(item)); }
};

// Letter pairs whose 8-bit bytes happen to form valid UTF-8: the same page, written in its
// code page and in UTF-8, must look the same.
struct TLetterCase {
    const char* Name;
    int Language;
    const char* Keys8Bit; // the page's items, in the code page of the language's character set
    const char* KeysUtf8; // the same items in UTF-8
};

class SameLetters : public PageText, public ::testing::WithParamInterface<TLetterCase> {};

TEST_P(SameLetters, DrawAlikeFromAnEightBitAndAUtf8Page) {
    const TLetterCase& c = GetParam();
    const std::string form = "[FORM]\npol=1\nrus=1\n";
    FDisc.WriteContents("autorun.ini", "[FORM]\n");
    FDisc.WriteContents("ansi.ini", form + c.Keys8Bit);
    FDisc.WriteContents("utf8.ini", Bom + form + c.KeysUtf8);
    StartMenuWithPage();
    SetLanguage(c.Language);

    ChangeTo("ansi.ini");
    Hover("Picture1");
    const std::unique_ptr<TBitmap> ansi = RenderForm(Window());
    ChangeTo("utf8.ini");
    Hover("Picture1");
    const std::unique_ptr<TBitmap> utf8 = RenderForm(Window());

    ASSERT_NE(Find("Title1"), nullptr);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            differing += ansi->Pixel(x, y) != utf8->Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    RealDiscs, SameLetters,
    ::testing::Values(
        // WSPÓŁPRACA: Ó Ł are D3 A3 in windows-1250.
        TLetterCase{"PolishTitleAndDescription", 1, "[IMAGE1]\nTitle=WSP\xD3\xA3PRACA\nText=WSP\xD3\xA3PRACA\n",
                    "[IMAGE1]\nTitle=WSP\xC3\x93\xC5\x81PRACA\nText=WSP\xC3\x93\xC5\x81PRACA\n"},
        // DRÓŻKA: Ó Ż are D3 AF.
        TLetterCase{"PolishFreeText", 1, "[IMAGE1]\nTitle=x\n[TEXT1]\nTop=100\nSize=14\nText=DR\xD3\xAFKA\n",
                    "[IMAGE1]\nTitle=x\n[TEXT1]\nTop=100\nSize=14\nText=DR\xC3\x93\xC5\xBBKA\n"},
        // ВСЁ: С Ё are D1 A8 in windows-1251, drawn in language 4.
        TLetterCase{"RussianTitleAndDescription", 4, "[IMAGE1]\nTitleRus=\xC2\xD1\xA8\nTextRus=\xC2\xD1\xA8\n",
                    "[IMAGE1]\nTitleRus=\xD0\x92\xD0\xA1\xD0\x81\nTextRus=\xD0\x92\xD0\xA1\xD0\x81\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TPictureNameCase {
    const char* Name;
    const char* Page;   // the picture key as the page writes it
    const char* OnDisc; // the file's name on the disc, below Contents
    int Language;
};

class PictureNames : public PageText, public ::testing::WithParamInterface<TPictureNameCase> {};

TEST_P(PictureNames, FindTheirFilesInEveryLanguage) {
    FDisc.WriteContents(GetParam().OnDisc, SolidBmp(8, 6, 0x00FF00));
    FDisc.WriteContents("autorun.ini", std::string("[IMAGE1]\n") + GetParam().Page + "\n");
    StartMenuWithPage();
    SetLanguage(GetParam().Language);
    auto* picture = Find<TItemPicture>("Picture1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture()->Width(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    RealDiscs, PictureNames,
    ::testing::Values(TPictureNameCase{"EightBitPage", "Bitmap=P\xD3\xA3KA.bmp", "P\xC3\x93\xC5\x81KA.bmp", 1},
                      TPictureNameCase{"EightBitPageOtherCase", "Bitmap=p\xF3\xB3ka.BMP", "P\xC3\x93\xC5\x81KA.bmp", 1},
                      // The language shown never changes which file a name means.
                      TPictureNameCase{"EightBitPageInRussian", "Bitmap=P\xD3\xA3KA.bmp", "P\xC3\x93\xC5\x81KA.bmp", 4},
                      TPictureNameCase{"Utf8Page", "\xEF\xBB\xBF[IMAGE1]\nBitmap=P\xC3\x93\xC5\x81KA.bmp",
                                       "P\xC3\x93\xC5\x81KA.bmp", 1},
                      TPictureNameCase{"EightBitNameOnDisc", "Bitmap=P\xD3\xA3KA.bmp", "P\xD3\xA3KA.bmp", 1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PageText, BackgroundAndNextPageNamesReadAsTheirPage) {
    FDisc.WriteContents("T\xC5\x81O.bmp", SolidBmp(10, 10, 0x0000FF)); // TŁO.bmp
    FDisc.WriteContents("DALEJ \xC5\x81\xC3\x93"
                        "D\xC5\xB9.ini",
                        "[FORM]\nback=1\n"); // DALEJ ŁÓDŹ.ini
    FDisc.WriteContents("autorun.ini", "[FORM]\nbgBitmap=T\xA3O.bmp\n[IMAGE1]\nShellFile=DALEJ \xA3\xD3\x44\x8F.ini\n");
    StartMenuWithPage();
    auto* background = Find<TItemPicture>("PageBackground");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Picture()->Bitmap()->Pixel(0, 0), TColor(0x0000FF));
    const TRect r = Find<TItemPicture>("Picture1")->FormRect();
    PostClick(r.Left + 1, r.Top + 1);
    Pump();
    Clock().Advance(100);
    EXPECT_TRUE(Window().BackFace->Visible());
}

// Targets, parameters and working folders reach the desktop as its own text; the disc folder
// stays as the system gave it.
TEST_F(PageText, LaunchesHandTheSystemsTextToTheDesktop) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFile=Dokumenty\\Pra\xE6.txt\n"
                                       "ShellParameters=/tytu\xB3 \"\xAF\xF3\xB3w\"\nShellDirectory=Narz\xEA\x64zia\n");
    StartMenuWithPage();
    SetLanguage(4);
    const TRect r = Find<TItemPicture>("Picture1")->FormRect();
    PostClick(r.Left + 1, r.Top + 1);
    Pump();
    ASSERT_EQ(FShell.Requests.size(), 1u);
    const Platform::TShellRequest& request = FShell.Requests[0];
    EXPECT_EQ(request.File, Window().Disc().Folder() + "Dokumenty\\Pra\xC4\x87.txt");
    EXPECT_EQ(request.Parameters, "/tytu\xC5\x82 \"\xC5\xBB\xC3\xB3\xC5\x82w\"");
    EXPECT_EQ(request.Directory, "Narz\xC4\x99"
                                 "dzia");
    EXPECT_EQ(request.BaseFolder, Window().Disc().Folder());
}

} // namespace
