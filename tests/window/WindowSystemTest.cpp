// The real window on an X server: size, place, shape, moving with the mouse, and the corners.

#include "../support/FakeDesktop.h"
#include "../support/MenuFixture.h"
#include "../support/RunLater.h"

#include "vcl/controls/FormHost.h"
#include "window/MenuWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace {

class WindowSystem : public TMenuFixture {
protected:
    void SetUp() override {
        TMenuFixture::SetUp();
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    }

    // Lets the X server and the window catch up.
    void Settle(int ms = 300) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void XDoTool(const std::string& args) {
        const std::string cmd = "xdotool " + args;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        Settle(200);
    }

    // The xdotool words that put the pointer at (x, y) on the screen.
    static std::string MoveTo(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y); }

    // Presses the button on the window's left border and lets it go 60 pixels right and 30 down.
    void DragOnTheLeftBorder(int button) {
        const TPoint at = Place();
        const int x = at.X + 5, y = at.Y + 200;
        const std::string b = std::to_string(button);
        XDoTool(MoveTo(x, y) + " mousedown " + b);
        XDoTool(MoveTo(x + 40, y + 25));
        XDoTool(MoveTo(x + 60, y + 30) + " mouseup " + b);
    }

    QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    TPoint Place() { return Window().Host()->Position(); }

    // The tooltip's text as a person reads it.
    static std::string TipText() {
        return QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText().toStdString();
    }

    static bool QuestionShown() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->isVisible(); });
    }
};

TEST_F(WindowSystem, WindowIsCentredAndCutToItsRoundedShape) {
    StartMenu();
    Settle(500);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TPoint at = Place();
    EXPECT_EQ(at.X, (screen.width() - 640) / 2);
    EXPECT_EQ(at.Y, (screen.height() - 480) / 2);

    const QImage shot = Screen();
    auto pixel = [&](int x, int y) { return shot.pixel(at.X + x, at.Y + y) & 0xFFFFFF; };
    const QRgb desktop = shot.pixel(5, 5) & 0xFFFFFF;
    const QRgb frame = qRgb(175, 185, 207) & 0xFFFFFF;
    EXPECT_EQ(pixel(0, 0), desktop) << "top-left corner outside the region";
    EXPECT_EQ(pixel(639, 0), desktop);
    EXPECT_EQ(pixel(0, 479), desktop);
    EXPECT_EQ(pixel(639, 240), desktop) << "the last column is outside the region";
    EXPECT_EQ(pixel(320, 479), desktop) << "the last row is outside the region";
    EXPECT_EQ(pixel(638, 240), frame);
    EXPECT_EQ(pixel(320, 478), frame);
    EXPECT_EQ(pixel(5, 200), frame);
    EXPECT_EQ(pixel(300, 200), qRgb(255, 255, 255) & 0xFFFFFF);
}

TEST_F(WindowSystem, LeftDragOnTheFrameMovesTheWindow) {
    StartMenu();
    Settle(500);
    const TPoint before = Place();
    DragOnTheLeftBorder(1);
    const TPoint after = Place();
    EXPECT_EQ(after.X - before.X, 60);
    EXPECT_EQ(after.Y - before.Y, 30);
}

TEST_F(WindowSystem, RightDragAndCornerPressesLeaveTheWindowWhereItIs) {
    StartMenu();
    Settle(500);
    const TPoint before = Place();
    DragOnTheLeftBorder(3);
    // A press in the corner outside the region reaches what lies below, not the window.
    XDoTool(MoveTo(before.X + 1, before.Y + 1) + " click 1");
    EXPECT_EQ(Place().X, before.X);
    EXPECT_EQ(Place().Y, before.Y);
    EXPECT_EQ(Window().WindowMoveRequests(), 0);
}

TEST_F(WindowSystem, HintShowsAfterThePointerRestsOnAFrameButton) {
    StartMenu();
    Settle(300);
    const TPoint at = Place();
    XDoTool(MoveTo(at.X + 615, at.Y + 20));
    Settle(900);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(TipText(), "Zamknij");
    // Flags show no hint; moving onto a control without one hides the tip.
    XDoTool(MoveTo(at.X + 300, at.Y + 200));
    Settle(900);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(WindowSystem, HintsAreShownAsPlainText) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nHint=<b>bold</b> & <i>x\n");
    StartMenu();
    Clock().Advance(10);
    Settle(300);
    const TPoint at = Place();
    XDoTool(MoveTo(at.X + 37, at.Y + 73));
    Settle(900);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(TipText(), "<b>bold</b> & <i>x");
}

// The PDF reader question leaves the menu running on the real clock, through the question's own
// wait: a click behind it starts its document and the gauge moves. Closing the menu then closes
// the question, starts nothing it offered, and ends the program.
TEST_F(WindowSystem, QuestionKeepsTheMenuRunningAndGoesWithIt) {
    const TFakeDesktop desktop; // no PDF viewer anywhere
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nShellFile=manual.pdf\n"
                                       "[IMAGE2]\nLeft=100\nShellFile=notes.txt\n");
    Application->SetClock(nullptr);
    StartMenu();
    Settle(500);
    const TPoint at = Place();
    const auto click = [&](int x, int y) {
        const std::string cmd = "xdotool " + MoveTo(at.X + x, at.Y + y) + " click 1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    };
    bool shown = false;
    int progress = -1;
    // These run inside the question's wait, and pump nothing themselves.
    std::optional<TRunLater> close;
    const TRunLater answer(800, [&] {
        shown = QuestionShown();
        click(137, 73); // the document behind the question
        close.emplace(700, [&] {
            progress = Window().LaunchGaugeBar->Progress();
            click(618, 22); // the menu's Close button
        });
    });
    click(37, 73); // the PDF: the question opens
    Settle(2500);

    EXPECT_TRUE(shown);
    EXPECT_GE(progress, 2);
    EXPECT_FALSE(QuestionShown());
    EXPECT_TRUE(Application->Terminated());
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, Window().Disc().Folder() + "notes.txt");
}

TEST_F(WindowSystem, F11RestartsAndTheWindowCloses) {
    StartMenu();
    Settle(300);
    XDoTool("key F11");
    Settle(200);
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, FDisc.Program());
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
