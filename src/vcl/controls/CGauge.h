#pragma once

#include "vcl/controls/GraphicControl.h"

// A horizontal percentage gauge: white field, one-pixel black border, a bar in the fore colour
// and the percentage centred over both.
class TCGauge : public TGraphicControl {
public:
    explicit TCGauge(TComponent* owner);
    std::string ClassName() const override { return "TCGauge"; }

    int Progress() const { return FProgress; }
    // Kept within MinValue … MaxValue.
    void SetProgress(int v);
    int MinValue() const { return FMinValue; }
    int MaxValue() const { return FMaxValue; }
    // Lowers Progress to the new maximum when it lies above it.
    void SetMaxValue(int v);
    TColor ForeColor() const { return FForeColor; }
    void SetForeColor(TColor c);
    TColor BackColor() const { return FBackColor; }
    int PercentDone() const;

    void Paint(TCanvas& canvas) override;

private:
    int FProgress = 0;
    int FMinValue = 0;
    int FMaxValue = 100;
    TColor FForeColor = clBlack;
    TColor FBackColor = clWhite;
};
