/*
 * Lays out a label's caption, one line per newline, sizes the label to it and draws it. Layout is
 * the shared source of geometry: AdjustBounds takes the box from it, Paint draws its lines and
 * DrawnLines reports them, so all three agree. The result stays in FLayout beside the caption,
 * font and encoding it was made from, and is remade when one of these differs. Underline and
 * strike-out are left out of the laid-out text and drawn as filled bars.
 */
#include "vcl/controls/Label.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/TextLayout.h"

#include <algorithm>

namespace {

// The caption as shown: single "&" removed (the byte index of the character it underlines is
// kept), "&&" as "&". The text is UTF-8, so "&" never stands inside a character.
std::string DisplayText(const std::string& caption, int& underline) {
    // "A&&B&C" gives "A&BC" with underline 3, the byte index of C. Only the first single "&" sets
    // the underline; later ones are just dropped, and one at the very end underlines nothing.
    std::string out;
    underline = -1;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
                continue;
            }
            if (i + 1 < caption.size() && underline < 0) underline = int(out.size());
            continue;
        }
        out += caption[i];
    }
    return out;
}

// The length in bytes of the UTF-8 character that starts with this byte.
size_t CharacterLength(unsigned char lead) {
    // A stray continuation byte (0x80 to 0xBF) counts as 1, so the result is never 0. 0xC3 gives 2
    // and 0xE2 gives 3. The text may end sooner than the lead byte says, so callers must bound the
    // length.
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

struct TLabelLayout {
    // What the layout was made for; the colour is not part of it.
    std::string Caption;
    std::string FontName;
    int FontHeight = 0;
    TFontStyles FontStyle = 0;
    int Charset = 0;
    TTextEncoding Encoding = TTextEncoding::Ansi;

    TFontMetrics Metrics; // of the font as given, underline and strike-out included
    bool Underline = false;
    bool StrikeOut = false;
    // The size an auto-sized label takes; an empty caption measures as one blank.
    int BoxWidth = 0;
    int BoxHeight = 0;
    struct TLine {
        std::string Shown;
        std::unique_ptr<TTextLayout> Text; // without underline and strike-out: the label draws those
        int Width = 0;
        int UnderlineX = -1; // where the underlined character starts, -1 for none
        int UnderlineWidth = 0;
        size_t UnderlineByte = 0; // of Shown, with UnderlineX
    };
    std::vector<TLine> Lines;

    // Whatever the layout depends on has to be stored and compared here; an input left out would
    // leave the old layout on screen after it changed.
    bool Matches(const std::string& caption, const TFont& f, TTextEncoding encoding) const {
        return Caption == caption && FontName == f.Name() && FontHeight == f.Height() && FontStyle == f.Style() &&
               Charset == f.Charset() && Encoding == encoding;
    }
};

const TLabelLayout& TLabel::Layout() {
    const TFont& font = *Font();
    if (FLayout && FLayout->Matches(FCaption, font, TextEncoding())) return *FLayout;
    auto layout = std::make_unique<TLabelLayout>();
    layout->Caption = FCaption;
    layout->FontName = font.Name();
    layout->FontHeight = font.Height();
    layout->FontStyle = font.Style();
    layout->Charset = font.Charset();
    layout->Encoding = TextEncoding();
    layout->Metrics = GraphicsBackend().FontMetrics(font);
    layout->Underline = font.Style() & fsUnderline;
    layout->StrikeOut = font.Style() & fsStrikeOut;
    TFont plain;
    plain.Assign(font);
    plain.SetStyle(font.Style() & ~(fsUnderline | fsStrikeOut));

    int underline;
    const std::string text = DisplayText(DrawnText(FCaption, font.Charset(), TextEncoding()), underline);
    size_t start = 0;
    while (true) {
        // Without a further newline, find gives npos and min turns it into the text's end. "a\nb"
        // gives bytes 0 to 1, then 2 to 3. An empty text still gives one empty line, and a closing
        // newline adds one, so Lines is never empty.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line(text.data() + start, end - start);
        TLabelLayout::TLine l;
        l.Shown = std::string(line);
        l.Text = GraphicsBackend().LayoutText(plain, line);
        l.Width = l.Text->Width();
        // The underline is an index into the whole text, so it is made relative to its line:
        // "a\n&b" has underline 2, and the second line starts at 2, giving 0. An "&" right before
        // a newline matches no line.
        if (underline >= int(start) && underline < int(end)) {
            const size_t at = size_t(underline) - start;
            l.UnderlineX = GraphicsBackend().TextWidth(plain, line.substr(0, at));
            l.UnderlineWidth = GraphicsBackend().TextWidth(plain, line.substr(at, CharacterLength(line[at])));
            l.UnderlineByte = at;
        }
        layout->BoxWidth = std::max(layout->BoxWidth, l.Width);
        layout->Lines.push_back(std::move(l));
        if (end == text.size()) break;
        start = end + 1;
    }
    if (text.empty()) layout->BoxWidth = GraphicsBackend().TextWidth(font, " ");
    layout->BoxHeight = layout->Metrics.Height * int(layout->Lines.size());
    FLayout = std::move(layout);
    return *FLayout;
}

// The classic label's box until its caption or font changes: nothing is laid out before then.
TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

// Defined here because the unique_ptr needs the complete TLabelLayout to delete it; the header
// only declares that type.
TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AdjustBounds();
    // Needed even when the box keeps its size, as it does with AutoSize off.
    Invalidate();
}

