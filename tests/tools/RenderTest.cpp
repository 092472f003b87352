// velmora-render on a small disc built here: page, language, hover, scale, corners and --all.

#include "authoring/PageRender.h"

#include "../support/TestDisc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace Authoring;

namespace {

// Red is the low byte and blue the high one, the order that At returns, so 0x00FFFF is red plus
// green.
constexpr std::uint32_t Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Yellow = 0x00FFFF;

// Form coordinates of the page area's origin (PageArea).
constexpr int PageLeft = 12, PageTop = 48;

// Each test gets its own fixture and so its own disc. A test may overwrite autorun.ini before it
// calls Page, since the disc is read through a new request on each call.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        StartRenderer();
        FDisc.WriteContents("red.bmp", SolidBmp(40, 40, Red));
        FDisc.WriteContents("green.bmp", SolidBmp(40, 40, Green));
        FDisc.WriteContents("blue.bmp", SolidBmp(40, 40, Blue));
        FDisc.WriteContents("yellow.bmp", SolidBmp(40, 40, Yellow));
        // The main page: a picture per language, with a hover picture; a link to the sub page.
        FDisc.WriteContents("autorun.ini", "[FORM]\npol=1\neng=1\n"
                                           "[IMAGE1]\nLeft=100\nTop=100\nWidth=40\nHeight=40\n"
                                           "BitmapPol1=red.bmp\nBitmapEng1=blue.bmp\nBitmapDou1=blue.bmp\n"
                                           "BitmapRus1=blue.bmp\nBitmap2=green.bmp\nTitle=Item\n"
                                           "[IMAGE2]\nLeft=300\nTop=100\nWidth=40\nHeight=40\nBitmap=red.bmp\n"
                                           "ShellFile=sub\\page.ini\n");
        // The picture covers only the top left 40 by 40 of this page, so a point further out shows
        // bgColor, which uses the same byte order as the constants above.
        FDisc.WriteContents("sub/page.ini", "[FORM]\nback=1\nbgColor=0x00FFFF\n"
                                            "[IMAGE1]\nLeft=0\nTop=0\nWidth=40\nHeight=40\nBitmap1=yellow.bmp\n");
    }

    // An empty page leaves PagePath empty, which selects the main page, and hover 0 means no item
    // is hovered. A failed render is reported with EXPECT, which does not end the calling test, so
    // the pixels come back as RenderPage left them.
    TPixels Page(const std::string& page = "", int language = 1, int hover = 0, int scale = 1, bool outline = false) {
        TRenderRequest request;
        request.Outline = outline;
        request.Disc = FDisc.Root();
        request.PagePath = page.empty() ? "" : FDisc.Path("Contents/" + page);
        request.Language = language;
        request.Hover = hover;
        request.Scale = scale;
        TPixels pixels;
        std::string error;
        EXPECT_TRUE(RenderPage(request, pixels, error)) << error;
        return pixels;
    }

    // The colour at a point of the page area, as 0x00BBGGRR.
    static std::uint32_t At(const TPixels& p, int x, int y, int scale = 1) {
        // The page origin is added before scaling: page point (120, 120) is form point (132, 168),
        // read at (264, 336) at scale 2. Red and blue then swap places and alpha is dropped, so
        // the result compares directly with the colour constants.
        const std::uint32_t argb = p.At((PageLeft + x) * scale, (PageTop + y) * scale);
        return std::uint32_t(BlueOf(argb)) << 16 | std::uint32_t(GreenOf(argb)) << 8 | std::uint32_t(RedOf(argb));
    }

    TTestDisc FDisc;
};

struct TStateCase {
    const char* Name;
    std::string Page;
    int Language;
    int Hover;
    int X, Y; // page-area point
    std::uint32_t Expected;
};

// Render already derives from testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RenderState : public Render, public ::testing::WithParamInterface<TStateCase> {};

TEST_P(RenderState, ShowsWhatTheMenuShows) {
    const TStateCase& c = GetParam();
    const TPixels p = Page(c.Page, c.Language, c.Hover);
    // The size is asserted first so that a render of the wrong size ends the test before a pixel
    // is read.
    ASSERT_EQ(p.Width, 640);
    ASSERT_EQ(p.Height, 480);
    EXPECT_EQ(At(p, c.X, c.Y), c.Expected);
}

