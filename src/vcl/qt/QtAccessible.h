#pragma once

// Private to the framework: what assistive technology (AT-SPI on Linux) is told about a form's
// window, in Qt's words. The window is one painted surface; its controls are told as children of
// it, as the framework's tree of the window gives them (TAccessibleTree).

#include "vcl/controls/AccessibleTree.h"
#include "vcl/core/Component.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class TControl;
class TForm;
class QEvent;
class QWidget;

class TWindowAccessible : public QAccessibleWidget {
public:
    TWindowAccessible(QWidget* window, TForm& form);
    ~TWindowAccessible() override;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The child that stands for a control; made when first asked for.
    QAccessibleInterface* ChildFor(TControl* control) const;
    // Tells assistive technology that the focus has moved to the control.
    void FocusMoved(TControl* control);
    // Tells assistive technology which children came and went and whose name or description
    // changed since the last time, and whether the form is busy.
    void Announce();
    // Tells assistive technology that the form shows a description of the control.
    void DescriptionShown(const TControl& control, const std::string& text);
    // The control goes: its child is let go, after assistive technology heard of it.
    void ControlGoing(const TControl& control);

private:
    // The form's children, after letting go of those whose control went without a word.
    std::vector<TControl*> Children() const;
    // Tells assistive technology of the tree's news in Qt's terms.
    void Tell(const std::vector<TAccessibleEvent>& events);
    // Tells assistive technology of an event of a child.
    static void Post(QAccessibleInterface* child, QAccessible::Event kind);
    // Lets go of the control's child.
    void Forget(const TControl* control);

    struct TEntry {
        TWeak<TControl> Control;
        QAccessible::Id Id;
    };
    TAccessibleTree FTree;
    // Every child made so far; those whose control has gone are let go on the next look.
    mutable std::vector<TEntry> FEntries;
};

// Carries out a press or a focus request that assistive technology asked of a child: they come
// through the window's event queue, so that the request has its answer at once and what the
// control starts (a question box among them) never runs inside it. True when the event was one.
bool RunAccessibleAction(QEvent* event);

// Makes the window's accessible interface when Qt asks for one; the function returns null for
// any other object. Install it once the application is made, before any window is.
void InstallAccessibility(TWindowAccessible* (*make)(QObject* object));
