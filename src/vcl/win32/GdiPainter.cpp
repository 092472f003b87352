/*
 * Draws into a 32-bit bitmap in two ways: fills and pixel pictures are written straight to its
 * memory, while lines, text and metafiles go through GDI on a device context for the same bitmap.
 * The origin is kept in drawing units and the clip in bitmap pixels, so a translation leaves the
 * current clip in place. WithGdi sets both in the device context for one drawing and clears them
 * afterwards. GDI batches its work, so it is flushed before the memory is touched directly. The
 * pixel painter works on a copy of a picture and writes it back when destroyed.
 */
#include "vcl/win32/GdiPainter.h"

#include "vcl/core/Pixels.h"
#include "vcl/metafile/MetafileData.h"
#include "vcl/win32/GdiFonts.h"

#include <algorithm>
#include <cstring>

#include "platform/windows/WinApi.h"

namespace {

HDC Dc(void* dc) {
    return static_cast<HDC>(dc);
}

// x * a / 255, rounded as the other backend's blending rounds it.
inline std::uint32_t Div255(std::uint32_t x) {
    // Adding 0x80 rounds to nearest, and the second shift makes up for dividing by 256 instead of
    // 255: 255 * 128 becomes 32768, then 32896 >> 8, which is 128.
    x += 0x80;
    return (x + (x >> 8)) >> 8;
}

// Source over destination for pixels without premultiplied alpha.
std::uint32_t Blend(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const std::uint32_t rest = 255 - a;
    const auto channel = [&](int shift) {
        return std::min<std::uint32_t>(255,
                                       Div255(((src >> shift) & 0xFF) * a) + Div255(((dst >> shift) & 0xFF) * rest))
               << shift;
    };
    const std::uint32_t alpha = std::min<std::uint32_t>(255, a + Div255((dst >> 24) * rest));
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

COLORREF ColorRef(TColor color) {
    const TColor c = ColorToRGB(color);
    return RGB(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

TGdiPainter::TGdiPainter(void* dc, std::uint32_t* bits, int width, int height, int scale, bool keepAlpha)
    : FDc(dc), FBits(bits), FWidth(width), FHeight(height), FScale(std::max(1, scale)), FKeepAlpha(keepAlpha) {
    FState.Clip = {0, 0, width, height};
    // World transforms work only in the advanced graphics mode, and WithGdi relies on one for the
    // origin and scale.
    SetGraphicsMode(Dc(FDc), GM_ADVANCED);
    SetBkMode(Dc(FDc), TRANSPARENT);
}

// Moves by the origin first, then scales, then clips. With origin (10, 5) and scale 2, the
// rectangle (0, 0, 20, 10) becomes (20, 10, 60, 30) before clipping.
TRect TGdiPainter::OnBitmap(const TRect& r) const {
    const TRect moved = r.Offset(FState.Origin.X, FState.Origin.Y);
    return TRect{moved.Left * FScale, moved.Top * FScale, moved.Right * FScale, moved.Bottom * FScale}.Intersect(
        FState.Clip);
}

// The area is in bitmap pixels, already moved and scaled, but the callback draws in the caller's
// units because the world transform does that work. The area must cover whatever the callback can
// change: with FKeepAlpha, only pixels inside it get their alpha put right.
template <typename F> void TGdiPainter::WithGdi(const TRect& area, F draw) {
    const TRect touched = area.Intersect(FState.Clip);
    if (touched.IsEmpty()) return;
    const HDC dc = Dc(FDc);
    const XFORM transform{
        float(FScale), 0, 0, float(FScale), float(FState.Origin.X * FScale), float(FState.Origin.Y * FScale)};
    SetWorldTransform(dc, &transform);
    // Clip regions are in device units, so the world transform does not affect this one.
    // SelectClipRgn takes a copy, which is why the region can be deleted straight away.
    const HRGN clip = CreateRectRgn(FState.Clip.Left, FState.Clip.Top, FState.Clip.Right, FState.Clip.Bottom);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);

    std::vector<std::uint32_t> before;
    if (FKeepAlpha) {
        // Earlier GDI drawing may still be waiting in the batch; without this the copy would miss
        // it and the comparison below would count it as part of this call.
        GdiFlush();
        for (int y = touched.Top; y < touched.Bottom; ++y)
            before.insert(before.end(), FBits + size_t(y) * FWidth + touched.Left,
                          FBits + size_t(y) * FWidth + touched.Right);
    }
    draw(dc);
    GdiFlush();
    ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
    SelectClipRgn(dc, nullptr);
    if (!FKeepAlpha) return;
    // GDI leaves the alpha of what it draws at zero: what it changed is opaque.
    const std::uint32_t* was = before.data();
    for (int y = touched.Top; y < touched.Bottom; ++y) {
        std::uint32_t* row = FBits + size_t(y) * FWidth;
        for (int x = touched.Left; x < touched.Right; ++x, ++was)
            if (row[x] != *was) row[x] |= 0xFF000000u;
    }
}

void TGdiPainter::FillRect(const TRect& r, TColor color) {
    const TRect target = OnBitmap(r);
    if (target.IsEmpty()) return;
    GdiFlush();
    const std::uint32_t pixel = PixelOf(color);
    for (int y = target.Top; y < target.Bottom; ++y)
        std::fill(FBits + size_t(y) * FWidth + target.Left, FBits + size_t(y) * FWidth + target.Right, pixel);
}

void TGdiPainter::Line(TPoint from, TPoint to, TColor color, int width) {
    width = std::max(1, width);
    // The box is wider than the line by its full width on each side, enough for the square caps
    // and mitred corners. A line from (0, 0) to (10, 0) of width 1 gives (-1, -1, 12, 2).
    const TRect box{std::min(from.X, to.X) - width, std::min(from.Y, to.Y) - width, std::max(from.X, to.X) + width + 1,
                    std::max(from.Y, to.Y) + width + 1};
    const TRect moved = box.Offset(FState.Origin.X, FState.Origin.Y);
    WithGdi({moved.Left * FScale, moved.Top * FScale, moved.Right * FScale, moved.Bottom * FScale}, [&](HDC dc) {
        LOGBRUSH brush{BS_SOLID, ColorRef(color), 0};
        // A geometric pen has its width in drawing units, so the transform scales it: width 1 at
        // scale 2 covers 2 pixels.
        const HPEN pen =
            ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, DWORD(width), &brush, 0, nullptr);
        const HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, from.X, from.Y, nullptr);
        LineTo(dc, to.X, to.Y);
        SelectObject(dc, old);
        DeleteObject(pen);
    });
}

void TGdiPainter::DrawPixels(const TPixels& pixels, const TRect& dest) {
    if (pixels.Empty() || pixels.Data.empty() || dest.IsEmpty()) return;
    const TRect moved = dest.Offset(FState.Origin.X, FState.Origin.Y);
    const TRect full{moved.Left * FScale, moved.Top * FScale, moved.Right * FScale, moved.Bottom * FScale};
    const TRect target = full.Intersect(FState.Clip);
    if (target.IsEmpty()) return;
    GdiFlush();
    // Nearest pixel: the source pixel under the centre of each target pixel.
    const std::int64_t w = full.Width(), h = full.Height();
    for (int y = target.Top; y < target.Bottom; ++y) {
        // Rows and columns are counted from the whole destination, not its clipped part, so
        // clipping does not shift the picture. Stretching 2 source pixels over 4 gives (1, 3, 5,
        // 7) * 2 / 8, that is source pixels 0, 0, 1, 1. The 64-bit product avoids overflow on
        // large pictures.
        const int sy = int((std::int64_t(2 * (y - full.Top) + 1) * pixels.Height) / (2 * h));
        const std::uint32_t* src = pixels.Row(std::clamp(sy, 0, pixels.Height - 1));
        std::uint32_t* row = FBits + size_t(y) * FWidth;
        for (int x = target.Left; x < target.Right; ++x) {
            const int sx = int((std::int64_t(2 * (x - full.Left) + 1) * pixels.Width) / (2 * w));
            const std::uint32_t p = src[std::clamp(sx, 0, pixels.Width - 1)];
            row[x] = pixels.HasAlpha ? Blend(p, row[x]) : (p | 0xFF000000u);
        }
    }
}

void TGdiPainter::DrawMetafile(const Metafile::TData& data, const TRect& dest) {
    if (data.SystemEmf.empty() || dest.IsEmpty()) return;
    const HENHMETAFILE emf =
        SetEnhMetaFileBits(UINT(data.SystemEmf.size()), reinterpret_cast<const BYTE*>(data.SystemEmf.data()));
    if (!emf) return;
    const TRect moved = dest.Offset(FState.Origin.X, FState.Origin.Y);
    WithGdi({moved.Left * FScale, moved.Top * FScale, moved.Right * FScale, moved.Bottom * FScale}, [&](HDC dc) {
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
    // The cast is unchecked, so the layout must come from the GDI backend. It holds its own share
    // of the font, which therefore still exists even if the font cache has been emptied.
    const auto& layout = static_cast<const TGdiTextLayout&>(text);
    if (layout.Text.empty()) return;
    // Italic and overhanging glyphs reach a little past the advance width.
    const int slack = layout.Height / 2 + 1;
    const TRect moved =
        TRect{x - slack, y, x + layout.Width() + slack, y + layout.Height + 1}.Offset(FState.Origin.X, FState.Origin.Y);
    WithGdi({moved.Left * FScale, moved.Top * FScale, moved.Right * FScale, moved.Bottom * FScale}, [&](HDC dc) {
        const HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(layout.Font.get()));
        SetTextColor(dc, ColorRef(color));
        SetBkMode(dc, TRANSPARENT);
        SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
        ExtTextOutW(dc, x, y, 0, nullptr, layout.Text.c_str(), UINT(layout.Text.size()), nullptr);
        SelectObject(dc, old);
    });
}

void TGdiPainter::Save() {
    // The stack is kept here and not with SaveDC, because origin and clip are in the device
    // context only while WithGdi draws. A Restore without a matching Save changes nothing.
    FSaved.push_back(FState);
}

void TGdiPainter::Restore() {
    if (FSaved.empty()) return;
    FState = FSaved.back();
    FSaved.pop_back();
}

void TGdiPainter::Translate(int dx, int dy) {
    FState.Origin.X += dx;
    FState.Origin.Y += dy;
}

void TGdiPainter::ClipTo(const TRect& r) {
    // The new rectangle is cut by the current clip, so clipping can only narrow; Restore is the
    // way back to a wider one.
    const TRect c = OnBitmap(r);
    FState.Clip = c.IsEmpty() ? TRect{} : c;
}

// A bitmap of the system with its own memory device context.
struct TGdiSurface {
    HDC Dc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Old = nullptr;
    std::uint32_t* Bits = nullptr;
    int Width = 0, Height = 0;

    // Sides are at least 1 because GDI makes no bitmap without area, so an empty picture still
    // gets a valid surface. At 32 bits a pixel the rows have no padding, which lets the painter
    // step by Width.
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
        // A bitmap cannot be deleted while it is selected into a device context, so the original
        // one goes back first.
        if (Old) SelectObject(Dc, Old);
        if (Bitmap) DeleteObject(Bitmap);
        if (Dc) DeleteDC(Dc);
    }
};

TGdiPixelPainter::TGdiPixelPainter(TPixels& pixels, int scale)
    : TGdiPixelPainter(pixels, scale, new TGdiSurface(pixels.Width, pixels.Height)) {}

TGdiPixelPainter::TGdiPixelPainter(TPixels& pixels, int scale, TGdiSurface* surface)
    : TGdiPainter(surface->Dc, surface->Bits, surface->Width, surface->Height, scale, true), FPixels(pixels),
      FSurface(surface) {
    if (!pixels.Empty())
        std::memcpy(surface->Bits, pixels.Data.data(), size_t(pixels.Width) * size_t(pixels.Height) * 4);
}

TGdiPixelPainter::~TGdiPixelPainter() {
    // Drawing still in the batch must reach the bitmap before it is copied. The picture shows the
    // result only from here on, so it must outlive the painter and keep its size meanwhile.
    GdiFlush();
    if (!FPixels.Empty())
        std::memcpy(FPixels.Data.data(), FSurface->Bits, size_t(FPixels.Width) * size_t(FPixels.Height) * 4);
    delete FSurface;
}