// The points are the middles of the 40 by 40 pictures: 120 lies in 100 to 139, and 320 in 300 to
// 339. Language 1 takes BitmapPol1, red, and language 2 takes BitmapEng1, blue. Language 4 has no
// flag under [FORM] and must still get its own blue picture. Point (300, 300) on the sub page lies
// clear of its picture.
INSTANTIATE_TEST_SUITE_P(Tools, RenderState,
                         testing::Values(TStateCase{"MainPageInPolish", "", 1, 0, 120, 120, Red},
                                         TStateCase{"MainPageInEnglish", "", 2, 0, 120, 120, Blue},
                                         TStateCase{"FlaglessLanguageStillApplies", "", 4, 0, 120, 120, Blue},
                                         TStateCase{"HoverShowsTheHoverPicture", "", 1, 1, 120, 120, Green},
                                         TStateCase{"HoverLeavesOtherItems", "", 1, 1, 320, 120, Red},
                                         TStateCase{"OtherPage", "sub/page.ini", 1, 0, 20, 20, Yellow},
                                         TStateCase{"OtherPageBackground", "sub/page.ini", 2, 0, 300, 300, 0x00FFFF}),
                         [](const testing::TestParamInfo<TStateCase>& info) { return info.param.Name; });

TEST_F(Render, HoverShowsTheDescriptionAndHighlightsTheTitle) {
    // This page replaces the one from SetUp. The item has a Text for the description box but no
    // Bitmap2, so hovering has no other picture to show.
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nLeft=100\nTop=100\nBitmap1=red.bmp\nTitle=Item\nText=Described\n");
    const TPixels rest = Page();
    const TPixels hovered = Page("", 1, 1);
    // The description box (x 32..607, y 407..471) and the title's row change; the picture does not.
    auto differs = [&](int left, int top, int right, int bottom) {
        // Takes form coordinates at scale 1 with right and bottom exclusive, and stops at the
        // first pixel that differs. One changed pixel is therefore enough for true, while false
        // means the whole area is identical.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (rest.At(x, y) != hovered.At(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(differs(32, 407, 607, 471)) << "description";
    // The title is looked for below the picture, which ends at page row 139; these rows are 150 to
    // 169 of the page, or 198 to 217 of the form.
    EXPECT_TRUE(differs(PageLeft + 100, PageTop + 150, PageLeft + 150, PageTop + 170)) << "title";
    EXPECT_FALSE(differs(PageLeft + 100, PageTop + 100, PageLeft + 140, PageTop + 140)) << "picture";
}

TEST_F(Render, TheOutlineMarksEachItemsBoxAndEachFreeTextsStart) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nLeft=100\nTop=100\nWidth=40\nHeight=40\nBitmap=red.bmp\n"
                                       "[TEXT1]\nLeft=300\nTop=200\nText=x\n");
    const TPixels plain = Page();
    const TPixels outlined = Page("", 1, 0, 1, true);
    // In the byte order of At, the picture line is red E6, green 00, blue C8, and the text mark is
    // red F0, green 6E, blue 00.
    constexpr std::uint32_t PictureLine = 0xC800E6, FreeTextMark = 0x006EF0;
    struct TPoint2 {
        int X, Y;
        std::uint32_t Plain, Outlined;
    };
    // The box runs from 100 to 139, so (100, 130) is on its left edge, (139, 139) is its last
    // corner pixel and (120, 130) is inside, where the picture must stay red. The text starts at
    // (300, 200), and its mark is probed three pixels to the left and three below. The plain
    // render is checked too, so that the colours are known to come from the outline.
    for (const TPoint2& p :
         {TPoint2{100, 130, Red, PictureLine}, TPoint2{139, 139, Red, PictureLine}, TPoint2{120, 130, Red, Red},
          TPoint2{297, 200, 0xFFFFFF, FreeTextMark}, TPoint2{300, 203, 0xFFFFFF, FreeTextMark}}) {
        EXPECT_EQ(At(plain, p.X, p.Y), p.Plain) << p.X << "," << p.Y;
        EXPECT_EQ(At(outlined, p.X, p.Y), p.Outlined) << p.X << "," << p.Y;
    }
}

TEST_F(Render, ScaleTwoIsTwiceTheSizeWithTheSamePicture) {
    const TPixels one = Page();
    const TPixels two = Page("", 1, 0, 2);
    ASSERT_EQ(two.Width, 1280);
    ASSERT_EQ(two.Height, 960);
    EXPECT_EQ(At(two, 120, 120, 2), Red);
    // Form point (320, 240) is page point (308, 192), below both pictures, so this compares the
    // background at both scales, alpha included.
    EXPECT_EQ(two.At(2 * 320, 2 * 240), one.At(320, 240));
}

