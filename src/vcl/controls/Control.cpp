/*
 * Keeps a control's place, visibility, colour, font and parent, and turns changes of them into
 * areas for its form to repaint. Invalidate works out the control's rectangle in form coordinates
 * by climbing the parents and hands it to the form; it does nothing when there is no form or an
 * ancestor is hidden. Colour and font come down from the parent for as long as the matching flag
 * is set. A focused control that moves or hides also tells the form's input dispatcher, so that
 * the focus outline follows.
 */
#include "vcl/controls/Control.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/WinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {
    FFont.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    // The form is found by climbing FParent, so it is told before RemoveControl below. For a form
    // itself this gives null, since in this destructor AsForm is TControl's own version.
    if (TForm* form = ParentForm()) form->ControlGoing(*this);
    ReleaseHandles();
    if (FParent) {
        if (FVisible) Invalidate();
        FParent->RemoveControl(this);
    }
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    if (FParent) {
        // The old area can only be worked out while FParent still names the old parent.
        Invalidate();
        FParent->RemoveControl(this);
    }
    FParent = parent;
    if (!parent) return;
    parent->InsertControl(this);
    if (FParentColor) FColor = parent->Color();
    if (FParentFont) ParentFontChanged();
    if (FAlign == alClient) SetBounds(0, 0, parent->ClientWidth(), parent->ClientHeight());
    Invalidate();
}

void TControl::SetTextEncoding(TTextEncoding encoding) {
    if (encoding == FTextEncoding) return;
    FTextEncoding = encoding;
    // The text reads differently now: measured and drawn again, as after a change of font.
    FontChanged();
}

TForm* TControl::ParentForm() const {
    auto* c = const_cast<TControl*>(this);
    while (c->FParent)
        c = c->FParent;
    return c->AsForm();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // Both the old and the new area need repainting: a control 50 wide moved from 10 to 30
    // invalidates 10 to 60 here and 30 to 80 below.
    Invalidate();
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged();
    Invalidate();
    FocusMayHaveMoved();
}

void TControl::FocusMayHaveMoved() {
    if (!FFocused) return;
    if (TForm* form = ParentForm()) form->Input().ControlChanged(*this);
}

TRect TControl::FormRect() const {
    TRect r = BoundsRect();
    if (AsForm()) return ClientRect();
    // Adds the offsets of the parents below the form and leaves out the form's own position. A
    // control at (5, 5) in a panel at (20, 30) gets Left 25 and Top 35.
    for (const TWinControl* p = FParent; p && !p->AsForm(); p = p->Parent())
        r = r.Offset(p->Left(), p->Top());
    return r;
}

TPoint TControl::FormToClient(TPoint p) const {
    const TRect r = FormRect();
    return {p.X - r.Left, p.Y - r.Top};
}

void TControl::SetAlign(TAlign align) {
    FAlign = align;
    if (align == alClient && FParent) SetBounds(0, 0, FParent->ClientWidth(), FParent->ClientHeight());
}

void TControl::SetVisible(bool visible) {
    if (visible == FVisible) return;
    // Invalidate ignores a hidden control, so hiding has to invalidate before the flag changes and
    // showing after it.
    if (FVisible) Invalidate();
    FVisible = visible;
    if (FVisible) Invalidate();
    FocusMayHaveMoved();
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return true;
}

bool TControl::ShowHint() const {
    if (FParentShowHint && FParent) return FParent->ShowHint();
    return FShowHint;
}

void TControl::SetShowHint(bool v) {
    FShowHint = v;
    FParentShowHint = false;
}

void TControl::SetColor(TColor c) {
    // Cleared even when the colour is the same, so that a later change of the parent's colour
    // leaves this one alone.
    FParentColor = false;
    if (c == FColor) return;
    FColor = c;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    FParentColor = v;
    if (v && FParent) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent || FParent->Color() == FColor) return;
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v && FParent) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Marks the change as the parent's. Without it FontChanged would take the new font for the
    // control's own and clear FParentFont.
    FApplyingParentFont = true;
    FFont.Assign(*FParent->Font());
    FApplyingParentFont = false;
}

void TControl::FontChanged() {
    if (!FApplyingParentFont) FParentFont = false;
    Invalidate();
}

void TControl::BringToFront() {
    if (FParent) FParent->MoveControl(this, true);
}

void TControl::SendToBack() {
    if (FParent) FParent->MoveControl(this, false);
}

void TControl::Invalidate() {
    if (!FVisible) return;
    InvalidateFormRect(FormRect());
}

void TControl::InvalidateFormRect(const TRect& r) {
    if (TForm* form = ParentForm(); form && Showing()) form->InvalidateRect(r);
}

// Each event runs a copy of its handler: a handler may delete this control, and with it the
// handler itself, while it runs.
void TControl::Click() {
    if (TNotifyEvent handler = OnClick) handler(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (TMouseEvent handler = OnMouseDown) handler(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (TMouseEvent handler = OnMouseUp) handler(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (TMouseMoveEvent handler = OnMouseMove) handler(this, shift, x, y);
}

void TControl::MouseEnter() {
    if (TNotifyEvent handler = OnMouseEnter) handler(this);
}

void TControl::MouseLeave() {
    if (TNotifyEvent handler = OnMouseLeave) handler(this);
}

void TControl::DoEnter() {
    if (TNotifyEvent handler = OnEnter) handler(this);
}

void TControl::DoExit() {
    if (TNotifyEvent handler = OnExit) handler(this);
}
