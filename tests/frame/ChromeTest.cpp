// The frame painted into Background from the built-in pieces: every area, to the pixel.

#include "../support/CaseName.h"
#include "../support/MenuFixture.h"
#include "resources/BuiltInBitmaps.h"

#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Scale.h"
#include "window/MenuWindow.h"

#include <map>
#include <sstream>

namespace {

// The colour of the frame's flat parts: red 175, green 185, blue 207.
constexpr TColor FrameColor = 0xCFB9AF;

const TBitmap& Piece(int number) {
    static std::map<int, std::unique_ptr<TBitmap>> pieces;
    auto& p = pieces[number];
    if (!p) {
        RegisterBuiltInBitmaps();
        p = std::make_unique<TBitmap>();
        p->LoadFromResourceID(number);
    }
    return *p;
}

// What the frame holds at (x, y) for a strip of `units` and the back setting, after the table of
// painted areas: later rules win where areas overlap. Unset means "not painted".
std::optional<TColor> Expected(int x, int y, int units, bool back) {
    const int stripEnd = 250 + 40 * units; // first column of the right end cap
    std::optional<TColor> c;
    auto at = [](int piece, int px, int py) { return Piece(piece).Pixel(px, py); };
    // Pieces and flat fills (steps 1 to 8).
    if (x < 32 && y < 48) c = at(3001, x, y);
    if (x < 32 && y >= 400) c = at(3002, x, y - 400);
    if (x >= 592 && y < 48) c = at(3003, x - 592, y);
    if (x >= 608 && y >= 400) c = at(3004, x - 608, y - 400);
    if (x >= 200 && x < 232 && y < 48) c = at(3005, x - 200, y);
    if (x >= 32 && x < 200 && y >= 4 && y < 42) c = FrameColor;
    if (x >= 232 && x < 592 && y >= 4 && y < 40) c = FrameColor;
    if (x >= 32 && x < 608 && y >= 408 && y < 472) c = FrameColor;
    // The strip (step 9).
    if (units > 0) {
        if (x >= 246 && x < 250 && y >= 8 && y < 40) c = at(3006, x - 246, y - 8);
        if (x >= stripEnd && x < stripEnd + 4 && y >= 8 && y < 40) c = at(3007, x - stripEnd, y - 8);
        if (x >= 250 && x < stripEnd && ((y >= 8 && y < 12) || (y >= 36 && y < 40))) c = at(3006, 3, y - 8);
    }
    // The back socket (step 12).
    if (back && x >= 561 && x < 596 && y >= 5 && y < 40) c = at(3008, x - 561, y - 5);
    // Borders and bands stretched from the pieces' edges (steps 14 to 21).
    if (x < 12 && y >= 48 && y < 400) c = at(3001, x, 47);
    if (x >= 627 && x < 639 && y >= 48 && y < 400) c = at(3003, x - 592, 47);
    if (x >= 32 && x < 608 && y < 4) c = at(3001, 31, y);
    if (x >= 32 && x < 200 && ((y >= 4 && y < 8) || (y >= 42 && y < 48))) c = at(3001, 31, y);
    if (x >= 232 && x < 592 && y >= 40 && y < 48) c = at(3005, 31, y);
    if (x >= 32 && x < 608 && ((y >= 400 && y < 408) || y >= 472)) c = at(3002, 31, y - 400);
    return c;
}

struct TChromeCase {
    const char* Name;
    const char* Ini;
    int Units;
    bool Back;
};

class Chrome : public TMenuFixture, public ::testing::WithParamInterface<TChromeCase> {};

TEST_P(Chrome, EveryPaintedPixelComesFromItsPieceOrTheFrameColour) {
    const TChromeCase& c = GetParam();
    // An earlier page with a long strip and the back socket must leave no trace.
    FDisc.WriteContents("autorun.ini", "[FORM]\nback=1\n[TOOLBUTTON1]\nWidth=99\n[TOOLBUTTON2]\nWidth=99\n"
                                       "[TOOLBUTTON3]\nWidth=99\n[TOOLBUTTON4]\nWidth=99\n[TOOLBUTTON5]\nWidth=99\n");
    FDisc.WriteContents("next.ini", c.Ini);
    StartMenuWithPage();
    Window().Navigation().Request(Window().Disc().ContentsFolder() + "next.ini");
    Clock().Advance(100);
    ASSERT_EQ(Window().Frame().Background().Width(), 640);
    int checked = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::optional<TColor> want = Expected(x, y, c.Units, c.Back);
            if (!want) continue;
            ++checked;
            ASSERT_EQ(Window().Frame().Background().Pixel(x, y), *want) << "at " << x << "," << y;
        }
    EXPECT_GT(checked, 40000);
    // Column 639 beside the page area keeps the white of the new bitmap.
    for (int y = 48; y < 400; ++y)
        ASSERT_EQ(Window().Frame().Background().Pixel(639, y), clWhite) << y;
    EXPECT_EQ(Window().BackFace->Visible(), c.Back);
    EXPECT_EQ(Window().BackButton->Visible(), c.Back);
}

