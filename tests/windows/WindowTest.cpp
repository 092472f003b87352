// The program itself on the demo disc, on the screen Wine gives it: the window, its shape, a
// hover, F11 and closing. Positions are those of the demo disc's main page.

#include "platform/RoundRectRegion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

using namespace std::chrono_literals;

constexpr int FormWidth = 640, FormHeight = 480;
// The first picture of the main page, and the description panel at the bottom of the frame.
constexpr POINT FirstPicture{100, 160};
constexpr RECT PictureArea{48, 122, 152, 198};
constexpr RECT DescriptionArea{12, 410, 628, 470};

struct TWindows {
    std::vector<HWND> Found;
};

std::vector<HWND> MenuWindows() {
    TWindows w;
    EnumWindows(
        [](HWND hwnd, LPARAM data) {
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) == L"VelmoraForm" && IsWindowVisible(hwnd))
                reinterpret_cast<TWindows*>(data)->Found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&w));
    return w.Found;
}

template <typename F> bool WaitFor(F condition, std::chrono::milliseconds limit = 20000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

// The screen's pixels in a rectangle of the window.
std::vector<std::uint32_t> Grab(HWND window, const RECT& area) {
    RECT w;
    GetWindowRect(window, &w);
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, w.left + area.left, w.top + area.top, SRCCOPY);
    GdiFlush();
    std::vector<std::uint32_t> out(static_cast<std::uint32_t*>(bits),
                                   static_cast<std::uint32_t*>(bits) + width * height);
    for (std::uint32_t& p : out)
        p &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

class MenuWindow : public testing::Test {
protected:
    void SetUp() override {
        std::wstring command =
            L"\"" + Platform::Widen(VELMORA_EXE) + L"\" \"" + Platform::Widen(VELMORA_DEMO_DISC) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(
            CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &Process));
        CloseHandle(Process.hThread);
        ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; })) << "no menu window";
        // The page is built and painted when the description panel shows the frame colour.
        std::this_thread::sleep_for(1500ms);
    }
    void TearDown() override {
        for (HWND w : MenuWindows())
            PostMessageW(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(Process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(Process.hProcess, 1);
        CloseHandle(Process.hProcess);
        WaitFor([] { return MenuWindows().empty(); }, 10000ms);
    }

    // The started program's window.
    HWND Window() const {
        for (HWND w : MenuWindows()) {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid == Process.dwProcessId) return w;
        }
        return nullptr;
    }

    bool Ended(DWORD ms = 10000) const { return WaitForSingleObject(Process.hProcess, ms) == WAIT_OBJECT_0; }

    PROCESS_INFORMATION Process{};
};

TEST_F(MenuWindow, IsTheFormsSizeCentredAndCutToRoundedCorners) {
    const HWND w = Window();
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.right - r.left, FormWidth);
    EXPECT_EQ(r.bottom - r.top, FormHeight);
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - FormWidth) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - FormHeight) / 2);

    // The system's rounded rectangle, pixel for pixel the bands the form keeps.
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(w, region), ERROR);
    const auto bands = Platform::RoundRectRegion(0, 0, FormWidth, FormHeight, 45, 45);
    int differences = 0;
    for (int y = 0; y < FormHeight; ++y)
        for (int x = 0; x < FormWidth; ++x)
            differences += bool(PtInRegion(region, x, y)) != Platform::RegionContains(bands, x, y);
    DeleteObject(region);
    EXPECT_EQ(differences, 0);

    // The corner shows what is behind the window, as the screen just left of it does; the frame
    // beside it has its own colour.
    const std::vector<std::uint32_t> corner = Grab(w, RECT{0, 0, 2, 2});
    const std::vector<std::uint32_t> behind = Grab(w, RECT{-2, 0, 0, 2});
    const std::vector<std::uint32_t> frame = Grab(w, RECT{30, 3, 32, 5});
    EXPECT_EQ(corner, behind);
    EXPECT_NE(corner, frame);
}

TEST_F(MenuWindow, HoverSwapsThePictureAndFillsTheDescription) {
    const HWND w = Window();
    const auto pictureBefore = Grab(w, PictureArea);
    const auto descriptionBefore = Grab(w, DescriptionArea);
    PostMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(FirstPicture.x, FirstPicture.y));
    EXPECT_TRUE(WaitFor([&] { return Grab(w, PictureArea) != pictureBefore; }, 5000ms)) << "picture not swapped";
    EXPECT_TRUE(WaitFor([&] { return Grab(w, DescriptionArea) != descriptionBefore; }, 5000ms)) << "no description";
}

TEST_F(MenuWindow, F11StartsANewCopyThroughTheShellAndEndsThisOne) {
    const HWND w = Window();
    PostMessageW(w, WM_KEYDOWN, VK_F11, 0);
    EXPECT_TRUE(Ended());
    // The new copy comes up on the same disc.
    HWND other = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        for (HWND candidate : MenuWindows())
            if (candidate != w) other = candidate;
        return other != nullptr;
    }));
}

TEST_F(MenuWindow, CloseEndsTheProgram) {
    PostMessageW(Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ended());
    DWORD code = 1;
    GetExitCodeProcess(Process.hProcess, &code);
    EXPECT_EQ(code, 0u);
}

} // namespace
