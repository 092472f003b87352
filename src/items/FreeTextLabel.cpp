/*
 * Shows a free text in the chosen language through the shared caption helper.
 */
#include "items/FreeTextLabel.h"

#include "items/LanguageCaption.h"

void TFreeTextLabel::SetLanguage(int language) {
    ApplyLanguageCaption(*this, FCaptions, language);
}
