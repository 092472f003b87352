#include "vcl/qt/QtHost.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Renderer.h"
#include "vcl/qt/QtAccessible.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/qt/QtPainter.h"

#include "platform/RoundRectRegion.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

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

// Windows virtual-key codes for the keys the menu can see.
unsigned short VirtualKeyFrom(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<unsigned short>(0x70 + (qtKey - Qt::Key_F1));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<unsigned short>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<unsigned short>('0' + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

} // namespace

class TQtWindow : public QWidget {
public:
    explicit TQtWindow(TForm& form) : FForm(form) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFixedSize(form.Width(), form.Height());
        setFocusPolicy(Qt::StrongFocus);
        FHintTimer.setSingleShot(true);
        FHintTimer.setInterval(500);
        QObject::connect(&FHintTimer, &QTimer::timeout, [this] { ShowHintNow(); });
        FFrameTimer.setSingleShot(true);
        QObject::connect(&FFrameTimer, &QTimer::timeout, [this] { PaintChanges(); });
        FSincePaint.start();
        form.Input().OnHoverChanged = [this](TControl* c) { HoverChanged(c); };
        form.Input().OnFocusChanged = [this](TControl* c) { FocusChanged(c); };
    }
    ~TQtWindow() override {
        FForm.Input().OnHoverChanged = nullptr;
        FForm.Input().OnFocusChanged = nullptr;
    }

    void SetRegion(const QRegion& region) {
        FRegion = region;
        setMask(region);
        update();
    }

    // While the menu is busy, changes reach the screen at most once a display frame: a page of
    // hundreds of items, each followed by a pump of messages, is painted a few times while it
    // builds, not once an item. A change after a quiet frame, or when the menu goes idle, is
    // painted at once. A few changes are painted one by one; many, as the rectangle around them
    // (as a paint of many pieces would be anyway). On a manual clock there are no frames to wait
    // for: each change is painted at the next pump of messages.
    void Changed(const QRect& r) {
        if (Application && Application->ManualClock()) {
            update(r);
            return;
        }
        if (FChanged.size() <= SeparateChanges) FChanged.push_back(r);
        FChangedBounds |= r;
        if (FFrameTimer.isActive()) return;
        FFrameTimer.start(int(std::max<qint64>(0, FrameMilliseconds - FSincePaint.elapsed())));
    }

    void PaintChanges() {
        FFrameTimer.stop();
        if (FChanged.size() > SeparateChanges)
            update(FChangedBounds);
        else
            for (const QRect& r : FChanged)
                update(r);
        FChanged.clear();
        FChangedBounds = QRect();
    }

    void StartMove() {
        // The window manager moves the window where it can; elsewhere we follow the mouse.
        FManualMove = false;
        if (QWindow* w = windowHandle(); w && w->startSystemMove()) return;
        FManualMove = true;
        FMoveOrigin = QCursor::pos() - pos();
        grabMouse();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        TQtPainter painter(p);
        const QRegion area = FRegion.isEmpty() ? e->region() : e->region().intersected(FRegion);
        // Scattered small changes are painted one by one, not as the rectangle around them all.
        RunGuarded([&] {
            if (size_t(area.rectCount()) <= SeparateChanges) {
                for (const QRect& r : area)
                    PaintForm(FForm, painter, FromQRect(r));
            } else {
                p.setClipRegion(area);
                PaintForm(FForm, painter, FromQRect(area.boundingRect()));
            }
        });
        FSincePaint.restart();
        FForm.Painted();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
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
        QToolTip::hideText();
        FHintTimer.stop();
        const QPoint p = e->position().toPoint();
        RunGuarded([&] { FForm.Input().MouseDown(b, p.x(), p.y(), ShiftFrom(e->modifiers(), e->buttons())); });
    }

    void mouseReleaseEvent(QMouseEvent* e) override {
        if (FManualMove) {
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
        if (!FManualMove) RunGuarded([&] { FForm.Input().MouseLeaveWindow(); });
    }

    void keyPressEvent(QKeyEvent* e) override {
        const unsigned short key = VirtualKeyFrom(e->key());
        TShiftState shift = ShiftFrom(e->modifiers(), Qt::NoButton);
        // Shift+Tab may come as a key of its own.
        if (e->key() == Qt::Key_Backtab) shift |= ssShift;
        if (key) RunGuarded([&] { FForm.Input().KeyDown(key, shift, e->isAutoRepeat()); });
    }

    // Tab and Shift+Tab are the form's: they move its own focus among its controls.
    bool focusNextPrevChild(bool) override { return false; }

    void closeEvent(QCloseEvent* e) override {
        // The window system asks to close: run the form's own close sequence.
        e->ignore();
        RunGuarded([&] { FForm.Close(); });
    }

private:
    void HoverChanged(TControl* c) {
        QToolTip::hideText();
        FHintTimer.stop();
        setCursor(ShapeOf(c ? c->Cursor() : crDefault));
        if (c && c->ShowHint() && !c->Hint().empty()) FHintTimer.start();
    }

public:
    // The window's interface for assistive technology, while one listens.
    TWindowAccessible* Accessible() {
        if (!QAccessible::isActive()) return nullptr;
        return dynamic_cast<TWindowAccessible*>(QAccessible::queryAccessibleInterface(this));
    }
    TForm& Form() const { return FForm; }

private:
    void FocusChanged(TControl* c) {
        if (TWindowAccessible* a = Accessible()) a->FocusMoved(c);
    }

    void ShowHintNow() {
        TControl* c = FForm.Input().HoverControl();
        if (!c || !c->ShowHint() || c->Hint().empty()) return;
        // A hint is plain text: what looks like markup is shown as written, never interpreted.
        const QString text =
            QStringLiteral("<p style='white-space:pre'>%1</p>")
                .arg(QString::fromStdString(DrawnText(c->Hint(), c->Font()->Charset(), c->TextEncoding()))
                         .toHtmlEscaped());
        const TRect r = c->FormRect();
        QToolTip::showText(QCursor::pos() + QPoint(0, 16), text, this, QRect(r.Left, r.Top, r.Width(), r.Height()));
    }

    TForm& FForm;
    QRegion FRegion;
    QTimer FHintTimer;
    static constexpr qint64 FrameMilliseconds = 16;
    static constexpr size_t SeparateChanges = 16;
    QTimer FFrameTimer;
    std::vector<QRect> FChanged;
    QRect FChangedBounds;
    QElapsedTimer FSincePaint;
    bool FManualMove = false;
    QPoint FMoveOrigin;
};

void InstallWindowAccessibility() {
    InstallAccessibility([](QObject* object) -> TWindowAccessible* {
        auto* window = dynamic_cast<TQtWindow*>(object);
        return window ? new TWindowAccessible(window, window->Form()) : nullptr;
    });
}

void PaintChangedWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TQtWindow*>(w)) window->PaintChanges();
}

