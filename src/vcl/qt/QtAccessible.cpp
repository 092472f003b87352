#include "vcl/qt/QtAccessible.h"

#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/core/Application.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace {

QAccessible::Role RoleOf(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Button:
        return QAccessible::Button;
    case TAccessibleRole::Link:
        return QAccessible::Link;
    case TAccessibleRole::StaticText:
        break;
    }
    return QAccessible::StaticText;
}

// One control of the window, told as a child of the window's interface. It holds the control
// weakly: once the control is gone the child is no longer valid.
class TControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TControlAccessible(QWidget* window, TForm& form, TControl* control)
        : FWindow(window), FForm(form), FControl(control) {}

    bool isValid() const override { return FWindow && FControl; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FWindow ? FWindow->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return FWindow ? QAccessible::queryAccessibleInterface(FWindow.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const TControl* c = FControl.Get();
        if (!c) return {};
        if (t == QAccessible::Name) return QString::fromStdString(FForm.AccessibleInfo(*c).Name);
        if (t == QAccessible::Description) return QString::fromStdString(FForm.AccessibleInfo(*c).Description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override {
        const TControl* c = FControl.Get();
        return c ? RoleOf(FForm.AccessibleInfo(*c).Role) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const TControl* c = FControl.Get();
        if (!c) {
            s.invalid = true;
            return s;
        }
        s.invisible = !c->Showing();
        s.disabled = !c->Enabled() || !FForm.Available();
        if (Actionable()) {
            s.focusable = c->CanFocus();
            s.focused = FForm.Input().FocusControl() == c;
            if (FForm.AccessibleInfo(*c).Role == TAccessibleRole::Link) s.linked = true;
        }
        return s;
    }

    QRect rect() const override {
        const TControl* c = FControl.Get();
        if (!c || !FWindow) return {};
        const TRect r = c->FormRect();
        return QRect(FWindow->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        if (!Actionable()) return {};
        return {pressAction(), setFocusAction()};
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Runs later, from the event loop: the caller gets its answer at once, and what the control
    // starts (a question box among them) never runs inside the caller's request.
    void doAction(const QString& name) override {
        if (!FWindow || !Actionable()) return;
        const TWeak<TControl> control = FControl;
        TForm* form = &FForm;
        const bool press = name == pressAction();
        if (!press && name != setFocusAction()) return;
        QMetaObject::invokeMethod(
            FWindow.data(),
            [control, form, press] {
                TControl* c = control.Get();
                if (!c || !c->CanFocus()) return;
                RunGuarded([&] {
                    if (press)
                        c->Click();
                    else
                        form->Input().SetFocus(c);
                });
            },
            Qt::QueuedConnection);
    }

private:
    bool Actionable() const {
        const TControl* c = FControl.Get();
        return c && FForm.AccessibleInfo(*c).Role != TAccessibleRole::StaticText;
    }

    QPointer<QWidget> FWindow;
    TForm& FForm;
    TWeak<TControl> FControl;
};

TWindowAccessible* (*MakeWindowAccessible)(QObject*) = nullptr;

QAccessibleInterface* Factory(const QString&, QObject* object) {
    return MakeWindowAccessible ? MakeWindowAccessible(object) : nullptr;
}

} // namespace

TWindowAccessible::TWindowAccessible(QWidget* window, TForm& form)
    : QAccessibleWidget(window, QAccessible::Window), FForm(form) {}

TWindowAccessible::~TWindowAccessible() {
    for (const TEntry& e : FEntries)
        QAccessible::deleteAccessibleInterface(e.Id);
}

QAccessible::State TWindowAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.busy = !FForm.Available();
    return s;
}

std::vector<TControl*> TWindowAccessible::Children() const {
    // Children of controls that have gone are let go first, so that a control made since at
    // the same address is never mistaken for one of them.
    std::erase_if(FEntries, [](const TEntry& e) {
        if (e.Control) return false;
        QAccessible::deleteAccessibleInterface(e.Id);
        return true;
    });
    return FForm.AccessibleChildren();
}

int TWindowAccessible::childCount() const {
    return int(Children().size());
}

QAccessibleInterface* TWindowAccessible::child(int index) const {
    const std::vector<TControl*> children = Children();
    if (index < 0 || size_t(index) >= children.size()) return nullptr;
    return ChildFor(children[size_t(index)]);
}

int TWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<TControl*> children = Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (ChildFor(children[i]) == child) return int(i);
    return -1;
}

QAccessibleInterface* TWindowAccessible::childAt(int x, int y) const {
    const std::vector<TControl*> children = Children();
    // The last drawn lies on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QAccessibleInterface* child = ChildFor(*it);
        if (child && child->rect().contains(x, y)) return child;
    }
    return nullptr;
}

QAccessibleInterface* TWindowAccessible::focusChild() const {
    TControl* c = FForm.Input().FocusControl();
    return c && c->Showing() ? ChildFor(c) : nullptr;
}

QAccessibleInterface* TWindowAccessible::ChildFor(TControl* control) const {
    if (!control) return nullptr;
    for (const TEntry& e : FEntries)
        if (e.Control.Get() == control) return QAccessible::accessibleInterface(e.Id);
    auto* child = new TControlAccessible(widget(), FForm, control);
    FEntries.push_back({TWeak<TControl>(control), QAccessible::registerAccessibleInterface(child)});
    return child;
}

void TWindowAccessible::FocusMoved(TControl* control) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* child = ChildFor(control);
    if (!child) return;
    QAccessibleEvent event(child, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void InstallAccessibility(TWindowAccessible* (*make)(QObject* object)) {
    if (MakeWindowAccessible) return;
    MakeWindowAccessible = make;
    QAccessible::installFactory(Factory);
}
