#pragma once

#include "vcl/core/Component.h"
#include "vcl/graphics/Font.h"

class TWinControl;
class TForm;
class TCanvas;

// A visible control: bounds within its parent, visibility, colour and font with the
// parent-colour and parent-font rules, z-order and mouse events.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    std::string ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The form this control lies on, through its parents; null when it lies on none.
    TForm* ParentForm() const;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
    TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
    int ClientWidth() const { return FWidth; }
    int ClientHeight() const { return FHeight; }
    // The control's rectangle in the coordinates of its form.
    TRect FormRect() const;
    TPoint FormToClient(TPoint p) const;

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and through every parent.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled) { FEnabled = enabled; }

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& hint) { FHint = hint; }
    bool ShowHint() const;
    void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v) { FParentShowHint = v; }

    // Whether the keyboard's focus stops at the control, and its place in the form's order of
    // stops (lower first; equal places in creation order).
    virtual bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v) { FTabOrder = v; }
    // A stop that shows and is enabled, so the focus can rest on it now.
    bool CanFocus() const { return TabStop() && Showing() && Enabled(); }

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor c) { FCursor = c; }

    TColor Color() const { return FColor; }
    void SetColor(TColor c);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    // How the bytes of the control's caption, lines and hint read; 8-bit by default.
    TTextEncoding TextEncoding() const { return FTextEncoding; }
    void SetTextEncoding(TTextEncoding encoding);

    TFont* Font() { return &FFont; }
    const TFont* Font() const { return &FFont; }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);

    void BringToFront();
    void SendToBack();
    void Invalidate();

    virtual bool IsWindowed() const { return false; }
    // The control as the form it is, or null: asked at every invalidation, so no cast.
    virtual TForm* AsForm() { return nullptr; }
    virtual const TForm* AsForm() const { return nullptr; }
    // Paints the control on a canvas whose origin is the control's top-left corner.
    virtual void Paint(TCanvas&) {}

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    // The keyboard's focus, shown, comes to the control or leaves it.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Called by the input dispatcher.
    virtual void Click();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void DoEnter();
    virtual void DoExit();

    // The parent's colour or font changed: follow it where the control uses its parent's.
    virtual void ParentColorChanged();
    virtual void ParentFontChanged();

protected:
    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void BoundsChanged() {}
    void InvalidateFormRect(const TRect& r);
    // The control moved or hid: the keyboard focus's outline around it follows.
    void FocusMayHaveMoved();

private:
    friend class TWinControl;
    friend class TInputDispatcher;
    TWinControl* FParent = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TAlign FAlign = alNone;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    bool FTabStop = false;
    int FTabOrder = 0;
    // The keyboard's focus rests on the control (kept by the input dispatcher).
    bool FFocused = false;
    TCursor FCursor = crDefault;
    TColor FColor = clBtnFace;
    bool FParentColor = true;
    TFont FFont;
    TTextEncoding FTextEncoding = TTextEncoding::Ansi;
    bool FParentFont = true;
    bool FApplyingParentFont = false;
};
