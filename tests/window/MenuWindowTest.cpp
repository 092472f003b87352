// The main window: its controls, painting, shape, moving, restart key and close sequence.

#include "../support/MenuFixture.h"
#include "../support/ReferenceData.h"

#include "vcl/controls/Renderer.h"
#include "window/MenuWindow.h"

#include "platform/Launcher.h"
#include "platform/RoundRectRegion.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr TColor FrameColor = 0xCFB9AF;

// Pixels of the rectangle whose colour lies within `tolerance` of `color` in every channel.
int CountNear(const TBitmap& bmp, const TRect& r, TColor color, int tolerance) {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const TColor p = bmp.Pixel(x, y);
            if (std::abs(GetRValue(p) - GetRValue(color)) <= tolerance &&
                std::abs(GetGValue(p) - GetGValue(color)) <= tolerance &&
                std::abs(GetBValue(p) - GetBValue(color)) <= tolerance)
                ++n;
        }
    return n;
}

using MainWindow = TMenuFixture;

// Every control of the window, its children included.
std::vector<TControl*> AllControls(TWinControl* parent) {
    std::vector<TControl*> all;
    for (TControl* c : parent->ControlList()) {
        all.push_back(c);
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            const std::vector<TControl*> below = AllControls(w);
            all.insert(all.end(), below.begin(), below.end());
        }
    }
    return all;
}

// The box in which a control takes the mouse: its first and last pixels do, and none of the
// pixels just beyond its edges.
struct TTakerBox {
    const char* Control;
    TRect Box;
};

void ExpectTakers(TMenuWindow& window, const std::vector<TTakerBox>& boxes) {
    for (const auto& [name, r] : boxes) {
        SCOPED_TRACE(name);
        for (const TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right - 1, r.Bottom - 1}})
            EXPECT_EQ(window.ControlAt(p.X, p.Y)->Name(), name) << p.X << "," << p.Y;
        for (const TPoint p : {TPoint{r.Left - 1, r.Top}, TPoint{r.Left, r.Top - 1}, TPoint{r.Right, r.Bottom - 1},
                               TPoint{r.Right - 1, r.Bottom}})
            EXPECT_NE(window.ControlAt(p.X, p.Y)->Name(), name) << p.X << "," << p.Y;
    }
}

// The layout as a person meets it: where each control takes the mouse.
TEST_F(MainWindow, ControlsStandWhereTheFormDescriptionPutsThem) {
    StartMenu();
    EXPECT_EQ(Window().ClientWidth(), 640);
    EXPECT_EQ(Window().ClientHeight(), 480);
    // At the start only the flags and the gauge are hidden: a page shows the flags, a launch the gauge.
    std::vector<std::string> hidden;
    for (const TControl* c : AllControls(&Window()))
        if (!c->Visible()) hidden.push_back(c->Name());
    std::ranges::sort(hidden);
    EXPECT_EQ(hidden,
              (std::vector<std::string>{"EnglishFlag", "GermanFlag", "LaunchGauge", "PolishFlag", "RussianFlag"}));
    for (TControl* flag : std::initializer_list<TControl*>{Window().PolishFlag, Window().EnglishFlag,
                                                           Window().GermanFlag, Window().RussianFlag})
        flag->Show();

    // The e-mail link lies over the web link's bottom rows, the frame buttons' labels over their
    // pictures.
    ExpectTakers(Window(), {
                               {"WebLink", {43, 7, 200, 25}},
                               {"MailLink", {43, 25, 200, 41}},
                               {"LogoButton", {11, 9, 43, 41}},
                               {"BackButton", {566, 10, 590, 34}},
                               {"CloseButton", {606, 10, 630, 34}},
                               {"PolishFlag", {244, 10, 284, 34}},
                               {"EnglishFlag", {292, 10, 332, 34}},
                               {"GermanFlag", {340, 10, 380, 34}},
                               {"RussianFlag", {388, 10, 428, 34}},
                               {"PageCover", {12, 48, 627, 400}},
                               {"DescriptionBox", {32, 407, 608, 472}},
                           });
    EXPECT_EQ(Window().ControlAt(100, 25), Window().MailLink);
    EXPECT_EQ(Window().ControlAt(615, 20), Window().CloseButton);
    // The gauge, once shown, lies over part of the description box.
    Window().LaunchGauge->Show();
    ExpectTakers(Window(), {{"LaunchGaugeBar", {352, 440, 625, 465}}});
    EXPECT_EQ(Window().ControlAt(351, 440), Window().DescriptionBox);
    // Without their labels, the buttons' pictures take the mouse in the same boxes.
    for (TControl* label :
         std::initializer_list<TControl*>{Window().LogoButton, Window().BackButton, Window().CloseButton})
        label->Hide();
    ExpectTakers(Window(), {
                               {"LogoFace", {11, 9, 43, 41}},
                               {"BackFace", {566, 10, 590, 34}},
                               {"CloseFace", {606, 10, 630, 34}},
                           });

    // Each flag chooses its language.
    const std::pair<TControl*, int> flags[] = {
        {Window().PolishFlag, 1}, {Window().EnglishFlag, 2}, {Window().GermanFlag, 3}, {Window().RussianFlag, 4}};
    for (const auto& [flag, language] : flags) {
        const TRect r = flag->FormRect();
        PostClick(r.Left + 4, r.Top + 4);
        Pump();
        EXPECT_EQ(Window().LanguageSwitch().Current(), language) << flag->Name();
    }
    // Before any launch the gauge stands at a tenth.
    const std::unique_ptr<TBitmap> shot = RenderForm(Window());
    EXPECT_EQ(shot->Pixel(353, 452), clBlue);
    EXPECT_EQ(shot->Pixel(379, 452), clBlue);
    EXPECT_EQ(shot->Pixel(380, 452), clWhite);
    EXPECT_EQ(Window().WebLink->Cursor(), crHandPoint);
    EXPECT_TRUE(Window().CloseButton->ShowHint());
    EXPECT_FALSE(Window().PolishFlag->ShowHint());
}

