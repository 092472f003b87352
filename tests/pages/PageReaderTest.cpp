// The one reader of page definitions: what a page says, with the menu's rules, as plain data.

#include "pages/PageReader.h"
#include "vcl/core/IniFile.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using TNames = std::array<std::string, 4>;

// Ends in a backslash because names are joined to it directly. The folder need not exist, since
// reading a page opens no pictures.
const std::string Contents = "D:\\Contents\\";

// Parses the text from memory; page.ini is just the name given to it. The overload that takes a
// path is used in AMissingFileIsAnEmptyPage.
TPageModel Read(const std::string& text) {
    return ReadPage(TIniFile("page.ini", text), Contents);
}

// The languages stand in the order Pol, Eng, Dou, Rus. A missing language key takes the base
// value, so the third normal picture is base.bmp.
TEST(PageReader, PictureNamesAreResolvedBelowTheContentsFolderAndTargetsStayAsWritten) {
    const TPageModel page = Read("[IMAGE1]\nBitmap=base.bmp\nBitmapPol1=p1.bmp\nBitmapEng1=\nBitmapRus1=sub\\r1.bmp\n"
                                 "BitmapEng2=e2.bmp\nShellFile=doc.pdf\nShellFileDou=dou\\doc.pdf\n");
    ASSERT_EQ(page.Pictures.size(), 1u);
    const TItemKeys& keys = page.Pictures[0].Keys;
    // Bitmap1 falls back to Bitmap; a present empty key ends its chain and stays empty.
    EXPECT_EQ(keys.Normal.Base, Contents + "base.bmp");
    EXPECT_EQ(keys.Normal.Lang, (TNames{Contents + "p1.bmp", "", Contents + "base.bmp", Contents + "sub\\r1.bmp"}));
    EXPECT_EQ(keys.Hover.Base, "");
    // Bitmap2 does not fall back to Bitmap, so the other hover names are empty. An empty picture
    // name stays empty instead of becoming the folder's path.
    EXPECT_EQ(keys.Hover.Lang, (TNames{"", Contents + "e2.bmp", "", ""}));
    EXPECT_EQ(keys.File.Base, "doc.pdf");
    EXPECT_EQ(keys.File.Lang, (TNames{"doc.pdf", "doc.pdf", "dou\\doc.pdf", "doc.pdf"}));
}

// Without a mark the bytes B3 F3 9F are read as windows-1250 and turned into UTF-8. The literals
// are split before the d because a hex escape would otherwise take it in as one more digit.
TEST(PageReader, NamesBecomeTheSystemsTextAsTheFileIsEncoded) {
    // "łódź.bmp": windows-1250 bytes in a file without a mark, UTF-8 in one with it.
    EXPECT_EQ(Read("[IMAGE1]\nBitmap1=\xB3\xF3"
                   "d\x9F.bmp\n")
                  .Pictures[0]
                  .Keys.Normal.Base,
              Contents + "\xC5\x82\xC3\xB3"
                         "d\xC5\xBA.bmp");
    const TPageModel utf8 = Read("\xEF\xBB\xBF[IMAGE1]\nBitmap1=\xC5\x82\xC3\xB3"
                                 "d\xC5\xBA.bmp\n");
    EXPECT_EQ(utf8.Encoding, TTextEncoding::Utf8);
    EXPECT_EQ(utf8.Pictures[0].Keys.Normal.Base, Contents + "\xC5\x82\xC3\xB3"
                                                            "d\xC5\xBA.bmp");
    // Plain ASCII reads the same either way; it is the absence of the mark that makes the page
    // Ansi.
    EXPECT_EQ(Read("[IMAGE1]\nBitmap1=a.bmp\n").Encoding, TTextEncoding::Ansi);
}

// Values outside a range move to its nearest end, so Left=99999 becomes 32767, while absent keys
// take a default, such as 50 for Width.
TEST(PageReader, NumbersTakeTheirDefaultsAndStayInRange) {
    const TPageModel page = Read("[IMAGE1]\nLeft=99999\nTop=-99999\nTitleHeight=7\nShowHint=0\n"
                                 "[TEXT1]\nSize=1000\nColor=$FF\nBold=1\n[TEXT2]\nSize=-1000\n");
    const TPictureItem& picture = page.Pictures.at(0);
    EXPECT_EQ(picture.Left, 32767);
    EXPECT_EQ(picture.Top, -32768);
    EXPECT_EQ(picture.Width, 50);
    EXPECT_EQ(picture.Height, 50);
    EXPECT_EQ(picture.TitleHeight, 7);
    EXPECT_FALSE(picture.ShowHint);
    EXPECT_FALSE(picture.AutoSize);
    // The limit of 400 applies to the size as written and keeps its sign, so -1000 becomes -400
    // below.
    EXPECT_EQ(page.Texts.at(0).Size, 400);
    EXPECT_EQ(page.Texts.at(0).Color, 0xFFu);
    EXPECT_TRUE(page.Texts.at(0).Bold);
    EXPECT_EQ(page.Texts.at(1).Size, -400);
}

