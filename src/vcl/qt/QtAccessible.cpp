/*
 * Answers Qt's accessibility questions about a form's window and passes on news of it. Questions
 * come down from the window's interface to child interfaces, one per control, which are made on
 * demand, registered with Qt and remembered by id in FEntries; a child reads its control afresh
 * from the tree for each answer. News goes the other way: the tree returns a list of events, and
 * Tell turns them into Qt's. Presses and focus requests are posted to the window as events and
 * carried out by RunAccessibleAction. InstallAccessibility has to run first, since until then
 * Factory returns null for every object.
 */
#include "vcl/qt/QtAccessible.h"

#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Has no default case, so a compiler can warn of a role added later. The static text case leaves
// the switch to share the final return, which also serves a value outside the list.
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

// A press (else a focus request) of the control, when it is still there.
void Act(const TWeak<TControl>& control, TForm& form, bool press) {
    TControl* c = control.Get();
    if (!c) return;
    // A tree made for this one call: the event carries the form and not the window interface's
    // tree, which may be gone by the time the event is delivered.
    const TAccessibleTree tree(form);
    if (press)
        tree.Press(*c);
    else
        tree.Focus(*c);
}

const auto ActionEventType = QEvent::Type(QEvent::registerEventType());

// A press or focus request, on its way to the window through its event queue.
class TActionEvent : public QEvent {
public:
    // The control is held weakly because it may go while the event waits in the queue. The form is
    // a plain reference, so it must outlive the event; Qt discards events still queued for a
    // window that is destroyed.
    TActionEvent(TWeak<TControl> control, TForm& form, bool press)
        : QEvent(ActionEventType), Control(std::move(control)), Form(form), Press(press) {}
    TWeak<TControl> Control;
    TForm& Form;
    bool Press;
};

// One control of the window, told as a child of the window's interface. It holds the control
// weakly: once the control is gone the child is no longer valid.
class TControlAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The tree is kept by reference and belongs to the window's interface, so a child must not
    // outlive that interface; its destructor deletes the children for this reason.
    TControlAccessible(QWidget* window, const TAccessibleTree& tree, TControl* control)
        : FWindow(window), FTree(tree), FControl(control) {}

    bool isValid() const override { return FWindow && FControl; }
    // With no QObject to name it by, the child is known to Qt only by the id it gets on
    // registration.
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
        if (!c || (t != QAccessible::Name && t != QAccessible::Description)) return {};
        const TAccessibleInfo info = FTree.Info(*c);
        return QString::fromStdString(t == QAccessible::Name ? info.Name : info.Description);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessible::Role role() const override {
        const TControl* c = FControl.Get();
        return c ? RoleOf(FTree.Info(*c).Role) : QAccessible::NoRole;
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const TControl* c = FControl.Get();
        if (!c) {
            s.invalid = true;
            return s;
        }
        const TAccessibleState state = FTree.State(*c);
        s.invisible = state.Invisible;
        s.disabled = state.Unavailable;
        s.focusable = state.Focusable;
        s.focused = state.Focused;
        s.linked = state.Linked;
        return s;
    }

    QRect rect() const override {
        const TControl* c = FControl.Get();
        if (!c || !FWindow) return {};
        const TRect r = c->FormRect();
        // Only the corner is moved to screen coordinates; the size stays. A control at (10, 20),
        // 80 by 25, in a window whose surface starts at (100, 200) on the screen, gives (110,
        // 220), 80 by 25.
        return QRect(FWindow->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height()));
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast matters: the action interface is the second base, at another address than the
        // object itself, and a void pointer loses the type that would correct it.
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
        // The event gets copies of what it needs rather than this child, which may be deleted
        // before the event is delivered. An unknown action name posts nothing.
        const TWeak<TControl> control = FControl;
        TForm* form = &FTree.Form();
        const bool press = name == pressAction();
        if (!press && name != setFocusAction()) return;
        QCoreApplication::postEvent(FWindow.data(), new TActionEvent(control, *form, press));
    }

private:
    bool Actionable() const {
        const TControl* c = FControl.Get();
        return c && FTree.Actionable(*c);
    }

    QPointer<QWidget> FWindow;
    const TAccessibleTree& FTree;
    TWeak<TControl> FControl;
};

TWindowAccessible* (*MakeWindowAccessible)(QObject*) = nullptr;

// Null tells Qt that this factory has nothing for the object, and Qt goes on to its other ways of
// finding an interface.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    return MakeWindowAccessible ? MakeWindowAccessible(object) : nullptr;
}

} // namespace

TWindowAccessible::TWindowAccessible(QWidget* window, TForm& form)
    : QAccessibleWidget(window, QAccessible::Window), FTree(form) {}

// Qt's registry owns the children and would keep them after the window's interface is gone, with
// references to a tree that no longer exists. They are deleted here, while FTree is still alive.
TWindowAccessible::~TWindowAccessible() {
    for (const TEntry& e : FEntries)
        QAccessible::deleteAccessibleInterface(e.Id);
}

QAccessible::State TWindowAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.busy = FTree.Busy();
    return s;
}

// Changes FEntries although const, which is why that field is mutable. The interface is deleted
// through its id, which also takes it out of Qt's registry.
std::vector<TControl*> TWindowAccessible::Children() const {
    // Children whose control went without a word are let go first.
    std::erase_if(FEntries, [](const TEntry& e) {
        if (e.Control) return false;
        QAccessible::deleteAccessibleInterface(e.Id);
        return true;
    });
    return FTree.Children();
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
    // Comparing pointers works because ChildFor returns the same interface for a control as long
    // as its entry lasts. The search makes the missing children it passes on the way.
    for (size_t i = 0; i < children.size(); ++i)
        if (ChildFor(children[i]) == child) return int(i);
    return -1;
}

