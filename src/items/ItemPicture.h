#pragma once

#include "languages/Languages.h"
#include "layout/Layout.h"
#include "pages/PageModel.h"
#include "vcl/controls/Image.h"
#include "vcl/graphics/PictureCache.h"

#include <string>

// A picture item: page pictures, the page background and the tool buttons. It carries every
// language's pictures, hint, description and target and switches between them itself.
class TItemPicture : public TImage {
public:
    // Its pictures come from `pictures`, which outlives it; without, it reads each file itself.
    explicit TItemPicture(TComponent* owner, TPictureCache* pictures = nullptr) : TImage(owner), FPictures(pictures) {}
    // The class name the menu's scans look for (see PageItems.h).
    static constexpr const char* ItemClassName = "TItemPicture";
    std::string ClassName() const override { return ItemClassName; }
    // The keyboard stops at an item that starts something in the language shown.
    bool TabStop() const override { return !FTargetFile.empty(); }

    // Takes the item's pictures, hints, descriptions and target as its page definition gives them;
    // until a language is set, the values of the keys without a language are the item's.
    void SetKeys(const TItemKeys& keys);
    const TItemKeys& Keys() const { return FKeys; }
    // What the language set last gives the item.
    const AnsiString& NormalPicture() const { return FNormalPicture; }
    const AnsiString& HoverPicture() const { return FHoverPicture; }
    const AnsiString& Description() const { return FDescription; }
    const AnsiString& TargetFile() const { return FTargetFile; }
    // How its target is opened: the verb, the parameters and the working folder.
    const AnsiString& Operation() const { return FKeys.Operation; }
    const AnsiString& Parameters() const { return FKeys.Parameters; }
    const AnsiString& Directory() const { return FKeys.Directory; }
    // Which picture is up: none before the first SetLanguage.
    TPictureState PictureState() const { return FPictureState; }

    // The box takes the size of each picture that loads into it, by the page layout's rule.
    void SetTakesPictureSize(bool takes) { FTakesPictureSize = takes; }

    // Takes the language's pictures, hint, description and target, and shows the normal picture.
    void SetLanguage(int code);
    // Shows the hover picture when the hovered tag is this item's, the normal one otherwise.
    void SetState(int tag);

private:
    // A picture that cannot be loaded leaves the one shown before.
    void LoadPicture(const AnsiString& path);

    TPictureCache* FPictures;
    TItemKeys FKeys;
    AnsiString FNormalPicture;
    AnsiString FHoverPicture;
    AnsiString FDescription;
    AnsiString FTargetFile;
    TPictureState FPictureState = TPictureState::None;
    bool FTakesPictureSize = false;
};