TEST_F(MainWindow, EmptyWindowShowsFormColourPageAreaAndLinks) {
    StartMenu();
    const std::unique_ptr<TBitmap> shot = RenderForm(Window());
    ASSERT_EQ(shot->Width(), 640);
    // No frame without a Contents folder: the form colour all round the page area.
    for (const TPoint p : {TPoint{5, 200}, TPoint{633, 200}, TPoint{300, 2}, TPoint{300, 476}, TPoint{20, 430}})
        EXPECT_EQ(shot->Pixel(p.X, p.Y), FrameColor) << p.X << "," << p.Y;
    EXPECT_EQ(shot->Pixel(300, 200), clWhite);
    EXPECT_EQ(shot->Pixel(12, 48), clWhite);
    EXPECT_EQ(shot->Pixel(626, 399), clWhite);
    EXPECT_EQ(shot->Pixel(627, 200), FrameColor);
    // The links' captions in their colours: dark blue and dark red text on the frame colour.
    EXPECT_GT(CountNear(*shot, {43, 7, 200, 25}, 0xBB0000, 40), 30);
    EXPECT_GT(CountNear(*shot, {43, 25, 200, 41}, 217, 40), 30);
    EXPECT_EQ(CountNear(*shot, {43, 7, 200, 41}, 0x00FF00, 60), 0);
    // Centred captions, underline included: as much bare frame left of the ink as right of it.
    for (const auto& [box, color] :
         {std::pair{TRect{43, 7, 200, 25}, TColor(0xBB0000)}, std::pair{TRect{43, 27, 200, 41}, TColor(217)}}) {
        int left = box.Right, right = box.Left - 1;
        for (int y = box.Top; y < box.Bottom; ++y)
            for (int x = box.Left; x < box.Right; ++x)
                if (CountNear(*shot, {x, y, x + 1, y + 1}, color, 40)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LE(left, right);
        EXPECT_NEAR(left - box.Left, box.Right - 1 - right, 2) << "ink from " << left << " to " << right;
    }
}

TEST_F(MainWindow, ShapeIsTheRoundedRegion) {
    StartMenu();
    const auto region = Window().WindowRegion();
    EXPECT_EQ(region, Platform::RoundRectRegion(0, 0, 640, 480, 45, 45));
    // The measured region of the original window, band for band.
    TReferenceRegion measured;
    ASSERT_NO_FATAL_FAILURE(LoadReferenceRegion(WindowRegionFile, measured));
    EXPECT_EQ(region, measured.Bands);
}

struct TPressCase {
    const char* Name;
    int X, Y;
    TMouseButton Button;
    bool Moves;
};

class WindowMoving : public TMenuFixture, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(WindowMoving, OnlyALeftPressOnTheBareFrameMoves) {
    const TPressCase& c = GetParam();
    StartMenu();
    PostMouseDown(c.X, c.Y, c.Button);
    PostMouseUp(c.X, c.Y, c.Button);
    Pump();
    EXPECT_EQ(Window().WindowMoveRequests(), c.Moves ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Frame, WindowMoving,
                         ::testing::Values(TPressCase{"LeftOnLeftBorder", 5, 200, mbLeft, true},
                                           TPressCase{"LeftOnTopBar", 420, 20, mbLeft, true},
                                           TPressCase{"RightOnLeftBorder", 5, 200, mbRight, false},
                                           TPressCase{"MiddleOnTopBar", 420, 20, mbMiddle, false},
                                           TPressCase{"LeftOnWebLink", 100, 12, mbLeft, false},
                                           TPressCase{"LeftOnCloseButton", 615, 20, mbLeft, false},
                                           TPressCase{"LeftOnLogoButton", 20, 20, mbLeft, false},
                                           TPressCase{"LeftOnPageArea", 300, 200, mbLeft, false},
                                           TPressCase{"LeftOnDescriptionBox", 100, 440, mbLeft, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TKeyCase {
    const char* Name;
    unsigned short Key;
    TShiftState Shift;
    bool Restarts;
};

class RestartKey : public TMenuFixture, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(RestartKey, F11WithAnyShiftStateStartsANewCopyAndCloses) {
    const TKeyCase& c = GetParam();
    StartMenu();
    PostKeyDown(c.Key, c.Shift);
    Pump();
    ASSERT_EQ(FShell.Requests.size(), c.Restarts ? 1u : 0u);
    EXPECT_EQ(Application->Terminated(), c.Restarts);
    if (!c.Restarts) return;
    const Platform::TShellRequest& r = FShell.Requests[0];
    EXPECT_EQ(r.Verb, "open");
    EXPECT_EQ(r.File, FDisc.Program());
    EXPECT_FALSE(r.Parameters.has_value());
    EXPECT_FALSE(r.Directory.has_value());
}

INSTANTIATE_TEST_SUITE_P(Keys, RestartKey,
                         ::testing::Values(TKeyCase{"F11", VK_F11, 0, true},
                                           TKeyCase{"ShiftF11", VK_F11, ssShift, true},
                                           TKeyCase{"CtrlF11", VK_F11, ssCtrl, true},
                                           TKeyCase{"AltCtrlShiftF11", VK_F11, ssAlt | ssCtrl | ssShift, true},
                                           TKeyCase{"F10", 0x79, 0, false}, TKeyCase{"Escape", VK_ESCAPE, 0, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TRestartCase {
    const char* Name;
    AnsiString Disc;
    TStartOptions Options;
    std::optional<std::string> Parameters;
};

class Restart : public TMenuFixture, public ::testing::WithParamInterface<TRestartCase> {};

// The fresh copy keeps the disc and the author's modes; it starts at the main page in Polish.
TEST_P(Restart, PassesTheDiscFolderAndTheAuthorsModesOn) {
    const TRestartCase& c = GetParam();
    FDisc.WriteContents("autorun.ini", "[FORM]\n");
    FDisc.WriteContents("sub/page.ini", "[FORM]\n");
    FStart = c.Options;
    FStart.DiscFolder = c.Disc;
    Application->SetExeName("/usr/bin/velmora");
    CreateWindow().Show();
    PostKeyDown(VK_F11);
    Pump();
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, "/usr/bin/velmora");
    EXPECT_EQ(FShell.Requests[0].Parameters, c.Parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Window, Restart,
    ::testing::Values(
        TRestartCase{"DiscFolder", "/media/my disc", {}, "\"/media/my disc\""},
        TRestartCase{"OwnFolder", "", {}, std::nullopt},
        TRestartCase{"WatchAndOutline", "/media/d", {{}, true, true, "sub/page.ini", 3}, "--watch --outline /media/d"},
        TRestartCase{"WatchInOwnFolder", "", {{}, true, false, "", 2}, "--watch"},
        TRestartCase{"PageAndLanguageAreNotKept", "/media/d", {{}, false, false, "sub/page.ini", 4}, "/media/d"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainWindow, CloseDetachesPaintingThenStopsDrawingTheFrameAndEnds) {
    FDisc.WriteContents("autorun.ini", "[FORM]\n");
    StartMenu();
    // The frame's outline, where the form colour would be without it.
    ASSERT_NE(RenderForm(Window())->Pixel(0, 200), FrameColor);
    bool paintedDuringClose = false;
    // A paint handled while the page is cleared must not draw the frame.
    auto* probe = new TTimer(&Window());
    probe->SetInterval(1);
    probe->OnTimer = [&](TObject*) {
        if (Window().Closing() && Window().OnPaint) paintedDuringClose = true;
    };
    Window().Close();
    EXPECT_FALSE(paintedDuringClose);
    EXPECT_FALSE(Window().OnPaint);
    EXPECT_FALSE(Window().OnMouseDown);
    EXPECT_TRUE(Window().Closed());
    EXPECT_TRUE(Application->Terminated());
    // Painting and pressing after the close neither draw the frame nor move the window; nor does
    // the paint handler draw it when something calls it after all.
    EXPECT_EQ(RenderForm(Window())->Pixel(0, 200), FrameColor);
    Window().OnPaint = [this](TObject* sender) { Window().FormPaint(sender); };
    EXPECT_EQ(RenderForm(Window())->Pixel(0, 200), FrameColor);
    PostMouseDown(5, 200);
    Pump();
    EXPECT_EQ(Window().WindowMoveRequests(), 0);
}

TEST_F(MainWindow, ASecondCloseDuringTheFirstIsIgnored) {
    StartMenu();
    int closes = 0;
    Window().OnClose = [&](TObject* s, TCloseAction& a) {
        ++closes;
        Window().FormClose(s, a);
    };
    Window().OnCloseQuery = [&](TObject* s, bool& can) {
        Window().Close();
        Window().FormCloseQuery(s, can);
    };
    Window().Close();
    EXPECT_EQ(closes, 1);
}

} // namespace