QAccessibleInterface* TWindowAccessible::childAt(int x, int y) const {
    // The reverse of the children's rect(): Qt asks in screen coordinates, the tree in the
    // window's.
    const QPoint p = widget()->mapFromGlobal(QPoint(x, y));
    return ChildFor(FTree.ChildAt({p.x(), p.y()}));
}

QAccessibleInterface* TWindowAccessible::focusChild() const {
    return ChildFor(FTree.FocusChild());
}

// A control already in FEntries gets its registered interface back; otherwise one is made,
// registered and recorded. Registration hands the ownership to Qt, so the id in the entry is what
// later deletes it. A null control gives null, which lets childAt and focusChild pass on the
// tree's answer unchecked.
QAccessibleInterface* TWindowAccessible::ChildFor(TControl* control) const {
    if (!control) return nullptr;
    for (const TEntry& e : FEntries)
        if (e.Control.Get() == control) return QAccessible::accessibleInterface(e.Id);
    auto* child = new TControlAccessible(widget(), FTree, control);
    FEntries.push_back({control, QAccessible::registerAccessibleInterface(child)});
    return child;
}

// Does nothing for a control without an entry, so forgetting one twice is harmless; ControlGoing
// relies on this.
void TWindowAccessible::Forget(const TControl* control) {
    const auto entry =
        std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Control.Get() == control; });
    if (entry == FEntries.end()) return;
    QAccessible::deleteAccessibleInterface(entry->Id);
    FEntries.erase(entry);
}

void TWindowAccessible::Post(QAccessibleInterface* child, QAccessible::Event kind) {
    // The child is Qt's, registered when it was made (ChildFor).
    QAccessibleEvent event(child, kind);
    QAccessible::updateAccessibility(&event);
}

// The children that Tell makes are Qt's: registered when made (ChildFor), which the analyzer
// does not follow.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void TWindowAccessible::Tell(const std::vector<TAccessibleEvent>& events) {
    // With nobody listening no events are sent and no children are made for them, but a control
    // that went must still lose its entry.
    const bool listened = QAccessible::isActive();
    for (const TAccessibleEvent& e : events) {
        // The tree's children are the form's controls; Qt's interfaces want them changeable.
        auto* control = const_cast<TControl*>(e.Control);
        switch (e.Change) {
        case TAccessibleChange::Went:
            // Has to come before Forget: the event names the interface by its id, which is no
            // longer registered after the deletion. A control that never had a child is not
            // reported.
            if (listened) {
                for (const TEntry& entry : FEntries)
                    if (entry.Control.Get() == control) {
                        QAccessibleEvent gone(QAccessible::accessibleInterface(entry.Id), QAccessible::ObjectDestroyed);
                        QAccessible::updateAccessibility(&gone);
                    }
            }
            Forget(control);
            break;
        case TAccessibleChange::Came:
            if (listened) Post(ChildFor(control), QAccessible::ObjectCreated);
            break;
        case TAccessibleChange::Renamed:
        case TAccessibleChange::Redescribed:
        case TAccessibleChange::DescriptionShown:
        case TAccessibleChange::Focus:
            if (listened) {
                // Both a changed description and one now shown become DescriptionChanged.
                const QAccessible::Event kind = e.Change == TAccessibleChange::Renamed ? QAccessible::NameChanged
                                                : e.Change == TAccessibleChange::Focus
                                                    ? QAccessible::Focus
                                                    : QAccessible::DescriptionChanged;
                Post(ChildFor(control), kind);
            }
            break;
        case TAccessibleChange::BusyState:
            if (listened) {
                // The state in this event marks which flags changed, not their new values. Busy is
                // therefore set when the form stops being busy too, and the listener reads the
                // present value from state().
                QAccessible::State busy;
                busy.busy = true;
                QAccessibleStateChangeEvent state(this, busy);
                QAccessible::updateAccessibility(&state);
            }
            break;
        case TAccessibleChange::Reordered:
        case TAccessibleChange::WindowRenamed:
            // Told by the children that came and went, and by Qt when the window's title changes.
            break;
        }
    }
}

// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

void TWindowAccessible::FocusMoved(TControl* control) {
    Tell(FTree.FocusMoved(control));
}

void TWindowAccessible::Announce() {
    // Called for its effect alone: entries whose control has gone are dropped before the tree's
    // news is told.
    Children();
    Tell(FTree.Announce());
}

void TWindowAccessible::DescriptionShown(const TControl& control, const std::string& text) {
    Tell(FTree.DescriptionShown(control, text));
}

// Call this while the control still exists: entries are matched through their weak pointers, which
// no longer lead to it afterwards. Such late entries wait for the next call of Children.
void TWindowAccessible::ControlGoing(const TControl& control) {
    Tell(FTree.ControlGoing(control));
    // Never announced, it may still have a child.
    Forget(&control);
}

bool RunAccessibleAction(QEvent* event) {
    // The registered type number is what makes the cast below valid. False leaves the event for
    // the caller to handle in its usual way.
    if (event->type() != ActionEventType) return false;
    const auto& action = *static_cast<TActionEvent*>(event);
    Act(action.Control, action.Form, action.Press);
    return true;
}

void InstallAccessibility(TWindowAccessible* (*make)(QObject* object)) {
    // The first function given stays for the whole process; later calls change nothing, so the
    // factory is installed only once.
    if (MakeWindowAccessible) return;
    MakeWindowAccessible = make;
    QAccessible::installFactory(Factory);
}
