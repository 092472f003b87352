// Enhanced metafiles: the records of plain arguments, points, world transforms and clipping.

#include "vcl/metafile/EmfDecoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>

namespace Metafile {

namespace {

// Plain arguments begin right after the type and size that open a record.
constexpr std::uint64_t FirstField = sizeof(U_EMR);
constexpr std::uint32_t MaxClipRects = 4096;

// True when no value is NaN, infinite or beyond 1e9 in magnitude; 1e9 itself passes.
bool Finite(std::initializer_list<float> values) {
    return std::none_of(values.begin(), values.end(), [](float v) { return !std::isfinite(v) || std::abs(v) > 1e9f; });
}

} // namespace

// Here rule.Size is the number of 32-bit arguments, not a width in bytes as in the point methods
// below. It must not exceed 8, the length of op.A.
void TEmfDecoder::Plain(const TRule& rule, const TRecord& r) {
    TOpRec op{rule.Op};
    for (unsigned i = 0; i < rule.Size; ++i)
        op.A[i] = r.I32(FirstField + 4 * std::uint64_t{i});
    B.Op(op);
}

void TEmfDecoder::Points(const TRule& rule, const TRecord& r) {
    // rule.Size is the bytes per coordinate, 4 or 2, and so picks the record layout as well as how
    // B.Points reads.
    const bool wide = rule.Size == 4;
    const std::uint64_t countAt = wide ? EMF_AT(U_EMRPOLYLINE, cptl) : EMF_AT(U_EMRPOLYLINE16, cpts);
    const std::uint64_t pointsAt = wide ? EMF_AT(U_EMRPOLYLINE, aptl) : EMF_AT(U_EMRPOLYLINE16, apts);
    const std::uint32_t count = r.U32(countAt);
    if (count == 0) return;
    // B.Points appends all the points or none, so a record that does not fit leaves no op. With 10
    // points already in the pool, a polyline of 3 gets Data 10 and Count 3.
    if (auto first = B.Points(r, pointsAt, count, rule.Size)) B.Op(rule.Op, {}, *first, count);
}

void TEmfDecoder::PolyPoints(const TRule& rule, const TRecord& r) {
    // The 16-bit records keep their counts at the same places.
    const std::uint32_t figures = r.U32(EMF_AT(U_EMRPOLYPOLYGON, nPolys));
    const std::uint32_t total = r.U32(EMF_AT(U_EMRPOLYPOLYGON, cptl));
    const auto countsAt = EMF_AT(U_EMRPOLYPOLYGON, aPolyCounts);
    // countsAt is the offset of the counts, not a count.
    if (figures == 0 || !r.HasArray(countsAt, figures, 4)) return; // NOLINT(readability-suspicious-call-argument)
    // Summed in 64 bits: in 32 bits, counts of 0xFFFFFFFF and 2 would wrap to 1 and could match a
    // false total.
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < figures; ++i)
        sum += r.U32(countsAt + 4 * std::uint64_t{i});
    if (sum != total) return; // the figures must account for exactly the points given
    // The points start where the counts end, so their offset depends on the number of figures: for
    // two figures, 8 bytes past countsAt.
    const auto first = B.Points(r, countsAt + 4u * std::uint64_t(figures), total, rule.Size);
    if (!first) return;
    // Counts are added after the points have been accepted, so a refused record leaves no stray
    // entries. Figures of 3 and 4 points add two counts and seven points.
    const auto firstCount = std::uint32_t(D.Counts.size());
    for (std::uint32_t i = 0; i < figures; ++i)
        D.Counts.push_back(r.U32(countsAt + 4 * std::uint64_t{i}));
    B.Op(rule.Op, {std::int32_t(firstCount), std::int32_t(figures)}, *first, total);
}

void TEmfDecoder::DrawPoints(const TRule& rule, const TRecord& r) {
    const bool wide = rule.Size == 4;
    const std::uint64_t countAt = wide ? EMF_AT(U_EMRPOLYDRAW, cptl) : EMF_AT(U_EMRPOLYDRAW16, cpts);
    const std::uint64_t pointsAt = wide ? EMF_AT(U_EMRPOLYDRAW, aptl) : EMF_AT(U_EMRPOLYDRAW16, apts);
    const std::uint32_t count = r.U32(countAt);
    // The types follow the points, one byte for each: ten 16-bit points take 40 bytes, so the
    // types start 40 bytes after pointsAt.
    const std::uint64_t typesAt = pointsAt + std::uint64_t(count) * 2u * rule.Size;
    // The types are checked before B.Points runs, because points already added to the pool would
    // not be taken out again.
    if (count == 0 || !r.HasArray(typesAt, count, 1)) return;
    const auto first = B.Points(r, pointsAt, count, rule.Size);
    if (!first) return;
    const auto firstType = std::uint32_t(D.PointTypes.size());
    for (std::uint32_t i = 0; i < count; ++i)
        D.PointTypes.push_back(r.U8(typesAt + i));
    B.Op(rule.Op, {std::int32_t(firstType)}, *first, count);
}

