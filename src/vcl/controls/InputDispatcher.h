#pragma once

#include "vcl/controls/Control.h"
#include "vcl/core/Component.h"

#include <functional>
#include <vector>

class TForm;

// Turns window input into control events: the topmost visible, enabled control under the point
// gets the mouse; enter and leave come in pairs; a click is a left press and release on the
// same control; the form's own mouse-down only on its uncovered surface; keys go to the form
// first, then move the keyboard's focus or activate what has it.
//
// The focus rests on one of the form's tab stops. Tab and Shift+Tab step through them in tab
// order; the arrow keys move to the nearest stop in that direction among those of the same parent;
// Enter and Space click the focused control. The focus is shown (its control's OnEnter and
// OnExit run, and the form draws an outline around it) from the first of these keys on, until the
// next mouse press; the first key while it is hidden only shows it where it rests. Moving the
// mouse over a stop moves the focus there: the focus follows whichever came last.
class TInputDispatcher {
public:
    explicit TInputDispatcher(TForm& form) : FForm(form) {}

    void MouseMove(int x, int y, TShiftState shift);
    void MouseDown(TMouseButton button, int x, int y, TShiftState shift);
    void MouseUp(TMouseButton button, int x, int y, TShiftState shift);
    void MouseLeaveWindow();
    void KeyDown(unsigned short key, TShiftState shift);
    // Ends the press under way without a click or release event.
    void CancelPress() { FCapture = nullptr; }

    // The control the focus rests on, or null; it may be hidden (see FocusShown).
    TControl* FocusControl() const { return FFocus.Get(); }
    bool FocusShown() const { return FFocusShown; }
    // Puts the focus on a control (null: nowhere); shown, the control's OnEnter runs.
    void SetFocus(TControl* control);
    // Puts the focus on the first stop that can take it.
    void FocusFirst();
    // The stops that can take the focus now, in tab order.
    std::vector<TControl*> FocusOrder() const;
    // What the focus outline covers around a control, in form coordinates.
    static TRect OutlineRect(const TControl& control);

    // The control the mouse is over, or null.
    TControl* HoverControl() const { return FHover.Get(); }
    // Called when the control under the mouse changes (the host updates cursor and hint).
    std::function<void(TControl*)> OnHoverChanged;
    // Called when the focus moves (the host tells assistive technology).
    std::function<void(TControl*)> OnFocusChanged;

private:
    TControl* Hit(int x, int y);
    void UpdateHover(TControl* now);
    // Moves the focus; the new control's OnEnter runs unless the mouse brought it there (its own
    // mouse handlers have run).
    void MoveFocus(TControl* control, bool byMouse);
    void ShowFocus(bool shown);
    void InvalidateOutline();
    void Step(bool forward);
    void Arrow(int dx, int dy);
    // Shows a hidden focus; true when it rests on a control, which is then all a key does.
    bool RevealFocus();

    TForm& FForm;
    TWeak<TControl> FHover;
    // The control that had its enter and is owed its leave; it lags FHover while handlers run.
    TWeak<TControl> FEntered;
    TWeak<TControl> FCapture;
    bool FLeftPressed = false;
    TWeak<TControl> FFocus;
    bool FFocusShown = false;
    // Where the outline was last drawn, to take it away when the focus moves or hides.
    TRect FOutline;
};
