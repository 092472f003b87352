#include "items/UserLab.h"

#include "items/LanguageCaption.h"

void TUserLab::SetLangue(int language) {
    ApplyLanguageCaption(*this, FTitleLang, language);
}

void TUserLab::SetState(int tag) {
    const bool hovered = tag == Tag;
    SetLook(hovered ? TTitleLook::Highlighted : TTitleLook::Normal);
    FHighlight = hovered ? 2 : 1;
}

void TUserLab::SetLook(TTitleLook look) {
    const bool highlighted = look == TTitleLook::Highlighted;
    Font()->SetColor(highlighted ? clFuchsia : clBlue);
    Font()->SetSize(highlighted ? 12 : 10);
}
