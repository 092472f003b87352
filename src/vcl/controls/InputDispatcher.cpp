/*
 * Turns the window's mouse and key events into calls on the form's controls. A press captures the
 * control under the pointer, which then gets the moves and the release even when the pointer has
 * left it. Keys go to the form first, and those it leaves steer a focus whose outline is drawn
 * only while it is shown: a mouse press hides it, and Tab, an arrow, Return or Space reveals it.
 * Handlers may delete controls or come back into these methods, so state is stored before a call
 * out and read again after it.
 */
#include "vcl/controls/InputDispatcher.h"

#include "vcl/controls/Form.h"
#include "vcl/graphics/Font.h"

#include <algorithm>
#include <cstdlib>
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
        // Moving from A to B takes two rounds, A's leave and then B's enter. FEntered is changed
        // before each call, so a nested UpdateHover sees who has been told so far.
        if (TControl* before = FEntered.Get()) {
            FEntered = nullptr;
            before->MouseLeave();
        } else {
            TControl* current = FHover.Get();
            FEntered = current;
            current->MouseEnter();
        }
    }
    TControl* hover = FHover.Get();
    if (TFormHost* host = FForm.Host()) host->SetCursor(hover ? hover->Cursor() : crDefault);
    THint hint;
    if (hover && hover->ShowHint() && !hover->Hint().empty())
        hint = {DrawnText(hover->Hint(), hover->Font()->Charset(), hover->TextEncoding()), hover->FormRect()};
    SetHint(hint);
}

void TInputDispatcher::SetHint(const THint& hint) {
    if (hint == FHint) return;
    FHint = hint;
    if (TFormHost* host = FForm.Host()) host->SetHint(FHint);
}

void TInputDispatcher::MouseMove(int x, int y, TShiftState shift) {
    TControl* hit = Hit(x, y);
    // The focus follows the mouse onto a stop before the stop hears of the mouse, so that what
    // the focus leaving the last one undoes never undoes what the mouse does here.
    if (hit && hit != FFocus.Get() && hit->CanFocus()) {
        const TWeak<TControl> alive(hit);
        MoveFocus(hit, true);
        if (!alive) hit = nullptr;
    }
    UpdateHover(hit);
    TControl* target = FCapture ? FCapture.Get() : FHover.Get();
    if (!target) return;
    const TPoint p = target->FormToClient({x, y});
    target->MouseMove(shift, p.X, p.Y);
}

void TInputDispatcher::MouseDown(TMouseButton button, int x, int y, TShiftState shift) {
    ShowFocus(false);
    UpdateHover(Hit(x, y));
    // The hint then stays away until the hover moves to another control, as UpdateHover returns
    // early for the same one.
    SetHint({});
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
    // The press must have been made with the left button and end inside the control: on one 80
    // wide, a release at 85 gives no click. MouseUp may have deleted or hidden the control, so
    // both are checked after it.
    if (button == mbLeft && leftPressed && alive && target->Visible() && target->ClientRect().Contains(p.X, p.Y))
        target->Click();
}

void TInputDispatcher::MouseLeaveWindow() {
    UpdateHover(nullptr);
}

