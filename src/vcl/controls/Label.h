#pragma once

#include "vcl/controls/GraphicControl.h"

#include <memory>

struct TLabelLayout;

// One line of text. "&" underlines the next character and "&&" shows one "&".
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;
    std::string ClassName() const override { return "TLabel"; }

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    // With AutoSize the box follows the text.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment a);
    // A transparent label paints only its text.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

    void Paint(TCanvas& canvas) override;

protected:
    void FontChanged() override;

private:
    void AdjustBounds();
    // The text laid out for the caption and font as they are; made again only when either
    // changes in what it draws (a colour change needs no new layout).
    const TLabelLayout& Layout();

    std::string FCaption;
    // The laid-out text, kept between paints: laying text out costs far more than drawing it.
    std::unique_ptr<TLabelLayout> FLayout;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};
