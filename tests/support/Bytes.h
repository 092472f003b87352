#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Little-endian bytes of a file format, appended field by field.
class TBytes {
public:
    TBytes& U8(unsigned v) {
        FText.push_back(char(v & 0xFF));
        return *this;
    }
    TBytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
    TBytes& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    TBytes& Fill(size_t count, unsigned v) {
        FText.append(count, char(v));
        return *this;
    }
    TBytes& Raw(const std::string& s) {
        FText += s;
        return *this;
    }
    // Overwrites the four bytes at pos, for a size known only at the end.
    void PutU32(size_t pos, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            FText[pos + i] = char((v >> (8 * i)) & 0xFF);
    }
    size_t Size() const { return FText.size(); }
    const std::string& Text() const { return FText; }

private:
    std::string FText;
};
