#include "TestDisc.h"

#include "Bytes.h"

void TTestDisc::WriteContents(const std::string& relative, const std::string& bytes) const {
    Write("Contents/" + relative, bytes);
}

std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color) {
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = std::uint32_t(stride * height);
    TBytes b;
    b.U8('B').U8('M').U32(54 + pixels).U32(0).U32(54);
    b.U32(40).U32(std::uint32_t(width)).U32(std::uint32_t(height)).U16(1).U16(24);
    b.U32(0).U32(pixels).U32(2835).U32(2835).U32(0).U32(0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = color(x, y);
            b.U8(c >> 16).U8(c >> 8).U8(c); // blue, green, red
        }
        b.Fill(size_t(stride - width * 3), 0);
    }
    return b.Text();
}

std::string SolidBmp(int width, int height, std::uint32_t color) {
    return Bmp24(width, height, [color](int, int) { return color; });
}