// An item needs at least one key, a number in range and no leading zero. That drops [IMAGE3],
// IMAGE0, IMAGE99, IMAGE07 and TOOLBUTTON9, and the rest are sorted by number.
TEST(PageReader, ItemsComeByNumberAndOnlyInTheirRanges) {
    const TPageModel page = Read("[IMAGE5]\nBitmap=a.bmp\n[IMAGE2]\nBitmap=b.bmp\n[IMAGE99]\nBitmap=c.bmp\n"
                                 "[IMAGE0]\nBitmap=d.bmp\n[IMAGE3]\n[IMAGE07]\nBitmap=e.bmp\n[TEXT98]\nText=t\n"
                                 "[TOOLBUTTON9]\nBitmap=f.bmp\n[TOOLBUTTON2]\nWidth=25\n[TOOLBUTTON1]\nWidth=24\n");
    ASSERT_EQ(page.Pictures.size(), 2u);
    EXPECT_EQ(page.Pictures[0].Number, 2);
    EXPECT_EQ(page.Pictures[1].Number, 5);
    ASSERT_EQ(page.Texts.size(), 1u);
    EXPECT_EQ(page.Texts[0].Number, 98);
    ASSERT_EQ(page.ToolButtons.size(), 2u);
    EXPECT_EQ(page.ToolButtons[0].Number, 1);
    EXPECT_FALSE(page.ToolButtons[0].Wide);
    EXPECT_TRUE(page.ToolButtons[0].Transparent);
    // Width is reduced to a yes or no: 24 is still narrow and 25 is wide.
    EXPECT_TRUE(page.ToolButtons[1].Wide);
}

TEST(PageReader, PageSettings) {
    const TPageModel page = Read("[FORM]\nbgColor=255\nbgBitmap=\nback=1\neng=1\nrus=7\nAcrobatReaderPol=yes\n");
    EXPECT_EQ(page.Settings.Color, 255u);
    // A background named by an empty name is the contents folder: it loads as no tile.
    EXPECT_EQ(page.Settings.Background, Contents);
    EXPECT_TRUE(page.Settings.Back);
    // Any non-zero number sets a flag, so rus=7 counts like eng=1; the absent keys leave theirs
    // false.
    EXPECT_EQ(page.Settings.Flags, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(page.Settings.ReaderOfferPol, "yes");
    EXPECT_EQ(page.Settings.ReaderOfferEng, "");
    // Absent and empty differ here: without the key there is no background value at all, and the
    // page gets no background control.
    EXPECT_FALSE(Read("[FORM]\npol=1\n").Settings.Background.has_value());
    EXPECT_EQ(Read("").Settings.Color, 0xFFFFFFu);
}

// Optional texts tell an empty key from an absent one, so WebAddress is an empty string while
// ContactAddress has no value.
TEST(PageReader, PublisherTextsArePresentOnlyWhenTheirKeysAre) {
    const TPageModel page = Read("[Publisher]\nWebAddress=\nPostalAddressText=a\\nb\nLogoBitmap=img\\logo.bmp\n");
    EXPECT_EQ(page.Publisher.WebAddress, std::string());
    EXPECT_FALSE(page.Publisher.ContactAddress.has_value());
    // The reader keeps \n as the two characters the page wrote, a backslash and an n.
    EXPECT_EQ(page.Publisher.PostalAddressText, "a\\nb");
    EXPECT_EQ(page.Publisher.Logo, Contents + "img\\logo.bmp");
    // Logo names are plain strings, so an absent key reads as empty.
    EXPECT_EQ(page.Publisher.LogoHover, "");
}

// A file that cannot be found raises no error. The model keeps the path it was asked for, and its
// lists and optional values are empty.
TEST(PageReader, AMissingFileIsAnEmptyPage) {
    const TPageModel page = ReadPage("/no/such/folder/page.ini", Contents);
    EXPECT_EQ(page.Path, "/no/such/folder/page.ini");
    EXPECT_TRUE(page.Pictures.empty() && page.Texts.empty() && page.ToolButtons.empty());
    EXPECT_FALSE(page.Settings.Background.has_value());
    EXPECT_FALSE(page.Publisher.WebAddress.has_value());
}

} // namespace
