// Enhanced metafiles. libuemf frames each record against the file and checks its counts and
// offsets; our record view then reads every field again within the record, in 64-bit
// arithmetic, because some of libuemf's checks multiply counts in 32 bits.

#include "vcl/metafile/EmfDecoder.h"

#include "vcl/core/Types.h"
#include "vcl/metafile/MetafileDecoder.h"

#include <uemf_endian.h>
#include <uemf_safe.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace Metafile {

namespace {

// Reads past the end of a record that libuemf's checks make before they compare (the optional
// text fields, for one) land in this zeroed tail of our own copy, never in the file's next bytes.
constexpr size_t CheckPadding = 64;

} // namespace

// One row for each record type that is drawn. A row also makes Drawn() true, which sends the
// record through libuemf's check before its reader. Plain copies Size fields into the op's
// arguments, so Size must not exceed the room there; the largest is 8, for the arcs. Plain rows
// with Size 0 give an op without arguments; for the other readers a 0 means that they take no
// width from the rule.
const TEmfDecoder::TRule TEmfDecoder::Rules[] = {
    // Mapping and drawing state.
    {U_EMR_SETMAPMODE, TOp::SetMapMode, 1, &TEmfDecoder::Plain},
    {U_EMR_SETWINDOWEXTEX, TOp::SetWindowExt, 2, &TEmfDecoder::Plain},
    {U_EMR_SETWINDOWORGEX, TOp::SetWindowOrg, 2, &TEmfDecoder::Plain},
    {U_EMR_SETVIEWPORTEXTEX, TOp::SetViewportExt, 2, &TEmfDecoder::Plain},
    {U_EMR_SETVIEWPORTORGEX, TOp::SetViewportOrg, 2, &TEmfDecoder::Plain},
    {U_EMR_SCALEWINDOWEXTEX, TOp::ScaleWindowExt, 4, &TEmfDecoder::Plain},
    {U_EMR_SCALEVIEWPORTEXTEX, TOp::ScaleViewportExt, 4, &TEmfDecoder::Plain},
    {U_EMR_SETWORLDTRANSFORM, TOp::SetWorldTransform, 0, &TEmfDecoder::WorldTransform},
    {U_EMR_MODIFYWORLDTRANSFORM, TOp::ModifyWorldTransform, 0, &TEmfDecoder::WorldTransform},
    {U_EMR_SETBKMODE, TOp::SetBkMode, 1, &TEmfDecoder::Plain},
    {U_EMR_SETBKCOLOR, TOp::SetBkColor, 1, &TEmfDecoder::Plain},
    {U_EMR_SETTEXTCOLOR, TOp::SetTextColor, 1, &TEmfDecoder::Plain},
    {U_EMR_SETTEXTALIGN, TOp::SetTextAlign, 1, &TEmfDecoder::Plain},
    {U_EMR_SETPOLYFILLMODE, TOp::SetPolyFillMode, 1, &TEmfDecoder::Plain},
    {U_EMR_SETROP2, TOp::SetRop2, 1, &TEmfDecoder::Plain},
    {U_EMR_SETARCDIRECTION, TOp::SetArcDirection, 1, &TEmfDecoder::Plain},
    {U_EMR_SETBRUSHORGEX, TOp::SetBrushOrg, 2, &TEmfDecoder::Plain},
    {U_EMR_SAVEDC, TOp::SaveDc, 0, &TEmfDecoder::Plain},
    {U_EMR_RESTOREDC, TOp::RestoreDc, 1, &TEmfDecoder::Plain},
    // Objects.
    {U_EMR_CREATEPEN, TOp::CreateObject, 0, &TEmfDecoder::NewPen},
    {U_EMR_EXTCREATEPEN, TOp::CreateObject, 0, &TEmfDecoder::NewExtPen},
    {U_EMR_CREATEBRUSHINDIRECT, TOp::CreateObject, 0, &TEmfDecoder::NewBrush},
    {U_EMR_CREATEMONOBRUSH, TOp::CreateObject, 0, &TEmfDecoder::NewPatternBrush},
    {U_EMR_CREATEDIBPATTERNBRUSHPT, TOp::CreateObject, 0, &TEmfDecoder::NewPatternBrush},
    {U_EMR_EXTCREATEFONTINDIRECTW, TOp::CreateObject, 0, &TEmfDecoder::NewFont},
    {U_EMR_SELECTOBJECT, TOp::SelectObject, 0, &TEmfDecoder::Select},
    {U_EMR_DELETEOBJECT, TOp::DeleteObject, 0, &TEmfDecoder::Delete},
    // Clipping.
    {U_EMR_INTERSECTCLIPRECT, TOp::IntersectClip, 4, &TEmfDecoder::Plain},
    {U_EMR_EXCLUDECLIPRECT, TOp::ExcludeClip, 4, &TEmfDecoder::Plain},
    {U_EMR_EXTSELECTCLIPRGN, TOp::SelectClipRects, 0, &TEmfDecoder::ClipRegion},
    {U_EMR_OFFSETCLIPRGN, TOp::OffsetClip, 2, &TEmfDecoder::Plain},
    {U_EMR_SELECTCLIPPATH, TOp::SelectClipPath, 1, &TEmfDecoder::Plain},
    // Lines and shapes.
    {U_EMR_MOVETOEX, TOp::MoveTo, 2, &TEmfDecoder::Plain},
    {U_EMR_LINETO, TOp::LineTo, 2, &TEmfDecoder::Plain},
    {U_EMR_POLYLINE, TOp::Polyline, 4, &TEmfDecoder::Points},
    {U_EMR_POLYLINE16, TOp::Polyline, 2, &TEmfDecoder::Points},
    {U_EMR_POLYLINETO, TOp::PolylineTo, 4, &TEmfDecoder::Points},
    {U_EMR_POLYLINETO16, TOp::PolylineTo, 2, &TEmfDecoder::Points},
    {U_EMR_POLYGON, TOp::Polygon, 4, &TEmfDecoder::Points},
    {U_EMR_POLYGON16, TOp::Polygon, 2, &TEmfDecoder::Points},
    {U_EMR_POLYBEZIER, TOp::PolyBezier, 4, &TEmfDecoder::Points},
    {U_EMR_POLYBEZIER16, TOp::PolyBezier, 2, &TEmfDecoder::Points},
    {U_EMR_POLYBEZIERTO, TOp::PolyBezierTo, 4, &TEmfDecoder::Points},
    {U_EMR_POLYBEZIERTO16, TOp::PolyBezierTo, 2, &TEmfDecoder::Points},
    {U_EMR_POLYPOLYGON, TOp::PolyPolygon, 4, &TEmfDecoder::PolyPoints},
    {U_EMR_POLYPOLYGON16, TOp::PolyPolygon, 2, &TEmfDecoder::PolyPoints},
    {U_EMR_POLYPOLYLINE, TOp::PolyPolyline, 4, &TEmfDecoder::PolyPoints},
    {U_EMR_POLYPOLYLINE16, TOp::PolyPolyline, 2, &TEmfDecoder::PolyPoints},
    {U_EMR_POLYDRAW, TOp::PolyDraw, 4, &TEmfDecoder::DrawPoints},
    {U_EMR_POLYDRAW16, TOp::PolyDraw, 2, &TEmfDecoder::DrawPoints},
    {U_EMR_RECTANGLE, TOp::Rectangle, 4, &TEmfDecoder::Plain},
    {U_EMR_ROUNDRECT, TOp::RoundRect, 6, &TEmfDecoder::Plain},
    {U_EMR_ELLIPSE, TOp::Ellipse, 4, &TEmfDecoder::Plain},
    {U_EMR_ARC, TOp::Arc, 8, &TEmfDecoder::Plain},
    {U_EMR_ARCTO, TOp::ArcTo, 8, &TEmfDecoder::Plain},
    {U_EMR_CHORD, TOp::Chord, 8, &TEmfDecoder::Plain},
    {U_EMR_PIE, TOp::Pie, 8, &TEmfDecoder::Plain},
    {U_EMR_ANGLEARC, TOp::AngleArc, 0, &TEmfDecoder::AngleArc},
    {U_EMR_SETPIXELV, TOp::SetPixel, 3, &TEmfDecoder::Plain},
    // Paths.
    {U_EMR_BEGINPATH, TOp::BeginPath, 0, &TEmfDecoder::Plain},
    {U_EMR_ENDPATH, TOp::EndPath, 0, &TEmfDecoder::Plain},
    {U_EMR_CLOSEFIGURE, TOp::CloseFigure, 0, &TEmfDecoder::Plain},
    {U_EMR_FILLPATH, TOp::FillPath, 0, &TEmfDecoder::Plain},
    {U_EMR_STROKEPATH, TOp::StrokePath, 0, &TEmfDecoder::Plain},
    {U_EMR_STROKEANDFILLPATH, TOp::StrokeAndFillPath, 0, &TEmfDecoder::Plain},
    {U_EMR_ABORTPATH, TOp::AbortPath, 0, &TEmfDecoder::Plain},
    // Text and bitmaps.
    {U_EMR_EXTTEXTOUTA, TOp::Text, 1, &TEmfDecoder::Text},
    {U_EMR_EXTTEXTOUTW, TOp::Text, 2, &TEmfDecoder::Text},
    {U_EMR_BITBLT, TOp::Bitmap, 0, &TEmfDecoder::Blit},
    {U_EMR_STRETCHBLT, TOp::Bitmap, 0, &TEmfDecoder::Blit},
    {U_EMR_STRETCHDIBITS, TOp::Bitmap, 0, &TEmfDecoder::Blit},
    {U_EMR_SETDIBITSTODEVICE, TOp::Bitmap, 0, &TEmfDecoder::Blit},
};

