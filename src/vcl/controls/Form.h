#pragma once

#include "vcl/controls/Accessible.h"
#include "vcl/controls/WinControl.h"
#include "vcl/graphics/Scale.h"

#include "platform/RoundRectRegion.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCanvas;
class TFormHost;
class TInputDispatcher;
class TPaintPacer;

// A top-level window and its controls.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;
    std::string ClassName() const override { return "TForm"; }
    TForm* AsForm() override { return this; }
    const TForm* AsForm() const override { return this; }

    TBorderStyle BorderStyle = TBorderStyle::bsSingle;
    // The keyboard focus's outline: a line of FocusColor around the focused control, and one of
    // FocusHaloColor around that, so that it shows on light and dark alike.
    TColor FocusColor = clBlack;
    TColor FocusHaloColor = clWhite;
    bool KeyPreview = false;
    // Whether a hidden window shows in the middle of its screen.
    bool CenterOnScreen = true;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnPaint;
    // Draws on the canvas over the controls, as the last thing in each paint.
    TNotifyEvent OnPaintOver;
    TKeyEvent OnKeyDown;
    TCloseQueryEvent OnCloseQuery;
    TCloseEvent OnClose;

    // Shows the window; the first show runs OnShow.
    void Show();
    // The window's title, which assistive technology reads as its name; empty: the application's.
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // Runs the close query and, when it allows, OnClose; hides the window and, for the main
    // form, ends the application. A close asked for while one runs is ignored.
    void Close();
    bool Closing() const { return FClosing; }
    bool Shown() const { return FShown; }

    // The window's canvas; it draws only while the window paints (inside OnPaint).
    TCanvas* Canvas();

    void SetWindowRegion(const std::vector<Platform::TRegionBand>& bands);
    // The window cut to a rectangle with rounded corners; WindowRegion gives its bands.
    void SetWindowRoundRect(const TRect& r, int ellipseWidth, int ellipseHeight);
    const std::vector<Platform::TRegionBand>& WindowRegion() const { return FRegion; }
    // The rounded rectangle the window is cut to, if it is; at a scale, the rectangle and the
    // ellipse that scale larger.
    struct TRoundRect {
        TRect Rect;
        int EllipseWidth = 0, EllipseHeight = 0;
    };
    std::optional<TRoundRect> WindowRoundRect(TScale scale = {}) const;
    // The region in pixels of the window drawn at a scale: the rounded rectangle made at that
    // size, or the bands with their edges scaled.
    std::vector<Platform::TRegionBand> WindowRegionAt(TScale scale) const;
    // The window from now on moves with the mouse until the left button is released; the press
    // under way ends without a click.
    void BeginWindowMove();
    int WindowMoveRequests() const { return FMoveRequests; }
    // Holds repaints of the window; unlocking shows every change at once.
    void LockWindowUpdate(bool locked);

    void InvalidateRect(const TRect& r);
    // Told of every area invalidated, clipped to the window (tests and measurements set it).
    std::function<void(const TRect&)> OnInvalidate;
    // With the trace on, marks the phase once the window shows everything changed so far:
    // now when nothing waits to be painted, else when the window has painted.
    void TraceWhenOnScreen(std::string what);
    // The window system has painted the window; its host calls this after each paint.
    void Painted();
    // Hands the window system every change held back for the next display frame: the program
    // goes idle.
    void FlushPaints();

    TInputDispatcher& Input() { return *FInput; }
    TFormHost* Host() const { return FHost.get(); }
    void Paint(TCanvas& canvas) override;

    virtual void KeyDown(unsigned short& key, TShiftState shift);

    // The controls assistive technology is told of, in reading order, and what each is. By
    // default the tab stops, as buttons named by their hints.
    virtual std::vector<TControl*> AccessibleChildren();
    virtual TAccessibleInfo AccessibleInfo(const TControl& control);
    // False while the form takes no commands: its controls are then reported unavailable.
    virtual bool Available() const { return true; }
    // Tells assistive technology that the controls it is told of, or what they are, changed.
    void AccessibleChanged();
    // The form shows a description (UTF-8, as read) of one of the controls it tells assistive
    // technology of: a box under the page, say.
    void DescriptionShown(const TControl& control, const std::string& text);
    // A control on the form goes: the focus and assistive technology let go of it.
    void ControlGoing(const TControl& control);

private:
    std::unique_ptr<TInputDispatcher> FInput;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TFormHost> FHost;
    std::unique_ptr<TPaintPacer> FPacer;
    std::string FCaption;
    std::vector<Platform::TRegionBand> FRegion;
    std::optional<TRoundRect> FRoundRect;
    bool FUpdatesLocked = false;
    std::vector<TRect> FHeldUpdates;
    bool FRepaintPending = false;
    std::vector<std::string> FTraceOnPaint;
    bool FShown = false;
    bool FClosing = false;
    int FMoveRequests = 0;
};
