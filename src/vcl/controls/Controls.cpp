// Painting and behaviour of the simple controls: labels, panels, memos, gauges and timers.

#include "vcl/core/Application.h"
#include "vcl/controls/CGauge.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Panel.h"
#include "vcl/qt/QtBridge.h"
#include "vcl/core/Timer.h"

#include <QFontMetrics>
#include <QStaticText>

#include <algorithm>

namespace {

// The caption as shown: single "&" removed (its index marks the underlined character), "&&" as "&".
QString DisplayText(const QString& caption, int& underline) {
    // Builds the text without markers and notes the position in the result, not in the caption:
    // "A&&B &C" gives "A&B C" with underline 4. A lone "&" at the end vanishes, and after the
    // first mark later ones are removed without moving it.
    QString out;
    underline = -1;
    for (int i = 0; i < caption.size(); ++i) {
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

} // namespace

// ---- TLabel

struct TLabelLayout {
    // What the layout was made for; the colour is not part of it.
    std::string Caption;
    std::string FontName;
    int FontHeight = 0;
    TFontStyles FontStyle = 0;
    int Charset = 0;
    TTextEncoding Encoding = TTextEncoding::Ansi;

    // Paint must set this same font, because the lines' static texts are prepared with it.
    QFont Font; // without underline and strike-out: those lines are drawn here, not by Qt
    bool Underline = false;
    bool StrikeOut = false;
    int Ascent = 0;
    int LineHeight = 0;
    int UnderlineY = 0;
    int StrikeOutY = 0;
    int LineWidth = 1;
    // The size an auto-sized label takes; an empty caption measures as one blank.
    int BoxWidth = 0;
    int BoxHeight = 0;
    struct TLine {
        QStaticText Text;
        int Width = 0;
        int UnderlineX = -1; // where the underlined character starts, -1 for none
        int UnderlineWidth = 0;
    };
    std::vector<TLine> Lines;

    // Compares everything that affects measurement. Colour is left out because Paint reads it from
    // the font each time, so recolouring needs no new layout.
    bool Matches(const std::string& caption, const TFont& f, TTextEncoding encoding) const {
        return Caption == caption && FontName == f.Name() && FontHeight == f.Height() && FontStyle == f.Style() &&
               Charset == f.Charset() && Encoding == encoding;
    }
};

// Returns the cached layout if it still matches, or measures a new one. The reference is valid
// only until a later call replaces FLayout, so it must not be kept across changes to caption, font
// or encoding.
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
    const QFont full = ToQFont(font);
    const QFontMetrics fm(full);
    layout->Font = full;
    // The flags are read from the full font below and kept separately, so Paint can draw these
    // lines itself.
    layout->Font.setUnderline(false);
    layout->Font.setStrikeOut(false);
    layout->Underline = full.underline();
    layout->StrikeOut = full.strikeOut();
    layout->Ascent = fm.ascent();
    layout->LineHeight = fm.height();
    // At least one pixel below the baseline, even if the font reports 0: an ascent of 12 then
    // gives 13.
    layout->UnderlineY = fm.ascent() + std::max(1, fm.underlinePos());
    layout->StrikeOutY = fm.ascent() - fm.strikeOutPos();
    layout->LineWidth = std::max(1, fm.lineWidth());
    int underline;
    const QString text = DisplayText(DecodeText(FCaption, font.Charset(), TextEncoding()), underline);
    int offset = 0;
    // The marked index counts through the whole text, so offset holds where the current line
    // starts. For "One\n&Two" the index is 4; the first line covers 0 to 2, the second starts at
    // 4, so its "T" is underlined at x 0.
    for (const QString& line : text.split('\n')) {
        TLabelLayout::TLine l;
        l.Text.setText(line);
        // Plain text keeps a caption containing tags from being read as rich text.
        l.Text.setTextFormat(Qt::PlainText);
        l.Text.prepare(QTransform(), layout->Font);
        l.Width = fm.horizontalAdvance(line);
        if (underline >= offset && underline < offset + line.size()) {
            l.UnderlineX = fm.horizontalAdvance(line.left(underline - offset));
            l.UnderlineWidth = fm.horizontalAdvance(line[underline - offset]);
        }
        // The extra one stands for the line break that split removed.
        offset += int(line.size()) + 1;
        layout->BoxWidth = std::max(layout->BoxWidth, l.Width);
        layout->Lines.push_back(std::move(l));
    }
    // Splitting an empty text still yields one empty line, so the box is one blank wide and one
    // line high instead of collapsing to nothing.
    if (text.isEmpty()) layout->BoxWidth = fm.horizontalAdvance(QLatin1Char(' '));
    layout->BoxHeight = layout->LineHeight * int(layout->Lines.size());
    FLayout = std::move(layout);
    return *FLayout;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    // With FAutoSize set, this replaces the size just given by the measured one.
    AdjustBounds();
}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const std::string& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    AdjustBounds();
    // Needed besides AdjustBounds, which repaints nothing when the new caption happens to have the
    // same size or when auto-sizing is off.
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

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    // Comes after the base class has settled whether the parent's font is still followed; the new
    // font may need another box.
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!FAutoSize) return;
    const TLabelLayout& layout = Layout();
    int left = Left();
    // Keeps the right edge in place: a label at 10 with width 65 that shrinks to 40 moves to 35,
    // so its edge stays at 75. Other alignments keep the left edge.
    if (FAlignment == taRightJustify) left += Width() - layout.BoxWidth;
    SetBounds(left, Top(), layout.BoxWidth, layout.BoxHeight);
}

