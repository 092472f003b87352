/*
 * Gives a title its caption and look; SetState goes through SetLook and records the result, while
 * SetLook alone changes the font and leaves the record untouched.
 */
#include "items/ItemTitle.h"

#include "items/LanguageCaption.h"

void TItemTitle::SetLanguage(int language) {
    ApplyLanguageCaption(*this, FCaptions, language);
}

void TItemTitle::SetState(int tag) {
    const bool hovered = tag == Tag;
    SetLook(hovered ? TTitleLook::Highlighted : TTitleLook::Normal);
    FState = hovered ? TTitleState::Highlighted : TTitleState::Normal;
}

void TItemTitle::SetLook(TTitleLook look) {
    const TTitleStyle style = TitleStyle(look);
    Font()->SetColor(style.Color);
    Font()->SetSize(style.Size);
}
