#pragma once

#include "vcl/core/Types.h"

#include <string>
#include <vector>

class TControl;

namespace Platform {
struct TRegionBand;
}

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
    virtual void SetTitle(const std::string& title) = 0;
    // Screen position of the window's top-left corner.
    virtual TPoint Position() const = 0;
    // What the form tells assistive technology has changed: its controls, their names, its state.
    virtual void AccessibleChanged() {}
    // One of the form's controls goes (it still exists while this runs).
    virtual void ControlGoing(const TControl&) {}
};
