/*
 * Turns mouse positions on the form into enter, leave, move, press, release and click calls on
 * controls. Moves and presses refresh the hovered control first; a press then captures it, and the
 * capture receives what follows until a release. Handlers may delete controls, so pointers are
 * read again or watched after such calls.
 */
#include "vcl/InputDispatcher.h"

#include "vcl/Form.h"

TControl* TInputDispatcher::Hit(int x, int y) { return FForm.ControlAt(x, y); }

void TInputDispatcher::UpdateHover(TControl* now) {
    TControl* before = FHover.Get();
    if (before == now) return;
    FHover = now;
    if (before) before->MouseLeave();
    // The leave handler may have deleted the control now under the mouse.
    TControl* current = FHover.Get();
    if (current && current == now) current->MouseEnter();
    if (OnHoverChanged) OnHoverChanged(FHover.Get());
}

void TInputDispatcher::MouseMove(int x, int y, TShiftState shift) {
    UpdateHover(Hit(x, y));
    // During a press the captured control gets the moves even when the mouse has left it, with
    // coordinates that may lie outside it.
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
    const TPoint p = target->FormToClient({x, y});
    target->MouseDown(button, shift, p.X, p.Y);
}

void TInputDispatcher::MouseUp(TMouseButton button, int x, int y, TShiftState shift) {
    TControl* target = FCapture.Get();
    FCapture = nullptr;
    if (!target) return;
    const TPoint p = target->FormToClient({x, y});
    const TWeak<TControl> alive(target);
    target->MouseUp(button, shift, p.X, p.Y);
    // Pressing a button, dragging off it and releasing gives MouseUp without Click.
    if (button == mbLeft && alive && target->Visible() && target->ClientRect().Contains(p.X, p.Y)) target->Click();
}

void TInputDispatcher::MouseLeaveWindow() { UpdateHover(nullptr); }

void TInputDispatcher::KeyDown(unsigned short key, TShiftState shift) { FForm.KeyDown(key, shift); }
