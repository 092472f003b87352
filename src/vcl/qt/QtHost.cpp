/*
 * Shows a form in a frameless Qt widget and carries events both ways between the two. Qt's mouse,
 * key, paint and close events are translated into the framework's terms and passed to the form or
 * its input dispatcher, while the form's requests arrive through TQtHost, which forwards them to
 * the TQtWindow it owns. The window keeps the state that outlasts one event: the shape, the
 * pending hint and a move done by hand. It refers to the form without owning it, so the form must
 * outlive it.
 */
#include "vcl/qt/QtHost.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/PaintPacer.h"
#include "vcl/controls/Renderer.h"
#include "vcl/qt/QtAccessible.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/qt/QtPainter.h"

#include "platform/RoundRectRegion.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <utility>
#include <vector>

namespace {

// Joins keys and buttons into one set of flags. The mouse handlers pass the buttons held after the
// event, so a press includes its own button and a release no longer does.
TShiftState ShiftFrom(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s = 0;
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// On false, out is left unset, so callers must return before reading it; side buttons end here and
// never reach the form.
bool ButtonFrom(Qt::MouseButton b, TMouseButton& out) {
    switch (b) {
    case Qt::LeftButton:
        out = mbLeft;
        return true;
    case Qt::RightButton:
        out = mbRight;
        return true;
    case Qt::MiddleButton:
        out = mbMiddle;
        return true;
    default:
        return false;
    }
}

Qt::CursorShape ShapeOf(TCursor cursor) {
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// The Windows virtual-key code of a Qt key, 0 for one without. Which keys a form sees is the
// framework's business.
unsigned short VirtualKeyFrom(int qtKey) {
    // The Qt codes in each of these three ranges are consecutive, so the offset carries over: F5
    // is four past F1 and gives 0x70 + 4 = 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<unsigned short>(0x70 + (qtKey - Qt::Key_F1));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned short>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned short>('0' + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
    // Backtab shares Tab's code, so the direction is told by the shift state alone, which
    // keyPressEvent completes.
    case Qt::Key_Backtab:
        return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        return 0;
    }
}

} // namespace

class TQtWindow : public QWidget {
public:
    explicit TQtWindow(TForm& form) : FForm(form) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        // Qt does not clear the background before a paint, so whatever paintEvent leaves undrawn
        // keeps undefined content.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports moves only while a button is down, and the form would get
        // no plain hovering.
        setMouseTracking(true);
        setFixedSize(form.Width(), form.Height());
        setFocusPolicy(Qt::StrongFocus);
        FHintTimer.setSingleShot(true);
        FHintTimer.setInterval(HintPauseMs);
        QObject::connect(&FHintTimer, &QTimer::timeout, [this] { ShowHintNow(); });
        // The callback holds this window's address, which is why the destructor takes it back from
        // the form.
        form.Input().OnFocusChanged = [this](TControl* c) { FocusChanged(c); };
    }
    ~TQtWindow() override { FForm.Input().OnFocusChanged = nullptr; }

    // An empty region means no shape: paintEvent then uses the whole area Qt asks for.
    void SetRegion(const QRegion& region) {
        FRegion = region;
        setMask(region);
        update();
    }

    // Each call drops the tip on show and starts the pause afresh, so moving on to another hint
    // waits the full time again. An empty text just cancels.
    void SetHint(const THint& hint) {
        QToolTip::hideText();
        FHintTimer.stop();
        FHint = hint;
        if (!FHint.Text.empty()) FHintTimer.start();
    }

    void StartMove() {
        // The window manager moves the window where it can; elsewhere we follow the mouse.
        FManualMove = false;
        // There is no window handle until the native window exists, and startSystemMove returns
        // false where the platform cannot do it; both lead to the manual move.
        if (QWindow* w = windowHandle(); w && w->startSystemMove()) return;
        FManualMove = true;
        // The distance from the window's corner to the cursor, kept constant while moving. With
        // the window at (100, 50) and the cursor at (130, 60) it is (30, 10); a cursor at (200,
        // 100) then puts the window at (170, 90).
        FMoveOrigin = QCursor::pos() - pos();
        // Keeps moves and the final release coming here even when the cursor gets ahead of the
        // window. mouseReleaseEvent gives the mouse back.
        grabMouse();
    }