INSTANTIATE_TEST_SUITE_P(
    Strips, Chrome,
    ::testing::Values(
        TChromeCase{"NoStripNoBack", "[FORM]\n", 0, false},
        TChromeCase{"ThreeToolButtons", "[TOOLBUTTON1]\na=1\n[TOOLBUTTON2]\na=1\n[TOOLBUTTON3]\na=1\n", 3, false},
        TChromeCase{"FourFlags", "[FORM]\npol=1\neng=1\ndou=1\nrus=1\n", 4, false},
        TChromeCase{"EightUnitsWithBack",
                    "[FORM]\npol=1\neng=1\ndou=1\nrus=1\nback=1\n[TOOLBUTTON1]\nWidth=48\n"
                    "[TOOLBUTTON2]\nWidth=48\n",
                    8, true},
        TChromeCase{"NineUnitsWithBack",
                    "[FORM]\npol=1\neng=1\ndou=1\nrus=1\nback=1\n[TOOLBUTTON1]\nWidth=48\n"
                    "[TOOLBUTTON2]\nWidth=48\n[TOOLBUTTON3]\n=1\n",
                    9, true},
        TChromeCase{"TwelveUnitsWithoutBack",
                    "[FORM]\npol=1\neng=1\ndou=1\nrus=1\n[TOOLBUTTON1]\nWidth=48\n[TOOLBUTTON2]\nWidth=48\n"
                    "[TOOLBUTTON3]\nWidth=48\n[TOOLBUTTON4]\nWidth=48\n",
                    12, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TJoinCase {
    const char* Name;
    double Scale;
};

class ChromeJoins : public TMenuFixture, public ::testing::WithParamInterface<TJoinCase> {};

int Brightness(TColor c) {
    return int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF);
}

// The lower corner pieces meet the description panel at columns 32 and 608. Drawn larger, the
// pixel on either side of each join must not stand out from both its neighbours: that is a line.
TEST_P(ChromeJoins, LowerCornersMeetTheDescriptionPanelWithoutALine) {
    const TScale scale(GetParam().Scale);
    FDisc.WriteContents("autorun.ini", "[FORM]\n");
    StartMenuWithPage();
    const std::unique_ptr<TBitmap> shot = RenderForm(Window(), scale);
    ASSERT_EQ(shot->Width(), scale.Pixel(640));
    // The panel's rows between the bands above and below it.
    const int top = scale.Pixel(408), bottom = scale.Pixel(472);
    int lines = 0;
    std::ostringstream first;
    for (const int join : {scale.Pixel(32), scale.Pixel(608)})
        for (int x = join - 1; x <= join; ++x)
            for (int y = top; y < bottom; ++y) {
                const int left = Brightness(shot->Pixel(x - 1, y)), here = Brightness(shot->Pixel(x, y)),
                          right = Brightness(shot->Pixel(x + 1, y));
                if ((here > left && here > right) || (here < left && here < right)) {
                    if (lines++ == 0) first << " first at " << x << "," << y;
                }
            }
    EXPECT_EQ(lines, 0) << "pixels of the joins that stand out from both neighbours;" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Scales, ChromeJoins,
                         ::testing::Values(TJoinCase{"At100", 1}, TJoinCase{"At125", 1.25}, TJoinCase{"At150", 1.5},
                                           TJoinCase{"At175", 1.75}, TJoinCase{"At200", 2}, TJoinCase{"At250", 2.5},
                                           TJoinCase{"At325", 3.25}, TJoinCase{"At400", 4}),
                         CaseName<TJoinCase>);

bool SameImage(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}

using ChromeButtons = TMenuFixture;

TEST_F(ChromeButtons, RebuildPutsTheNormalFacesBack) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nback=1\n");
    StartMenuWithPage();
    EXPECT_TRUE(SameImage(*Window().LogoFace->Picture()->Bitmap(), Piece(2001)));
    EXPECT_TRUE(SameImage(*Window().CloseFace->Picture()->Bitmap(), Piece(2003)));
    EXPECT_TRUE(SameImage(*Window().BackFace->Picture()->Bitmap(), Piece(2005)));
    // Hover faces shown when the page changes are replaced by the normal ones.
    for (const auto& [image, face] :
         {std::pair{Window().CloseFace, 2004}, std::pair{Window().BackFace, 2006}, std::pair{Window().LogoFace, 2002}})
        image->Canvas()->Draw(0, 0, Piece(face));
    Window().Frame().Button(TFrameButtonKind::Back).Click();
    Clock().Advance(100);
    EXPECT_TRUE(SameImage(*Window().LogoFace->Picture()->Bitmap(), Piece(2001)));
    EXPECT_TRUE(SameImage(*Window().CloseFace->Picture()->Bitmap(), Piece(2003)));
    EXPECT_TRUE(SameImage(*Window().BackFace->Picture()->Bitmap(), Piece(2005)));
}

} // namespace
