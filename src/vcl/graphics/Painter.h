#pragma once

#include "vcl/core/Types.h"

struct TPixels;
class TTextLayout;

namespace Metafile {
struct TData;
}

// What the framework draws on: a window while it paints, or a picture's pixels. The backend
// implements it. Coordinates are pixels, moved by Translate and cut by ClipTo.
class TPainter {
public:
    virtual ~TPainter() = default;

    virtual void FillRect(const TRect& r, TColor color) = 0;
    // A line of the given width; callers draw one-pixel lines themselves, pixel by pixel.
    virtual void Line(TPoint from, TPoint to, TColor color, int width) = 0;
    // The pixels scaled into dest; with alpha, only what they cover.
    virtual void DrawPixels(const TPixels& pixels, const TRect& dest) = 0;
    // A metafile replayed into dest, clipped to it.
    virtual void DrawMetafile(const Metafile::TData& data, const TRect& dest) = 0;
    // Laid-out text with its top-left corner at x, y.
    virtual void DrawText(const TTextLayout& text, int x, int y, TColor color) = 0;

    // Save and Restore bracket changes of the origin and the clip.
    virtual void Save() = 0;
    virtual void Restore() = 0;
    virtual void Translate(int dx, int dy) = 0;
    // Drawing is cut to r as well as to what cut it before.
    virtual void ClipTo(const TRect& r) = 0;

    // The pixels drawn on, when the painter draws on a picture; null on a window.
    virtual const TPixels* Target() const { return nullptr; }
};
