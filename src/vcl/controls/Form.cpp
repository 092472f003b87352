/*
 * Runs a top-level window: Show creates the host that puts it on the screen, and later changes of
 * title or region are passed on to that host if there is one. Invalidated areas go to the pacer,
 * or wait in FHeldUpdates while updates are locked; the pacer calls the host's Update, and the
 * host answers with Painted once the window is drawn. Close asks OnCloseQuery, then OnClose, and
 * hides the window without deleting the form.
 */
#include "vcl/controls/Form.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/FormHost.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/PaintPacer.h"
#include "vcl/core/Trace.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Font.h"

#include "platform/RoundRectRegion.h"

#include <utility>

TForm::TForm(TComponent* owner)
    : TWinControl(owner), FInput(std::make_unique<TInputDispatcher>(*this)), FCanvas(std::make_unique<TCanvas>()) {
    SetParentColor(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetVisible(false);
}

TForm::~TForm() {
    ReleaseHandles();
    // The window goes first so that nothing paints or delivers input into a half-deleted form.
    FPacer.reset();
    FHost.reset();
    // Done while FInput still exists: a control destroyed on this form calls ControlGoing, which
    // uses it.
    DestroyComponents();
}

void TForm::Show() {
    if (!FHost) {
        FHost = Application->CreateHost(*this);
        if (FHost) FPacer = std::make_unique<TPaintPacer>([this](const TRect& r) { FHost->Update(r); });
    }
    // Both are read before the lines below change them. OnShow runs with the form already visible
    // but not yet centred, so a size set there counts in the centring.
    const bool first = !FShown;
    const bool wasHidden = !Visible();
    FShown = true;
    SetVisible(true);
    if (first && OnShow) OnShow(this);
    if (FHost && wasHidden && CenterOnScreen) {
        // The screen is in pixels and the form in units, so its size is scaled first: 400 units at
        // scale 2 are 800 pixels, which on a screen 1920 wide leaves (1920 - 800) / 2 = 560 on the
        // left.
        const TRect screen = FHost->ScreenArea();
        const TScale scale = FHost->Scale();
        if (!screen.IsEmpty())
            FHost->MoveTo({screen.Left + (screen.Width() - scale.Pixel(Width())) / 2,
                           screen.Top + (screen.Height() - scale.Pixel(Height())) / 2});
    }
    if (FHost) FHost->Show();
    if (first && FHost) {
        Trace::Mark("window shown");
        TraceWhenOnScreen("first paint");
    }
}

void TForm::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    if (FHost) FHost->SetTitle(caption.empty() ? Application->Title() : caption);
}

void TForm::TraceWhenOnScreen(std::string what) {
    if (!Trace::On()) return;
    if (FRepaintPending)
        FTraceOnPaint.push_back(std::move(what));
    else
        Trace::Mark(what);
}

void TForm::Painted() {
    if (FPacer) FPacer->Painted();
    FRepaintPending = false;
    for (const std::string& what : std::exchange(FTraceOnPaint, {}))
        Trace::Mark(what);
}

void TForm::FlushPaints() {
    if (FPacer) FPacer->Flush();
}

void TForm::Close() {
    // A handler below that calls Close again returns here instead of running the queries a second
    // time.
    if (FClosing) return;
    FClosing = true;
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) {
        FClosing = false;
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(this, action);
    // Only caNone keeps the window; with any other action it is hidden.
    if (action == TCloseAction::caNone) {
        FClosing = false;
        return;
    }
    SetVisible(false);
    if (FHost) FHost->Hide();
    if (Application->MainForm() == this) Application->Terminate();
}

TCanvas* TForm::Canvas() {
    return FCanvas.get();
}

void TForm::SetWindowRegion(const std::vector<Platform::TRegionBand>& bands) {
    FRegion = bands;
    // Otherwise WindowRegionAt would go on using the earlier rounded rectangle instead of these
    // bands.
    FRoundRect.reset();
    if (FHost) FHost->SetRegion(bands);
}

