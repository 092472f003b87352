#pragma once

#include "AppFixture.h"
#include "TestDisc.h"

#include "disc/Disc.h"
#include "vcl/core/Component.h"

#include <string>
#include <vector>

class TControl;
class TItemPicture;
class TItemTitle;
class TFreeTextLabel;
class TMenuWindow;

// The menu's window as its user meets it: the mouse on item N, a click on it, on a flag, on Back
// or Close, the description box's lines, and the wait for a page to be built. Each action is
// handled before it returns.
class TMenuPage {
public:
    TMenuPage(TMenuWindow& window, TManualClock& clock) : FWindow(window), FClock(clock) {}

    // The page's items by number; null when the page has none.
    TItemPicture* Picture(int number) const;
    TItemTitle* Title(int number) const;
    TFreeTextLabel* FreeText(int number) const;

    // The mouse to the middle of a control (dx pixels to the right of it), or onto the frame
    // where no control lies; a click in the middle of a control.
    void MoveTo(const TControl* control, int dx = 0);
    void MoveOff();
    void Click(const TControl* control);

    void HoverItem(int number);
    void ClickItem(int number);
    void ClickTitle(int number);
    // The flag of the language with this code (1 to 4).
    void ClickFlag(int code);
    void PressBack();
    void PressClose();

    // The description box's lines.
    std::vector<std::string> Description() const;
    // The time the page change takes to come: the page asked for is built when this returns.
    void WaitForPage();

private:
    TMenuWindow& FWindow;
    TManualClock& FClock;
};

// Adds a disc folder and starts the menu on it: the form is created (its constructor reads the
// disc) and, when asked, shown. The menu goes with its application when the test ends.
class TMenuFixture : public TAppFixture {
protected:
    void StartMenu(bool show = true);
    // Makes the menu's window for the program named as the application's executable, started
    // as FStart says.
    TMenuWindow& CreateWindow();
    // Starts the menu and lets the first page build.
    void StartMenuWithPage();
    // The menu's window; the test fails when it has gone.
    TMenuWindow& Window() const;
    // The window still stands (the application may have deleted it).
    bool MenuRunning() const { return bool(FWindow); }
    TMenuPage MenuPage() const;
    // Finds an owned component of the form by name; null when there is none.
    template <typename T = TComponent> T* Find(const std::string& name) const;
    // The names of the form's page items (pictures, titles, texts), in component order.
    std::vector<std::string> ItemNames() const;
    void MoveTo(const TControl* control, int dx = 0) { MenuPage().MoveTo(control, dx); }
    void MoveOff() { MenuPage().MoveOff(); }
    void Click(const TControl* control) { MenuPage().Click(control); }
    TTestDisc FDisc;
    TStartOptions FStart;

private:
    TWeak<TMenuWindow> FWindow;
};

#include "window/MenuWindow.h"

template <typename T> T* TMenuFixture::Find(const std::string& name) const {
    return FWindow ? dynamic_cast<T*>(FWindow->FindComponent(name)) : nullptr;
}
