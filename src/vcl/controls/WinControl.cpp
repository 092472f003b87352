/*
 * Keeps a parent's list of child controls, where position is stacking order: the back of the list
 * lies on top. Hit testing walks it from the end, font and colour changes are passed on to the
 * children, and a bounds change refits the client-aligned ones. The list does not own its
 * controls.
 */
#include "vcl/controls/WinControl.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // Owned components go first, while the list can still be updated; controls that remain have
    // another owner and are only detached.
    DestroyComponents();
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
}

void TWinControl::InsertControl(TControl* c) {
    FControls.push_back(c);
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(FControls.begin(), FControls.end(), c);
    if (it != FControls.end()) FControls.erase(it);
}

void TWinControl::MoveControl(TControl* c, bool toFront) {
    auto it = std::find(FControls.begin(), FControls.end(), c);
    if (it == FControls.end()) return;
    FControls.erase(it);
    if (toFront)
        FControls.push_back(c);
    else
        FControls.insert(FControls.begin(), c);
    c->Invalidate();
}

TControl* TWinControl::ControlAt(int x, int y) {
    // Windowed children lie over graphic ones; later ones over earlier ones.
    for (int pass = 0; pass < 2; ++pass) {
        const bool windowed = pass == 0;
        for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
            TControl* c = *it;
            if (c->IsWindowed() != windowed || !c->Visible() || !c->Enabled()) continue;
            if (!c->BoundsRect().Contains(x, y)) continue;
            // The point moves into the child's coordinates: (30, 25) over a child at (10, 20) is
            // asked as (20, 5).
            if (auto* w = dynamic_cast<TWinControl*>(c)) return w->ControlAt(x - c->Left(), y - c->Top());
            return c;
        }
    }
    return this;
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // A copy, because a child's reaction may change the list.
    for (TControl* c : std::vector<TControl*>(FControls))
        c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : std::vector<TControl*>(FControls))
        c->ParentColorChanged();
}

void TWinControl::BoundsChanged() {
    Realign();
}

void TWinControl::Realign() {
    for (TControl* c : FControls)
        if (c->Align() == alClient) c->SetBounds(0, 0, ClientWidth(), ClientHeight());
}
