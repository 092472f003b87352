#pragma once

#include "vcl/core/Types.h"
#include "vcl/graphics/Scale.h"

#include <string>
#include <vector>

class TControl;

namespace Platform {
struct TRegionBand;
}

// A control's hint as its window shows it: the text as the control's font draws it (UTF-8) and
// the control's area in form coordinates. No text: no hint.
struct THint {
    std::string Text;
    TRect Area;
    bool operator==(const THint&) const = default;
};

// How long the pointer rests on a control before its hint shows.
constexpr int HintPauseMs = 500;

// The window that shows a form on a window system.
class TFormHost {
public:
    virtual ~TFormHost() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Update(const TRect& formRect) = 0;
    // Cut the window to these bands: outside them it is neither drawn nor reacts to the mouse.
    virtual void SetRegion(const std::vector<Platform::TRegionBand>& bands) = 0;
    // Cut the window to a rectangle with corners rounded by an ellipse of the given size. A host
    // whose system makes such regions itself uses that; the others take the bands we compute.
    virtual void SetRoundRectRegion(const TRect& r, int ellipseWidth, int ellipseHeight);
    // Moves the window with the mouse until the left button is released.
    virtual void StartSystemMove() = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // The hint for where the pointer is now: shown once the pointer has rested HintPauseMs on its
    // area, until the next call; one without text hides the hint.
    virtual void SetHint(const THint& hint) = 0;
    // How many of the screen's pixels a unit of the form is, when the host draws it larger
    // itself (a system that scales windows for the program says 1).
    virtual TScale Scale() const { return {}; }
    // The screen the window first shows on, in screen coordinates (empty when not known), and a
    // move of the window's top-left corner to a place on it.
    virtual TRect ScreenArea() const = 0;
    virtual void MoveTo(TPoint topLeft) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Screen position of the window's top-left corner.
    virtual TPoint Position() const = 0;
    // What the form tells assistive technology has changed: its controls, their names, its state.
    virtual void AccessibleChanged() {}
    // One of the form's controls goes (it still exists while this runs).
    virtual void ControlGoing(const TControl&) {}
    // The form shows a description (UTF-8, as read) of one of the controls it tells of.
    virtual void DescriptionShown(const TControl&, const std::string&) {}
};
