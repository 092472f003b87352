#pragma once

// Private to the framework: a view of one metafile record. Every read is checked against the
// record's own bytes, in 64-bit arithmetic, so that no count or offset in a file can reach past
// the record; a read that would is reported, and the record is skipped.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Metafile {

class TRecord {
public:
    TRecord() = default;
    explicit TRecord(std::string_view bytes) : FBytes(bytes) {}

    size_t Size() const { return FBytes.size(); }
    // False once any read has fallen outside the record.
    bool Ok() const { return FOk; }
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= FBytes.size() && count <= FBytes.size() - offset;
    }

    std::uint8_t U8(std::uint64_t offset) const { return std::uint8_t(Raw(offset, 1)); }
    std::uint16_t U16(std::uint64_t offset) const { return std::uint16_t(Raw(offset, 2)); }
    std::int16_t I16(std::uint64_t offset) const { return std::int16_t(U16(offset)); }
    std::uint32_t U32(std::uint64_t offset) const { return std::uint32_t(Raw(offset, 4)); }
    std::int32_t I32(std::uint64_t offset) const { return std::int32_t(U32(offset)); }
    float F32(std::uint64_t offset) const {
        const std::uint32_t bits = U32(offset);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    // count bytes at offset, or an empty view (and Ok() false) when they are not all there.
    std::string_view Bytes(std::uint64_t offset, std::uint64_t count) const {
        if (!Has(offset, count)) {
            FOk = false;
            return {};
        }
        return FBytes.substr(size_t(offset), size_t(count));
    }
    // count items of itemSize bytes: false when they do not fit, whatever the count.
    bool HasArray(std::uint64_t offset, std::uint64_t count, std::uint64_t itemSize) const {
        if (itemSize != 0 && count > (std::uint64_t(1) << 40) / itemSize) return Fail();
        return Has(offset, count * itemSize) || Fail();
    }

private:
    bool Fail() const {
        FOk = false;
        return false;
    }
    std::uint32_t Raw(std::uint64_t offset, unsigned width) const {
        if (!Has(offset, width)) {
            FOk = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (unsigned i = 0; i < width; ++i)
            v |= std::uint32_t(std::uint8_t(FBytes[size_t(offset) + i])) << (8 * i);
        return v;
    }

    std::string_view FBytes;
    mutable bool FOk = true;
};

} // namespace Metafile
