// Switching the whole window to another language.

#include "languages/LanguageSwitch.h"

#include "vcl/controls/InputDispatcher.h"
#include "window/MenuWindow.h"

int TLanguageSwitch::Current() const {
    return FWindow.Language();
}

void TLanguageSwitch::SetCurrent(int code) {
    FWindow.SetLanguage(code);
}

void TLanguageSwitch::FlagClick(TObject* sender) {
    if (FWindow.PageBuilder().Busy()) return;
    FWindow.Hover().Forget();
    FWindow.SetLanguage(static_cast<TComponent*>(sender)->Tag);
    Apply();
    FWindow.Accessibility().UpdateCaption();
    // A focused item that starts nothing in this language gives the focus to the next one.
    TInputDispatcher& input = FWindow.Input();
    if (const TControl* focused = input.FocusControl(); focused && !focused->CanFocus()) input.FocusNext(true);
    FWindow.AccessibleChanged();
}

void TLanguageSwitch::Apply() {
    if (FWindow.PageBuilder().Busy()) return;
    FWindow.ApplyLanguage();
}
