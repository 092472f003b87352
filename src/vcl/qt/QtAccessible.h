#pragma once

// Private to the framework: what assistive technology (AT-SPI on Linux) is told about a form's
// window. The window is one painted surface; its controls are told as children of it, as the
// form describes them (TForm::AccessibleChildren, AccessibleInfo).

#include "vcl/core/Component.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

class TControl;
class TForm;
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

private:
    std::vector<TControl*> Children() const;

    struct TEntry {
        TWeak<TControl> Control;
        QAccessible::Id Id;
    };
    TForm& FForm;
    // Every child made so far; those whose control has gone are let go on the next look.
    mutable std::vector<TEntry> FEntries;
};

// Makes the window's accessible interface when Qt asks for one.
void InstallAccessibility(TWindowAccessible* (*make)(QObject* object));
