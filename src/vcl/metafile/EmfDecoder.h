#pragma once

// Private to the metafile decoders: reads the records of an enhanced metafile into the program.
// libuemf has framed and checked each record before it gets here; every field is still read
// through the record view, within the record.

#include "vcl/metafile/MetafileBuilder.h"

#include <uemf.h>

#include <cstddef>
#include <cstdint>
#include <optional>

// The offset of a field in a record, as libuemf lays the record out.
#define EMF_AT(type, field) std::uint64_t(offsetof(type, field))

namespace Metafile {

class TEmfDecoder {
public:
    explicit TEmfDecoder(TData& data) : B(data), D(data) {}

    void Header(const TRecord& r);
    void Record(std::uint32_t type, const TRecord& r);
    // False for records that draw nothing: those are left out unchecked.
    static bool Drawn(std::uint32_t type);

private:
    struct TRule;
    using TReader = void (TEmfDecoder::*)(const TRule& rule, const TRecord& r);
    // What a record becomes. Plain records are one op whose arguments are the record's first Size
    // 32-bit fields, as they stand; point records give the width of a coordinate in Size, text
    // records the width of a character.
    struct TRule {
        std::uint32_t Type;
        TOp Op;
        std::uint8_t Size;
        TReader Read;
    };
    static const TRule Rules[];
    static const TRule* RuleFor(std::uint32_t type);

    // Families of records, each read by its rule.
    void Plain(const TRule& rule, const TRecord& r);
    void Points(const TRule& rule, const TRecord& r);
    void PolyPoints(const TRule& rule, const TRecord& r);
    void DrawPoints(const TRule& rule, const TRecord& r);
    void AngleArc(const TRule& rule, const TRecord& r);
    void WorldTransform(const TRule& rule, const TRecord& r);
    void ClipRegion(const TRule& rule, const TRecord& r);
    void Select(const TRule& rule, const TRecord& r);
    void Delete(const TRule& rule, const TRecord& r);
    void NewPen(const TRule& rule, const TRecord& r);
    void NewExtPen(const TRule& rule, const TRecord& r);
    void NewBrush(const TRule& rule, const TRecord& r);
    void NewPatternBrush(const TRule& rule, const TRecord& r);
    void NewFont(const TRule& rule, const TRecord& r);
    void Text(const TRule& rule, const TRecord& r);
    void Blit(const TRule& rule, const TRecord& r);

    bool Slot(std::uint32_t index) const { return index != 0 && index < MaxSlots; }
    void Create(std::uint32_t index, TGdiObject object);
    std::optional<TBitmapRecord> DibAt(const TRecord& r, std::uint64_t offBmi, std::uint64_t cbBmi,
                                       std::uint64_t offBits, std::uint64_t cbBits);

    TBuilder B;
    TData& D;
};

// A rectangle of four 32-bit fields, by its corners.
TIntRect EmfBox(const TRecord& r, std::uint64_t at);

} // namespace Metafile
