#pragma once

#include "shell/Languages.h"
#include "vcl/controls/Label.h"

#include <string>

// A title's two looks: the normal one, and the highlighted one while its picture is hovered.
enum class TTitleLook { Normal, Highlighted };

// The title under a page picture, one caption per language, in a normal or highlighted look.
class TUserLab : public TLabel {
public:
    explicit TUserLab(TComponent* owner) : TLabel(owner) {}
    // The class name the menu's scans look for (see PageItems.h).
    static constexpr const char* ItemClassName = "TUserLab";
    std::string ClassName() const override { return ItemClassName; }

    TPerLanguage<AnsiString> FTitleLang;
    // The look SetState applied last: 0 none yet, 1 normal, 2 highlighted.
    int FHighlight = 0;

    // Shows the language's caption in its character set; an empty caption hides the title.
    void SetLangue(int language);
    // Highlighted when the hovered tag is this title's, normal otherwise; recorded in FHighlight.
    void SetState(int tag);
    // Puts a look on the font without recording it.
    void SetLook(TTitleLook look);
};