void TLabel::SetAutoSize(bool v) {
    FAutoSize = v;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a) {
    FAlignment = a;
    Invalidate();
}

void TLabel::SetTransparent(bool v) {
    FTransparent = v;
    Invalidate();
}

// FLayout need not be dropped here: Layout compares the font itself and keeps the old layout after
// a mere colour change.
void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!FAutoSize) return;
    const TLabelLayout& layout = Layout();
    int left = Left();
    // Keeps the right edge in place, using the width from before SetBounds: a label at 10, 65
    // wide, whose text takes 40, moves to 35 and still ends at 75.
    if (FAlignment == taRightJustify) left += Width() - layout.BoxWidth;
    SetBounds(left, Top(), layout.BoxWidth, layout.BoxHeight);
}

void TLabel::Paint(TCanvas& canvas) {
    TPainter& p = *canvas.Painter();
    if (!FTransparent) p.FillRect(ClientRect(), Color());
    const TLabelLayout& layout = Layout();
    const TFontMetrics& m = layout.Metrics;
    const TColor color = Font()->Color();
    const int lineWidth = std::max(1, m.LineWidth);
    int y = 0;
    for (const TLabelLayout::TLine& line : layout.Lines) {
        const int x = LineLeft(line.Width);
        p.DrawText(*line.Text, x, y, color);
        const auto bar = [&](int top, int left, int width, int height) {
            p.FillRect({left, top, left + width, top + height}, color);
        };
        // The bars are placed from the baseline, at y + Ascent: UnderlinePos counts downwards and
        // is at least 1 here, StrikeOutPos counts upwards.
        if (layout.Underline) bar(y + m.Ascent + std::max(1, m.UnderlinePos), x, line.Width, lineWidth);
        if (layout.StrikeOut) bar(y + m.Ascent - m.StrikeOutPos, x, line.Width, lineWidth);
        if (line.UnderlineX >= 0) bar(y + m.Ascent + 1, x + line.UnderlineX, line.UnderlineWidth, 1);
        y += m.Height;
    }
}

// A line wider than the label gets a negative start: 120 in a width of 100 starts at -10 when
// centred and at -20 when right-justified.
int TLabel::LineLeft(int lineWidth) const {
    if (FAlignment == taCenter) return (Width() - lineWidth) / 2;
    if (FAlignment == taRightJustify) return Width() - lineWidth;
    return 0;
}

std::vector<TLabelLine> TLabel::DrawnLines() {
    const TLabelLayout& layout = Layout();
    std::vector<TLabelLine> lines;
    int y = 0;
    for (const TLabelLayout::TLine& line : layout.Lines) {
        TLabelLine drawn{line.Shown, LineLeft(line.Width), y, line.Width, layout.Metrics.Height};
        if (line.UnderlineX >= 0) {
            drawn.UnderlineStart = line.UnderlineByte;
            drawn.UnderlineLength =
                std::min(CharacterLength(line.Shown[line.UnderlineByte]), line.Shown.size() - line.UnderlineByte);
        }
        lines.push_back(std::move(drawn));
        y += layout.Metrics.Height;
    }
    return lines;
}
