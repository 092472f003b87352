// Switching the whole window to another language.

#include "shell/CdRunMain.h"

#include "items/PageItems.h"
#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"
#include "shell/Languages.h"
#include "vcl/controls/InputDispatcher.h"

void TForm1::ImagePolClick(TObject* sender) {
    if (Busy) return;
    Memo->Clear();
    HoverKey = 0;
    Language = static_cast<TComponent*>(sender)->Tag;
    ApplyLanguage();
    UpdateCaption();
    // A focused item that starts nothing in this language gives the focus to the next one.
    if (const TControl* focused = Input().FocusControl(); focused && !focused->CanFocus()) Input().FocusNext(true);
    AccessibleChanged();
}

void TForm1::ApplyLanguage() {
    if (Busy) return;
    ForEachItem<TUserImg>(*this, [&](TUserImg& picture) { picture.SetLangue(Language); });
    // Every title also goes back to its normal look.
    ForEachItem<TUserLab>(*this, [&](TUserLab& title) {
        title.SetLook(TTitleLook::Normal);
        title.SetLangue(Language);
    });
    ForEachItem<TUserText>(*this, [&](TUserText& text) { text.SetLangue(Language); });
    // A language outside the table draws in the default character set and keeps the hints.
    const TLanguage* language = FindLanguage(Language);
    const int charset = language ? language->Charset : DEFAULT_CHARSET;
    Font()->SetCharset(charset);
    Memo->Font()->SetCharset(charset);
    if (!language) return;
    MenuLogoLabel->SetHint(language->LogoHint);
    MenuBackLabel->SetHint(language->BackHint);
    MenuCloseLabel->SetHint(language->CloseHint);
}