    // The window's interface for assistive technology, while one listens.
    TWindowAccessible* Accessible() {
        // Asked first because the query below would create an interface where none exists yet.
        if (!QAccessible::isActive()) return nullptr;
        return dynamic_cast<TWindowAccessible*>(QAccessible::queryAccessibleInterface(this));
    }
    TForm& Form() const { return FForm; }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        TQtPainter painter(p);
        // Limits the work to the visible shape. The region may consist of several rectangles,
        // which are handed over as a list so that AreasToPaint settles what is really painted.
        const QRegion area = FRegion.isEmpty() ? e->region() : e->region().intersected(FRegion);
        std::vector<TRect> asked;
        for (const QRect& r : area)
            asked.push_back(FromQRect(r));
        RunGuarded([&] {
            for (const TRect& r : AreasToPaint(asked))
                PaintForm(FForm, painter, r);
        });
        // Told once per paint event, after all its rectangles, not once for each of them.
        FForm.Painted();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        // During a manual move the form sees no mouse moves. Global coordinates are used because
        // local ones shift as the window itself moves.
        if (FManualMove) {
            move(e->globalPosition().toPoint() - FMoveOrigin);
            return;
        }
        const QPoint p = e->position().toPoint();
        RunGuarded([&] { FForm.Input().MouseMove(p.x(), p.y(), ShiftFrom(e->modifiers(), e->buttons())); });
    }

    void mousePressEvent(QMouseEvent* e) override {
        TMouseButton b;
        if (FManualMove || !ButtonFrom(e->button(), b)) return;
        const QPoint p = e->position().toPoint();
        RunGuarded([&] { FForm.Input().MouseDown(b, p.x(), p.y(), ShiftFrom(e->modifiers(), e->buttons())); });
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (FManualMove) {
            // Only the left button ends the move; releases of other buttons are swallowed, as
            // their presses were.
            if (e->button() == Qt::LeftButton) {
                FManualMove = false;
                releaseMouse();
            }
            return;
        }
        TMouseButton b;
        if (!ButtonFrom(e->button(), b)) return;
        const QPoint p = e->position().toPoint();
        RunGuarded([&] { FForm.Input().MouseUp(b, p.x(), p.y(), ShiftFrom(e->modifiers(), e->buttons())); });
    }

    void leaveEvent(QEvent*) override {
        // A fast drag can take the cursor outside for a moment, which is not a leave the form
        // should hear of.
        if (!FManualMove) RunGuarded([&] { FForm.Input().MouseLeaveWindow(); });
    }

    void keyPressEvent(QKeyEvent* e) override {
        const unsigned short key = VirtualKeyFrom(e->key());
        TShiftState shift = ShiftFrom(e->modifiers(), Qt::NoButton);
        // Shift+Tab may come as a key of its own.
        if (e->key() == Qt::Key_Backtab) shift |= ssShift;
        // Keys without a virtual-key code, 0, are dropped. Held keys keep arriving, marked as
        // repeats.
        if (key) RunGuarded([&] { FForm.Input().KeyDown(key, shift, e->isAutoRepeat()); });
    }

    // Accessible actions are tried first; one that is handled does not go on to the widget's usual
    // event handling.
    bool event(QEvent* e) override { return RunAccessibleAction(e) || QWidget::event(e); }

    // Tab and Shift+Tab are the form's: they move its own focus among its controls.
    bool focusNextPrevChild(bool) override { return false; }

    void closeEvent(QCloseEvent* e) override {
        // The window system asks to close: run the form's own close sequence.
        e->ignore();
        RunGuarded([&] { FForm.Close(); });
    }

private:
    void FocusChanged(TControl* c) {
        if (TWindowAccessible* a = Accessible()) a->FocusMoved(c);
    }

    void ShowHintNow() {
        // Qt reads a tip as rich text: what looks like markup is escaped, so it shows as written.
        const QString text =
            QStringLiteral("<p style='white-space:pre'>%1</p>").arg(QString::fromStdString(FHint.Text).toHtmlEscaped());
        // The tip appears 16 pixels below the cursor, and Qt hides it once the mouse leaves the
        // hint's area, given in window coordinates.
        QToolTip::showText(QCursor::pos() + QPoint(0, 16), text, this, ToQRect(FHint.Area));
    }

    TForm& FForm;
    QRegion FRegion;
    QTimer FHintTimer;
    THint FHint;
    bool FManualMove = false;
    QPoint FMoveOrigin;
};

void InstallWindowAccessibility() {
    InstallAccessibility([](QObject* object) -> TWindowAccessible* {
        // Qt may ask about any object, so those that are not form windows get null.
        auto* window = dynamic_cast<TQtWindow*>(object);
        return window ? new TWindowAccessible(window, window->Form()) : nullptr;
    });
}

TQtHost::TQtHost(TForm& form) : FWindow(std::make_unique<TQtWindow>(form)) {}

// Defined here, where TQtWindow is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
TQtHost::~TQtHost() = default;

void TQtHost::Show() {
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

// The primary screen's whole area, or an empty rectangle when there is no screen. The far edges
// are computed because QRect's right() is one less: a screen 1920 wide at 0 gives 1920 here, not
// 1919.
TRect TQtHost::ScreenArea() const {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    const QRect r = s->geometry();
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

void TQtHost::MoveTo(TPoint topLeft) {
    FWindow->move(topLeft.X, topLeft.Y);
}

void TQtHost::Hide() {
    FWindow->hide();
}

// Only queues the area; Qt merges such requests and paints later through paintEvent.
void TQtHost::Update(const TRect& formRect) {
    FWindow->update(ToQRect(formRect));
}

// Unites the bands into one region. No bands give an empty region, which removes the shape.
void TQtHost::SetRegion(const std::vector<Platform::TRegionBand>& bands) {
    QRegion region;
    for (const Platform::TRegionBand& b : bands)
        region += ToQRect({b.Left, b.Top, b.Right, b.Bottom});
    FWindow->SetRegion(region);
}

void TQtHost::StartSystemMove() {
    FWindow->StartMove();
}

void TQtHost::SetCursor(TCursor cursor) {
    FWindow->setCursor(ShapeOf(cursor));
}

void TQtHost::SetHint(const THint& hint) {
    FWindow->SetHint(hint);
}

void TQtHost::SetTitle(const std::string& title) {
    FWindow->setWindowTitle(QString::fromStdString(title));
}

TPoint TQtHost::Position() const {
    return {FWindow->x(), FWindow->y()};
}

void TQtHost::AccessibleChanged() {
    // The interface is null while no assistive technology is active, and the news is then dropped.
    if (TWindowAccessible* a = FWindow->Accessible()) a->Announce();
}

void TQtHost::ControlGoing(const TControl& control) {
    // Known only when asked for before, so a window no one asked about makes nothing here.
    if (!QAccessible::isActive()) return;
    if (TWindowAccessible* a = FWindow->Accessible()) a->ControlGoing(control);
}

void TQtHost::DescriptionShown(const TControl& control, const std::string& text) {
    if (TWindowAccessible* a = FWindow->Accessible()) a->DescriptionShown(control, text);
}

QWidget* TQtHost::Widget() const {
    return FWindow.get();
}
