#include "vcl/controls/InputDispatcher.h"

#include "vcl/controls/Form.h"

#include <utility>

TControl* TInputDispatcher::Hit(int x, int y) {
    return FForm.ControlAt(x, y);
}

void TInputDispatcher::UpdateHover(TControl* now) {
    if (FHover.Get() == now) return;
    FHover = now;
    // A leave or enter handler may delete controls or pump messages that move the hover on; each
    // round settles one step towards the newest hover, so every enter gets exactly one leave.
    while (FEntered.Get() != FHover.Get()) {
        if (TControl* before = FEntered.Get()) {
            FEntered = nullptr;
            before->MouseLeave();
        } else {
            TControl* current = FHover.Get();
            FEntered = current;
            current->MouseEnter();
        }
    }
    if (OnHoverChanged) OnHoverChanged(FHover.Get());
}

void TInputDispatcher::MouseMove(int x, int y, TShiftState shift) {
    UpdateHover(Hit(x, y));
    TControl* target = FCapture ? FCapture.Get() : FHover.Get();
    if (!target) return;
    const TPoint p = target->FormToClient({x, y});
    target->MouseMove(shift, p.X, p.Y);
}

void TInputDispatcher::MouseDown(TMouseButton button, int x, int y, TShiftState shift) {
    UpdateHover(Hit(x, y));
    TControl* target = FHover.Get();
    if (!target) return;
    FCapture = target;
    FLeftPressed = button == mbLeft;
    const TPoint p = target->FormToClient({x, y});
    target->MouseDown(button, shift, p.X, p.Y);
}

void TInputDispatcher::MouseUp(TMouseButton button, int x, int y, TShiftState shift) {
    TControl* target = FCapture.Get();
    FCapture = nullptr;
    // Only a press of the left button can end in a click.
    const bool leftPressed = std::exchange(FLeftPressed, false);
    if (!target) return;
    const TPoint p = target->FormToClient({x, y});
    const TWeak<TControl> alive(target);
    target->MouseUp(button, shift, p.X, p.Y);
    if (button == mbLeft && leftPressed && alive && target->Visible() && target->ClientRect().Contains(p.X, p.Y))
        target->Click();
}

void TInputDispatcher::MouseLeaveWindow() {
    UpdateHover(nullptr);
}

void TInputDispatcher::KeyDown(unsigned short key, TShiftState shift) {
    FForm.KeyDown(key, shift);
}
