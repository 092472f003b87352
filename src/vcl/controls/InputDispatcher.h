#pragma once

#include "vcl/controls/Control.h"
#include "vcl/controls/FormHost.h"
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
// Enter and Space click the focused control (a held key clicks once). The focus is shown from the
// first of these keys on until the next mouse press: the form draws an outline around it, and its
// control hears OnEnter when the focus comes and OnExit when it leaves or hides, in pairs, except
// that a control under the mouse keeps the look the mouse gave it. The first key while the focus
// is hidden only shows it where it rests; Enter and Space click it too when the program put it
// there (after a page change, say), not the mouse. Moving the mouse over a stop moves the focus
// there: the focus follows whichever came last.
class TInputDispatcher {
public:
    explicit TInputDispatcher(TForm& form) : FForm(form) {}

    void MouseMove(int x, int y, TShiftState shift);
    void MouseDown(TMouseButton button, int x, int y, TShiftState shift);
    void MouseUp(TMouseButton button, int x, int y, TShiftState shift);
    void MouseLeaveWindow();
    // A key went down (a virtual-key code); keys the form does not see are dropped. repeat: the
    // key is held and this is its automatic repetition.
    void KeyDown(unsigned short key, TShiftState shift, bool repeat = false);
    // The keys a form sees, the same on every system: function keys, letters, digits, Escape,
    // Enter, Space, Tab and the arrows.
    static bool Seen(unsigned short key);
    // Ends the press under way without a click or release event.
    void CancelPress() { FCapture = nullptr; }

    // The control the focus rests on, or null; it may be hidden (see FocusShown).
    TControl* FocusControl() const { return FFocus.Get(); }
    bool FocusShown() const { return FFocusShown; }
    // Puts the focus on a control (null: nowhere).
    void SetFocus(TControl* control);
    // Puts the focus on the first stop that can take it. Shown, the stop hears OnEnter even when
    // the focus was on it already: what lies around it has been made anew.
    void FocusFirst();
    // Moves the focus to the next or previous stop in tab order.
    void FocusNext(bool forward);
    // The stops that can take the focus now, in tab order.
    std::vector<TControl*> FocusOrder() const;
    // What the focus outline covers around a control, in form coordinates.
    static TRect OutlineRect(const TControl& control);
    // Of the candidates (not `from` itself), the one nearest ahead of `from` in the direction
    // (dx, dy), by their centres, a step aside counting twice a step ahead; null when none lies ahead.
    static TControl* Nearest(const TControl& from, const std::vector<TControl*>& candidates, int dx, int dy);
    // The control moved, hid or goes: the outline around it is drawn again or taken away.
    void ControlChanged(const TControl& control);

    // The control the mouse is over, or null.
    TControl* HoverControl() const { return FHover.Get(); }
    // The hint the window shows for it: the control's own when it shows hints and has one,
    // until a mouse press takes it away; the window's cursor is the control's.
    const THint& Hint() const { return FHint; }
    // Called when the focus moves (the host tells assistive technology).
    std::function<void(TControl*)> OnFocusChanged;

private:
    TControl* Hit(int x, int y);
    void UpdateHover(TControl* now);
    void SetHint(const THint& hint);
    // Moves the focus; the new control hears OnEnter unless the mouse brought the focus there
    // (its own mouse handlers have run).
    void MoveFocus(TControl* control, bool byMouse);
    // Where the focus rests, marked on the control too.
    void PlaceFocus(TControl* control);
    void ShowFocus(bool shown);
    void Enter(TControl* control);
    // The control that heard OnEnter hears OnExit, unless the mouse is over it.
    void Exit();
    void InvalidateOutline();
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
    // The mouse put the focus where it rests.
    bool FFocusByMouse = false;
    // The control that heard OnEnter from the focus and is owed OnExit.
    TWeak<TControl> FFocusEntered;
    // Where the outline was last drawn, to take it away when the focus moves or hides.
    TRect FOutline;
    THint FHint;
};
