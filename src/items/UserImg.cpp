/*
 * Keeps a picture item's bitmaps and texts for each language and swaps its two bitmaps on hover.
 * SetPath must come before SetLangue, which copies the already prefixed paths, and SetState acts
 * only once SetLangue has set the state to 1.
 */
#include "items/UserImg.h"

#include "platform/CodePages.h"

// Call it once per set of names, since a second call would prefix the folder again. The folder
// must end in a separator: "pics\" and "a.bmp" give "pics\a.bmp". Empty names stay empty, which
// later means no bitmap.
void TUserImg::SetPath(const AnsiString& folder) {
    // The folder is the system's; only the name comes from the page, in the page's encoding.
    auto prefix = [&](AnsiString& path) {
        if (!path.empty()) path = folder + Platform::SystemText(path, TextEncoding());
    };
    prefix(FBitmap1);
    for (AnsiString& p : FBitmapLang1)
        prefix(p);
    prefix(FBitmap2);
    for (AnsiString& p : FBitmapLang2)
        prefix(p);
}

void TUserImg::SetLangue(int code) {
    if (const TLanguage* language = FindLanguage(code)) {
        const size_t i = language->Index();
        FBitmap1 = FBitmapLang1[i];
        FBitmap2 = FBitmapLang2[i];
        SetHint(FHintLang[i]);
        FDescription = FDescriptionLang[i];
        FShellFile = FShellFileLang[i];
    }
    if (!FBitmap1.empty()) LoadPicture(FBitmap1);
    FPictureState = 1;
}

void TUserImg::SetState(int tag) {
    if (FBitmap1.empty() || FBitmap2.empty()) return;
    if (tag == Tag) {
        if (FPictureState != 1) return;
        LoadPicture(FBitmap2);
        FPictureState = 2;
    } else {
        if (FPictureState != 2) return;
        LoadPicture(FBitmap1);
        FPictureState = 1;
    }
}

void TUserImg::LoadPicture(const AnsiString& path) {
    try {
        Picture()->LoadFromFile(path);
    } catch (const Exception&) {
    }
}
