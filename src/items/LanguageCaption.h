#pragma once

#include "vcl/controls/Label.h"

#include <array>

// Titles and free texts alike: the language's caption in its character set, then the label is
// shown exactly when its caption is not empty. A language outside 1…4 changes only visibility.
inline void ApplyLanguageCaption(TLabel& label, const std::array<AnsiString, 4>& captions, int language) {
    if (language >= 1 && language <= 4) {
        label.SetCaption(captions[size_t(language - 1)]);
        label.Font()->SetCharset(language == 4 ? RUSSIAN_CHARSET : DEFAULT_CHARSET);
    }
    label.SetVisible(!label.Caption().empty());
}
