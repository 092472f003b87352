#pragma once

#include "layout/Layout.h"
#include "pages/PageModel.h"
#include "shell/Languages.h"
#include "vcl/controls/Image.h"

#include <string>

// A picture item: page pictures, the page background and the tool buttons. It carries every
// language's pictures, hint, description and target and switches between them itself.
class TItemPicture : public TImage {
public:
    explicit TItemPicture(TComponent* owner) : TImage(owner) {}
    // The class name the menu's scans look for (see PageItems.h).
    static constexpr const char* ItemClassName = "TItemPicture";
    std::string ClassName() const override { return ItemClassName; }
    // The keyboard stops at an item that starts something in the language shown.
    bool TabStop() const override { return !FShellFile.empty(); }

    AnsiString FBitmap1;
    AnsiString FBitmap2;
    TPerLanguage<AnsiString> FBitmapLang1;
    TPerLanguage<AnsiString> FBitmapLang2;
    AnsiString FBaseHint;
    TPerLanguage<AnsiString> FHintLang;
    AnsiString FDescription;
    TPerLanguage<AnsiString> FDescriptionLang;
    AnsiString FShellOperation;
    AnsiString FShellFile;
    TPerLanguage<AnsiString> FShellFileLang;
    AnsiString FShellParameters;
    AnsiString FShellDirectory;
    // Which picture is up: none before the first SetLanguage.
    TPictureState FPictureState = TPictureState::None;

    // Takes the item's pictures, hints, descriptions and target as its page definition gives them.
    void SetKeys(const TItemKeys& keys);
    // Takes the language's pictures, hint, description and target, and shows the normal picture.
    void SetLanguage(int code);
    // Shows the hover picture when the hovered tag is this item's, the normal one otherwise.
    void SetState(int tag);

private:
    // A picture that cannot be loaded leaves the one shown before.
    void LoadPicture(const AnsiString& path);
};
