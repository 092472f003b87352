#pragma once

#include "vcl/codecs/PictureLimits.h"

// Private to the framework: a metafile decoded once into a compact, validated program that the
// player replays. Every index in it points into its own pools, every count matches its pool, and
// every size has been capped, so replaying needs no checks of the file's bytes.

#include "vcl/core/Pixels.h"
#include "vcl/metafile/IntRect.h"
#include "vcl/metafile/MetafileGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Metafile {

enum class TOp : std::uint8_t {
    // Mapping: A0, A1 a point or extent; scaling ops A0/A1 x num/denom, A2/A3 y num/denom.
    SetMapMode,
    SetWindowOrg,
    SetWindowExt,
    SetViewportOrg,
    SetViewportExt,
    OffsetWindowOrg,
    OffsetViewportOrg,
    ScaleWindowExt,
    ScaleViewportExt,
    SetWorldTransform,    // Data: transform
    ModifyWorldTransform, // Data: transform, A0 mode
    // Drawing state: A0 the value.
    SetBkMode,
    SetBkColor,
    SetTextColor,
    SetTextAlign,
    SetPolyFillMode,
    SetRop2,
    SetArcDirection,
    SetBrushOrg, // A0, A1
    SaveDc,
    RestoreDc, // A0 relative (< 0) or absolute level
    // Objects: A0 the slot; Data the object.
    CreateObject,
    SelectObject, // A0 slot, or A1 = 1 and A0 a stock object
    DeleteObject,
    // Clipping: rectangles A0..A3 in logical units.
    IntersectClip,
    ExcludeClip,
    SelectClipRects, // Data: first rectangle, Count rectangles in reference-device units, A0 mode
    OffsetClip,      // A0, A1
    SelectClipPath,  // A0 mode
    // Lines and shapes; points are Data .. Data + Count in the point pool.
    MoveTo, // A0, A1
    LineTo,
    Polyline,
    PolylineTo,
    Polygon,
    PolyPolygon,  // A0 first count, A1 number of figures
    PolyPolyline, // as PolyPolygon
    PolyBezier,
    PolyBezierTo,
    PolyDraw,  // A0 first point type
    Rectangle, // A0..A3
    RoundRect, // A0..A3, corner A4 x A5
    Ellipse,
    Arc, // box A0..A3, start A4, A5, end A6, A7
    ArcTo,
    Chord,
    Pie,
    AngleArc, // centre A0, A1, radius A2; start and sweep in degrees A3, A4, the bits of floats
    SetPixel, // A0, A1, colour A2
    BeginPath,
    EndPath,
    CloseFigure,
    FillPath,
    StrokePath,
    StrokeAndFillPath,
    AbortPath,
    Text,   // Data: text
    Bitmap, // Data: bitmap; destination A0..A3 as x, y, width, height; A4 raster operation
    PatBlt, // A0..A3 as x, y, width, height; A4 raster operation
};
// PatBlt is the last op.
constexpr size_t OpCount = size_t(TOp::PatBlt) + 1;

struct TOpRec {
    TOp Code;
    std::array<std::int32_t, 8> A{};
    std::uint32_t Data = 0;
    std::uint32_t Count = 0;
};

enum class TGdiObjectKind : std::uint8_t { Pen, Brush, Font, Other };

// A pen, brush or font as the file creates it; other kinds only hold their place in the table.
struct TGdiObject {
    TGdiObjectKind Kind = TGdiObjectKind::Other;
    // Pen and brush.
    std::uint32_t Style = 0;
    std::uint32_t Color = 0; // COLORREF: red in the low byte
    std::int32_t Width = 0;  // pen width in logical units; 0 is one device pixel
    bool Cosmetic = true;
    std::uint32_t Hatch = 0;
    TPixels Pattern{}; // pattern brushes
    // Font.
    std::int32_t Height = 0;
    std::int32_t Escapement = 0; // tenths of a degree
    std::int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t Charset = 1;
    std::string Face{}; // UTF-8
};

struct TText {
    TIntPoint Reference;
    TIntRect Box; // opaque or clipping rectangle, logical units, by the corners the file gives
    std::uint32_t Options = 0;
    bool Wide = false; // UTF-16 text: in Unicode; otherwise 8-bit in Bytes
    std::u16string Unicode;
    std::string Bytes;
    std::vector<std::int32_t> Dx; // advance of each character, logical units; may be empty
};

// The bitmap of a bitmap record: opaque pixels (top byte 0xFF) and the part of them drawn.
struct TBitmapRecord {
    TPixels Pixels;
    TIntRect Source; // in the bitmap's pixels, top row 0
};

struct TData {
    bool Enhanced = false;
    // Where the system plays metafiles itself (Windows), the picture as the enhanced metafile it
    // plays; the program below stays empty there. Empty where our own player replays the program.
    std::string SystemEmf;
    // Size in pixels at 96 pixels per inch.
    int Width = 0;
    int Height = 0;
    // The rectangle that fills the destination: reference-device units for enhanced metafiles,
    // logical units (the initial window) for Windows metafiles.
    TRealRect Frame;
    // Reference-device pixels per millimetre, for the metric mapping modes of enhanced metafiles.
    TRealPoint PixelsPerMm{96 / 25.4, 96 / 25.4};
    std::uint32_t Slots = 0; // object table size

    std::vector<TOpRec> Ops;
    std::vector<TIntPoint> Points;
    std::vector<std::uint32_t> Counts;
    std::vector<std::uint8_t> PointTypes;
    std::vector<TIntRect> Rects;
    std::vector<TAffine> Transforms;
    std::vector<TGdiObject> Objects;
    std::vector<TText> Texts;
    std::vector<TBitmapRecord> Bitmaps;
};

// Limits on what one file may make us hold, far above what real drawings use.
constexpr std::uint32_t MaxSlots = 65536;
constexpr size_t MaxPoints = size_t(1) << 22;
constexpr size_t MaxOps = size_t(1) << 20;
constexpr size_t MaxImagePixels = size_t(PictureLimits::MaxPixels);
constexpr size_t MaxPicturePixelSide = size_t(PictureLimits::MaxSide);

} // namespace Metafile
