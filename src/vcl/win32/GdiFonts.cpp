/*
 * Turns font descriptions into GDI fonts and measures them and their text. Lookups go through one
 * cache whose entries pair a font handle with its metrics, measured once as the entry is made.
 * Measuring shares a single memory device context, so each measurement selects its font and puts
 * the former one back.
 */
#include "vcl/win32/GdiFonts.h"

#include "vcl/graphics/Font.h"
#include "vcl/graphics/FontCache.h"

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

#include "platform/windows/WinApi.h"

namespace Gdi {

namespace {

struct TEntry {
    TFontHandle Font;
    TFontMetrics Metrics;
};

// A device context to measure with, made once.
HDC MeasuringDc() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

TFontMetrics Measure(HFONT font) {
    const HDC dc = MeasuringDc();
    const HGDIOBJ old = SelectObject(dc, font);
    TFontMetrics m;
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm)) {
        m.Ascent = tm.tmAscent;
        m.Height = tm.tmHeight;
    }
    // Outline fonts say where their lines go; bitmap fonts get the classic places.
    OUTLINETEXTMETRICW otm{};
    // GDI requires the structure's size to be filled in before the call.
    otm.otmSize = sizeof otm;
    if (GetOutlineTextMetricsW(dc, sizeof otm, &otm)) {
        // GDI gives the underline position as negative below the baseline, so it is negated: -2
        // becomes 2. The lower bound of 1 keeps small fonts from losing the line or its distance.
        m.UnderlinePos = std::max(1, int(-otm.otmsUnderscorePosition));
        m.StrikeOutPos = std::max(1, int(otm.otmsStrikeoutPosition));
        m.LineWidth = std::max(1, int(otm.otmsUnderscoreSize));
    } else {
        m.UnderlinePos = std::max(1, int(tm.tmDescent / 2));
        m.StrikeOutPos = std::max(1, int(tm.tmAscent / 3));
        m.LineWidth = 1;
    }
    // A font still selected in a device context cannot be deleted, so it must be out before its
    // handle is released.
    SelectObject(dc, old);
    return m;
}

TEntry Make(const TFont& font) {
    LOGFONTW lf{};
    lf.lfHeight = font.Height();
    lf.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = BYTE(font.Charset());
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Platform::Widen(font.Name());
    // Copies at most 31 characters; the zeroed structure supplies the terminator, and a longer
    // name is cut.
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    TFontHandle handle;
    if (HFONT made = CreateFontIndirectW(&lf))
        handle = TFontHandle(made, [](void* f) { DeleteObject(static_cast<HFONT>(f)); });
    else
        handle = TFontHandle(GetStockObject(DEFAULT_GUI_FONT), [](void*) {}); // stock: never deleted
    const TFontMetrics metrics = Measure(static_cast<HFONT>(handle.get()));
    return {std::move(handle), metrics};
}

// A font goes when neither the cache nor a layout holds it any more.
const TEntry& EntryFor(const TFont& font) {
    // One cache for the whole program. Callers copy the handle or metrics out of the returned
    // reference rather than keeping it.
    static TFontCache<TEntry> cache;
    return cache.Get(font, [&] { return Make(font); });
}

int WidthOf(HFONT font, const std::wstring& text) {
    if (text.empty()) return 0;
    const HDC dc = MeasuringDc();
    const HGDIOBJ old = SelectObject(dc, font);
    // Stays zero if the measuring call fails, giving width 0.
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    return size.cx;
}

} // namespace

TFontHandle FontFor(const TFont& font) {
    return EntryFor(font).Font;
}

TFontMetrics MetricsOf(const TFont& font) {
    return EntryFor(font).Metrics;
}

int TextWidth(const TFont& font, std::string_view text) {
    return WidthOf(static_cast<HFONT>(EntryFor(font).Font.get()), Platform::Widen(text));
}

} // namespace Gdi

// Keeps its own share of the font, so the handle stays valid for drawing even after the cache has
// let it go. The width is taken last, as it needs both the font and the widened text.
TGdiTextLayout::TGdiTextLayout(const TFont& font, std::string_view text)
    : Font(Gdi::FontFor(font)), Text(Platform::Widen(text)), Height(Gdi::MetricsOf(font).Height) {
    FWidth = Gdi::WidthOf(static_cast<HFONT>(Font.get()), Text);
}
