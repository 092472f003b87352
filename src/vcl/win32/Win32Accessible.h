#pragma once

// Private to the Windows backend: what assistive technology (Microsoft Active Accessibility,
// which NVDA, JAWS and, through the system's proxy, Narrator read) is told about a form's window,
// in MSAA's words. The window's client area answers WM_GETOBJECT with an IAccessible whose
// children are the framework's tree of the window (TAccessibleTree), as simple elements: child
// ids 1, 2, ... in reading order, asked again by clients when the window says its children were
// reordered.

#include "vcl/controls/AccessibleTree.h"
#include "vcl/core/Component.h"
#include "vcl/graphics/Scale.h"

#include <string>
#include <vector>

#include "platform/windows/WinApi.h"

class TControl;
class TForm;
class TClientObject;

class TWin32Accessibility {
public:
    TWin32Accessibility(TForm& form, HWND window);
    // Clients that still hold the window's object get CO_E_OBJNOTCONNECTED from then on.
    ~TWin32Accessibility();
    TWin32Accessibility(const TWin32Accessibility&) = delete;
    TWin32Accessibility& operator=(const TWin32Accessibility&) = delete;

    // The window's message a press waits in, one for each; the window hands it to RunPress.
    static constexpr UINT PressMessage = WM_APP + 0x41;

    // The answer to WM_GETOBJECT: true, with the result, when it asks for the client area.
    bool Answer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Does the first press asked for and not yet done, from the message loop.
    void RunPress();

    void FocusMoved(const TControl* control);
    void Announce();
    void DescriptionShown(const TControl& control, const std::string& text);
    void ControlGoing(const TControl& control);

    // For the window's object.
    TAccessibleTree& Tree() { return FTree; }
    HWND Window() const { return FWindow; }
    // The window's pixels for a unit of the form: places are told in pixels.
    const TScale& Scale() const { return FScale; }
    void SetScale(TScale scale) { FScale = scale; }
    // A press of the control, carried out from the message loop.
    void PressLater(TControl& control);

private:
    // Tells the system of the tree's news.
    void Tell(const std::vector<TAccessibleEvent>& events) const;

    TAccessibleTree FTree;
    HWND FWindow;
    TScale FScale;
    TClientObject* FObject = nullptr;
    std::vector<TWeak<TControl>> FPresses;
};
