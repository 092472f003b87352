// Switching the whole window to another language.

#include "shell/CdRunMain.h"

#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"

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
            title->Font()->SetColor(clBlue);
            title->Font()->SetSize(10);
            title->SetLangue(Language);
        } else if (c->ClassNameIs("TUserText")) {
            static_cast<TUserText*>(c)->SetLangue(Language);
        }
    }
    const int charset = Language == 4 ? RUSSIAN_CHARSET : DEFAULT_CHARSET;
    Font()->SetCharset(charset);
    Memo->Font()->SetCharset(charset);

    struct THints {
        const char* Logo;
        const char* Back;
        const char* Close;
    };
    static const THints hints[] = {
        {"Kontakt", "Wstecz", "Zamknij"}, {"Contact Us", "Back", "Close"}, {"", "", ""}, {"", "", ""}};
    if (Language < 1 || Language > 4) return;
    const THints& h = hints[Language - 1];
    MenuLogoLabel->SetHint(h.Logo);
    MenuBackLabel->SetHint(h.Back);
    MenuCloseLabel->SetHint(h.Close);
}
