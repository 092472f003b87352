/*
 * Paints a form from back to front into a painter or a new bitmap. PaintForm lays down the form's
 * colour and runs the form's handlers before and after the controls, with the focus outline on top
 * of everything. PaintChildren and PaintChild call each other down the control tree, and at each
 * level the painter's origin, its clip and the area to paint move into that control's coordinates.
 */
#include "vcl/controls/Renderer.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"

namespace {

bool Intersects(const TRect& a, const TRect& b) {
    return !a.Intersect(b).IsEmpty();
}

void PaintChild(TControl& c, TPainter& p, const TRect& area);

// Graphic children first, then windowed ones; each kind in z-order. Children outside the area
// to paint (in the parent's coordinates) are skipped.
void PaintChildren(TWinControl& w, TPainter& p, const TRect& area) {
    // A copy, so that painting stands on the list as it was when it began.
    const std::vector<TControl*> children = w.ControlList(); // NOLINT(performance-unnecessary-copy-initialization)
    for (int pass = 0; pass < 2; ++pass)
        for (TControl* c : children)
            if (c->IsWindowed() == (pass == 1) && c->Visible()) PaintChild(*c, p, area);
}

// The area comes in the parent's coordinates and goes on in the control's own: for a control at
// (10, 20), 50 by 30, the area (0, 0, 30, 40) is cut to (10, 20, 30, 40) and handed on as (0, 0,
// 20, 20). Save and Restore keep the shift and clip from reaching the next sibling.
void PaintChild(TControl& c, TPainter& p, const TRect& area) {
    if (c.Width() <= 0 || c.Height() <= 0) return;
    const TRect bounds = c.BoundsRect();
    if (!Intersects(bounds, area)) return;
    p.Save();
    p.Translate(c.Left(), c.Top());
    p.ClipTo(c.ClientRect());
    TCanvas canvas(&p);
    c.Paint(canvas);
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        PaintChildren(*w, p, area.Intersect(bounds).Offset(-c.Left(), -c.Top()));
    p.Restore();
}

// A ring of one-pixel lines just inside r.
void Ring(TPainter& p, const TRect& r, TColor color) {
    p.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, color);
    p.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, color);
    // The sides leave out the top and bottom rows, so no corner is filled twice.
    p.FillRect({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
    p.FillRect({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
}

// The keyboard focus's outline lies around the control, never over it.
void PaintFocus(TForm& form, TPainter& p) {
    const TInputDispatcher& input = form.Input();
    const TControl* c = input.FocusControl();
    if (!input.FocusShown() || !c || !c->Showing()) return;
    const TRect outline = TInputDispatcher::OutlineRect(*c);
    Ring(p, outline, form.FocusHaloColor);
    Ring(p, outline.Inflate(-1), form.FocusColor);
}

} // namespace

void PaintForm(TForm& form, TPainter& p, const TRect& clip) {
    p.Save();
    p.ClipTo(clip);
    p.FillRect(clip, form.Color());
    const auto paintOnCanvas = [&](const TNotifyEvent& paint) {
        if (!paint) return;
        // The canvas has the painter only while the handler runs, since p belongs to the caller
        // and may not outlive this call.
        form.Canvas()->SetPainter(&p);
        paint(&form);
        form.Canvas()->SetPainter(nullptr);
    };
    paintOnCanvas(form.OnPaint);
    PaintChildren(form, p, clip);
    paintOnCanvas(form.OnPaintOver);
    PaintFocus(form, p);
    p.Restore();
}

std::unique_ptr<TBitmap> RenderForm(TForm& form) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(form.Width(), form.Height());
    if (bmp->Empty()) return bmp;
    PaintForm(form, *GraphicsBackend().PaintOn(bmp->Pixels()), form.ClientRect());
    bmp->Modified();
    return bmp;
}

std::unique_ptr<TBitmap> RenderForm(TForm& form, TScale scale) {
    if (scale == TScale()) return RenderForm(form);
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(scale.Pixel(form.Width()), scale.Pixel(form.Height()));
    if (bmp->Empty()) return bmp;
    // The clip stays in form coordinates although the bitmap is sized in scaled pixels; the
    // painter made for this scale does the conversion.
    PaintForm(form, *GraphicsBackend().PaintScaledOn(bmp->Pixels(), scale), form.ClientRect());
    bmp->Modified();
    return bmp;
}