// Finds the rule through an array indexed by record type, filled from the table on the first call
// and kept. Types without a row and types above U_EMR_MAX give null. A row's type must not exceed
// U_EMR_MAX, as it is used as an index unchecked; of two rows with one type the later would win.
const TEmfDecoder::TRule* TEmfDecoder::RuleFor(std::uint32_t type) {
    static const auto byType = [] {
        std::array<const TRule*, U_EMR_MAX + 1> rules{};
        for (const TRule& rule : Rules)
            rules[rule.Type] = &rule;
        return rules;
    }();
    return type < byType.size() ? byType[type] : nullptr;
}

bool TEmfDecoder::Drawn(std::uint32_t type) {
    return RuleFor(type) != nullptr;
}

// The rule goes along to the reader, since one reader serves many types and learns the op and the
// coordinate or character width from it. Types without a rule are ignored.
void TEmfDecoder::Record(std::uint32_t type, const TRecord& r) {
    if (const TRule* rule = RuleFor(type)) (this->*rule->Read)(*rule, r);
}

TIntRect EmfBox(const TRecord& r, std::uint64_t at) {
    return {r.I32(at), r.I32(at + 4), r.I32(at + 8), r.I32(at + 12)};
}

// Sets the picture's size, its frame in reference-device pixels and the first count of object
// slots. It has to run before the other records: it overwrites D.Slots, which Create raises and
// Select and Delete test against.
void TEmfDecoder::Header(const TRecord& r) {
    const TIntRect frame = EmfBox(r, EMF_AT(U_EMRHEADER, rclFrame)); // 0.01 mm
    const TIntRect bounds = EmfBox(r, EMF_AT(U_EMRHEADER, rclBounds));
    const std::int64_t devW = r.I32(EMF_AT(U_EMRHEADER, szlDevice)), devH = r.I32(EMF_AT(U_EMRHEADER, szlDevice) + 4);
    const std::int64_t mmW = r.I32(EMF_AT(U_EMRHEADER, szlMillimeters));
    const std::int64_t mmH = r.I32(EMF_AT(U_EMRHEADER, szlMillimeters) + 4);
    // Reference-device pixels per 0.01 mm; 96 per inch when the header does not say.
    double px = 96.0 / 2540, py = 96.0 / 2540;
    // A device of 1920 pixels over 480 mm gives 1920 / 48000 = 0.04 pixels per 0.01 mm, so 4
    // pixels per mm. One value that is zero or negative drops all four, which also keeps the
    // divisions here and below from dividing by zero.
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        px = double(devW) / double(mmW * 100);
        py = double(devH) / double(mmH * 100);
    }
    D.PixelsPerMm = {px * 100, py * 100};
    // Subtracted as doubles, because the difference of two 32-bit corners may not fit in 32 bits.
    const double fw = double(frame.Right) - frame.Left, fh = double(frame.Bottom) - frame.Top;
    if (fw > 0 && fh > 0) {
        D.Frame = {frame.Left * px, frame.Top * py, fw * px, fh * py};
        // The size comes from the frame alone, whatever the device: a frame 2540 units wide is one
        // inch and gives 96 pixels. A frame too thin for a pixel still gets one.
        D.Width = std::max(1, int(std::lround(std::min(fw * 96 / 2540, 1e9))));
        D.Height = std::max(1, int(std::lround(std::min(fh * 96 / 2540, 1e9))));
    } else {
        // No frame: the bounds of what was drawn, in reference-device pixels.
        const double bw = double(bounds.Right) - bounds.Left + 1, bh = double(bounds.Bottom) - bounds.Top + 1;
        // The bounds include their last column and row, hence the + 1: 0 to 99 is 100 pixels,
        // while 0 to -1 is none and is refused.
        if (bw <= 0 || bh <= 0) throw Exception("Metafile has no size");
        D.Frame = {double(bounds.Left), double(bounds.Top), bw, bh};
        // Device pixels go back to 0.01 mm, then to 96 per inch: 200 pixels at 0.04 are 5000
        // units, which is 188.98 and rounds to 189. A tiny px can make the quotient enormous, so
        // it is capped before it becomes an int; the range check below then refuses it.
        D.Width = std::max(1, int(std::lround(std::min(bw / px * 96 / 2540, 1e9))));
        D.Height = std::max(1, int(std::lround(std::min(bh / py * 96 / 2540, 1e9))));
    }
    if (D.Width > int(MaxPicturePixelSide) || D.Height > int(MaxPicturePixelSide) || D.Width <= 0 || D.Height <= 0)
        throw Exception("Metafile size is out of range");
    // At least one slot and at most MaxSlots, whatever the header claims. Create raises the count
    // when a record uses a higher index.
    D.Slots = std::clamp<std::uint32_t>(r.U16(EMF_AT(U_EMRHEADER, nHandles)), 1, MaxSlots);
}

