/*
 * Puts the chosen language's text on the label through the shared helper.
 */
#include "items/UserText.h"

#include "items/LanguageCaption.h"

void TUserText::SetLangue(int language) {
    ApplyLanguageCaption(*this, FTextLang, language);
}
