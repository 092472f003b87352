// The publisher's identity from the disc's main page: links, postal address and logo faces, each
// key replacing its built-in value, and a disc without the section as before.

#include "../support/MenuFixture.h"

#include "frame/Publisher.h"
#include "resources/BuiltInBitmaps.h"
#include "vcl/graphics/Bitmap.h"
#include "window/MenuWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The publisher's texts built into the program.
const TPublisher BuiltIn = BuiltInPublisher();
const std::string& WebAddress = BuiltIn.WebAddress.Text;
const std::string& ContactAddress = BuiltIn.ContactAddress.Text;
const std::string& PostalAddressText = BuiltIn.PostalAddressText.Text;

constexpr std::uint32_t DiscLogoColour = 0x0000FF;      // red, as 0x00BBGGRR
constexpr std::uint32_t DiscLogoHoverColour = 0x00FF00; // green

// What the frame shows; an empty optional means the built-in value.
struct TPublisherCase {
    const char* Name;
    std::string Section;
    std::optional<std::string> Web = {};
    std::optional<std::string> Mail = {};
    // The lines of the postal address in language 4, and how they are encoded.
    std::optional<std::vector<std::string>> Postal = {};
    TTextEncoding Encoding = TTextEncoding::Utf8;
    bool DiscLogo = false;
    bool DiscLogoHover = false;
    // Starts the page definition with a UTF-8 byte order mark.
    bool Utf8File = false;
};

class Publisher : public TMenuFixture, public ::testing::WithParamInterface<TPublisherCase> {
protected:
    void Start(const TPublisherCase& c) {
        FDisc.WriteContents("logo.bmp", SolidBmp(32, 32, DiscLogoColour));
        FDisc.WriteContents("logo_hover.bmp", SolidBmp(32, 32, DiscLogoHoverColour));
        FDisc.WriteContents("big.bmp", SolidBmp(40, 40, DiscLogoColour));
        FDisc.WriteContents("broken.bmp", "BM not a bitmap");
        FDisc.WriteContents("autorun.ini", std::string(c.Utf8File ? "\xEF\xBB\xBF" : "") +
                                               "[FORM]\nrus=1\n[IMAGE1]\nTitle=x\n" + c.Section);
        StartMenuWithPage();
    }
};

// Whether the logo button shows one colour all over (a disc face) or the built-in face.
::testing::AssertionResult ShowsLogo(const TMenuWindow& window, bool disc, std::uint32_t colour, int builtIn) {
    const TBitmap* shown = window.LogoFace->Picture()->Bitmap();
    TBitmap face;
    face.LoadFromResourceID(builtIn);
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x) {
            const TColor want = disc ? TColor(colour) : face.Pixel(x, y);
            if (shown->Pixel(x, y) != want)
                return ::testing::AssertionFailure()
                       << "the logo shows the " << (disc ? "built-in" : "disc's") << " face at " << x << "," << y;
        }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t p = text.find("\\n"); p != std::string::npos; p = text.find("\\n", start)) {
        lines.push_back(text.substr(start, p - start));
        start = p + 2;
    }
    lines.push_back(text.substr(start));
    return lines;
}

