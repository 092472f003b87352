/*
 * Draws an author's marks over a page: thin boxes and section names for the whole page, or a
 * thicker frame with handles for one picture item. Both painters take ready-made boxes and pair
 * them with the page's items by index, so the two lists must be in the same order. The helpers
 * share one canvas and leave it changed, so each sets the colours and brush style it needs.
 */
#include "items/Outline.h"

#include "layout/Layout.h"
#include "vcl/graphics/Canvas.h"

#include <string>

namespace {

constexpr TColor PictureLine = RGBColor(230, 0, 200);
constexpr TColor TitleLine = RGBColor(0, 150, 210);
constexpr TColor FreeTextMark = RGBColor(240, 110, 0);

void Box(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Pen.Color = color;
    // A clear brush keeps Rectangle from filling the page under the outline; Name leaves a solid
    // one behind.
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// The section's name in small type on white, at the given point.
void Name(TCanvas& canvas, int x, int y, const std::string& name, TColor color) {
    canvas.Font.SetName("Arial");
    canvas.Font.SetHeight(-9);
    canvas.Font.SetStyle(0);
    canvas.Font.SetCharset(DEFAULT_CHARSET);
    canvas.Font.SetColor(color);
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.TextOut(x, y, name);
}

// Page boxes count from the page area's corner, so its offset is added. Right and bottom lie one
// past the last pixel, as Rectangle expects.
TRect OnWindow(const Layout::TBox& box) {
    const int left = Layout::PageArea.Left + box.Left;
    const int top = Layout::PageArea.Top + box.Top;
    return {left, top, left + box.Width, top + box.Height};
}

// A title or free text shows while its caption for the language shown is not empty.
bool CaptionShown(const TLangValues& captions, const TPageState& state) {
    // Static, so that it outlives the call if LanguageValue hands back a reference to it.
    static const std::string None;
    // The built-in language's value is passed as the fallback for the shown language's, and the
    // empty string as the fallback for that.
    return !LanguageValue(captions, state.Shown, LanguageValue(captions, state.BuiltIn, None)).empty();
}

} // namespace

void PaintOutline(const TPageModel& page, const TPageState& state, const TPageBoxes& boxes, TCanvas& canvas) {
    for (const TStripButton& button : boxes.Strip.ToolButtons) {
        // Strip boxes are used as window coordinates already, so they skip OnWindow.
        const Layout::TBox& b = button.Box;
        Box(canvas, {b.Left, b.Top, b.Right(), b.Bottom()}, PictureLine);
        Name(canvas, b.Left + 1, b.Top + 1, "TOOLBUTTON" + std::to_string(button.Number), PictureLine);
    }
    for (const TPictureBoxes& picture : boxes.Pictures) {
        const TRect r = OnWindow(picture.Picture);
        Box(canvas, r, PictureLine);
        Name(canvas, r.Left + 1, r.Top + 1, "IMAGE" + std::to_string(picture.Number), PictureLine);
    }
    // A second pass, so that the title boxes lie over every picture's box and name.
    for (size_t i = 0; i < boxes.Pictures.size(); ++i)
        if (CaptionShown(page.Pictures[i].Title, state)) Box(canvas, OnWindow(boxes.Pictures[i].Title), TitleLine);
    for (size_t i = 0; i < boxes.Texts.size(); ++i) {
        if (!CaptionShown(page.Texts[i].Text, state)) continue;
        const TFreeTextPlace& place = boxes.Texts[i];
        const TRect r = OnWindow({place.Left, place.Top, 0, 0});
        canvas.Pen.Color = FreeTextMark;
        // LineTo leaves out its end point, so -3 to +4 draws seven pixels centred on the start
        // point: for Left 100, pixels 97 to 103.
        canvas.MoveTo(r.Left - 3, r.Top);
        canvas.LineTo(r.Left + 4, r.Top);
        canvas.MoveTo(r.Left, r.Top - 3);
        canvas.LineTo(r.Left, r.Top + 4);
        Name(canvas, r.Left + 3, r.Top - 11, "TEXT" + std::to_string(place.Number), FreeTextMark);
    }
}

void PaintSelection(const TPageModel& page, const TPageBoxes& boxes, int number, TCanvas& canvas) {
    for (size_t i = 0; i < boxes.Pictures.size(); ++i) {
        if (boxes.Pictures[i].Number != number) continue;
        const TRect picture = OnWindow(boxes.Pictures[i].Picture);
        for (const TRect& r : {picture, OnWindow(boxes.Pictures[i].Title)}) {
            Box(canvas, r, SelectionLine);
            // One pixel further in, which makes the line two pixels thick without touching the
            // pen's width.
            Box(canvas, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, SelectionLine);
        }
        if (page.Pictures[i].AutoSize) return;
        constexpr int Half = 3;
        canvas.Pen.Color = SelectionLine;
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = clWhite;
        const int midX = (picture.Left + picture.Right) / 2, midY = (picture.Top + picture.Bottom) / 2;
        // Right - 1 and Bottom - 1 are the last pixels inside: a box from 100 to 200 gets handles
        // centred on 100, 150 and 199, each seven pixels square. The centre of the box is skipped,
        // which leaves eight.
        for (const int x : {picture.Left, midX, picture.Right - 1})
            for (const int y : {picture.Top, midY, picture.Bottom - 1})
                if (x != midX || y != midY) canvas.Rectangle(x - Half, y - Half, x + Half + 1, y + Half + 1);
        return;
    }
}
