// Switching the whole window to another language.

#include "shell/CdRunMain.h"

#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"
#include "shell/Languages.h"

void TForm1::ImagePolClick(TObject* sender) {
    if (Busy) return;
    Memo->Clear();
    HoverKey = 0;
    Language = static_cast<TComponent*>(sender)->Tag;
    ApplyLanguage();
}

void TForm1::ApplyLanguage() {
    if (Busy) return;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (c->ClassNameIs("TUserImg")) {
            static_cast<TUserImg*>(c)->SetLangue(Language);
        } else if (c->ClassNameIs("TUserLab")) {
            auto* title = static_cast<TUserLab*>(c);
            title->SetLook(TTitleLook::Normal);
            title->SetLangue(Language);
        } else if (c->ClassNameIs("TUserText")) {
            static_cast<TUserText*>(c)->SetLangue(Language);
        }
    }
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
