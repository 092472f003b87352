/*
 * Presents the controls of one painted window to assistive technology as a flat list of children
 * under the window's own interface. Qt reaches the window's interface through the installed
 * factory; the form supplies the list of controls, and a small interface object is made for a
 * control when it is first needed and registered with Qt. The entry kept for each such object
 * holds its id and what was last announced, so later announcements carry only differences. Queries
 * read the form's live state, while actions are queued for the event loop.
 */
#include "vcl/qt/QtAccessible.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"

#include <QMetaObject>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// StaticText shares the final return, so a role the switch does not know is also told as static
// text.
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
    // A painted control has no QObject of its own, so Qt knows this interface only by the id that
    // ChildFor registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FWindow ? FWindow->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Asks Qt for the window's interface, which ends the way up from the child; no pointer to the
    // parent is stored that could go stale.
    QAccessibleInterface* parent() const override {
        return FWindow ? QAccessible::queryAccessibleInterface(FWindow.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        const TControl* c = FControl.Get();
        // Text kinds other than name and description give an empty string, as does a control that
        // has gone.
        if (!c || (t != QAccessible::Name && t != QAccessible::Description)) return {};
        const TAccessibleInfo info = FForm.AccessibleInfo(*c);
        return QString::fromStdString(t == QAccessible::Name ? info.Name : info.Description);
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
        // A busy form disables every control in the report, matching doAction, which does nothing
        // while the form is unavailable.
        s.disabled = !c->Enabled() || !FForm.Available();
        const TAccessibleRole role = FForm.AccessibleInfo(*c).Role;
        // Static text gets no focus flags, even if its control could take the focus.
        if (role != TAccessibleRole::StaticText) {
            s.focusable = c->CanFocus();
            s.focused = FForm.Input().FocusControl() == c;
            s.linked = role == TAccessibleRole::Link;
        }
        return s;
    }

    QRect rect() const override {
        const TControl* c = FControl.Get();
        if (!c || !FWindow) return {};
        // FormRect is relative to the window, while Qt expects screen coordinates. A control at
        // (10, 20) in a window whose corner is at (100, 200) is told at (110, 220), its size
        // unchanged.
        const TRect r = c->FormRect();
        return QRect(FWindow->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }

    // The result is a void pointer, so the cast must pick the action base explicitly: that base
    // lies at another address than the start of the object.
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
        // The queued call captures these copies and not this interface, which may be deleted
        // before the call runs. The window is the call's context, so Qt drops the call if the
        // window is destroyed first.
        const TWeak<TControl> control = FControl;
        TForm* form = &FForm;
        const bool press = name == pressAction();
        if (!press && name != setFocusAction()) return;
        QMetaObject::invokeMethod(
            FWindow.data(),
            [control, form, press] {
                // The request was checked when it came, but the control may have gone or lost its
                // ability to take focus since. The form is touched only after the control is found
                // alive.
                TControl* c = control.Get();
                // Reported unavailable while the form is busy, so nothing is done meanwhile.
                if (!c || !c->CanFocus() || !form->Available()) return;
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
    // A plain reference, unlike the weak holders around it. The methods here go through it only
    // once they have found the control alive.
    TForm& FForm;
    TWeak<TControl> FControl;
};

// Qt's factory is a plain function that can carry no state, so the maker is kept here for it.
TWindowAccessible* (*MakeWindowAccessible)(QObject*) = nullptr;

// Null for an object that is not ours lets Qt go on to its other interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    return MakeWindowAccessible ? MakeWindowAccessible(object) : nullptr;
}

} // namespace

TWindowAccessible::TWindowAccessible(QWidget* window, TForm& form)
    : QAccessibleWidget(window, QAccessible::Window), FForm(form) {}

// Qt owns the registered children: deleting by id both frees the object and takes it out of Qt's
// registry.
TWindowAccessible::~TWindowAccessible() {
    for (const TEntry& e : FEntries)
        QAccessible::deleteAccessibleInterface(e.Id);
}

QAccessible::State TWindowAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.busy = !FForm.Available();
    return s;
}

