#pragma once

#include "vcl/graphics/Graphic.h"

#include <memory>
#include <string>

namespace Metafile {
struct TData;
}

// A Windows metafile (.wmf, placeable or plain) or an enhanced metafile (.emf): vector drawing
// replayed into whatever box it is drawn in. Its size is the picture's own, in pixels at 96 per
// inch. Transparent makes no difference.
class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;
    TMetafile(const TMetafile&) = delete;
    TMetafile& operator=(const TMetafile&) = delete;
    std::string ClassName() const override { return "TMetafile"; }

    int Width() const override;
    int Height() const override;
    bool Enhanced() const;
    void LoadFromFile(const std::string& fileName) override;
    // Reads a metafile held in memory; the kind is told by its first bytes.
    void LoadFromBytes(const std::string& bytes) override;
    void DrawTo(TPainter& painter, const TRect& dest) const override;
    // A copy shares the drawing, which never changes once read.
    std::unique_ptr<TGraphic> Clone() const override;
    // The size of what it was read from.
    std::size_t HeldBytes() const override { return FFileBytes; }

private:
    std::shared_ptr<const Metafile::TData> FData;
    std::size_t FFileBytes = 0;
};
