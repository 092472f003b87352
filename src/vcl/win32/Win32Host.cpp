/*
 * Shows a form in a window of its own. Mouse messages are turned from pixels into form units and
 * handed on to the form's input dispatcher, and painting goes into a 32-bit bitmap that is then
 * copied to the screen. The window procedure finds its object in the window's user-data slot and
 * lets it answer first; what it declines goes to the system. The bitmap, the region, the mouse
 * positions and the hint area all depend on the current scale, so a new scale has to go through
 * Rescale.
 */
#include "vcl/win32/Win32Host.h"

#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/PaintPacer.h"
#include "vcl/controls/Renderer.h"
#include "vcl/win32/GdiPainter.h"
#include "vcl/win32/Win32Accessible.h"

#include "platform/RoundRectRegion.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/windows/WinApi.h"

#include <commctrl.h>

namespace {

constexpr wchar_t WindowClass[] = L"VelmoraForm";

// Mouse messages carry the button flags but not Alt, so the modifier keys are asked of
// GetKeyState, whose result is negative while a key is down.
TShiftState ShiftFrom(WPARAM buttons) {
    TShiftState s = 0;
    if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
    if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
    if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
    if (buttons & MK_LBUTTON) s |= ssLeft;
    if (buttons & MK_RBUTTON) s |= ssRight;
    if (buttons & MK_MBUTTON) s |= ssMiddle;
    return s;
}

// A key message's wParam is the key code and says nothing of the mouse, so the button flags are
// put together here and then take the same way as a mouse message's.
TShiftState KeyShift() {
    WPARAM buttons = 0;
    if (GetKeyState(VK_LBUTTON) < 0) buttons |= MK_LBUTTON;
    if (GetKeyState(VK_RBUTTON) < 0) buttons |= MK_RBUTTON;
    if (GetKeyState(VK_MBUTTON) < 0) buttons |= MK_MBUTTON;
    return ShiftFrom(buttons);
}

// Coordinates are signed 16-bit values and go negative left of or above the window while the mouse
// is captured: a low word of 0xFFF6 must read as -10, not 65526.
int X(LPARAM l) {
    return short(LOWORD(l));
}
int Y(LPARAM l) {
    return short(HIWORD(l));
}

// The dots per inch of the monitor the window is on (or, before there is a window, of the
// system), on every Windows the menu runs on: the calls for it came with Windows 10.
UINT DotsPerInch(HWND window) {
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    using TForWindow = UINT(WINAPI*)(HWND);
    using TForSystem = UINT(WINAPI*)();
    // The newer calls are looked up by name, so the program still starts where user32.dll lacks
    // them. A missing call or an answer of 0 falls through to the screen's LOGPIXELSX, and if that
    // fails too, to the system's default.
    if (window) {
        if (const auto forWindow = reinterpret_cast<TForWindow>( // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
                reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForWindow"))))
            if (const UINT dpi = forWindow(window)) return dpi;
    } else if (const auto forSystem =
                   reinterpret_cast<TForSystem>(reinterpret_cast<void*>(GetProcAddress(user, "GetDpiForSystem")))) {
        if (const UINT dpi = forSystem()) return dpi;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

class TWin32Window {
public:
    explicit TWin32Window(TForm& form) : FForm(form), FScale(TScale::OfDpi(int(DotsPerInch(nullptr)))) {
        RegisterClassOnce();
        // A WS_POPUP window without a border has a client area as large as the window, so the
        // form's pixel size can be used as it is. Without WS_VISIBLE it stays hidden until Show.
        // Procedure already receives messages during this call, while FHandle is still null and
        // neither accessibility nor bitmap exists.
        FHandle = CreateWindowExW(WS_EX_APPWINDOW, WindowClass, L"", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                  PixelWidth(), PixelHeight(), nullptr, nullptr, GetModuleHandleW(nullptr), this);
        if (!FHandle) throw Exception("Cannot create the window");
        FAccessibility = std::make_unique<TWin32Accessibility>(form, FHandle);
        FAccessibility->SetScale(FScale);
        // The callback holds this window's address, so the destructor takes it back before
        // anything else goes.
        form.Input().OnFocusChanged = [this](TControl* c) { FAccessibility->FocusMoved(c); };
        MakeBackBuffer();
        // The monitor the window came on may have a scale of its own.
        const TScale onMonitor = TScale::OfDpi(int(DotsPerInch(FHandle)));
        if (!(onMonitor == FScale)) Rescale(onMonitor, nullptr);
        FTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, FHandle, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        // Without a tooltip window the form still works; each later use of FTip tests for null
        // first.
        if (FTip) {
            // Hints may have several lines.
            SendMessageW(FTip, TTM_SETMAXTIPWIDTH, 0, 600);
            SendMessageW(FTip, TTM_SETDELAYTIME, TTDT_INITIAL, HintPauseMs);
        }
    }

    ~TWin32Window() {
        FForm.Input().OnFocusChanged = nullptr;
        // Assistive technology lets go before the window goes.
        FAccessibility.reset();
        if (FTip) DestroyWindow(FTip);
        // The window goes first: nothing paints into a buffer that is gone.
        SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
        DestroyWindow(FHandle);
        DropBackBuffer();
    }

    HWND Handle() const { return FHandle; }
    const TScale& Scale() const { return FScale; }
    TWin32Accessibility& Accessibility() { return *FAccessibility; }

    void Show() {
        ShowWindow(FHandle, SW_SHOW);
        SetForegroundWindow(FHandle);
        SetFocus(FHandle);
    }

    void Hide() {
        if (FTip) SendMessageW(FTip, TTM_POP, 0, 0);
        ShowWindow(FHandle, SW_HIDE);
    }

    // Takes form units. FALSE asks for no erasing, since painting covers the area from the bitmap.
    void Invalidate(const TRect& r) {
        const TRect p = FScale.Pixels(r);
        const RECT area{p.Left, p.Top, p.Right, p.Bottom};
        InvalidateRect(FHandle, &area, FALSE);
    }

    // The form's region at the window's scale: the system's rounded rectangle at that size, or
    // the form's bands scaled. The system owns the region once it is set.
    void ApplyRegion() {
        HRGN region = nullptr;
        if (const auto round = FForm.WindowRoundRect(FScale)) {
            const TRect& r = round->Rect;
            region = CreateRoundRectRgn(r.Left, r.Top, r.Right, r.Bottom, round->EllipseWidth, round->EllipseHeight);
        } else {
            // Starts from an empty region and adds each band by union. CombineRgn copies the
            // shape, so every band is deleted at once, while the finished region must not be
            // deleted after SetWindowRgn.
            region = CreateRectRgn(0, 0, 0, 0);
            for (const Platform::TRegionBand& b : FForm.WindowRegionAt(FScale)) {
                const HRGN band = CreateRectRgn(b.Left, b.Top, b.Right, b.Bottom);
                CombineRgn(region, region, band, RGN_OR);
                DeleteObject(band);
            }
        }
        SetWindowRgn(FHandle, region, TRUE);
    }

    void StartMove() {
        // The window manager moves the window while the left button stays down.
        ReleaseCapture();
        SendMessageW(FHandle, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }

    void SetCursorShape(TCursor cursor) {
        FCursor = cursor;
        POINT p;
        // The system asks for a cursor when the mouse moves; a shape changed under a resting mouse
        // is therefore set at once, but only if the pointer is over this window.
        if (GetCursorPos(&p) && WindowFromPoint(p) == FHandle) ApplyCursor();
    }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // WM_NCCREATE brings the pointer given to CreateWindowExW, and from then on the slot leads
        // to the object. Before that, and after the destructor has cleared the slot, self is null
        // and the system answers alone.
        if (message == WM_NCCREATE) {
            const auto* create = Platform::ParamAs<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = Platform::ParamAs<TWin32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (self) {
            LRESULT result = 0;
            if (self->Handle(message, wParam, lParam, result)) return result;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

private:
    static void RegisterClassOnce() {
        // The static's initializer runs once however many windows are made. Its result is not
        // tested: if the class is missing, CreateWindowExW fails and the constructor throws.
        static const bool registered = [] {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = Procedure;
            wc.hInstance = GetModuleHandleW(nullptr);
            wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
            wc.lpszClassName = WindowClass;
            return RegisterClassExW(&wc) != 0;
        }();
        (void)registered;
    }

    // At least one pixel, because a bitmap of zero width or height cannot be made and
    // MakeBackBuffer would throw.
    int PixelWidth() const { return std::max(1, FScale.Pixel(FForm.Width())); }
    int PixelHeight() const { return std::max(1, FScale.Pixel(FForm.Height())); }

    // The window at another scale: its size (at the place the system proposes, if it does), the
    // bitmap it is drawn on, its region, and everything drawn again.
    void Rescale(TScale scale, const RECT* proposed) {
        // The scale is set first, as the sizes and the region below are worked out from it. The
        // bitmap is replaced before the window is resized, so a paint that follows finds one of
        // the new size.
        FScale = scale;
        FAccessibility->SetScale(scale);
        DropBackBuffer();
        MakeBackBuffer();
        RECT now;
        GetWindowRect(FHandle, &now);
        // Only the left and top of the proposed rectangle are used; width and height come from the
        // form at the new scale.
        const RECT& at = proposed ? *proposed : now;
        SetWindowPos(FHandle, nullptr, at.left, at.top, PixelWidth(), PixelHeight(), SWP_NOZORDER | SWP_NOACTIVATE);
        // With neither a rounded rectangle nor bands, ApplyRegion would set an empty region and
        // nothing of the window would be seen.
        if (!FForm.WindowRegionAt(FScale).empty()) ApplyRegion();
        // The new bitmap holds no picture yet, so the whole form has to be drawn again.
        InvalidateRect(FHandle, nullptr, FALSE);
        if (FTip) SendMessageW(FTip, TTM_POP, 0, 0);
    }

    void DropBackBuffer() {
        // A bitmap cannot be deleted while it is selected into a device context, so the context
        // first gets its own one back. Clearing the fields afterwards makes a second call
        // harmless.
        if (FOldBitmap) SelectObject(FBufferDc, FOldBitmap);
        if (FBuffer) DeleteObject(FBuffer);
        if (FBufferDc) DeleteDC(FBufferDc);
        FOldBitmap = nullptr;
        FBuffer = nullptr;
        FBufferDc = nullptr;
        FBits = nullptr;
    }

    // Overwrites the handles it finds, so an earlier bitmap must have been dropped before.
    void MakeBackBuffer() {
        const int w = PixelWidth(), h = PixelHeight();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        // A negative height puts the top row first. With 32 bits a pixel the rows have no padding:
        // in a bitmap 800 wide, the pixel at x 3, y 2 is FBits[2 * 800 + 3], that is FBits[1603].
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        FBufferDc = CreateCompatibleDC(nullptr);
        FBuffer = CreateDIBSection(FBufferDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!FBufferDc || !FBuffer) throw Exception("Cannot make the window's bitmap");
        FOldBitmap = SelectObject(FBufferDc, FBuffer);
        FBits = static_cast<std::uint32_t*>(bits);
        FBufferWidth = w;
        FBufferHeight = h;
    }

    // Returns true when the message is dealt with and `result` is the answer; false passes it on
    // to DefWindowProcW, even if the form has already seen it.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        switch (message) {
        case WM_ERASEBKGND:
            // Claims the background is erased, which avoids a flash of empty window before the
            // bitmap is copied.
            result = 1;
            return true;
        case WM_PAINT:
            Paint();
            return true;
        case WM_SETCURSOR:
            if (LOWORD(lParam) != HTCLIENT) return false;
            ApplyCursor();
            result = TRUE;
            return true;
        case WM_MOUSEMOVE:
            // One request brings one WM_MOUSELEAVE and is then used up, so the flag is cleared
            // there and the next move asks again. A request that fails is also tried again at the
            // next move.
            if (!FTracking) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, FHandle, 0};
                FTracking = TrackMouseEvent(&track);
            }
            RunGuarded([&] { FForm.Input().MouseMove(UnitX(lParam), UnitY(lParam), ShiftFrom(wParam)); });
            return true;
        case WM_MOUSELEAVE:
            FTracking = false;
            RunGuarded([&] { FForm.Input().MouseLeaveWindow(); });
            return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Captures the mouse so that moves and the release still arrive when it is dragged
            // outside the window.
            SetCapture(FHandle);
            RunGuarded(
                [&] { FForm.Input().MouseDown(ButtonOf(message), UnitX(lParam), UnitY(lParam), ShiftFrom(wParam)); });
            return true;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            // wParam lists the buttons still down. If left and right are held and right is let go,
            // MK_LBUTTON remains and the capture stays until left is released too.
            if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))) ReleaseCapture();
            RunGuarded(
                [&] { FForm.Input().MouseUp(ButtonOf(message), UnitX(lParam), UnitY(lParam), ShiftFrom(wParam)); });
            return true;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: {
            const auto key = static_cast<unsigned short>(wParam);
            // Bit 30: the key was down before, so this is its automatic repetition.
            const bool repeat = (lParam & (LPARAM(1) << 30)) != 0;
            RunGuarded([&] { FForm.Input().KeyDown(key, KeyShift(), repeat); });
            // Alt+F4 and the window menu stay the system's.
            return message == WM_KEYDOWN;
        }
        case WM_GETOBJECT:
            // The question can come while the window is being created or destroyed, when there is
            // no accessibility object; the system then answers.
            return FAccessibility && FAccessibility->Answer(wParam, lParam, result);
        case TWin32Accessibility::PressMessage:
            if (FAccessibility) FAccessibility->RunPress();
            return true;
        case WM_CLOSE:
            // The system asks to close: the form runs its own close sequence.
            RunGuarded([&] { FForm.Close(); });
            return true;
        case WM_DPICHANGED:
            // Moved to a monitor of another scale, or the scale changed.
            Rescale(TScale::OfDpi(LOWORD(wParam)), Platform::ParamAs<const RECT*>(lParam));
            return true;
        default:
            return false;
        }
    }

    int UnitX(LPARAM l) const { return FScale.Unit(X(l)); }
    int UnitY(LPARAM l) const { return FScale.Unit(Y(l)); }

    // Handle calls this for the six button messages only, so the default stands for the two of the
    // left button.
    static TMouseButton ButtonOf(UINT message) {
        switch (message) {
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return mbRight;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            return mbMiddle;
        default:
            return mbLeft;
        }
    }

    void Paint() {
        // What the system asks to have painted, as rectangles.
        std::vector<TRect> asked;
        // The update region must be read before BeginPaint, which empties it.
        const HRGN update = CreateRectRgn(0, 0, 0, 0);
        if (GetUpdateRgn(FHandle, update, FALSE) != ERROR) {
            // The first call only tells the size in bytes; the second fills a buffer of that size.
            const DWORD size = GetRegionData(update, 0, nullptr);
            std::vector<std::uint8_t> buffer(size);
            auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
            if (size && GetRegionData(update, size, data)) {
                const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
                for (DWORD i = 0; i < data->rdh.nCount; ++i)
                    asked.push_back({rects[i].left, rects[i].top, rects[i].right, rects[i].bottom});
            }
        }
        DeleteObject(update);

        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even if no rectangles were found, or the system would go on
        // sending WM_PAINT.
        const HDC dc = BeginPaint(FHandle, &ps);
        RunGuarded([&] {
            // In the form's units: whole units, each covering the pixels asked for.
            for (TRect& r : asked)
                r = FScale.Units(r);
            for (const TRect& area : AreasToPaint(asked)) {
                TGdiPainter painter(FBufferDc, FBits, FBufferWidth, FBufferHeight, FScale, false);
                painter.ClipTo(area);
                PaintForm(FForm, painter, area);
            }
        });
        // GDI may still hold drawing calls in a batch; they have to be carried out before the
        // bitmap is copied.
        GdiFlush();
        // rcPaint encloses all areas asked for: corners at 0,0 to 10,10 and 90,90 to 100,100 give
        // a copy of 100 by 100 pixels. What lies between them comes from the bitmap as it was last
        // drawn.
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, FBufferDc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        EndPaint(FHandle, &ps);
        FForm.Painted();
    }

    void ApplyCursor() { ::SetCursor(LoadCursorW(nullptr, FCursor == crHandPoint ? IDC_HAND : IDC_ARROW)); }

public:
    void SetHint(const THint& hint) {
        if (!FTip) return;
        SendMessageW(FTip, TTM_POP, 0, 0);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = FHandle;
        tool.uId = 1;
        // The window has one hint, always number 1. The old one is found by window and number and
        // removed before FHintText changes; an empty text ends there, leaving no hint.
        SendMessageW(FTip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&tool));
        if (hint.Text.empty()) return;
        // The tooltip sees the mouse over the control's area and shows the text as written.
        FHintText = Platform::Widen(hint.Text);
        // TTF_SUBCLASS lets the tooltip watch this window's mouse messages itself, so the
        // procedure need not pass them on.
        tool.uFlags = TTF_SUBCLASS;
        const TRect area = FScale.Pixels(hint.Area);
        tool.rect = {area.Left, area.Top, area.Right, area.Bottom};
        tool.lpszText = FHintText.data();
        SendMessageW(FTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }

private:
    // Held by reference and used in the destructor too, so the form must outlive the window.
    TForm& FForm;
    HWND FHandle = nullptr;
    std::unique_ptr<TWin32Accessibility> FAccessibility;
    HWND FTip = nullptr;
    HDC FBufferDc = nullptr;
    HBITMAP FBuffer = nullptr;
    HGDIOBJ FOldBitmap = nullptr;
    // Points into FBuffer's memory and is valid only as long as that bitmap.
    std::uint32_t* FBits = nullptr;
    int FBufferWidth = 0, FBufferHeight = 0;
    TScale FScale;
    TCursor FCursor = crDefault;
    bool FTracking = false;
    // A member, so that the pointer given to the tooltip stays valid after SetHint returns.
    std::wstring FHintText;
};

TWin32Host::TWin32Host(TForm& form) : FWindow(std::make_unique<TWin32Window>(form)) {}

TWin32Host::~TWin32Host() = default;

void TWin32Host::Show() {
    FWindow->Show();
}

TRect TWin32Host::ScreenArea() const {
    // The primary monitor only, whose top left corner is 0,0; other monitors are not covered.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void TWin32Host::MoveTo(TPoint topLeft) {
    SetWindowPos(FWindow->Handle(), nullptr, topLeft.X, topLeft.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32Host::Hide() {
    FWindow->Hide();
}

void TWin32Host::Update(const TRect& formRect) {
    FWindow->Invalidate(formRect);
}

// The form has kept the region; the window makes it at its scale.
void TWin32Host::SetRegion(const std::vector<Platform::TRegionBand>&) {
    FWindow->ApplyRegion();
}

// The arguments go unused: ApplyRegion asks the form, and takes a rounded rectangle before bands
// if it has one.
void TWin32Host::SetRoundRectRegion(const TRect&, int, int) {
    FWindow->ApplyRegion();
}

TScale TWin32Host::Scale() const {
    return FWindow->Scale();
}

void TWin32Host::StartSystemMove() {
    FWindow->StartMove();
}

void TWin32Host::SetCursor(TCursor cursor) {
    FWindow->SetCursorShape(cursor);
}

void TWin32Host::SetHint(const THint& hint) {
    FWindow->SetHint(hint);
}

void TWin32Host::SetTitle(const std::string& title) {
    SetWindowTextW(FWindow->Handle(), Platform::Widen(title).c_str());
}

TPoint TWin32Host::Position() const {
    RECT r;
    GetWindowRect(FWindow->Handle(), &r);
    return {r.left, r.top};
}

void TWin32Host::AccessibleChanged() {
    FWindow->Accessibility().Announce();
}

void TWin32Host::ControlGoing(const TControl& control) {
    FWindow->Accessibility().ControlGoing(control);
}

void TWin32Host::DescriptionShown(const TControl& control, const std::string& text) {
    FWindow->Accessibility().DescriptionShown(control, text);
}

void* TWin32Host::Handle() const {
    return FWindow->Handle();
}
