#include "items/ItemPicture.h"

void TItemPicture::SetKeys(const TItemKeys& keys) {
    FBitmap1 = keys.Normal.Base;
    FBitmapLang1 = keys.Normal.Lang;
    FBitmap2 = keys.Hover.Base;
    FBitmapLang2 = keys.Hover.Lang;
    FBaseHint = keys.Hint.Base;
    FHintLang = keys.Hint.Lang;
    FDescription = keys.Description.Base;
    FDescriptionLang = keys.Description.Lang;
    FShellOperation = keys.Operation;
    FShellFile = keys.File.Base;
    FShellFileLang = keys.File.Lang;
    FShellParameters = keys.Parameters;
    FShellDirectory = keys.Directory;
}

void TItemPicture::SetLanguage(int code) {
    if (const TLanguage* language = FindLanguage(code)) {
        const size_t i = language->Index();
        FBitmap1 = FBitmapLang1[i];
        FBitmap2 = FBitmapLang2[i];
        SetHint(FHintLang[i]);
        FDescription = FDescriptionLang[i];
        FShellFile = FShellFileLang[i];
    }
    if (!FBitmap1.empty()) LoadPicture(FBitmap1);
    FPictureState = TPictureState::Normal;
}

void TItemPicture::SetState(int tag) {
    if (FBitmap1.empty() || FBitmap2.empty()) return;
    if (tag == Tag) {
        if (FPictureState != TPictureState::Normal) return;
        LoadPicture(FBitmap2);
        FPictureState = TPictureState::Hover;
    } else {
        if (FPictureState != TPictureState::Hover) return;
        LoadPicture(FBitmap1);
        FPictureState = TPictureState::Normal;
    }
}

void TItemPicture::LoadPicture(const AnsiString& path) {
    try {
        Picture()->LoadFromFile(path);
    } catch (const Exception&) {
    }
}
