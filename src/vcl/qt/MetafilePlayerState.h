/*
 * Gathers the numeric codes of Windows drawing records, the stock objects, and the state a player
 * carries from one record to the next. TDc holds what a save must copy, and its defaults point
 * into the table behind Stock. The player keeps FMap and FMapOk outside TDc, so a saved state does
 * not carry them. Drawing goes from logical units through FMap and then FBase to the device.
 */
#pragma once

// Private to the metafile player: its drawing state and the player itself, shared by the file
// that runs the records and the file that draws them.

#include "vcl/qt/MetafilePlayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace Metafile::Detail {

// The values run from 1 to 8, with the fixed-scale modes together from MmLoMetric to MmTwips, so a
// range test can pick them out.
enum : int { MmText = 1, MmLoMetric, MmHiMetric, MmLoEnglish, MmHiEnglish, MmTwips, MmIsotropic, MmAnisotropic };
enum : int { BkTransparent = 1, BkOpaque = 2 };
// TaCenter contains the TaRight bit and TaBaseline the TaBottom bit, so mask with the larger value
// and compare: a masked 2 is right, 6 is centre.
enum : std::uint32_t { TaUpdateCp = 1, TaRight = 2, TaCenter = 6, TaBottom = 8, TaBaseline = 24 };
enum : std::uint32_t { EtoOpaque = 2, EtoClipped = 4 };
enum : int { RgnAnd = 1, RgnOr, RgnXor, RgnDiff, RgnCopy };
enum : int { R2Black = 1, R2Not = 6, R2XorPen = 7, R2MaskPen = 9, R2Nop = 11, R2MergePen = 15, R2White = 16 };
constexpr std::uint32_t SrcCopy = 0x00CC0020, SrcPaint = 0x00EE0086, SrcAnd = 0x008800C6, SrcInvert = 0x00660046;
constexpr std::uint32_t PatCopy = 0x00F00021, Blackness = 0x00000042, Whiteness = 0x00FF0062;
constexpr size_t MaxSavedStates = 256;
constexpr int MaxClipRects = 10000;
constexpr double MaxFontPixels = 2048;

// Red is in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The top byte is
// ignored.
inline QColor Rgb(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The table is static, so pointers to its entries stay valid for the rest of the run, as TDc
// needs. Ids 10 to 17 share one font, and unknown ids get the empty entry 9.
inline const TObject& Stock(std::uint32_t id) {
    // The position of an entry is its id, so entries must not be reordered.
    static const TObject stock[] = {
        {.Kind = TObjectKind::Brush, .Color = 0xFFFFFF}, {.Kind = TObjectKind::Brush, .Color = 0xC0C0C0},
        {.Kind = TObjectKind::Brush, .Color = 0x808080}, {.Kind = TObjectKind::Brush, .Color = 0x404040},
        {.Kind = TObjectKind::Brush, .Color = 0x000000}, {.Kind = TObjectKind::Brush, .Style = 1},
        {.Kind = TObjectKind::Pen, .Color = 0xFFFFFF},   {.Kind = TObjectKind::Pen, .Color = 0x000000},
        {.Kind = TObjectKind::Pen, .Style = 5},          {},
        {.Kind = TObjectKind::Font, .Height = 16},
    };
    if (id < std::size(stock)) return stock[id];
    if (id == 18) return stock[0]; // the DC brush, white until changed
    if (id == 19) return stock[7]; // the DC pen
    if (id >= 10 && id <= 17) return stock[10];
    return stock[9];
}

struct TDc {
    int MapMode = MmText;
    // Extents start at 1, so the viewport to window ratio is valid before a record sets either.
    QPointF WinOrg{0, 0}, WinExt{1, 1}, ViewOrg{0, 0}, ViewExt{1, 1};
    QTransform World;
    const TObject* Pen = &Stock(7);
    const TObject* Brush = &Stock(0);
    const TObject* Font = &Stock(13);
    std::uint32_t TextColor = 0, BkColor = 0xFFFFFF, TextAlign = 0;
    int BkMode = BkOpaque, FillMode = 1, Rop2 = 13;
    bool Clockwise = false;
    QPointF Cur;
    QPointF BrushOrg;
    // A default QRegion is empty, so a flag is needed to tell no clip from one that lets nothing
    // through.
    bool HasClip = false;
    QRegion Clip; // in the painter's coordinates
    bool InPath = false;
    QPainterPath Path; // logical units
};

class TPlayer {
public:
    // FBase is captured at the start because UseTransform later replaces the painter's transform
    // instead of adding to it.
    TPlayer(const TData& data, QPainter& p, const QRectF& dest)
        : D(data), P(p), FDest(dest), FBase(p.transform()), FSlots(data.Slots, nullptr) {
        if (!data.Enhanced) {
            S.WinOrg = data.Frame.topLeft();
            S.WinExt = QPointF(data.Frame.width(), data.Frame.height());
        }
        Remap();
    }
    void Run();

private:
    void Remap();
    // R2Nop leaves the target unchanged, so drawing can be skipped.
    bool Drawable() const { return FMapOk && S.Rop2 != R2Nop; }
    void UseTransform() { P.setTransform(FMap * FBase); }
    QPen Pen() const;
    QBrush Brush() const;
    void Compose();
    void Shape(const QPainterPath& path, bool fill, bool stroke);
    void Figure(const TOpRec& op, bool fill, bool close);
    void Poly(const TOpRec& op, bool fromCurrent, bool bezier);
    void ArcOp(const TOpRec& op);
    void TextOp(const TText& t);
    void ImageOp(const TOpRec& op);
    void PatBlt(const TOpRec& op);
    void ClipOp(const TOpRec& op);
    void SetClip(const QRegion& region, int mode);
    void ApplyClip();
    void Restore(int level);
    // Corners may come in either order: 30, 40, 10, 20 gives a 20 by 20 rectangle at 10, 20.
    QRectF Logical(const TOpRec& op) const {
        return QRectF(QPointF(op.A[0], op.A[1]), QPointF(op.A[2], op.A[3])).normalized();
    }

    const TData& D;
    QPainter& P;
    QRectF FDest;
    QTransform FBase;
    QTransform FMap; // logical units to the painter's coordinates
    bool FMapOk = false;
    TDc S;
    std::vector<TDc> FSaved;
    size_t FDropped = 0; // saves beyond the limit, counted so that restores still match
    // The pointers are not owned, and null marks an empty slot.
    std::vector<const TObject*> FSlots;
};

} // namespace Metafile::Detail
