/*
 * Lets GDI draw lines, text and metafiles into a 32-bit bitmap that is also read and written as
 * plain memory. Each drawing method works out a box around its output and hands it with a lambda
 * to WithGdi, which sets transform and clip, runs the lambda and mends the alpha. TGdiPixelPainter
 * does this for a TPixels: a TGdiSurface supplies the context and bits, and the picture holds the
 * result only once the painter is destroyed.
 */
#include "vcl/win32/GdiPainter.h"

#include "vcl/core/Pixels.h"
#include "vcl/metafile/MetafileData.h"
#include "vcl/win32/GdiFonts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

HDC Dc(void* dc) {
    return static_cast<HDC>(dc);
}

COLORREF ColorRef(TColor color) {
    const TColor c = ColorToRGB(color);
    return RGB(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

TGdiPainter::TGdiPainter(void* dc, std::uint32_t* bits, int width, int height, TScale scale, bool keepAlpha)
    : TBitmapPainter(bits, width, height, scale), FDc(dc), FKeepAlpha(keepAlpha) {
    // SetWorldTransform, which WithGdi relies on, fails in a context that is not in advanced mode.
    SetGraphicsMode(Dc(FDc), GM_ADVANCED);
    SetBkMode(Dc(FDc), TRANSPARENT);
}

// When alpha is kept, the box has to cover all that draw may touch: changes outside it would not
// be made opaque. If none of it falls on the bitmap, draw is not run.
template <typename F> void TGdiPainter::WithGdi(const TRect& area, F draw) {
    const TRect touched = OnBits(area);
    if (touched.IsEmpty()) return;
    const HDC dc = Dc(FDc);
    const auto factor = float(Scale().Factor());
    // A point lands on factor * (point + origin): with factor 2 and origin 10, x = 5 goes to pixel
    // 30.
    const XFORM transform{factor, 0, 0, factor, float(Origin().X * factor), float(Origin().Y * factor)};
    SetWorldTransform(dc, &transform);
    // A clip region is in device pixels, which the transform does not change. SelectClipRgn takes
    // a copy, so the region can be deleted at once.
    const HRGN clip = CreateRectRgn(Clip().Left, Clip().Top, Clip().Right, Clip().Bottom);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);

    std::vector<std::uint32_t> before;
    if (FKeepAlpha) {
        // GDI may still hold queued calls; they have to reach the bits before these are read.
        GdiFlush();
        for (int y = touched.Top; y < touched.Bottom; ++y)
            before.insert(before.end(), Row(y) + touched.Left, Row(y) + touched.Right);
    }
    draw(dc);
    GdiFlush();
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SelectClipRgn(dc, nullptr);
    if (!FKeepAlpha) return;
    // GDI leaves the alpha of what it draws at zero: what it changed is opaque.
    const std::uint32_t* was = before.data();
    for (int y = touched.Top; y < touched.Bottom; ++y) {
        std::uint32_t* row = Row(y);
        // The saved pixels are walked in the order they were stored. An opaque red 0xFFFF0000
        // overdrawn with green reads 0x0000FF00, differs, and becomes 0xFF00FF00.
        for (int x = touched.Left; x < touched.Right; ++x, ++was)
            if (row[x] != *was) row[x] |= 0xFF000000u;
    }
}

void TGdiPainter::Line(TPoint from, TPoint to, TColor color, int width) {
    width = std::max(1, width);
    // The box grows by the full width on each side, and by 1 more at the right and bottom, which
    // are exclusive. A line from (2,3) to (10,3) of width 2 gives 0, 1, 13, 6.
    const TRect box{std::min(from.X, to.X) - width, std::min(from.Y, to.Y) - width, std::max(from.X, to.X) + width + 1,
                    std::max(from.Y, to.Y) + width + 1};
    WithGdi(box, [&](HDC dc) {
        LOGBRUSH brush{BS_SOLID, ColorRef(color), 0};
        const HPEN pen =
            ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, DWORD(width), &brush, 0, nullptr);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, from.X, from.Y, nullptr);
        LineTo(dc, to.X, to.Y);
        SelectObject(dc, old);
        DeleteObject(pen);
    });
}

