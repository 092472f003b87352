#pragma once

#include "vcl/graphics/Graphic.h"

#include <memory>

struct TIconData;

// An icon file. Shows one of its images: the 32 x 32 one where there is one, else the largest,
// always with the image's own transparency (Transparent makes no difference).
class TIcon : public TGraphic {
public:
    TIcon();
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;
    std::string ClassName() const override { return "TIcon"; }

    // The size of the image shown.
    int Width() const override;
    int Height() const override;
    void LoadFromFile(const std::string& fileName) override;
    // Reads an icon file held in memory.
    void LoadFromBytes(const std::string& bytes) override;
    void DrawTo(TPainter& painter, const TRect& dest) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    std::size_t HeldBytes() const override;

private:
    std::unique_ptr<TIconData> FData;
};
