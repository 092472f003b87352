// Metafiles on Windows: the system reads and plays them. A Windows metafile is turned into an
// enhanced one once, as it is loaded; the painter plays that into the box it is drawn in.

#include "vcl/graphics/Metafile.h"

#include "vcl/graphics/Painter.h"
#include "vcl/metafile/MetafileData.h"
#include "vcl/metafile/MetafileDecoder.h"

#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/windows/WinApi.h"

namespace {

constexpr int MaxSide = int(Metafile::MaxPicturePixelSide);

std::uint16_t U16(const std::string& b, size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
std::int16_t I16(const std::string& b, size_t at) {
    return std::int16_t(U16(b, at));
}
std::uint32_t U32(const std::string& b, size_t at) {
    return std::uint32_t(U16(b, at)) | std::uint32_t(U16(b, at + 2)) << 16;
}

void CheckSize(const Metafile::TData& data) {
    if (data.Width <= 0 || data.Height <= 0 || data.Width > MaxSide || data.Height > MaxSide)
        throw Exception("Metafile has no usable size");
}

std::string BitsOf(HENHMETAFILE emf) {
    std::string bytes(GetEnhMetaFileBits(emf, 0, nullptr), '\0');
    if (!bytes.empty()) GetEnhMetaFileBits(emf, UINT(bytes.size()), reinterpret_cast<BYTE*>(bytes.data()));
    return bytes;
}

// The size an enhanced metafile gives itself: its frame (0.01 mm) at 96 pixels per inch, or
// else the bounds of what it draws on its reference device.
void ReadEnhanced(const std::string& bytes, Metafile::TData& data) {
    const HENHMETAFILE emf = SetEnhMetaFileBits(UINT(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()));
    if (!emf) throw Exception("Enhanced metafile cannot be read");
    ENHMETAHEADER header{};
    const bool ok = GetEnhMetaFileHeader(emf, sizeof header, &header) != 0;
    DeleteEnhMetaFile(emf);
    if (!ok) throw Exception("Enhanced metafile cannot be read");
    const double fw = double(header.rclFrame.right) - header.rclFrame.left;
    const double fh = double(header.rclFrame.bottom) - header.rclFrame.top;
    if (fw > 0 && fh > 0) {
        data.Width = std::max(1, int(std::lround(std::min(fw * 96 / 2540, 1e9))));
        data.Height = std::max(1, int(std::lround(std::min(fh * 96 / 2540, 1e9))));
    } else {
        double px = 96.0 / 25.4, py = 96.0 / 25.4;
        if (header.szlDevice.cx > 0 && header.szlDevice.cy > 0 && header.szlMillimeters.cx > 0 &&
            header.szlMillimeters.cy > 0) {
            px = double(header.szlDevice.cx) / header.szlMillimeters.cx;
            py = double(header.szlDevice.cy) / header.szlMillimeters.cy;
        }
        const double bw = double(header.rclBounds.right) - header.rclBounds.left + 1;
        const double bh = double(header.rclBounds.bottom) - header.rclBounds.top + 1;
        if (bw <= 0 || bh <= 0) throw Exception("Metafile has no size");
        data.Width = std::max(1, int(std::lround(std::min(bw / px * 96 / 25.4, 1e9))));
        data.Height = std::max(1, int(std::lround(std::min(bh / py * 96 / 25.4, 1e9))));
    }
    CheckSize(data);
    data.Enhanced = true;
    data.SystemEmf = bytes;
}

// A Windows metafile: its size from the placeable header, or else from the first window it
// sets (one unit a pixel); then the system turns it into an enhanced metafile of that size.
void ReadWindows(const std::string& bytes, Metafile::TData& data) {
    size_t start = 0;
    if (bytes.size() >= 22 && U32(bytes, 0) == 0x9AC6CDD7u) {
        const double inch = U16(bytes, 14) != 0 ? U16(bytes, 14) : 1440;
        const double w = double(I16(bytes, 10)) - I16(bytes, 6);
        const double h = double(I16(bytes, 12)) - I16(bytes, 8);
        data.Width = w != 0 ? std::max(1, int(std::lround(std::abs(w) * 96 / inch))) : 0;
        data.Height = h != 0 ? std::max(1, int(std::lround(std::abs(h) * 96 / inch))) : 0;
        start = 22;
    }
    if (bytes.size() < start + 18) throw Exception("Windows metafile cannot be read");
    if (start == 0) {
        // Records follow the 18-byte header: a size in 16-bit words, a function, parameters.
        for (size_t at = start + size_t(U16(bytes, start + 2)) * 2; at + 6 <= bytes.size();) {
            const std::uint32_t words = U32(bytes, at);
            const std::uint16_t function = U16(bytes, at + 4);
            if (words < 3 || function == 0) break;
            if (function == 0x020C && at + 10 <= bytes.size()) { // META_SETWINDOWEXT: y, then x
                data.Height = std::abs(int(I16(bytes, at + 6)));
                data.Width = std::abs(int(I16(bytes, at + 8)));
                break;
            }
            if (words > (bytes.size() - at) / 2) break;
            at += size_t(words) * 2;
        }
    }
    CheckSize(data);
    METAFILEPICT picture{MM_ANISOTROPIC, LONG(std::lround(data.Width * 2540.0 / 96)),
                         LONG(std::lround(data.Height * 2540.0 / 96)), nullptr};
    const HENHMETAFILE emf = SetWinMetaFileBits(UINT(bytes.size() - start),
                                                reinterpret_cast<const BYTE*>(bytes.data() + start), nullptr, &picture);
    if (!emf) throw Exception("Windows metafile cannot be read");
    data.SystemEmf = BitsOf(emf);
    DeleteEnhMetaFile(emf);
    if (data.SystemEmf.empty()) throw Exception("Windows metafile cannot be read");
    data.Enhanced = false;
}

} // namespace

// The system reads metafiles here: the shared TMetafile asks these for its data.
Metafile::TData Metafile::DecodeEmf(std::string_view file) {
    TData data;
    ReadEnhanced(std::string(file), data);
    return data;
}

Metafile::TData Metafile::DecodeWmf(std::string_view file) {
    TData data;
    ReadWindows(std::string(file), data);
    return data;
}