TEST_F(Render, CornersOutsideTheWindowRegionAreTransparent) {
    for (const int scale : {1, 2}) {
        // Points given in form coordinates are multiplied by the scale, so both rounds probe the
        // same places; those taken from Width and Height follow the picture's size.
        const TPixels p = Page("", 1, 0, scale);
        EXPECT_EQ(AlphaOf(p.At(0, 0)), 0) << scale;
        EXPECT_EQ(AlphaOf(p.At(p.Width - 1, p.Height - 1)), 0) << scale;
        // The last column lies outside the region; the middle of the frame inside.
        EXPECT_EQ(AlphaOf(p.At(p.Width - 1, p.Height / 2)), 0) << scale;
        EXPECT_EQ(AlphaOf(p.At(5 * scale, 200 * scale)), 255) << scale;
        EXPECT_EQ(AlphaOf(p.At(320 * scale, 240 * scale)), 255) << scale;
    }
}

TEST_F(Render, MissingPageOrItemIsAnError) {
    TRenderRequest request;
    request.Disc = FDisc.Root();
    request.PagePath = FDisc.Path("Contents/none.ini");
    TPixels pixels;
    std::string error;
    EXPECT_FALSE(RenderPage(request, pixels, error));
    // With the path cleared the request means the main page again, which exists but has only items
    // 1 and 2. The failure now comes from the hover number, which the message must name.
    request.PagePath.clear();
    request.Hover = 7;
    EXPECT_FALSE(RenderPage(request, pixels, error));
    EXPECT_NE(error.find('7'), std::string::npos);
}

TEST_F(Render, AllPagesInEveryLanguageWithAContactSheet) {
    TTempFolder out;
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(RenderAll(FDisc.Root(), out.Root(), 1, written, error)) << error;
    // Two pages in four languages plus the sheet make nine names. The sub page is found through
    // the ShellFile link of the main page, and its folder separator becomes an underscore. All
    // four languages are written although [FORM] flags only two. The vector comparison fixes the
    // order too, with the sheet last.
    const std::vector<std::string> expected = {"autorun-pol.png",  "autorun-eng.png",  "autorun-dou.png",
                                               "autorun-rus.png",  "sub_page-pol.png", "sub_page-eng.png",
                                               "sub_page-dou.png", "sub_page-rus.png", "index.html"};
    EXPECT_EQ(written, expected);
    std::ifstream sheet(out.Path("index.html"));
    std::stringstream html;
    html << sheet.rdbuf();
    for (const std::string& name : expected) {
        EXPECT_TRUE(std::filesystem::is_regular_file(out.Path(name))) << name;
        if (name != "index.html") {
            EXPECT_NE(html.str().find("src=\"" + name + "\""), std::string::npos) << name;
        }
    }
    // A page whose name holds a URL's own characters is linked by its encoded name.
    FDisc.WriteContents("autorun.ini", "[FORM]\n[IMAGE1]\nBitmap1=red.bmp\nShellFile=50%#1.ini\n");
    // The name is used as it stands on disk, and the picture made from it keeps both special
    // characters.
    FDisc.WriteContents("50%#1.ini", "[FORM]\nbgColor=0x00FFFF\n");
    TTempFolder odd;
    ASSERT_TRUE(RenderAll(FDisc.Root(), odd.Root(), 1, written, error)) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(odd.Path("50%#1-pol.png")));
    std::ifstream oddSheet(odd.Path("index.html"));
    std::stringstream oddHtml;
    oddHtml << oddSheet.rdbuf();
    // In a URL a bare # would start a fragment and % an escape, so the link holds %23 and %25. The
    // visible text keeps the plain name.
    EXPECT_NE(oddHtml.str().find("href=\"50%25%231-pol.png\""), std::string::npos) << oddHtml.str();
    EXPECT_NE(oddHtml.str().find(">50%#1-pol.png<"), std::string::npos);

    std::ifstream png(out.Path("sub_page-eng.png"), std::ios::binary);
    // These are the eight bytes every PNG file starts with. They include a line end, so the file
    // is read in binary mode; a shorter file leaves zero bytes in head and fails the comparison.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1A\n");
}

} // namespace
