/*
 * Keeps a gauge's progress within its range and draws it as a bar with a percentage. The setters
 * store a value and request a repaint; Paint later takes both the bar's length and the text from
 * PercentDone, so the two agree.
 */
#include "vcl/controls/CGauge.h"

#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"
#include "vcl/graphics/TextLayout.h"

#include <algorithm>

TCGauge::TCGauge(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 100, 100);
}

void TCGauge::SetProgress(int v) {
    // The upper bound is raised to at least FMinValue because std::clamp is undefined for reversed
    // bounds.
    v = std::clamp(v, FMinValue, std::max(FMinValue, FMaxValue));
    if (v == FProgress) return;
    FProgress = v;
    Invalidate();
}

void TCGauge::SetMaxValue(int v) {
    if (v == FMaxValue) return;
    FMaxValue = v;
    if (FProgress > FMaxValue) FProgress = std::max(FMinValue, FMaxValue);
    Invalidate();
}

void TCGauge::SetForeColor(TColor c) {
    FForeColor = c;
    Invalidate();
}

int TCGauge::PercentDone() const {
    const long long range = (long long)FMaxValue - FMinValue;
    if (range <= 0) return 0;
    // Multiplied before dividing, in 64 bits so it can't overflow; the fraction is cut off, so 2
    // of 3 gives 66.
    return int(((long long)FProgress - FMinValue) * 100 / range);
}

void TCGauge::Paint(TCanvas& canvas) {
    TPainter& p = *canvas.Painter();
    const int w = Width(), h = Height();
    if (w <= 0 || h <= 0) return;
    p.FillRect(ClientRect(), clBlack);
    const TRect inner{1, 1, 1 + std::max(0, w - 2), 1 + std::max(0, h - 2)};
    p.FillRect(inner, FBackColor);
    const int barWidth = inner.Width() * PercentDone() / 100;
    const TRect bar{inner.Left, inner.Top, inner.Left + barWidth, inner.Bottom};
    p.FillRect(bar, FForeColor);
    // The text is black over the field and in the field's colour over the bar, so it reads on both.
    const auto text = GraphicsBackend().LayoutText(*Font(), std::to_string(PercentDone()) + "%");
    const int x = inner.Left + (inner.Width() - text->Width()) / 2;
    const int y = inner.Top + (inner.Height() - GraphicsBackend().FontMetrics(*Font()).Height) / 2;
    p.Save();
    // The same text is drawn twice at one position, each time clipped to one side of the bar's
    // right edge, so a digit lying across the edge changes colour within itself.
    p.ClipTo({bar.Right, inner.Top, inner.Right, inner.Bottom});
    p.DrawText(*text, x, y, clBlack);
    p.Restore();
    p.Save();
    p.ClipTo(bar);
    p.DrawText(*text, x, y, FBackColor);
    p.Restore();
}
