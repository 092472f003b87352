/*
 * Draws a picture stretched into the rectangle DestRect works out at each paint from the flags and
 * both sizes. Changes the picture reports reach PictureChanged through OnChange; it aligns a
 * bitmap's transparency, fits an auto-sized control and repaints. Center, Stretch and Proportional
 * therefore need only storing and a repaint.
 */
#include "vcl/controls/Image.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() {
    // The handler captures this, so it is detached before the members are destroyed.
    FPicture.OnChange = nullptr;
}

TCanvas* TImage::Canvas() {
    if (!FPicture.Graphic()) {
        auto bmp = std::make_unique<TBitmap>();
        bmp->SetSize(Width(), Height());
        FPicture.SetGraphic(std::move(bmp));
    }
    auto* bmp = dynamic_cast<TBitmap*>(FPicture.Graphic());
    if (!bmp) throw Exception("Can only modify an image if it contains a bitmap");
    return bmp->Canvas();
}

void TImage::SetAutoSize(bool v) {
    FAutoSize = v;
    if (v) SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
}

void TImage::SetCenter(bool v) {
    FCenter = v;
    Invalidate();
}

void TImage::SetStretch(bool v) {
    FStretch = v;
    Invalidate();
}

void TImage::SetProportional(bool v) {
    FProportional = v;
    Invalidate();
}

void TImage::SetTransparent(bool v) {
    FTransparent = v;
    if (TGraphic* g = FPicture.Graphic(); g && g->ClassNameIs("TBitmap")) g->SetTransparent(v);
    Invalidate();
}

void TImage::PictureChanged() {
    TGraphic* g = FPicture.Graphic();
    // The inequality ends the recursion: the nested call finds both flags equal and does the
    // resizing and repainting itself.
    if (g && g->ClassNameIs("TBitmap") && g->Transparent() != FTransparent) {
        g->SetTransparent(FTransparent); // reports another change, which lands here again
        return;
    }
    if (FAutoSize && g && !g->Empty()) SetBounds(Left(), Top(), g->Width(), g->Height());
    Invalidate();
}

TRect TImage::DestRect() const {
    const TGraphic* g = FPicture.Graphic();
    int w = g ? g->Width() : 0;
    int h = g ? g->Height() : 0;
    const int cw = Width(), ch = Height();
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (FProportional) {
        // Without Stretch, Proportional only shrinks a picture that is too large; with it, small
        // ones grow too.
        if (FStretch || w > cw || h > ch) {
            // Largest size that fits with the width-to-height ratio kept.
            if (cw > 0 && ch > 0) {
                // The tighter side decides: 200x100 in a 105x105 control compares 0.525 with 1.05,
                // giving 105x52.
                if (double(cw) / w < double(ch) / h) {
                    h = int(double(h) * cw / w);
                    w = cw;
                } else {
                    w = int(double(w) * ch / h);
                    h = ch;
                }
            }
        }
    } else if (FStretch) {
        w = cw;
        h = ch;
    }
    TRect r{0, 0, w, h};
    // A picture larger than the control gets negative offsets, so its middle shows.
    if (FCenter) r = r.Offset((cw - w) / 2, (ch - h) / 2);
    return r;
}

void TImage::Paint(TCanvas& canvas) {
    if (const TGraphic* g = FPicture.Graphic(); g && !g->Empty()) canvas.StretchDraw(DestRect(), *g);
}
