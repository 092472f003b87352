/*
 * Keeps the drawing state that replayed records change, and the codes they carry. A TDc starts
 * with a black pen, a white brush and a one-to-one mapping. Its pen, brush and font are plain
 * pointers that it doesn't own; they start at entries of the static table in Stock, which outlives
 * every TDc. The clip is held in painter coordinates but the path in logical units, so a path has
 * to be mapped before it can become a clip.
 */
#pragma once

// Private to the metafile player: the drawing state of the device it replays onto, and the
// numbers the records use.

#include "vcl/metafile/MetafileData.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <iterator>

namespace Metafile::Detail {

enum : int { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };
enum : int { BkTransparent = 1, BkOpaque = 2 };
enum : std::uint32_t { TaUpdateCp = 1, TaRight = 2, TaCenter = 6, TaBottom = 8, TaBaseline = 24 };
enum : std::uint32_t { EtoOpaque = 2, EtoClipped = 4 };
enum : int { RgnAnd = 1, RgnOr, RgnXor, RgnDiff, RgnCopy };
enum : int { R2Black = 1, R2Not = 6, R2XorPen = 7, R2MaskPen = 9, R2Nop = 11, R2MergePen = 15, R2White = 16 };
constexpr std::uint32_t SrcCopy = 0x00CC0020, SrcPaint = 0x00EE0086, SrcAnd = 0x008800C6, SrcInvert = 0x00660046;
constexpr std::uint32_t PatCopy = 0x00F00021, Blackness = 0x00000042, Whiteness = 0x00FF0062;

// Red is in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
inline QColor Rgb(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The table's order is the numbering of the ids, so entries can't be moved. Ids 10 to 17 share the
// one font, and an unknown id gets the empty object at 9.
inline const TGdiObject& Stock(std::uint32_t id) {
    using enum TGdiObjectKind;
    static const TGdiObject stock[] = {
        {.Kind = Brush, .Color = 0xFFFFFF}, {.Kind = Brush, .Color = 0xC0C0C0},
        {.Kind = Brush, .Color = 0x808080}, {.Kind = Brush, .Color = 0x404040},
        {.Kind = Brush, .Color = 0x000000}, {.Kind = Brush, .Style = 1},
        {.Kind = Pen, .Color = 0xFFFFFF},   {.Kind = Pen, .Color = 0x000000},
        {.Kind = Pen, .Style = 5},          {},
        {.Kind = Font, .Height = 16},
    };
    if (id < std::size(stock)) return stock[id];
    if (id == 18) return stock[0]; // the DC brush, white until changed
    if (id == 19) return stock[7]; // the DC pen
    if (id >= 10 && id <= 17) return stock[10];
    return stock[9];
}

struct TDc {
    int MapMode = MmText;
    QPointF WinOrg{0, 0}, WinExt{1, 1}, ViewOrg{0, 0}, ViewExt{1, 1};
    QTransform World;
    const TGdiObject* Pen = &Stock(7);
    const TGdiObject* Brush = &Stock(0);
    const TGdiObject* Font = &Stock(13);
    std::uint32_t TextColor = 0, BkColor = 0xFFFFFF, TextAlign = 0;
    // Rop2 13 is plain painting: it has no name above and falls to the default case wherever the
    // mode is switched on.
    int BkMode = BkOpaque, FillMode = 1, Rop2 = 13;
    bool Clockwise = false;
    QPointF Cur;
    QPointF BrushOrg;
    bool HasClip = false;
    QRegion Clip; // in the painter's coordinates
    bool InPath = false;
    QPainterPath Path; // logical units
};

} // namespace Metafile::Detail