// Changes FEntries although it is const, and may delete interfaces, so a child pointer obtained
// earlier must not be used after this call unless its control is known to live.
std::vector<TControl*> TWindowAccessible::Children() const {
    // Children whose control went without a word are let go first.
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

// Comparing pointers works because ChildFor gives the same interface for a control as long as its
// entry stays.
int TWindowAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<TControl*> children = Children();
    for (size_t i = 0; i < children.size(); ++i)
        if (ChildFor(children[i]) == child) return int(i);
    return -1;
}

// The point is in screen coordinates, as are the rectangles it is tested against. Null means that
// no child lies there.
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

// Keeps at most one entry for a control. Null is turned away first, because an entry whose control
// has gone also yields null and would match.
QAccessibleInterface* TWindowAccessible::ChildFor(TControl* control) const {
    if (!control) return nullptr;
    for (const TEntry& e : FEntries)
        if (e.Control.Get() == control) return QAccessible::accessibleInterface(e.Id);
    auto* child = new TControlAccessible(widget(), FForm, control);
    TEntry entry;
    entry.Control = control;
    // Registering hands the object to Qt, so the entry keeps the id and not an owning pointer. It
    // starts unannounced; Announce tells of it later.
    entry.Id = QAccessible::registerAccessibleInterface(child);
    FEntries.push_back(std::move(entry));
    return child;
}

// Nothing is sent when the focus goes to no control.
void TWindowAccessible::FocusMoved(TControl* control) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* child = ChildFor(control);
    if (!child) return;
    QAccessibleEvent event(child, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void TWindowAccessible::Announce() {
    if (!QAccessible::isActive()) return;
    // This also drops entries whose control has gone, so the passes below meet only living
    // controls.
    const std::vector<TControl*> children = Children();
    // Gone from the children, though the control is still there: a picture whose target the
    // language switch took away, say.
    for (auto it = FEntries.begin(); it != FEntries.end();) {
        if (it->Announced && std::find(children.begin(), children.end(), it->Control.Get()) == children.end()) {
            // The event must go out before the deletion, while the id still leads to an interface.
            QAccessibleEvent gone(QAccessible::accessibleInterface(it->Id), QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&gone);
            QAccessible::deleteAccessibleInterface(it->Id);
            it = FEntries.erase(it);
        } else {
            ++it;
        }
    }
    for (TControl* control : children) {
        // ChildFor may add an entry and move the others in memory, so the entry is looked up only
        // afterwards.
        QAccessibleInterface* child = ChildFor(control);
        auto entry =
            std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Control.Get() == control; });
        const QString name = child->text(QAccessible::Name), description = child->text(QAccessible::Description);
        // A new child is told once as created; its name and description are then only remembered,
        // and compared from the next call on.
        if (!entry->Announced) {
            QAccessibleEvent came(child, QAccessible::ObjectCreated);
            QAccessible::updateAccessibility(&came);
        } else {
            if (name != entry->Name) {
                QAccessibleEvent renamed(child, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&renamed);
            }
            if (description != entry->Description) {
                QAccessibleEvent redescribed(child, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&redescribed);
            }
        }
        entry->Announced = true;
        entry->Name = name;
        entry->Description = description;
    }
    // The flag set here says which state changed, not its value: a listener reads that from
    // state(). It is sent on each call, changed or not.
    QAccessible::State busy;
    busy.busy = true;
    QAccessibleStateChangeEvent state(this, busy);
    QAccessible::updateAccessibility(&state);
}

// Must be called while weak holders still find the control; otherwise no entry matches and the
// child waits for the next sweep in Children.
void TWindowAccessible::ControlGoing(const TControl& control) {
    const auto entry =
        std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Control.Get() == &control; });
    if (entry == FEntries.end()) return;
    // A child that was never announced, or that nobody listens for, is freed without an event.
    if (entry->Announced && QAccessible::isActive()) {
        QAccessibleEvent gone(QAccessible::accessibleInterface(entry->Id), QAccessible::ObjectDestroyed);
        QAccessible::updateAccessibility(&gone);
    }
    QAccessible::deleteAccessibleInterface(entry->Id);
    FEntries.erase(entry);
}

// The first maker stays: later calls change nothing, so this may be called repeatedly.
void InstallAccessibility(TWindowAccessible* (*make)(QObject* object)) {
    if (MakeWindowAccessible) return;
    MakeWindowAccessible = make;
    QAccessible::installFactory(Factory);
}
