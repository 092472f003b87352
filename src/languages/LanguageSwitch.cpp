// Switching the whole window to another language.

#include "languages/LanguageSwitch.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "vcl/controls/InputDispatcher.h"
#include "window/MenuWindow.h"

void TLanguageSwitch::FlagClick(TObject* sender) {
    if (FWindow.PageBuilder().Busy()) return;
    FWindow.Hover().Forget();
    FCurrent = static_cast<TComponent*>(sender)->Tag;
    Apply();
    FWindow.Accessibility().UpdateCaption();
    // A focused item that starts nothing in this language gives the focus to the next one.
    TInputDispatcher& input = FWindow.Input();
    if (const TControl* focused = input.FocusControl(); focused && !focused->CanFocus()) input.FocusNext(true);
    FWindow.AccessibleChanged();
}

void TLanguageSwitch::Apply() {
    if (FWindow.PageBuilder().Busy()) return;
    ForEachItem<TItemPicture>(FWindow, [&](TItemPicture& picture) { picture.SetLanguage(FCurrent); });
    // Every title also goes back to its normal look.
    ForEachItem<TItemTitle>(FWindow, [&](TItemTitle& title) {
        title.SetLook(TTitleLook::Normal);
        title.SetLanguage(FCurrent);
    });
    ForEachItem<TFreeTextLabel>(FWindow, [&](TFreeTextLabel& text) { text.SetLanguage(FCurrent); });
    // A language outside the table draws in the default character set and keeps the hints.
    const TLanguage* language = FindLanguage(FCurrent);
    const int charset = language ? language->Charset : DEFAULT_CHARSET;
    FWindow.Font()->SetCharset(charset);
    FWindow.DescriptionBox->Font()->SetCharset(charset);
    if (!language) return;
    FWindow.LogoButton->SetHint(language->LogoHint);
    FWindow.BackButton->SetHint(language->BackHint);
    FWindow.CloseButton->SetHint(language->CloseHint);
}
