/*
 * A windowed control that fills itself with its colour and frames it with a bevel, raised by
 * default.
 */
#pragma once

#include "vcl/controls/WinControl.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);
    std::string ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut b);
    void Paint(TCanvas& canvas) override;

private:
    TBevelCut FBevelOuter = bvRaised;
};
