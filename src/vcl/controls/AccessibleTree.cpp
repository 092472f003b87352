/*
 * Turns a form's accessible children into answers and change events for assistive technology. The
 * children are asked of the form afresh each time, so the only state kept is the record of the
 * last announcement. Announce compares the present children with that record and then replaces it;
 * ControlGoing takes one entry out early and sets FLost for the next Announce. FocusMoved and
 * DescriptionShown leave the record alone. Press and Focus act only after CanAct agrees.
 */
#include "vcl/controls/AccessibleTree.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"

#include <algorithm>
#include <utility>

// Without an application object an empty caption is returned as it is.
std::string TAccessibleTree::WindowName() const {
    if (!FForm.Caption().empty() || !Application) return FForm.Caption();
    return Application->Title();
}

bool TAccessibleTree::Busy() const {
    return !FForm.Available();
}

std::vector<TControl*> TAccessibleTree::Children() const {
    return FForm.AccessibleChildren();
}

int TAccessibleTree::IndexOf(const std::vector<TControl*>& children, const TControl* control) {
    if (!control) return -1;
    const auto at = std::find(children.begin(), children.end(), control);
    return at == children.end() ? -1 : int(at - children.begin());
}

TControl* TAccessibleTree::ChildAt(TPoint formPoint) const {
    const std::vector<TControl*> children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->Showing() && (*it)->FormRect().Contains(formPoint.X, formPoint.Y)) return *it;
    return nullptr;
}

TControl* TAccessibleTree::Neighbour(const TControl& from, int dx, int dy) const {
    std::vector<TControl*> shown = Children();
    // The form's list may hold hidden controls, which must not be offered as neighbours.
    std::erase_if(shown, [](const TControl* c) { return !c->Showing(); });
    return TInputDispatcher::Nearest(from, shown, dx, dy);
}

TControl* TAccessibleTree::FocusChild() const {
    TControl* focus = FForm.Input().FocusControl();
    if (!focus || !focus->Showing()) return nullptr;
    // The focus may rest on a control that the form does not list as a child; that counts as no
    // focus here.
    return IndexOf(Children(), focus) >= 0 ? focus : nullptr;
}

TAccessibleInfo TAccessibleTree::Info(const TControl& control) const {
    return FForm.AccessibleInfo(control);
}

TAccessibleState TAccessibleTree::State(const TControl& control) const {
    TAccessibleState s;
    s.Invisible = !control.Showing();
    s.Unavailable = !control.Enabled() || Busy();
    const TAccessibleRole role = Info(control).Role;
    // Static text keeps all three flags false, even if the control could take the focus.
    if (role != TAccessibleRole::StaticText) {
        s.Focusable = control.CanFocus();
        s.Focused = FForm.Input().FocusControl() == &control;
        s.Linked = role == TAccessibleRole::Link;
    }
    return s;
}

bool TAccessibleTree::Actionable(const TControl& control) const {
    return Info(control).Role != TAccessibleRole::StaticText;
}

bool TAccessibleTree::CanAct(const TControl& control) const {
    // Reported unavailable while the form is busy, so nothing is done meanwhile.
    return control.CanFocus() && !Busy() && Actionable(control);
}

bool TAccessibleTree::Press(TControl& control) const {
    if (!CanAct(control)) return false;
    // An error from the click is reported by RunGuarded and goes no further, so the result is true
    // even then.
    RunGuarded([&] { control.Click(); });
    return true;
}

bool TAccessibleTree::Focus(TControl& control) const {
    if (!CanAct(control)) return false;
    RunGuarded([&] { FForm.Input().SetFocus(&control); });
    return true;
}

// With A, B, C announced and A, C, D present now, B still existing, the events are Went B, Came D,
// Reordered, BusyState. A first call reports each child as Came.
std::vector<TAccessibleEvent> TAccessibleTree::Announce() {
    const std::vector<TControl*> children = Children();
    std::vector<TAccessibleEvent> events;
    std::vector<const TControl*> before;
    before.reserve(FAnnounced.size());
    // Those that went; the ones whose control has gone without a word are not told, but the
    // children are no longer those announced.
    bool lost = std::exchange(FLost, false);
    for (const TEntry& e : FAnnounced) {
        const TControl* c = e.Control.Get();
        if (!c) {
            lost = true;
            continue;
        }
        // Destroyed controls are left out, so with A, B, C announced and C destroyed, A, B would
        // match the present A, B; only the lost flag then brings the Reordered event.
        before.push_back(c);
        if (IndexOf(children, c) < 0) events.push_back({TAccessibleChange::Went, c});
    }
    // Built apart from FAnnounced, which the loop below still searches for the old names and
    // descriptions.
    std::vector<TEntry> now;
    now.reserve(children.size());
    for (TControl* c : children) {
        const TAccessibleInfo info = Info(*c);
        const auto old =
            std::find_if(FAnnounced.begin(), FAnnounced.end(), [&](const TEntry& e) { return e.Control.Get() == c; });
        if (old == FAnnounced.end()) {
            events.push_back({TAccessibleChange::Came, c});
        } else {
            if (old->Name != info.Name) events.push_back({TAccessibleChange::Renamed, c});
            if (old->Description != info.Description) events.push_back({TAccessibleChange::Redescribed, c});
        }
        now.push_back({c, info.Name, info.Description});
    }
    // The four-iterator form also compares lengths, so a child added at the end counts as a
    // difference.
    if (lost || !std::equal(before.begin(), before.end(), children.begin(), children.end()))
        events.push_back({TAccessibleChange::Reordered, nullptr});
    std::string name = WindowName();
    // The first announcement has no earlier name to compare with, so it reports no renaming.
    if (FAnnouncedBefore && name != FWindowName) events.push_back({TAccessibleChange::WindowRenamed, nullptr});
    events.push_back({TAccessibleChange::BusyState, nullptr});
    FAnnounced = std::move(now);
    FWindowName = std::move(name);
    FAnnouncedBefore = true;
    return events;
}

std::vector<TAccessibleEvent> TAccessibleTree::FocusMoved(const TControl* control) const {
    if (!control || !control->Showing() || IndexOf(Children(), control) < 0) return {};
    return {{TAccessibleChange::Focus, control}};
}

std::vector<TAccessibleEvent> TAccessibleTree::DescriptionShown(const TControl& control,
                                                                const std::string& text) const {
    if (text.empty() || IndexOf(Children(), &control) < 0) return {};
    // The text is compared with the current description, so a different text is still told while
    // the control has the focus.
    if (FForm.Input().FocusControl() == &control && Info(control).Description == text) return {};
    return {{TAccessibleChange::DescriptionShown, &control}};
}

// Call this while the control still exists, since entries are matched through weak references.
// Erasing the entry keeps the next Announce from telling Went again, and a second call for the
// same control returns nothing.
std::vector<TAccessibleEvent> TAccessibleTree::ControlGoing(const TControl& control) {
    const auto entry = std::find_if(FAnnounced.begin(), FAnnounced.end(),
                                    [&](const TEntry& e) { return e.Control.Get() == &control; });
    if (entry == FAnnounced.end()) return {};
    FAnnounced.erase(entry);
    FLost = true;
    return {{TAccessibleChange::Went, &control}};
}
