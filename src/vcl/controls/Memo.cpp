/*
 * Keeps a list of text lines and paints them from the top of the box, one line height apart. Each
 * change to the list asks for a repaint, and the lines in view are laid out anew each time.
 */
#include "vcl/controls/Memo.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/TextLayout.h"

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 89);
    SetParentColor(false);
    SetColor(clWindow);
    // As with the classic toolkit's memo, the focus stops at it unless told otherwise.
    SetTabStop(true);
}

void TMemo::Clear() {
    if (FLines.empty()) return;
    FLines.clear();
    Invalidate();
}

void TMemo::Add(const std::string& line) {
    FLines.push_back(line);
    Invalidate();
}

// The last line gets its CR LF too: "a" and "b" give "a\r\nb\r\n", while no lines give an empty
// string.
std::string TMemo::Text() const {
    std::string s;
    for (const std::string& line : FLines)
        s += line + "\r\n";
    return s;
}

void TMemo::Paint(TCanvas& canvas) {
    TPainter& p = *canvas.Painter();
    p.FillRect(ClientRect(), Color());
    const int lineHeight = GraphicsBackend().FontMetrics(*Font()).Height;
    const int margin = TextMargin;
    int y = 0;
    for (const std::string& line : FLines) {
        if (y >= Height()) break;
        const auto text = GraphicsBackend().LayoutText(*Font(), DrawnText(line, Font()->Charset(), TextEncoding()));
        p.DrawText(*text, margin, y, Font()->Color());
        y += lineHeight;
    }
}
