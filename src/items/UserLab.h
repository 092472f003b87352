#pragma once

#include "vcl/controls/Label.h"

#include <array>
#include <string>

// The title under a page picture, one caption per language, in a normal or highlighted look.
class TUserLab : public TLabel {
public:
    explicit TUserLab(TComponent* owner) : TLabel(owner) {}
    std::string ClassName() const override { return "TUserLab"; }

    std::array<AnsiString, 4> FTitleLang;
    // The look SetState applied last: 0 none yet, 1 normal, 2 highlighted.
    int FHighlight = 0;

    // Shows the language's caption in its character set; an empty caption hides the title.
    void SetLangue(int language);
    // Highlighted when the hovered tag is this title's, normal otherwise.
    void SetState(int tag);
};