TQtHost::TQtHost(TForm& form) : FWindow(std::make_unique<TQtWindow>(form)) {}

TQtHost::~TQtHost() = default;

void TQtHost::Show() {
    if (!FWindow->isVisible()) {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect area = s->geometry();
            FWindow->move(area.x() + (area.width() - FWindow->width()) / 2,
                          area.y() + (area.height() - FWindow->height()) / 2);
        }
    }
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

void TQtHost::Hide() {
    FWindow->hide();
}

void TQtHost::Update(const TRect& r) {
    FWindow->Changed(QRect(r.Left, r.Top, r.Width(), r.Height()));
}

void TQtHost::SetRegion(const std::vector<Platform::TRegionBand>& bands) {
    QRegion region;
    for (const Platform::TRegionBand& b : bands)
        region += QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
    FWindow->SetRegion(region);
}

void TQtHost::StartSystemMove() {
    FWindow->StartMove();
}

void TQtHost::SetCursor(TCursor cursor) {
    FWindow->setCursor(ShapeOf(cursor));
}

void TQtHost::SetTitle(const std::string& title) {
    FWindow->setWindowTitle(QString::fromStdString(title));
}

TPoint TQtHost::Position() const {
    return {FWindow->x(), FWindow->y()};
}

void TQtHost::AccessibleChanged() {
    if (TWindowAccessible* a = FWindow->Accessible()) a->Announce();
}

void TQtHost::ControlGoing(const TControl& control) {
    // Known only when asked for before, so a window no one asked about makes nothing here.
    if (!QAccessible::isActive()) return;
    if (TWindowAccessible* a = FWindow->Accessible()) a->ControlGoing(control);
}

QWidget* TQtHost::Widget() const {
    return FWindow.get();
}