void TEmfDecoder::AngleArc(const TRule& rule, const TRecord& r) {
    const std::int32_t x = r.I32(EMF_AT(U_EMRANGLEARC, ptlCenter)), y = r.I32(EMF_AT(U_EMRANGLEARC, ptlCenter) + 4);
    const float start = r.F32(EMF_AT(U_EMRANGLEARC, eStartAngle)), sweep = r.F32(EMF_AT(U_EMRANGLEARC, eSweepAngle));
    const std::uint32_t radius = r.U32(EMF_AT(U_EMRANGLEARC, nRadius));
    // The radius limit keeps the cast below from giving a negative number.
    if (!Finite({start, sweep}) || radius > (1u << 30)) return;
    // Op arguments are integers, so the angles travel as the bits of their floats: 90 degrees is
    // stored as 0x42B40000. A reader must cast the bits back, not convert the number.
    B.Op(rule.Op, {x, y, std::int32_t(radius), std::bit_cast<std::int32_t>(start), std::bit_cast<std::int32_t>(sweep)});
}

void TEmfDecoder::WorldTransform(const TRule& rule, const TRecord& r) {
    const auto at = EMF_AT(U_EMRSETWORLDTRANSFORM, xform);
    const float m11 = r.F32(at), m12 = r.F32(at + 4), m21 = r.F32(at + 8), m22 = r.F32(at + 12), dx = r.F32(at + 16),
                dy = r.F32(at + 20);
    // One bad element drops the whole record, and the transform in force before it stays.
    if (!Finite({m11, m12, m21, m22, dx, dy})) return;
    const std::uint32_t t = B.Transform({m11, m12, m21, m22, dx, dy});
    // Both records hold the matrix at the same offset, but the mode comes after it in the modify
    // record and has no place in the set record.
    if (rule.Op == TOp::SetWorldTransform)
        B.Op(rule.Op, {}, t);
    else
        B.Op(rule.Op, {std::int32_t(r.U32(EMF_AT(U_EMRMODIFYWORLDTRANSFORM, iMode)))}, t);
}

void TEmfDecoder::ClipRegion(const TRule& rule, const TRecord& r) {
    const std::uint32_t bytes = r.U32(EMF_AT(U_EMREXTSELECTCLIPRGN, cbRgnData));
    const auto mode = std::int32_t(r.U32(EMF_AT(U_EMREXTSELECTCLIPRGN, iMode)));
    const auto at = EMF_AT(U_EMREXTSELECTCLIPRGN, RgnData);
    // Taken before any rectangle is added, so it is the pool position of the first one.
    const auto first = std::uint32_t(D.Rects.size());
    if (bytes == 0) { // no region: with copy, the clip is removed
        if (r.Ok()) B.Op(rule.Op, {mode}, first, 0);
        return;
    }
    const std::uint32_t count = r.U32(at + EMF_AT(U_RGNDATAHEADER, nCount));
    const std::uint64_t rectsAt = at + sizeof(U_RGNDATAHEADER);
    // The rectangles must fit the record and also the region size it declares: with the 32-byte
    // header, two rectangles need cbRgnData to be at least 64.
    if (!r.Ok() || count > MaxClipRects || !r.HasArray(rectsAt, count, 16) ||
        rectsAt + std::uint64_t(count) * 16 > at + bytes)
        return;
    for (std::uint32_t i = 0; i < count; ++i) {
        // TIntRect includes its last column and row, so a right edge of 20 becomes 19, and a
        // region from 5 to 5 becomes 5 to 4, which is empty. The subtraction is done in 64 bits to
        // avoid signed overflow.
        const TIntRect c = EmfBox(r, rectsAt + 16 * std::uint64_t{i});
        // Region rectangles exclude their right and bottom edges.
        D.Rects.push_back(
            {c.Left, c.Top, std::int32_t(std::int64_t(c.Right) - 1), std::int32_t(std::int64_t(c.Bottom) - 1)});
    }
    B.Op(rule.Op, {mode}, first, count);
}

} // namespace Metafile
