/*
 * Switches a picture item between languages and between its normal and hover pictures. SetKeys
 * stores the whole set of values, SetLanguage copies one language's out of it and loads the normal
 * picture, and SetState then swaps the two as the hovered tag changes. Every load goes through
 * LoadPicture, which also settles the item's box.
 */
#include "items/ItemPicture.h"

#include "pages/PageLayout.h"

void TItemPicture::SetKeys(const TItemKeys& keys) {
    FKeys = keys;
    FNormalPicture = keys.Normal.Base;
    FHoverPicture = keys.Hover.Base;
    FDescription = keys.Description.Base;
    FTargetFile = keys.File.Base;
}

void TItemPicture::SetLanguage(int code) {
    // An unknown code keeps the current strings, but the normal picture is still loaded again.
    if (const TLanguage* language = FindLanguage(code)) {
        const size_t i = language->Index();
        FNormalPicture = FKeys.Normal.Lang[i];
        FHoverPicture = FKeys.Hover.Lang[i];
        SetHint(FKeys.Hint.Lang[i]);
        FDescription = FKeys.Description.Lang[i];
        FTargetFile = FKeys.File.Lang[i];
    }
    if (!FNormalPicture.empty()) LoadPicture(FNormalPicture);
    // SetState moves only between Normal and Hover, so it has no effect until this line has run
    // once.
    FPictureState = TPictureState::Normal;
}

void TItemPicture::SetState(int tag) {
    if (FNormalPicture.empty() || FHoverPicture.empty()) return;
    if (tag == Tag) {
        if (FPictureState != TPictureState::Normal) return;
        LoadPicture(FHoverPicture);
        FPictureState = TPictureState::Hover;
    } else {
        if (FPictureState != TPictureState::Hover) return;
        LoadPicture(FNormalPicture);
        FPictureState = TPictureState::Normal;
    }
}

void TItemPicture::LoadPicture(const AnsiString& path) {
    std::optional<TPictureSize> loaded;
    try {
        if (FPictures)
            FPictures->Load(*Picture(), path);
        else
            Picture()->LoadFromFile(path);
        // Reached only when the load succeeded; after an exception `loaded` stays empty, which
        // tells LoadedPictureBox that there is no new size.
        loaded = TPictureSize{Picture()->Width(), Picture()->Height()};
    } catch (const Exception&) {
    }
    const Layout::TBox before{Left(), Top(), Width(), Height()};
    const Layout::TBox box = LoadedPictureBox(FTakesPictureSize, before, loaded);
    if (box != before) SetBounds(box.Left, box.Top, box.Width, box.Height);
}
