#include "items/UserLab.h"

#include "items/LanguageCaption.h"

void TUserLab::SetLangue(int language) {
    ApplyLanguageCaption(*this, FTitleLang, language);
}

void TUserLab::SetState(int tag) {
    const bool hovered = tag == Tag;
    Font()->SetColor(hovered ? clFuchsia : clBlue);
    Font()->SetSize(hovered ? 12 : 10);
    FHighlight = hovered ? 2 : 1;
}
