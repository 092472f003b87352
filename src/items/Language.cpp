// Switching the whole window to another language.

#include "shell/MenuWindow.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "shell/Languages.h"
#include "vcl/controls/InputDispatcher.h"

void TMenuWindow::FlagClick(TObject* sender) {
    if (Busy) return;
    DescriptionBox->Clear();
    Hovered = {};
    Language = static_cast<TComponent*>(sender)->Tag;
    ApplyLanguage();
    UpdateCaption();
    // A focused item that starts nothing in this language gives the focus to the next one.
    if (const TControl* focused = Input().FocusControl(); focused && !focused->CanFocus()) Input().FocusNext(true);
    AccessibleChanged();
}

void TMenuWindow::ApplyLanguage() {
    if (Busy) return;
    ForEachItem<TItemPicture>(*this, [&](TItemPicture& picture) { picture.SetLanguage(Language); });
    // Every title also goes back to its normal look.
    ForEachItem<TItemTitle>(*this, [&](TItemTitle& title) {
        title.SetLook(TTitleLook::Normal);
        title.SetLanguage(Language);
    });
    ForEachItem<TFreeTextLabel>(*this, [&](TFreeTextLabel& text) { text.SetLanguage(Language); });
    // A language outside the table draws in the default character set and keeps the hints.
    const TLanguage* language = FindLanguage(Language);
    const int charset = language ? language->Charset : DEFAULT_CHARSET;
    Font()->SetCharset(charset);
    DescriptionBox->Font()->SetCharset(charset);
    if (!language) return;
    LogoButton->SetHint(language->LogoHint);
    BackButton->SetHint(language->BackHint);
    CloseButton->SetHint(language->CloseHint);
}