void TLabel::Paint(TCanvas& canvas) {
    QPainter& p = *canvas.Device().Painter;
    // A transparent label skips the fill, so whatever was painted beneath it stays visible.
    if (!FTransparent) p.fillRect(0, 0, Width(), Height(), ToQColor(Color()));
    const TLabelLayout& layout = Layout();
    const QColor color = ToQColor(Font()->Color());
    p.setFont(layout.Font);
    p.setPen(color);
    int y = 0;
    for (const TLabelLayout::TLine& line : layout.Lines) {
        int x = 0;
        if (FAlignment == taCenter)
            x = (Width() - line.Width) / 2;
        else if (FAlignment == taRightJustify)
            x = Width() - line.Width;
        if (!line.Text.text().isEmpty()) p.drawStaticText(x, y, line.Text);
        if (layout.Underline) p.fillRect(x, y + layout.UnderlineY, line.Width, layout.LineWidth, color);
        if (layout.StrikeOut) p.fillRect(x, y + layout.StrikeOutY, line.Width, layout.LineWidth, color);
        // Marks the single character after "&", separately from the font's underline, which spans
        // the whole line.
        if (line.UnderlineX >= 0) p.fillRect(x + line.UnderlineX, y + layout.Ascent + 1, line.UnderlineWidth, 1, color);
        y += layout.LineHeight;
    }
}

// ---- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 41);
    // The panel keeps its own colour when it is later given a parent.
    SetParentColor(false);
}

void TPanel::SetBevelOuter(TBevelCut b) {
    FBevelOuter = b;
    Invalidate();
}

void TPanel::Paint(TCanvas& canvas) {
    QPainter& p = *canvas.Device().Painter;
    p.fillRect(0, 0, Width(), Height(), ToQColor(Color()));
    // Below two pixels either way, opposite edges would fall on the same pixels, so no bevel is
    // drawn.
    if (FBevelOuter == bvNone || Width() < 2 || Height() < 2) return;
    const QColor light(255, 255, 255), dark(160, 160, 160);
    const QColor& tl = FBevelOuter == bvRaised ? light : dark;
    const QColor& br = FBevelOuter == bvRaised ? dark : light;
    p.fillRect(0, 0, Width(), 1, tl);
    p.fillRect(0, 0, 1, Height(), tl);
    // Drawn after the top and left edges, so the bottom and right colours win in the two corners
    // they share.
    p.fillRect(0, Height() - 1, Width(), 1, br);
    p.fillRect(Width() - 1, 0, 1, Height(), br);
}

// ---- TMemo

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 185, 89);
    SetParentColor(false);
    SetColor(clWindow);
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

std::string TMemo::Text() const {
    std::string s;
    // The last line gets a line break too: "a" and "b" give "a\r\nb\r\n", while no lines give an
    // empty string.
    for (const std::string& line : FLines)
        s += line + "\r\n";
    return s;
}

