#pragma once

#include "languages/Languages.h"
#include "vcl/controls/Label.h"

#include <string>

// A free one-line text on the page, one caption per language.
class TFreeTextLabel : public TLabel {
public:
    explicit TFreeTextLabel(TComponent* owner) : TLabel(owner) {}
    // The class name the menu's scans look for (see PageItems.h).
    static constexpr const char* ItemClassName = "TFreeTextLabel";
    std::string ClassName() const override { return ItemClassName; }

    // The text in each language.
    void SetCaptions(const TPerLanguage<AnsiString>& captions) { FCaptions = captions; }
    const TPerLanguage<AnsiString>& Captions() const { return FCaptions; }

    // Shows the language's text in its character set; an empty text hides the control.
    void SetLanguage(int language);

private:
    TPerLanguage<AnsiString> FCaptions;
};
