// Painting the window frame into Background from the built-in pieces.

#include "shell/CdRunMain.h"

#include "resources/BuiltInBitmaps.h"
#include "vcl/graphics/Canvas.h"

namespace {

// Every piece is drawn the same way: emptied scratch bitmap, loaded by number, drawn opaque.
void DrawPiece(TBitmap& scratch, int resource, TCanvas& canvas, int x, int y) {
    scratch.SetWidth(0);
    scratch.SetHeight(0);
    scratch.LoadFromResourceID(resource);
    canvas.Draw(x, y, scratch);
}

} // namespace

void TForm1::PaintChrome(int stripUnits, bool back, TBitmap& scratch) {
    TCanvas& bg = *Background.Canvas();
    DrawPiece(scratch, BuiltInBitmap::TopLeftCorner, bg, 0, 0);
    DrawPiece(scratch, BuiltInBitmap::BottomLeftCorner, bg, 0, 400);
    DrawPiece(scratch, BuiltInBitmap::TopRightCorner, bg, 592, 0);
    DrawPiece(scratch, BuiltInBitmap::BottomRightCorner, bg, 608, 400);
    DrawPiece(scratch, BuiltInBitmap::LinkPanelEnd, bg, 200, 0);
    bg.Pen.Color = FrameColor;
    bg.Pen.Width = 1;
    bg.Brush.Color = FrameColor;
    bg.Brush.Style = bsSolid;
    bg.Rectangle(32, 4, 200, 42);
    bg.Rectangle(232, 4, ClientWidth() - 48, 40);
    if (stripUnits != 0) {
        const int w = 40 * stripUnits;
        DrawPiece(scratch, BuiltInBitmap::StripLeftCap, bg, StripLeft - 4, 8);
        DrawPiece(scratch, BuiltInBitmap::StripRightCap, bg, StripLeft + w, 8);
        StretchRows(StripLeft, 8, 4, w);
        StretchRows(StripLeft, 36, 4, w);
    }
    DrawLogoFace(TButtonLook::Rest);
    DrawPiece(scratch, BuiltInBitmap::CloseFace, *MenuCloseImg->Canvas(), 0, 0);
    if (back) {
        DrawPiece(scratch, BuiltInBitmap::BackSocket, bg, 561, 5);
        Canvas()->Draw(561, 5, scratch);
        DrawPiece(scratch, BuiltInBitmap::BackFace, *MenuBackImg->Canvas(), 0, 0);
    }
    MenuBackImg->SetVisible(back);
    MenuBackLabel->SetVisible(back);
    StretchColumns(0, 48, 12, 352);
    StretchColumns(627, 48, 12, 352);
    StretchRows(32, 0, 4, ClientWidth() - 64);
    StretchRows(32, 4, 4, 168);
    StretchRows(32, 42, 6, 168);
    StretchRows(232, 40, 8, ClientWidth() - 280);
    StretchRows(32, 400, 8, ClientWidth() - 64);
    StretchRows(32, 472, 8, ClientWidth() - 64);
}

void TForm1::StretchRows(int x, int y, int count, int length) {
    TCanvas& bg = *Background.Canvas();
    for (int i = 0; i < count; ++i) {
        bg.Pen.Color = bg.Pixels(x - 1, y + i);
        bg.MoveTo(x, y + i);
        bg.LineTo(x + length, y + i);
    }
}

void TForm1::StretchColumns(int x, int y, int count, int length) {
    TCanvas& bg = *Background.Canvas();
    for (int i = 0; i < count; ++i) {
        bg.Pen.Color = bg.Pixels(x + i, y - 1);
        bg.MoveTo(x + i, y);
        bg.LineTo(x + i, y + length);
    }
}
