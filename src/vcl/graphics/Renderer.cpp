/*
 * Paints a form's background, then its OnPaint handler, then its controls, recursing from parent
 * to child. Each child gets the painter with its origin and clip moved to its own box, and the
 * saved state is restored afterwards.
 */
#include "vcl/graphics/Renderer.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/controls/Form.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/qt/RendererQt.h"

namespace {

void PaintChild(TControl& c, QPainter& p, const QRect& area);

// Graphic children first, then windowed ones; each kind in z-order. Children outside the area
// to paint (in the parent's coordinates) are skipped.
void PaintChildren(TWinControl& w, QPainter& p, const QRect& area) {
    const std::vector<TControl*> children = w.ControlList();
    // Pass 0 takes the graphic children and pass 1 the windowed ones, which therefore cover them.
    for (int pass = 0; pass < 2; ++pass)
        for (TControl* c : children)
            if (c->IsWindowed() == (pass == 1) && c->Visible()) PaintChild(*c, p, area);
}

void PaintChild(TControl& c, QPainter& p, const QRect& area) {
    if (c.Width() <= 0 || c.Height() <= 0) return;
    const QRect bounds(c.Left(), c.Top(), c.Width(), c.Height());
    if (!bounds.intersects(area)) return;
    p.save();
    p.translate(c.Left(), c.Top());
    p.setClipRect(QRect(0, 0, c.Width(), c.Height()), Qt::IntersectClip);
    TPaintDevice device;
    device.Painter = &p;
    TCanvas canvas(&device);
    c.Paint(canvas);
    // The area goes down in the child's coordinates: for a 100 x 100 child at 10, 20 and an area
    // of 50 x 50 at the origin, it is 40 x 30 at 0, 0.
    if (auto* w = dynamic_cast<TWinControl*>(&c))
        PaintChildren(*w, p, area.intersected(bounds).translated(-c.Left(), -c.Top()));
    p.restore();
}

} // namespace

void PaintForm(TForm& form, QPainter& p, const QRect& clip) {
    p.save();
    p.setClipRect(clip, Qt::IntersectClip);
    p.fillRect(clip, ToQColor(form.Color()));
    if (form.OnPaint) {
        TPaintDevice& device = form.PaintDevice();
        device.Painter = &p;
        form.OnPaint(&form);
        // The device belongs to the form and outlives this call; the painter may not.
        device.Painter = nullptr;
    }
    PaintChildren(form, p, clip);
    p.restore();
}

std::unique_ptr<TBitmap> RenderForm(TForm& form) {
    auto bmp = std::make_unique<TBitmap>();
    bmp->SetSize(form.Width(), form.Height());
    if (bmp->Empty()) return bmp;
    QImage img(form.Width(), form.Height(), QImage::Format_RGB32);
    {
        // The inner scope ends the painter before the image is handed on.
        QPainter p(&img);
        PaintForm(form, p, QRect(0, 0, form.Width(), form.Height()));
    }
    SetBitmapImage(*bmp, img);
    return bmp;
}
