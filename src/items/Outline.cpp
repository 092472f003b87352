#include "items/Outline.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "layout/Layout.h"
#include "vcl/graphics/Canvas.h"

#include <string>

namespace {

constexpr TColor PictureLine = RGBColor(230, 0, 200);
constexpr TColor TitleLine = RGBColor(0, 150, 210);
constexpr TColor FreeTextMark = RGBColor(240, 110, 0);

void Box(TCanvas& canvas, const TRect& r, TColor color) {
    canvas.Pen.Color = color;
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

std::string SectionOf(const TItemPicture& picture) {
    if (picture.Tag >= Layout::ToolButtonTag(Layout::FirstToolButton))
        return "TOOLBUTTON" + std::to_string(picture.Tag - Layout::ToolButtonTag(0));
    return "IMAGE" + std::to_string(picture.Tag);
}

} // namespace

void PaintOutline(const TComponent& window, TCanvas& canvas) {
    ForEachItem<TItemPicture>(window, [&](const TItemPicture& picture) {
        if (picture.Tag == Layout::BackgroundTag || !picture.Showing()) return;
        const TRect r = picture.FormRect();
        Box(canvas, r, PictureLine);
        Name(canvas, r.Left + 1, r.Top + 1, SectionOf(picture), PictureLine);
    });
    ForEachItem<TItemTitle>(window, [&](const TItemTitle& title) {
        if (title.Showing()) Box(canvas, title.FormRect(), TitleLine);
    });
    ForEachItem<TFreeTextLabel>(window, [&](const TFreeTextLabel& text) {
        if (!text.Showing()) return;
        const TRect r = text.FormRect();
        canvas.Pen.Color = FreeTextMark;
        canvas.MoveTo(r.Left - 3, r.Top);
        canvas.LineTo(r.Left + 4, r.Top);
        canvas.MoveTo(r.Left, r.Top - 3);
        canvas.LineTo(r.Left, r.Top + 4);
        Name(canvas, r.Left + 3, r.Top - 11, "TEXT" + std::to_string(text.Tag), FreeTextMark);
    });
}
