#pragma once

#include "languages/Languages.h"
#include "layout/Layout.h"
#include "vcl/controls/Label.h"

#include <string>

// The title under a page picture, one caption per language, in a normal or highlighted look.
class TItemTitle : public TLabel {
public:
    explicit TItemTitle(TComponent* owner) : TLabel(owner) {}
    // The class name the menu's scans look for (see PageItems.h).
    static constexpr const char* ItemClassName = "TItemTitle";
    std::string ClassName() const override { return ItemClassName; }

    // The title in each language.
    void SetCaptions(const TPerLanguage<AnsiString>& captions) { FCaptions = captions; }
    const TPerLanguage<AnsiString>& Captions() const { return FCaptions; }
    // The look SetState applied last.
    TTitleState State() const { return FState; }

    // Shows the language's caption in its character set; an empty caption hides the title.
    void SetLanguage(int language);
    // Highlighted when the hovered tag is this title's, normal otherwise; recorded as its state.
    void SetState(int tag);
    // Puts a look on the font without recording it.
    void SetLook(TTitleLook look);

private:
    TPerLanguage<AnsiString> FCaptions;
    TTitleState FState = TTitleState::None;
};
