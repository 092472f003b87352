#pragma once

#include "vcl/core/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Bytes of pixels all pictures hold now: the picture limits keep it bounded.
std::size_t PixelBytesHeld();

// Counts what pixel storage holds.
template <typename T> struct TCountedAllocator {
    using value_type = T;
    TCountedAllocator() = default;
    template <typename U> TCountedAllocator(const TCountedAllocator<U>&) {}
    T* allocate(std::size_t n);
    void deallocate(T* p, std::size_t n);
    template <typename U> bool operator==(const TCountedAllocator<U>&) const { return true; }
};

namespace PixelCount {
void Add(std::size_t bytes);
void Remove(std::size_t bytes);
} // namespace PixelCount

template <typename T> T* TCountedAllocator<T>::allocate(std::size_t n) {
    T* p = std::allocator<T>().allocate(n);
    PixelCount::Add(n * sizeof(T));
    return p;
}

template <typename T> void TCountedAllocator<T>::deallocate(T* p, std::size_t n) {
    PixelCount::Remove(n * sizeof(T));
    std::allocator<T>().deallocate(p, n);
}

// The pixels of a picture, row by row from the top, each 0xAARRGGBB: the layout that both the
// Qt images and the device-independent bitmaps of Windows use, so a backend draws them as they
// are. Without alpha every pixel is opaque and its top byte means nothing.
struct TPixels {
    int Width = 0;
    int Height = 0;
    bool HasAlpha = false;
    std::vector<std::uint32_t, TCountedAllocator<std::uint32_t>> Data;

    TPixels() = default;
    // Every pixel set to fill. The caller has checked the size against the picture limits.
    TPixels(int width, int height, std::uint32_t fill, bool hasAlpha = false)
        : Width(width), Height(height), HasAlpha(hasAlpha), Data(size_t(width) * size_t(height), fill) {}

    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint32_t* Row(int y) { return Data.data() + size_t(y) * size_t(Width); }
    const std::uint32_t* Row(int y) const { return Data.data() + size_t(y) * size_t(Width); }
    std::uint32_t& At(int x, int y) { return Row(y)[x]; }
    std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

// Pixel values in that layout.
constexpr std::uint32_t ArgbOf(int r, int g, int b, int a = 255) {
    return std::uint32_t(a & 0xFF) << 24 | std::uint32_t(r & 0xFF) << 16 | std::uint32_t(g & 0xFF) << 8 |
           std::uint32_t(b & 0xFF);
}
constexpr int RedOf(std::uint32_t p) {
    return int(p >> 16 & 0xFF);
}
constexpr int GreenOf(std::uint32_t p) {
    return int(p >> 8 & 0xFF);
}
constexpr int BlueOf(std::uint32_t p) {
    return int(p & 0xFF);
}
constexpr int AlphaOf(std::uint32_t p) {
    return int(p >> 24);
}

// A colour as an opaque pixel, and back; system colours resolve first.
inline std::uint32_t PixelOf(TColor color) {
    color = ColorToRGB(color);
    return ArgbOf(GetRValue(color), GetGValue(color), GetBValue(color));
}
constexpr TColor ColorOf(std::uint32_t pixel) {
    return RGBColor(RedOf(pixel), GreenOf(pixel), BlueOf(pixel));
}
