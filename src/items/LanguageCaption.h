#pragma once

#include "languages/Languages.h"
#include "vcl/controls/Label.h"

// Titles and free texts alike: the language's caption in its character set, then the label is
// shown exactly when its caption is not empty. A language outside 1…4 changes only visibility.
inline void ApplyLanguageCaption(TLabel& label, const TPerLanguage<AnsiString>& captions, int code) {
    if (const TLanguage* language = FindLanguage(code)) {
        label.SetCaption(captions[language->Index()]);
        label.Font()->SetCharset(language->Charset);
    }
    label.SetVisible(!label.Caption().empty());
}
