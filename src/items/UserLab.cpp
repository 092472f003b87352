/*
 * Drives a title's caption and its two looks; SetState records the look in FHighlight, whereas
 * SetLook changes only the font's colour and size.
 */
#include "items/UserLab.h"

#include "items/LanguageCaption.h"

void TUserLab::SetLangue(int language) {
    ApplyLanguageCaption(*this, FTitleLang, language);
}

void TUserLab::SetState(int tag) {
    const bool hovered = tag == Tag;
    SetLook(hovered ? TTitleLook::Highlighted : TTitleLook::Normal);
    FHighlight = hovered ? TTitleState::Highlighted : TTitleState::Normal;
}

void TUserLab::SetLook(TTitleLook look) {
    const TTitleStyle style = TitleStyle(look);
    Font()->SetColor(style.Color);
    Font()->SetSize(style.Size);
}
