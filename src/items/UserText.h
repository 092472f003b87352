#pragma once

#include "vcl/controls/Label.h"

#include <array>
#include <string>

// A free one-line text on the page, one caption per language.
class TUserText : public TLabel {
public:
    explicit TUserText(TComponent* owner) : TLabel(owner) {}
    std::string ClassName() const override { return "TUserText"; }

    std::array<AnsiString, 4> FTextLang;

    // Shows the language's text in its character set; an empty text hides the control.
    void SetLangue(int language);
};