void TMemo::Paint(TCanvas& canvas) {
    QPainter& p = *canvas.Device().Painter;
    p.fillRect(0, 0, Width(), Height(), ToQColor(Color()));
    const QFont f = ToQFont(*Font());
    const QFontMetrics fm(f);
    p.setFont(f);
    p.setPen(ToQColor(Font()->Color()));
    // An edit control keeps a small margin on the left.
    const int margin = 2;
    int y = 0;
    for (const std::string& line : FLines) {
        // Lines starting at or beyond the bottom are skipped; one that is only partly visible is
        // still drawn.
        if (y >= Height()) break;
        // drawText takes the baseline, hence the ascent added to the line's top.
        p.drawText(margin, y + fm.ascent(), DecodeText(line, Font()->Charset(), TextEncoding()));
        y += fm.height();
    }
}

// ---- TCGauge

TCGauge::TCGauge(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 100, 100);
}

void TCGauge::SetProgress(int v) {
    // A maximum below the minimum counts as equal to it, so std::clamp gets valid bounds and the
    // progress becomes FMinValue.
    v = std::clamp(v, FMinValue, std::max(FMinValue, FMaxValue));
    if (v == FProgress) return;
    FProgress = v;
    Invalidate();
}

void TCGauge::SetMaxValue(int v) {
    if (v == FMaxValue) return;
    FMaxValue = v;
    // Lowering the maximum from 100 to 40 turns a progress of 70 into 40; raising it leaves the
    // progress alone but still changes the percentage, hence the repaint.
    if (FProgress > FMaxValue) FProgress = std::max(FMinValue, FMaxValue);
    Invalidate();
}

void TCGauge::SetForeColor(TColor c) {
    FForeColor = c;
    Invalidate();
}

int TCGauge::PercentDone() const {
    const long long range = (long long)FMaxValue - FMinValue;
    // An empty or reversed range reads as 0 percent and avoids dividing by zero.
    if (range <= 0) return 0;
    return int(((long long)FProgress - FMinValue) * 100 / range);
}

void TCGauge::Paint(TCanvas& canvas) {
    QPainter& p = *canvas.Device().Painter;
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    p.fillRect(0, 0, w, h, Qt::black);
    const QRect inner(1, 1, std::max(0, w - 2), std::max(0, h - 2));
    p.fillRect(inner, ToQColor(FBackColor));
    // With a width of 202 the inner field is 200 wide, so 37 percent gives a bar of 74 pixels
    // covering x 1 to 74.
    const int barWidth = inner.width() * PercentDone() / 100;
    const QRect bar(inner.left(), inner.top(), barWidth, inner.height());
    p.fillRect(bar, ToQColor(FForeColor));
    // The text is black over the field and in the field's colour over the bar, so it reads on both.
    const QString text = QStringLiteral("%1%").arg(PercentDone());
    p.setFont(ToQFont(*Font()));
    p.save();
    // Only the left edge moves, to where the bar ends, so the black text covers the remaining
    // field and the second pass covers the bar.
    p.setClipRect(inner.adjusted(barWidth, 0, 0, 0));
    p.setPen(Qt::black);
    p.drawText(inner, Qt::AlignCenter, text);
    p.restore();
    p.save();
    p.setClipRect(bar);
    p.setPen(ToQColor(FBackColor));
    p.drawText(inner, Qt::AlignCenter, text);
    p.restore();
}

// ---- TTimer

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
    // Application is used unchecked here and in the destructor, so it must exist before the first
    // timer and outlive the last.
    Application->RegisterTimer(this);
    Restart();
}

TTimer::~TTimer() {
    ReleaseHandles();
    Application->UnregisterTimer(this);
}

void TTimer::SetInterval(int ms) {
    if (ms == FInterval) return;
    FInterval = ms;
    Restart();
}

void TTimer::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Restart();
}

void TTimer::Restart() {
    // A full new interval counts from now: at 1000 with 250 ms the timer is due at 1250. A
    // disabled timer or one without a positive interval keeps its old FDue, yet the application is
    // still told, since its next wake may change.
    if (FEnabled && FInterval > 0) FDue = Application->Now() + FInterval;
    Application->TimersChanged();
}

void TTimer::Fire() {
    // Set before the handler runs, since the timer may not exist afterwards and a handler's own
    // change of interval must not be overwritten. Counting from now drops lost time: a 100 ms
    // timer due at 1000 but fired at 1070 is next due at 1170.
    FDue = Application->Now() + std::max(1, FInterval);
    // A copy: the handler may delete the timer, and with it the handler itself.
    if (TNotifyEvent handler = OnTimer) handler(this);
}
