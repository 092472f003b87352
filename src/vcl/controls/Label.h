#pragma once

#include "vcl/controls/GraphicControl.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct TLabelLayout;

// A line of a label's caption as the label draws it, in the label's own pixels.
struct TLabelLine {
    // UTF-8, with the accelerator's "&" taken out and "&&" as "&".
    std::string Text;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // The byte range of Text that is underlined as the accelerator's character; none when empty.
    size_t UnderlineStart = 0;
    size_t UnderlineLength = 0;
};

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
    // The caption's lines where and as Paint draws them, in the font as it is now.
    std::vector<TLabelLine> DrawnLines();

protected:
    void FontChanged() override;

private:
    void AdjustBounds();
    // The text laid out for the caption and font as they are; made again only when either
    // changes in what it draws (a colour change needs no new layout).
    const TLabelLayout& Layout();
    // Where a line of this width starts, by the alignment.
    int LineLeft(int lineWidth) const;

    std::string FCaption;
    // The laid-out text, kept between paints: laying text out costs far more than drawing it.
    std::unique_ptr<TLabelLayout> FLayout;
    bool FAutoSize = true;
    TAlignment FAlignment = taLeftJustify;
    bool FTransparent = false;
};