void TGdiPainter::DrawMetafile(const Metafile::TData& data, const TRect& dest) {
    if (data.SystemEmf.empty() || dest.IsEmpty()) return;
    const HENHMETAFILE emf =
        SetEnhMetaFileBits(UINT(data.SystemEmf.size()), reinterpret_cast<const BYTE*>(data.SystemEmf.data()));
    if (!emf) return;
    WithGdi(dest, [&](HDC dc) {
        // The picture is clipped to its box and leaves the context as it found it.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, dest.Left, dest.Top, dest.Right, dest.Bottom);
        const RECT box{dest.Left, dest.Top, dest.Right, dest.Bottom};
        PlayEnhMetaFile(dc, emf, &box);
        RestoreDC(dc, saved);
    });
    DeleteEnhMetaFile(emf);
}

void TGdiPainter::DrawText(const TTextLayout& text, int x, int y, TColor color) {
    // The cast is unchecked: the layout must be a TGdiTextLayout, as the backend's LayoutText
    // makes it.
    const auto& layout = static_cast<const TGdiTextLayout&>(text);
    if (layout.Text.empty()) return;
    // Italic and overhanging glyphs reach a little past the advance width.
    const int slack = layout.Height / 2 + 1;
    WithGdi({x - slack, y, x + layout.Width() + slack, y + layout.Height + 1}, [&](HDC dc) {
        const HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(layout.Font.get()));
        SetTextColor(dc, ColorRef(color));
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ExtTextOutW(dc, x, y, 0, nullptr, layout.Text.c_str(), UINT(layout.Text.size()), nullptr);
        SelectObject(dc, old);
    });
}

// A bitmap of the system with its own memory device context.
struct TGdiSurface {
    HDC Dc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Old = nullptr;
    std::uint32_t* Bits = nullptr;
    int Width = 0, Height = 0;

    TGdiSurface(int width, int height) : Width(std::max(1, width)), Height(std::max(1, height)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width;
        info.bmiHeader.biHeight = -Height; // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        Dc = CreateCompatibleDC(nullptr);
        Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!Dc || !Bitmap)
            throw Exception("Cannot make a bitmap of " + std::to_string(Width) + " x " + std::to_string(Height) +
                            " pixels");
        Old = SelectObject(Dc, Bitmap);
        Bits = static_cast<std::uint32_t*>(bits);
    }
    ~TGdiSurface() {
        if (Old) SelectObject(Dc, Old);
        if (Bitmap) DeleteObject(Bitmap);
        if (Dc) DeleteDC(Dc);
    }
};

TGdiPixelPainter::TGdiPixelPainter(TPixels& pixels, TScale scale)
    : TGdiPixelPainter(pixels, scale, new TGdiSurface(pixels.Width, pixels.Height)) {}

TGdiPixelPainter::TGdiPixelPainter(TPixels& pixels, TScale scale, TGdiSurface* surface)
    : TGdiPainter(surface->Dc, surface->Bits, surface->Width, surface->Height, scale, true), FPixels(pixels),
      FSurface(surface) {
    // Rows of 32-bit pixels have no padding, so one copy moves the whole picture.
    if (!pixels.Empty())
        std::memcpy(surface->Bits, pixels.Data.data(), size_t(pixels.Width) * size_t(pixels.Height) * 4);
}

// The size is read again here, so the picture must outlive the painter and keep its dimensions
// meanwhile.
TGdiPixelPainter::~TGdiPixelPainter() {
    GdiFlush();
    if (!FPixels.Empty())
        std::memcpy(FPixels.Data.data(), FSurface->Bits, size_t(FPixels.Width) * size_t(FPixels.Height) * 4);
    delete FSurface;
}