void TForm::SetWindowRoundRect(const TRect& r, int ellipseWidth, int ellipseHeight) {
    FRegion = Platform::RoundRectRegion(r.Left, r.Top, r.Right, r.Bottom, ellipseWidth, ellipseHeight);
    FRoundRect = TRoundRect{r, ellipseWidth, ellipseHeight};
    if (FHost) FHost->SetRoundRectRegion(r, ellipseWidth, ellipseHeight);
}

std::optional<TForm::TRoundRect> TForm::WindowRoundRect(TScale scale) const {
    if (!FRoundRect) return std::nullopt;
    return TRoundRect{scale.Pixels(FRoundRect->Rect), scale.Pixel(FRoundRect->EllipseWidth),
                      scale.Pixel(FRoundRect->EllipseHeight)};
}

std::vector<Platform::TRegionBand> TForm::WindowRegionAt(TScale scale) const {
    // The corners are computed afresh at the larger size, because scaled bands would only enlarge
    // the steps of the small ones.
    if (const std::optional<TRoundRect> round = WindowRoundRect(scale)) {
        const TRect& r = round->Rect;
        return Platform::RoundRectRegion(r.Left, r.Top, r.Right, r.Bottom, round->EllipseWidth, round->EllipseHeight);
    }
    std::vector<Platform::TRegionBand> bands;
    bands.reserve(FRegion.size());
    for (const Platform::TRegionBand& b : FRegion) {
        const TRect r = scale.Pixels({b.Left, b.Top, b.Right, b.Bottom});
        bands.push_back({r.Left, r.Top, r.Right, r.Bottom});
    }
    return bands;
}

void TFormHost::SetRoundRectRegion(const TRect& r, int ellipseWidth, int ellipseHeight) {
    SetRegion(Platform::RoundRectRegion(r.Left, r.Top, r.Right, r.Bottom, ellipseWidth, ellipseHeight));
}

void TForm::BeginWindowMove() {
    ++FMoveRequests;
    // Ended before the system takes the mouse over, so that the release that ends the move does
    // not click a control.
    FInput->CancelPress();
    if (FHost) FHost->StartSystemMove();
}

void TForm::LockWindowUpdate(bool locked) {
    // A flag and not a count: one unlock ends however many locks came before.
    FUpdatesLocked = locked;
    if (locked || !FPacer) return;
    for (const TRect& r : FHeldUpdates)
        FPacer->Changed(r);
    FHeldUpdates.clear();
}

void TForm::InvalidateRect(const TRect& r) {
    const TRect clipped = r.Intersect(ClientRect());
    if (clipped.IsEmpty()) return;
    // Told also while updates are locked or before there is a window.
    if (OnInvalidate) OnInvalidate(clipped);
    if (!FPacer) return;
    // Set for held areas too, so that TraceWhenOnScreen waits for them.
    FRepaintPending = true;
    if (FUpdatesLocked)
        FHeldUpdates.push_back(clipped);
    else
        FPacer->Changed(clipped);
}

void TForm::Paint(TCanvas&) {}

void TForm::KeyDown(unsigned short& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TForm::AccessibleChanged() {
    if (FHost) FHost->AccessibleChanged();
}

void TForm::DescriptionShown(const TControl& control, const std::string& text) {
    if (FHost) FHost->DescriptionShown(control, text);
}

void TForm::ControlGoing(const TControl& control) {
    FInput->ControlChanged(control);
    if (FHost) FHost->ControlGoing(control);
}

std::vector<TControl*> TForm::AccessibleChildren() {
    return FInput->FocusOrder();
}

TAccessibleInfo TForm::AccessibleInfo(const TControl& control) {
    return {TAccessibleRole::Button, DrawnText(control.Hint(), control.Font()->Charset(), control.TextEncoding()), {}};
}
