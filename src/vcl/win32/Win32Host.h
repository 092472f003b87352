/*
 * Passes what a form asks of its host on to a single TWin32Window, declared here by name only so
 * that includers need no Windows headers. Units differ between calls: Update takes a rectangle in
 * form units, while MoveTo, Position and ScreenArea work in screen pixels.
 */
#pragma once

// Private to the Windows backend: the window that shows a form.

#include "vcl/controls/FormHost.h"

#include <memory>

class TForm;
class TWin32Window;

class TWin32Host : public TFormHost {
public:
    explicit TWin32Host(TForm& form);
    // Defined in the source file, because unique_ptr can delete a TWin32Window only where its type
    // is complete.
    ~TWin32Host() override;

    void Show() override;
    void Hide() override;
    void Update(const TRect& formRect) override;
    void SetRegion(const std::vector<Platform::TRegionBand>& bands) override;
    void SetRoundRectRegion(const TRect& r, int ellipseWidth, int ellipseHeight) override;
    void StartSystemMove() override;
    void SetCursor(TCursor cursor) override;
    void SetHint(const THint& hint) override;
    TScale Scale() const override;
    TRect ScreenArea() const override;
    void MoveTo(TPoint topLeft) override;
    void SetTitle(const std::string& title) override;
    TPoint Position() const override;
    void AccessibleChanged() override;
    void ControlGoing(const TControl& control) override;
    void DescriptionShown(const TControl& control, const std::string& text) override;

    // The window's handle (an HWND), for tests.
    void* Handle() const;

private:
    std::unique_ptr<TWin32Window> FWindow;
};
