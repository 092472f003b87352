// Painting the window frame into the background bitmap from the built-in pieces.

#include "frame/Frame.h"

#include "resources/BuiltInBitmaps.h"
#include "scene/SceneForm.h"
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

// The order matters: corner and end pieces, solid fills, the strip, and last the stretched runs,
// which copy pixels already on the background. The logo, close and back faces go to their own
// images in their rest look, with the publisher's logo if FPublisher holds one by then.
void TFrame::PaintChrome(const TStripLayout& strip, TBitmap& scratch) {
    using namespace Layout;
    TCanvas& bg = *FBackground.Canvas();
    DrawPiece(scratch, BuiltInBitmap::TopLeftCorner, bg, TopLeftCorner.Left, TopLeftCorner.Top);
    DrawPiece(scratch, BuiltInBitmap::BottomLeftCorner, bg, BottomLeftCorner.Left, BottomLeftCorner.Top);
    DrawPiece(scratch, BuiltInBitmap::TopRightCorner, bg, TopRightCorner.Left, TopRightCorner.Top);
    DrawPiece(scratch, BuiltInBitmap::BottomRightCorner, bg, BottomRightCorner.Left, BottomRightCorner.Top);
    DrawPiece(scratch, BuiltInBitmap::LinkPanelEnd, bg, LinkPanelEnd.Left, LinkPanelEnd.Top);
    // Rectangle outlines with the pen and fills with the brush, so both take the same colour. The
    // width of 1 also serves StretchRows and StretchColumns, which set the pen's colour but not
    // its width.
    bg.Pen.Color = TSceneForm::FrameColor;
    bg.Pen.Width = 1;
    bg.Brush.Color = TSceneForm::FrameColor;
    bg.Brush.Style = bsSolid;
    // The description panel's fill lies under the box, but at a scale that is not whole the pixels
    // beside the lower corners are smoothed with what lies there.
    for (const TBox& fill : {LinkPanelFill, ButtonBarFill, DescriptionPanelFill})
        bg.Rectangle(fill.Left, fill.Top, fill.Right(), fill.Bottom());
    if (const std::optional<TBox>& painted = strip.Painted) {
        // Between the caps, the rows at the band's top and bottom repeat the left cap's edge.
        const int left = painted->Left + StripCapWidth;
        // With painted from 100 to 300 and caps of 10, left is 110 and right 290, which leaves 180
        // columns to stretch. A band narrower than two caps would make that length negative.
        const int right = painted->Right() - StripCapWidth;
        DrawPiece(scratch, BuiltInBitmap::StripLeftCap, bg, painted->Left, painted->Top);
        DrawPiece(scratch, BuiltInBitmap::StripRightCap, bg, right, painted->Top);
        StretchRows(left, painted->Top, StripEdgeRows, right - left);
        StretchRows(left, painted->Bottom() - StripEdgeRows, StripEdgeRows, right - left);
    }
    DrawLogoFace(TButtonLook::Rest);
    DrawPiece(scratch, BuiltInBitmap::CloseFace, *FScene.CloseFace->Canvas(), 0, 0);
    const bool back = strip.BackSocket.has_value();
    if (back) {
        DrawPiece(scratch, BuiltInBitmap::BackSocket, bg, strip.BackSocket->Left, strip.BackSocket->Top);
        // scratch still holds the socket from the line above; loading the back face first would
        // put the wrong picture on the scene.
        FScene.Canvas()->Draw(strip.BackSocket->Left, strip.BackSocket->Top, scratch);
        DrawPiece(scratch, BuiltInBitmap::BackFace, *FScene.BackFace->Canvas(), 0, 0);
    }
    // Set in both cases, so a strip without a socket hides a back button shown for an earlier one.
    FScene.BackFace->SetVisible(back);
    FScene.BackButton->SetVisible(back);
    for (const TStretch& run : StretchedColumns)
        StretchColumns(run.X, run.Y, run.Count, run.Length);
    for (const TStretch& run : StretchedRows)
        StretchRows(run.X, run.Y, run.Count, run.Length);
}

// Carries the pixel left of x across length columns, row by row. With x 10, y 5, count 2 and
// length 4, rows 5 and 6 fill columns 10 to 13 with the colour each has at column 9; LineTo leaves
// out its end point, column 14.
void TFrame::StretchRows(int x, int y, int count, int length) {
    TCanvas& bg = *FBackground.Canvas();
    for (int i = 0; i < count; ++i) {
        bg.Pen.Color = bg.Pixels(x - 1, y + i);
        bg.MoveTo(x, y + i);
        bg.LineTo(x + length, y + i);
    }
}

// Works downwards in the same way, repeating the pixel just above y in each column, so that row
// has to be painted before the call.
void TFrame::StretchColumns(int x, int y, int count, int length) {
    TCanvas& bg = *FBackground.Canvas();
    for (int i = 0; i < count; ++i) {
        bg.Pen.Color = bg.Pixels(x + i, y - 1);
        bg.MoveTo(x + i, y);
        bg.LineTo(x + i, y + length);
    }
}

void TFrame::DrawButtonFace(TImage* image, int resource) {
    TBitmap face;
    face.LoadFromResourceID(resource);
    image->Canvas()->Draw(0, 0, face);
}

// The two links change by font colour and the other buttons by redrawing their face; a look other
// than Hover counts as rest.
void TFrame::ShowButtonLook(TFrameButtonKind kind, TButtonLook look) {
    const bool hovered = look == TButtonLook::Hover;
    switch (kind) {
    case TFrameButtonKind::WebLink:
        FScene.WebLink->Font()->SetColor(hovered ? TSceneForm::WebLinkHoverColor : TSceneForm::WebLinkColor);
        return;
    case TFrameButtonKind::MailLink:
        FScene.MailLink->Font()->SetColor(hovered ? TSceneForm::MailLinkHoverColor : TSceneForm::MailLinkColor);
        return;
    case TFrameButtonKind::Logo:
        DrawLogoFace(look);
        return;
    case TFrameButtonKind::Back:
        DrawButtonFace(FScene.BackFace, hovered ? BuiltInBitmap::BackFaceHover : BuiltInBitmap::BackFace);
        return;
    case TFrameButtonKind::Close:
        DrawButtonFace(FScene.CloseFace, hovered ? BuiltInBitmap::CloseFaceHover : BuiltInBitmap::CloseFace);
        return;
    }
}

// Each look falls back by itself: a publisher with a rest face but no hover face gets the built-in
// picture on hover.
void TFrame::DrawLogoFace(TButtonLook look) {
    const std::shared_ptr<TBitmap>& own = look == TButtonLook::Hover ? FPublisher.LogoFaceHover : FPublisher.LogoFace;
    if (!own) {
        DrawButtonFace(FScene.LogoFace,
                       look == TButtonLook::Hover ? BuiltInBitmap::LogoFaceHover : BuiltInBitmap::LogoFace);
        return;
    }
    FScene.LogoFace->Canvas()->Draw(0, 0, *own);
}
