#pragma once

#include "vcl/graphics/Graphic.h"

#include <memory>

class TCanvas;
struct TBitmapData;

// A device-independent bitmap. New areas are white; reading and writing pixels uses TColor.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;
    std::string ClassName() const override { return "TBitmap"; }

    int Width() const override;
    int Height() const override;
    // Keeps the overlapping pixels; a size of 0 in either direction empties the bitmap.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    TCanvas* Canvas();
    void LoadFromFile(const std::string& fileName) override;
    // Reads a Windows bitmap held in memory, file header included.
    void LoadFromBytes(const std::string& bytes);
    // Loads one of the program's built-in bitmaps by its number.
    void LoadFromResourceID(int id);
    void Assign(const TBitmap& other);

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // The colour left out when drawn transparently: the bottom-left pixel's.
    TColor TransparentColor() const;

    void DrawTo(TPaintDevice& device, const TRect& dest) const override;
    TBitmapData& Data() const { return *FData; }

    void Modified() { Changed(); }

private:
    std::unique_ptr<TBitmapData> FData;
    std::unique_ptr<TPaintDevice> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};