bool TInputDispatcher::Seen(unsigned short key) {
    return (key >= VK_F1 && key <= VK_F24) || (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ||
           key == VK_ESCAPE || key == VK_RETURN || key == VK_SPACE || key == VK_TAB ||
           (key >= VK_LEFT && key <= VK_DOWN);
}

void TInputDispatcher::KeyDown(unsigned short key, TShiftState shift, bool repeat) {
    if (!Seen(key)) return;
    // The form's handler may delete the form, and this dispatcher with it, so no member is touched
    // until the form is known to be alive.
    const TWeak<TForm> form(&FForm);
    FForm.KeyDown(key, shift);
    // A key the form took, or one with Ctrl or Alt, is not the focus's.
    if (!form || key == 0 || (shift & (ssCtrl | ssAlt))) return;
    switch (key) {
    case VK_TAB:
        // The first Tab after the focus was hidden only shows where it is; when there is none to
        // show, it goes straight on to a stop.
        if (!RevealFocus()) FocusNext(!(shift & ssShift));
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (!RevealFocus())
            Arrow(key == VK_LEFT ? -1 : key == VK_RIGHT ? 1 : 0, key == VK_UP ? -1 : key == VK_DOWN ? 1 : 0);
        break;
    case VK_RETURN:
    case VK_SPACE: {
        // One click however long the key is held, as a mouse button gives one.
        if (repeat) break;
        // A focus someone relies on without seeing it (a screen reader reads it) still clicks;
        // one the mouse left behind is only shown.
        const bool hiddenByMouse = !FFocusShown && FFocusByMouse;
        RevealFocus();
        if (TControl* c = FFocus.Get(); c && c->CanFocus() && !hiddenByMouse) c->Click();
        break;
    }
    default:
        break;
    }
}

std::vector<TControl*> TInputDispatcher::FocusOrder() const {
    std::vector<TControl*> stops;
    const std::function<void(const TWinControl&)> collect = [&](const TWinControl& parent) {
        for (TControl* c : parent.ControlList()) {
            if (c->CanFocus()) stops.push_back(c);
            if (const auto* w = dynamic_cast<const TWinControl*>(c); w && w->Visible()) collect(*w);
        }
    };
    collect(FForm);
    // Places count across the whole form, not within each parent, and equal ones keep the order
    // they were collected in: 2, 0, 2 becomes 0, then the first 2, then the second.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    return stops;
}

TRect TInputDispatcher::OutlineRect(const TControl& control) {
    return control.FormRect().Inflate(2);
}

void TInputDispatcher::ControlChanged(const TControl& control) {
    if (FFocus.Get() == &control) InvalidateOutline();
}

void TInputDispatcher::SetFocus(TControl* control) {
    MoveFocus(control, false);
}

void TInputDispatcher::FocusFirst() {
    const std::vector<TControl*> stops = FocusOrder();
    TControl* first = stops.empty() ? nullptr : stops.front();
    // MoveFocus ignores a control that already has the focus, so exit and enter are sent here
    // instead.
    if (first && first == FFocus.Get() && FFocusShown) {
        FFocusByMouse = false;
        Exit();
        Enter(first);
        return;
    }
    MoveFocus(first, false);
}

void TInputDispatcher::MoveFocus(TControl* control, bool byMouse) {
    if (FFocus.Get() == control) return;
    const TWeak<TControl> after(control);
    // Placed before Exit runs, so that its handler already sees the new focus and may move it on.
    // A focus brought by the mouse gets no DoEnter.
    PlaceFocus(control);
    FFocusByMouse = byMouse;
    if (FFocusShown) {
        Exit();
        // The exit may have moved the focus on or deleted the control.
        if (TControl* c = after.Get(); c && !byMouse && FFocus.Get() == c) Enter(c);
    }
    InvalidateOutline();
    if (OnFocusChanged) OnFocusChanged(FFocus.Get());
}

void TInputDispatcher::PlaceFocus(TControl* control) {
    if (TControl* before = FFocus.Get()) before->FFocused = false;
    FFocus = control;
    if (control) control->FFocused = true;
}

void TInputDispatcher::ShowFocus(bool shown) {
    if (FFocusShown == shown) return;
    FFocusShown = shown;
    if (shown) {
        if (TControl* c = FFocus.Get()) Enter(c);
    } else {
        Exit();
    }
    InvalidateOutline();
}

void TInputDispatcher::Enter(TControl* control) {
    FFocusEntered = control;
    control->DoEnter();
}

void TInputDispatcher::Exit() {
    TControl* c = FFocusEntered.Get();
    FFocusEntered = nullptr;
    // A control the mouse is on is not told to exit; it hears MouseLeave when the mouse goes.
    if (c && c != FEntered.Get()) c->DoExit();
}

bool TInputDispatcher::RevealFocus() {
    if (FFocusShown) return false;
    if (TControl* c = FFocus.Get(); c && !c->CanFocus()) PlaceFocus(nullptr);
    // Shown even without a focus, so that the next MoveFocus by key enters its control and draws
    // the outline.
    ShowFocus(true);
    return FFocus.Get() != nullptr;
}

void TInputDispatcher::InvalidateOutline() {
    // FOutline holds the area last outlined, which a control that has moved could no longer give.
    // An empty one is dropped by InvalidateRect.
    FForm.InvalidateRect(FOutline);
    const TControl* c = FFocus.Get();
    FOutline = c && FFocusShown && c->Showing() ? OutlineRect(*c) : TRect{};
    FForm.InvalidateRect(FOutline);
}

void TInputDispatcher::FocusNext(bool forward) {
    const std::vector<TControl*> stops = FocusOrder();
    if (stops.empty()) return;
    TControl* current = FFocus.Get();
    const auto at = std::find(stops.begin(), stops.end(), current);
    TControl* next = nullptr;
    if (at != stops.end()) {
        const size_t i = size_t(at - stops.begin());
        // Wraps at both ends: of 3 stops, forward from 2 gives 3 % 3 = 0 and back from 0 gives (0
        // + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned index from going below zero.
        next = stops[forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size()];
    } else if (current) {
        // The focus rests where no stop is now (its item lost its target): the next stop by place.
        const int order = current->TabOrder();
        // With stops at places 1 and 5 and the focus at 3, forward gives 5 and back gives 1.
        if (forward) {
            const auto later =
                std::find_if(stops.begin(), stops.end(), [&](TControl* c) { return c->TabOrder() > order; });
            next = later != stops.end() ? *later : stops.front();
        } else {
            const auto earlier =
                std::find_if(stops.rbegin(), stops.rend(), [&](TControl* c) { return c->TabOrder() < order; });
            next = earlier != stops.rend() ? *earlier : stops.back();
        }
    } else {
        next = forward ? stops.front() : stops.back();
    }
    MoveFocus(next, false);
}
void TInputDispatcher::Arrow(int dx, int dy) {
    TControl* current = FFocus.Get();
    if (!current || !current->CanFocus()) {
        FocusFirst();
        return;
    }
    std::vector<TControl*> stops = FocusOrder();
    // Arrows stay among the controls of one parent. The current one remains in the list, and
    // Nearest skips it.
    std::erase_if(stops, [&](const TControl* c) { return c->Parent() != current->Parent(); });
    if (TControl* best = Nearest(*current, stops, dx, dy)) MoveFocus(best, false);
}

TControl* TInputDispatcher::Nearest(const TControl& from, const std::vector<TControl*>& candidates, int dx, int dy) {
    const TRect f = from.FormRect();
    const long fx = f.Left + f.Width() / 2, fy = f.Top + f.Height() / 2;
    TControl* best = nullptr;
    long bestScore = 0;
    for (TControl* c : candidates) {
        if (c == &from) continue;
        const TRect r = c->FormRect();
        const long x = r.Left + r.Width() / 2 - fx, y = r.Top + r.Height() / 2 - fy;
        // Centres are compared: ahead is the distance in the arrow's direction, and distance to
        // the side counts double. For right, a control 100 ahead and 10 down scores 100 + 20 = 120
        // and beats one 60 ahead and 40 down, at 60 + 80 = 140. Of equal scores the earlier
        // candidate wins; with none ahead the result is null and the focus stays.
        const long ahead = x * dx + y * dy;
        if (ahead <= 0) continue;
        const long score = ahead + 2 * std::labs(x * dy + y * dx);
        if (!best || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}
