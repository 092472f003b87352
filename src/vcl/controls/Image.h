#pragma once

#include "vcl/controls/GraphicControl.h"
#include "vcl/graphics/Picture.h"

class TCanvas;

// Shows a picture with the classic display flags.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }

    TPicture* Picture() { return &FPicture; }
    // The canvas of the image's bitmap; an image without a picture first gets a white bitmap of
    // its own size. Raises Exception when the picture is not a bitmap.
    TCanvas* Canvas();

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);

    // Where the picture lands inside the control.
    TRect DestRect() const;
    void Paint(TCanvas& canvas) override;

private:
    void PictureChanged();

    TPicture FPicture;
    bool FAutoSize = false;
    bool FCenter = false;
    bool FStretch = false;
    bool FProportional = false;
    bool FTransparent = false;
};
