#pragma once

// Private to the metafile decoders: reads the records of a Windows metafile into the program.
// libuemf has framed each record against the file; every field is read through the record view.

#include "vcl/metafile/MetafileBuilder.h"
#include "vcl/metafile/WmfObjectTable.h"

#include <cstdint>
#include <optional>

namespace Metafile {

class TWmfDecoder {
public:
    explicit TWmfDecoder(TData& data) : B(data), D(data) {}
    void Record(const TRecord& r);

    // The first window a plain file sets: its size when it has no placeable header.
    bool HasWindowExt = false;
    TIntPoint FirstOrg, FirstExt;

private:
    // How a plain record keeps the arguments of its op.
    enum class TArgs : std::uint8_t {
        None,
        Word,     // one unsigned word
        Color,    // a colour in two words
        Reversed, // signed words, the last argument first: points y first, rectangles bottom, right, top, left
        ReversedAfterColor, // a colour, then signed words as Reversed; the colour is the last argument
    };
    struct TRule;
    using TReader = void (TWmfDecoder::*)(const TRule& rule, const TRecord& r);
    // What a record becomes: for plain records, one op whose arguments lie as Args says, Words of
    // them for the reversed layouts.
    struct TRule {
        std::uint8_t Type;
        TOp Op;
        TArgs Args;
        std::uint8_t Words;
        TReader Read;
    };
    struct TBlit;
    static const TRule Rules[];
    static const TRule* RuleFor(std::uint8_t type);

    // Parameters are 16-bit words after the 6-byte record head.
    static std::int32_t W(const TRecord& r, int index) { return r.I16(6 + 2u * unsigned(index)); }
    static std::uint32_t U(const TRecord& r, int index) { return r.U16(6 + 2u * unsigned(index)); }
    static std::uint32_t Color(const TRecord& r, int index) { return r.U32(6 + 2u * unsigned(index)); }
    static bool Need(const TRecord& r, int words) { return r.Size() >= 6 + 2u * unsigned(words); }

    // Families of records, each read by its rule.
    void Plain(const TRule& rule, const TRecord& r);
    void WindowOrg(const TRule& rule, const TRecord& r);
    void WindowExt(const TRule& rule, const TRecord& r);
    void Points(const TRule& rule, const TRecord& r);
    void PolyPolygon(const TRule& rule, const TRecord& r);
    void Select(const TRule& rule, const TRecord& r);
    void Delete(const TRule& rule, const TRecord& r);
    void NewPen(const TRule& rule, const TRecord& r);
    void NewBrush(const TRule& rule, const TRecord& r);
    void NewPatternBrush(const TRule& rule, const TRecord& r);
    void NewFont(const TRule& rule, const TRecord& r);
    void NewPlaceholder(const TRule& rule, const TRecord& r);
    void Text(const TRule& rule, const TRecord& r);
    void Blit(const TRule& rule, const TRecord& r);

    void Create(TGdiObject object);
    static std::optional<TBlit> BlitFields(std::uint8_t type, const TRecord& r);
    static std::optional<TBlit> StretchDibFields(std::uint8_t type, const TRecord& r);

    TBuilder B;
    TData& D;
    TWmfObjectTable FSlots;
    TIntPoint FOrg;
};

} // namespace Metafile
