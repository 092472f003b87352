#pragma once

// The demo disc's main page as the Linux build renders it (tests/data/render), and what the
// screen shows of the program's window beside it: shared by the window tests. The places on
// the page are those of the form's own controls, in the form's units, taken to pixels at the
// window's scale.

#include "platform/RoundRectRegion.h"
#include "vcl/core/Pixels.h"
#include "vcl/graphics/Scale.h"
#include "vcl/win32/WicImage.h"

#include "MenuProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/windows/WinApi.h"

namespace PageOnScreen {

const std::string RenderDir = VELMORA_TEST_DATA_DIR "/render";

struct TTextArea {
    RECT Bounds;
    std::uint32_t Colour; // 0xRRGGBB
};

// The page as tests/data/render/demo-main-areas.txt gives it, in pixels at a scale.
struct TPageAreas {
    std::vector<std::pair<int, RECT>> Pictures; // item number, bounds
    std::vector<TTextArea> Texts;
    std::optional<TTextArea> Description;

    RECT Picture(int number) const {
        for (const auto& [n, r] : Pictures)
            if (n == number) return r;
        ADD_FAILURE() << "the page has no picture item " << number;
        return {};
    }
};

inline RECT AtScale(const RECT& r, TScale scale) {
    const TRect p = scale.Pixels({r.left, r.top, r.right, r.bottom});
    return {p.Left, p.Top, p.Right, p.Bottom};
}

inline TPageAreas ReadAreas(TScale scale = {}) {
    TPageAreas areas;
    std::ifstream in(RenderDir + "/demo-main-areas.txt");
    EXPECT_TRUE(in) << RenderDir;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        int number = 0;
        if (kind == "picture") fields >> number;
        RECT r{};
        fields >> r.left >> r.top >> r.right >> r.bottom;
        r = AtScale(r, scale);
        std::string colour;
        fields >> std::ws >> colour;
        if (kind == "picture") areas.Pictures.emplace_back(number, r);
        if (kind == "text") areas.Texts.push_back({r, std::uint32_t(std::stoul(colour, nullptr, 16))});
        if (kind == "description") areas.Description = TTextArea{r, std::uint32_t(std::stoul(colour, nullptr, 16))};
    }
    EXPECT_FALSE(areas.Pictures.empty());
    EXPECT_FALSE(areas.Texts.empty());
    EXPECT_TRUE(areas.Description);
    return areas;
}

// The Linux build's render of the page at a scale: demo-main.png, or demo-main@1.5x.png.
inline TPixels ReadRender(const std::string& name) {
    TPixels render;
    std::ifstream in(RenderDir + "/" + name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Wic::DecodePng(bytes, render)) << RenderDir << "/" << name;
    return render;
}

inline bool Inside(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

inline POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Where text may stand: a control's bounds on the Linux form, wider on each side by half its
// height and a pixel (what the GDI painter lets a glyph overhang its advance, italic or smoothed)
// and a row lower. Windows measures the text with fonts of its own.
inline RECT TextReach(const RECT& r) {
    const int slack = (r.bottom - r.top) / 2 + 1;
    return {r.left - slack, r.top, r.right + slack, r.bottom + 1};
}

inline int CountColour(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    return int(std::count(pixels.begin(), pixels.end(), colour));
}

// A region of the system as bands.
inline std::vector<Platform::TRegionBand> BandsOf(HRGN region) {
    std::vector<Platform::TRegionBand> bands;
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<std::uint8_t> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (!size || !GetRegionData(region, size, data)) return bands;
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        bands.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
    return bands;
}

// The window's region as the system keeps it.
inline std::vector<Platform::TRegionBand> WindowRegion(HWND window) {
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    std::vector<Platform::TRegionBand> bands;
    if (GetWindowRgn(window, region) != ERROR) bands = BandsOf(region);
    DeleteObject(region);
    return bands;
}

// Text drawn in its colour, not a blank area: GDI smooths the edges, the strokes keep the colour.
constexpr int TextPixels = 20;

// The window's pixels against the render: every pixel inside the region and outside text must be
// the render's; outside the region the screen shows the desktop as it was before the window came.
// The region is the render's where the window's agrees with it: pixels inside one and outside the
// other are left out.
// Pictures are compared whole but for the rows a title's box shares with them: the text's reach
// beside its box stops at a picture, and at a fractional scale a glyph may stand in those rows.
struct TComparison {
    int Compared = 0, Differing = 0, Outside = 0, Uncovered = 0;
    std::string First; // the first differing pixels

    bool Same() const { return Differing == 0 && Uncovered == 0; }
};

// Where a pixel must be the render's exactly: outside every text's reach, and in a picture
// outside the rows its title's box shares with it.
inline std::function<bool(int, int)> ExactWhere(const TPageAreas& areas) {
    std::vector<RECT> text;
    for (const TTextArea& t : areas.Texts)
        text.push_back(TextReach(t.Bounds));
    return [&areas, text](int x, int y) {
        for (const auto& [n, r] : areas.Pictures)
            if (Inside(r, x, y))
                return std::none_of(areas.Texts.begin(), areas.Texts.end(),
                                    [&](const TTextArea& t) { return Inside(t.Bounds, x, y); });
        return std::none_of(text.begin(), text.end(), [&](const RECT& r) { return Inside(r, x, y); });
    };
}

inline TComparison Compare(HWND window, const TPixels& render, const TPageAreas& areas,
                           const std::vector<Platform::TRegionBand>& region,
                           const std::vector<std::uint32_t>& desktop) {
    const std::vector<Platform::TRegionBand> shown = WindowRegion(window);
    const auto exact = ExactWhere(areas);
    const int width = render.Width, height = render.Height;
    const std::vector<std::uint32_t> screen = MenuProcess::Grab(window, RECT{0, 0, width, height});
    TComparison c;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = screen[size_t(y) * width + x];
            const bool inside = Platform::RegionContains(region, x, y);
            if (inside != Platform::RegionContains(shown, x, y)) continue;
            if (!inside) {
                ++c.Outside;
                c.Uncovered += !desktop.empty() && pixel != desktop[size_t(y) * width + x];
                continue;
            }
            if (!exact(x, y)) continue;
            ++c.Compared;
            const std::uint32_t expected = render.At(x, y) & 0xFFFFFF;
            if (pixel == expected) continue;
            if (++c.Differing <= 5) {
                char line[80];
                std::snprintf(line, sizeof line, "\n  (%d, %d): %06X, the render %06X", x, y, unsigned(pixel),
                              unsigned(expected));
                c.First += line;
            }
        }
    return c;
}

// Each text area shows its text in its colour.
inline void ExpectTextShown(HWND window, const TPageAreas& areas) {
    for (const TTextArea& t : areas.Texts) {
        const int shown = CountColour(MenuProcess::Grab(window, t.Bounds), t.Colour);
        EXPECT_GE(shown, TextPixels) << "text at " << t.Bounds.left << ", " << t.Bounds.top << " in " << std::hex
                                     << t.Colour;
    }
}

} // namespace PageOnScreen
