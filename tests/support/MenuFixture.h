#pragma once

#include "AppFixture.h"
#include "TestDisc.h"

#include <memory>
#include <string>
#include <vector>

// Adds a disc folder and starts the menu on it: the form is created (FormCreate runs) and,
// when asked, shown. The menu's state goes with its form when the application ends.
class TControl;

class TMenuFixture : public TAppFixture {
protected:
    void StartMenu(bool show = true);
    // Starts the menu and lets the first page build.
    void StartMenuWithPage();
    // Finds an owned component of the form by name; null when there is none.
    template <typename T = TComponent> T* Find(const std::string& name) const;
    // The names of the form's page items (pictures, titles, texts), in component order.
    std::vector<std::string> ItemNames() const;
    // The mouse to the middle of a control (dx pixels to the right of it), or onto the frame
    // where no control lies; a click in the middle of a control. Each is handled before return.
    void MoveTo(const TControl* control, int dx = 0);
    void MoveOff();
    void Click(const TControl* control);
    TTestDisc FDisc;
};

#include "shell/MenuWindow.h"

template <typename T> T* TMenuFixture::Find(const std::string& name) const {
    return MenuWindow ? dynamic_cast<T*>(MenuWindow->FindComponent(name)) : nullptr;
}
