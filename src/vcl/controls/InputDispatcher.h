#pragma once

#include "vcl/controls/Control.h"
#include "vcl/core/Component.h"

#include <functional>

class TForm;

// Turns window input into control events: the topmost visible, enabled control under the point
// gets the mouse; enter and leave come in pairs; a click is a left press and release on the
// same control; the form's own mouse-down only on its uncovered surface; keys go to the form.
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

    // The control the mouse is over, or null.
    TControl* HoverControl() const { return FHover.Get(); }
    // Called when the control under the mouse changes (the host updates cursor and hint).
    std::function<void(TControl*)> OnHoverChanged;

private:
    TControl* Hit(int x, int y);
    void UpdateHover(TControl* now);

    TForm& FForm;
    TWeak<TControl> FHover;
    // The control that had its enter and is owed its leave; it lags FHover while handlers run.
    TWeak<TControl> FEntered;
    TWeak<TControl> FCapture;
    bool FLeftPressed = false;
};
