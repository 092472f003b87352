#pragma once

#include "vcl/controls/Accessible.h"
#include "vcl/core/Component.h"
#include "vcl/core/Types.h"

#include <string>
#include <vector>

class TControl;
class TForm;

// What assistive technology reads of a child's state.
struct TAccessibleState {
    bool Invisible = false;
    // Disabled, or the form takes no commands now (a page is being built).
    bool Unavailable = false;
    bool Focusable = false;
    bool Focused = false;
    bool Linked = false;
    bool operator==(const TAccessibleState&) const = default;
};

// What a backend tells its assistive technology, in that technology's own words.
enum class TAccessibleChange {
    // A child that was not one at the last announcement, and one announced then that no longer
    // is (its control may still exist, or be going).
    Came,
    Went,
    // An announced child's name or description is not what it was.
    Renamed,
    Redescribed,
    // The children are not those, or not in the order, announced last.
    Reordered,
    // The window's name is not what it was.
    WindowRenamed,
    // Whether the window takes commands, told with every announcement.
    BusyState,
    // The keyboard's focus came to the child.
    Focus,
    // The description box shows a text about the child that the reading of its focus did not give.
    DescriptionShown,
};

struct TAccessibleEvent {
    TAccessibleChange Change;
    // The child it is about; null: the window.
    const TControl* Control = nullptr;
    bool operator==(const TAccessibleEvent&) const = default;
};

// A form's window as assistive technology sees it, whatever the system: its children (those the
// form names, in its reading order), what each is and its state, what a press and a focus
// request do, and which changes are news since the last announcement. Backends translate it;
// one tree per window, living as long as the backend's object for the window.
class TAccessibleTree {
public:
    explicit TAccessibleTree(TForm& form) : FForm(form) {}

    TForm& Form() const { return FForm; }
    // The window's name: the form's caption, else the application's title.
    std::string WindowName() const;
    // The form takes no commands now.
    bool Busy() const;

    std::vector<TControl*> Children() const;
    // A child's place among the children, or -1.
    static int IndexOf(const std::vector<TControl*>& children, const TControl* control);
    // The child at a point of the form, the last drawn on top; null when none.
    TControl* ChildAt(TPoint formPoint) const;
    // The nearest child whose centre lies in the direction (dx, dy: -1, 0 or 1 each) from the
    // given one's, a step aside counting twice a step ahead; null when none.
    TControl* Neighbour(const TControl& from, int dx, int dy) const;
    // The child the keyboard's focus rests on, when it shows; else null.
    TControl* FocusChild() const;

    TAccessibleInfo Info(const TControl& control) const;
    TAccessibleState State(const TControl& control) const;
    // Buttons and links can be pressed and focused; text cannot.
    bool Actionable(const TControl& control) const;
    // Whether a press or a focus request would be carried out now.
    bool CanAct(const TControl& control) const;
    // Does what a click does, or moves the keyboard's focus to the control; nothing when it
    // cannot act. True when done. Run from the system's event loop, never inside a request from
    // assistive technology: a click may ask a question and wait for the answer.
    bool Press(TControl& control) const;
    bool Focus(TControl& control) const;

    // What changed since the last announcement: the children that went, those that came, names
    // and descriptions changed, the order, the window's name, and the busy state.
    std::vector<TAccessibleEvent> Announce();
    // The keyboard's focus moved to the control (null: nowhere).
    std::vector<TAccessibleEvent> FocusMoved(const TControl* control) const;
    // The description box shows a text (UTF-8, as read) about the child. Not news when the
    // focus is on the child and the text is its description: the focus's reading gave it.
    std::vector<TAccessibleEvent> DescriptionShown(const TControl& control, const std::string& text) const;
    // The control goes (it still exists): announced, it went.
    std::vector<TAccessibleEvent> ControlGoing(const TControl& control);

private:
    struct TEntry {
        TWeak<TControl> Control;
        std::string Name;
        std::string Description;
    };

    TForm& FForm;
    // The children as last announced, in order.
    std::vector<TEntry> FAnnounced;
    std::string FWindowName;
    bool FAnnouncedBefore = false;
    // An announced child went since the last announcement.
    bool FLost = false;
};
