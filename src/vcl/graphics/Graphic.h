#pragma once

#include "vcl/core/Types.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class TPainter;

// A picture that can be drawn: a bitmap, an icon or a metafile.
class TGraphic : public TObject {
public:
    std::string ClassName() const override { return "TGraphic"; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Bitmaps leave out the pixels of their transparent colour; other graphics ignore it.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    // Raises Exception for a missing file or data it cannot read; the graphic is then unchanged.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    // The same from the file's bytes held in memory.
    virtual void LoadFromBytes(const std::string& bytes) = 0;
    // Draws the whole graphic scaled into dest.
    virtual void DrawTo(TPainter& painter, const TRect& dest) const = 0;
    // The same picture, transparency included, to change or draw on its own. New pixels keep to
    // the picture limits as decoded ones do: raises Exception past them.
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // About how much memory the decoded picture takes.
    virtual std::size_t HeldBytes() const = 0;

    std::function<void()> OnChange;

protected:
    void Changed();

private:
    bool FTransparent = false;
};
