#pragma once

#include "vcl/core/Pixels.h"
#include "vcl/graphics/Graphic.h"

#include <functional>
#include <memory>
#include <string_view>

class TCanvas;

// A device-independent bitmap. New areas are white; reading and writing pixels uses TColor.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    std::string ClassName() const override { return "TBitmap"; }

    int Width() const override { return FPixels.Width; }
    int Height() const override { return FPixels.Height; }
    // Keeps the overlapping pixels; a size of 0 in either direction empties the bitmap.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    TCanvas* Canvas();
    void LoadFromFile(const std::string& fileName) override;
    // Reads a Windows bitmap held in memory, file header included.
    void LoadFromBytes(const std::string& bytes) override;
    // Loads one of the program's built-in bitmaps by its number, from the bytes ResourceData
    // gives (the program makes its bitmaps known).
    void LoadFromResourceID(int id);
    static std::function<std::string_view(int id)> ResourceData;
    void Assign(const TBitmap& other);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // The colour left out when drawn transparently: the bottom-left pixel's.
    TColor TransparentColor() const;

    // The pixels themselves, for those who draw on them; call Modified after a change.
    TPixels& Pixels() { return FPixels; }
    const TPixels& Pixels() const { return FPixels; }
    // Takes the pixels of a decoded or rendered picture.
    void SetPixels(TPixels pixels);
    void Modified();

    void DrawTo(TPainter& painter, const TRect& dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    std::size_t HeldBytes() const override;
    // Draws the bitmap at its own size with its top-left corner at x, y of other pixels, as
    // DrawTo would, by copying: tiling a page's background does this many thousand times.
    void CopyTo(TPixels& target, int x, int y) const;

private:
    TPixels FPixels;
    // The pixels with the transparent colour cut out, made when first drawn transparently.
    mutable TPixels FMasked;
    mutable bool FMaskedValid = false;
    std::unique_ptr<TCanvas> FCanvas;
};