TEST_P(Publisher, FrameShowsTheDiscsIdentityOrTheBuiltInOne) {
    const TPublisherCase& c = GetParam();
    Start(c);
    EXPECT_EQ(Window().WebLink->Caption(), c.Web.value_or(WebAddress));
    EXPECT_EQ(Window().MailLink->Caption(), c.Mail.value_or(ContactAddress));
    EXPECT_EQ(Window().WebLink->TextEncoding(), c.Web ? c.Encoding : TTextEncoding::Utf8);
    EXPECT_EQ(Window().MailLink->TextEncoding(), c.Mail ? c.Encoding : TTextEncoding::Utf8);
    EXPECT_TRUE(ShowsLogo(Window(), c.DiscLogo, DiscLogoColour, BuiltInBitmap::LogoFace));

    // The links open what they show.
    Window().Frame().Button(TFrameButtonKind::WebLink).Click();
    ASSERT_FALSE(FShell.Requests.empty());
    EXPECT_EQ(FShell.Requests.back().File, "http://" + c.Web.value_or(WebAddress));

    // Under the mouse in Russian: the hover face and the postal address.
    MenuPage().ClickFlag(4);
    MoveTo(Window().LogoButton);
    EXPECT_TRUE(ShowsLogo(Window(), c.DiscLogoHover, DiscLogoHoverColour, BuiltInBitmap::LogoFaceHover));
    EXPECT_EQ(MenuPage().Description(), c.Postal.value_or(Split(PostalAddressText)));
    EXPECT_EQ(Window().DescriptionBox->TextEncoding(), c.Postal ? c.Encoding : TTextEncoding::Utf8);
    MoveOff();
    EXPECT_TRUE(ShowsLogo(Window(), c.DiscLogo, DiscLogoColour, BuiltInBitmap::LogoFace));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Publisher,
    ::testing::Values(
        TPublisherCase{"NoSection", ""}, TPublisherCase{"EmptySection", "[Publisher]\n"},
        TPublisherCase{"WebAddressOnly",
                       "[Publisher]\nWebAddress=www.disc.example\n",
                       "www.disc.example",
                       {},
                       {},
                       TTextEncoding::Ansi},
        TPublisherCase{"EveryKey",
                       "[publisher]\nwebaddress=www.disc.example\nContactAddress=office@disc.example\n"
                       "PostalAddressText=Disc Ltd\\n1 Long Road\\nLeeds\nLogoBitmap=LOGO.BMP\n"
                       "LogoBitmapHover=logo_hover.bmp\n",
                       "www.disc.example", "office@disc.example",
                       std::vector<std::string>{"Disc Ltd", "1 Long Road", "Leeds"}, TTextEncoding::Ansi, true, true},
        // Russian text in windows-1251, as language 4 draws it.
        TPublisherCase{"PostalAddressInCodePage",
                       "[Publisher]\nPostalAddressText=\xCC\xEE\xF1\xEA\xE2\xE0\n",
                       {},
                       {},
                       std::vector<std::string>{"\xCC\xEE\xF1\xEA\xE2\xE0"},
                       TTextEncoding::Ansi},
        TPublisherCase{"Utf8PageDefinition",
                       "[Publisher]\nPostalAddressText=\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\n",
                       {},
                       {},
                       std::vector<std::string>{"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
                       TTextEncoding::Utf8,
                       false,
                       false,
                       true},
        TPublisherCase{"HoverFaceOnly",
                       "[Publisher]\nLogoBitmapHover=logo_hover.bmp\n",
                       {},
                       {},
                       {},
                       TTextEncoding::Utf8,
                       false,
                       true},
        TPublisherCase{"LogoOfAnotherSizeKeepsTheBuiltInFace", "[Publisher]\nLogoBitmap=big.bmp\n"},
        TPublisherCase{"MissingLogoKeepsTheBuiltInFace", "[Publisher]\nLogoBitmap=none.bmp\n"},
        TPublisherCase{"UnreadableLogoKeepsTheBuiltInFace", "[Publisher]\nLogoBitmapHover=broken.bmp\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Read once, when the menu starts: a later change of the main page shows on its pages, never in
// the frame's identity.
class PublisherReading : public TMenuFixture {};

TEST_F(PublisherReading, OnceAtStartUp) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nback=1\n[Publisher]\nWebAddress=www.first.example\n");
    StartMenuWithPage();
    FDisc.WriteContents("autorun.ini", "[FORM]\nback=1\n[Publisher]\nWebAddress=www.second.example\n");
    Window().Frame().Button(TFrameButtonKind::Back).Click();
    Clock().Advance(200);
    Pump();
    EXPECT_EQ(Window().WebLink->Caption(), "www.first.example");
}

} // namespace
