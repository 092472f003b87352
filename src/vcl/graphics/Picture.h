#pragma once

#include "vcl/graphics/Graphic.h"

#include <functional>
#include <memory>

class TBitmap;

// Holds one graphic; loads it by the file's extension.
class TPicture {
public:
    TPicture();
    ~TPicture();

    TGraphic* Graphic() const { return FGraphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The picture as a bitmap; an empty bitmap replaces a graphic of another kind.
    TBitmap* Bitmap();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // .bmp, .ico, .wmf and .emf in any letter case; anything else, a missing file or broken data
    // raises Exception and leaves the picture as it was.
    void LoadFromFile(const std::string& fileName);
    // The same for a file's bytes held in memory, its kind told by the extension (".bmp", …).
    void LoadFromBytes(const std::string& bytes, const std::string& extension);

    std::function<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};
