/*
 * One TWin32Backend object serves as both window system and graphics backend, handing painting,
 * text and images to the GDI and Wic code. ProcessEvents delivers folder changes and then empties
 * the message queue; WaitForEvents first sleeps until there is a message or a folder watch is
 * signalled. The single pending wake lives in WakeTimer and Wake, set by ScheduleWake and run by
 * WakeNow when a message loop dispatches the timer. Initialize has to come first, since
 * ScheduleWake drops a wake asked for before it.
 */
#include "vcl/win32/Win32Backend.h"
#include "vcl/win32/Win32System.h"

#include "vcl/core/Pixels.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/win32/GdiFonts.h"
#include "vcl/win32/GdiPainter.h"
#include "vcl/win32/WicImage.h"
#include "vcl/win32/Win32Host.h"

#include <algorithm>
#include <utility>

#include "platform/windows/WinApi.h"

#include <commctrl.h>
#include <objbase.h>

namespace {

TWin32Backend& TheBackend() {
    static TWin32Backend backend;
    return backend;
}

} // namespace

TWindowSystem& Win32WindowSystem() {
    return TheBackend();
}

TGraphicsBackend& Win32GraphicsBackend() {
    return TheBackend();
}

namespace {

// The one wake the application has asked for, as a timer of the thread: any message loop that
// runs on it dispatches the timer, a question box's included.
UINT_PTR WakeTimer = 0;
std::function<void()> Wake;

void CALLBACK WakeNow(HWND, UINT, UINT_PTR, DWORD) {
    // A timer repeats until it is killed, and this wake is due only once.
    if (WakeTimer) KillTimer(nullptr, WakeTimer);
    WakeTimer = 0;
    // Wake is emptied before the call, so the callback can schedule the next wake without losing
    // it.
    if (const std::function<void()> wake = std::exchange(Wake, nullptr)) wake();
}

// Delivers what the queue holds.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

std::string TWin32Backend::Initialize(int&, char**) {
    if (FInitialized) return {};
    FInitialized = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // The shell and the imaging component want the apartment of a window thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    return {};
}

std::string TWin32Backend::ExecutablePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and n equals the buffer size, so the buffer doubles,
        // from 260 to 520 and on, until n is smaller.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            return Platform::Narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

bool TWin32Backend::HasWindowSystem() const {
    return FInitialized;
}

std::unique_ptr<TFormHost> TWin32Backend::CreateHost(TForm& form) {
    return std::make_unique<TWin32Host>(form);
}

void TWin32Backend::ProcessEvents() {
    Win32::DeliverFolderChanges();
    Pump();
}

void TWin32Backend::WaitForEvents() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
        const std::vector<void*> watches = Win32::FolderWatchHandles();
        // MWMO_INPUTAVAILABLE makes the wait return for input that is still queued but was already
        // seen by a peek; without it the call could sleep on that input.
        MsgWaitForMultipleObjectsEx(DWORD(watches.size()), watches.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    Win32::DeliverFolderChanges();
    Pump();
}

void TWin32Backend::ScheduleWake(std::int64_t ms, std::function<void()> wake) {
    if (WakeTimer) KillTimer(nullptr, WakeTimer);
    WakeTimer = 0;
    Wake = std::move(wake);
    // A negative delay or an empty function just cancels the pending wake.
    if (ms < 0 || !Wake || !FInitialized) {
        Wake = nullptr;
        return;
    }
    // The delay is capped before it narrows to 32 bits: 5,000,000,000 ms would otherwise wrap to
    // 705,032,704.
    WakeTimer = SetTimer(nullptr, 0, UINT(std::min<std::int64_t>(ms, 0x7FFFFFFF)), WakeNow);
}

void TWin32Backend::ShowError(const std::string& title, const std::string& message) {
    MessageBoxW(nullptr, Platform::Widen(message).c_str(), Platform::Widen(title).c_str(), MB_OK | MB_ICONERROR);
}

std::unique_ptr<TPainter> TWin32Backend::PaintOn(TPixels& pixels) {
    return std::make_unique<TGdiPixelPainter>(pixels, 1);
}

std::unique_ptr<TPainter> TWin32Backend::PaintScaledOn(TPixels& pixels, TScale scale) {
    return std::make_unique<TGdiPixelPainter>(pixels, scale);
}

TFontMetrics TWin32Backend::FontMetrics(const TFont& font) {
    return Gdi::MetricsOf(font);
}

int TWin32Backend::TextWidth(const TFont& font, std::string_view text) {
    return Gdi::TextWidth(font, text);
}

std::unique_ptr<TTextLayout> TWin32Backend::LayoutText(const TFont& font, std::string_view text) {
    // TGdiPainter::DrawText casts its layout to this very type.
    return std::make_unique<TGdiTextLayout>(font, text);
}

bool TWin32Backend::DecodeImage(std::string_view bytes, TPixels& pixels) {
    return Wic::DecodePng(bytes, pixels);
}

bool TWin32Backend::EncodePng(const TPixels& pixels, std::string& bytes) {
    return Wic::EncodePng(pixels, bytes);
}