// Walks the file record by record, copies each into a scratch buffer and lets the decoder turn it
// into ops. A missing signature, a first record that cannot be framed or an impossible size
// throws; a badly framed record further on only ends the walk, and what was read up to there is
// returned.
TData DecodeEmf(std::string_view file) {
    const TRecord whole(file);
    if (whole.U32(0) != U_EMR_HEADER || whole.U32(EMF_AT(U_EMRHEADER, dSignature)) != U_ENHMETA_SIGNATURE ||
        !whole.Ok())
        throw Exception("Not an enhanced metafile");
    TData data;
    data.Enhanced = true;
    TEmfDecoder decoder(data);
    // Kept across records to reuse its memory. Its 32-bit elements give the copy the alignment
    // that libuemf's record structures need, which the file's bytes may lack.
    std::vector<std::uint32_t> scratch;
    const char* const limit = file.data() + file.size();
    size_t offset = 0;
    bool first = true;
    // The op limit is tested between records; reaching it ends the picture without an error.
    while (offset < file.size() && data.Ops.size() < MaxOps) {
        std::uint32_t size = 0, type = 0;
        // The record must lie inside the file and be at least as long as its kind needs; a
        // record that does not ends the picture there.
        if (!U_emf_record_sizeok(file.data() + offset, limit, &size, &type, U_IS_LE) || size % 4 != 0 ||
            size > file.size() - offset)
            break;
        if (type == U_EMR_EOF) break;
        // Clears the whole buffer, so nothing of a longer record before this one is left in the
        // tail. A 20-byte record takes 5 elements plus 16 of padding.
        scratch.assign(size / 4 + CheckPadding / 4, 0);
        std::memcpy(scratch.data(), file.data() + offset, size);
        const char* copy = reinterpret_cast<const char*>(scratch.data());
        // Advanced before the skips below, so that a record left out is still passed over.
        offset += size;
        // The first record is the header, as its type was tested above. A header record further on
        // has no rule and is skipped.
        if (first) {
            decoder.Header(TRecord(std::string_view(copy, size)));
            first = false;
            continue;
        }
        // Records we do not draw are not checked: libuemf reports those on standard output.
        // libuemf refuses a clip record without a region, which files use to remove the clip.
        const bool clipReset = type == U_EMR_EXTSELECTCLIPRGN && size >= U_SIZE_EMREXTSELECTCLIPRGN && scratch[2] == 0;
        // Drawn is asked first, so that the check is not run on types without a rule. A record
        // that fails the check is dropped alone and the walk goes on with the next; a clip reset
        // bypasses the check and is left to ClipRegion.
        if (!TEmfDecoder::Drawn(type) || (!clipReset && !U_emf_record_safe(copy))) continue;
        // The view ends at the record's own size, so the readers do not see the padding.
        decoder.Record(type, TRecord(std::string_view(copy, size)));
    }
    // Still set when not even the header could be framed.
    if (first) throw Exception("Not an enhanced metafile");
    return data;
}

} // namespace Metafile
