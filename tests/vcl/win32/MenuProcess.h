#pragma once

// The program started under test, on the screen Wine gives it, and what the screen shows of its
// window: shared by the window tests.

#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/windows/WinApi.h"

namespace MenuProcess {

constexpr int FormWidth = 640, FormHeight = 480;

// The menu windows on the screen, of every copy of the program.
inline std::vector<HWND> MenuWindows() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM data) {
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (std::wstring(name) == L"VelmoraForm" && IsWindowVisible(hwnd))
                Platform::ParamAs<std::vector<HWND>*>(data)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

template <typename F> bool WaitFor(F condition, std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

// The screen's pixels in a rectangle of the screen, as 0xRRGGBB rows from the top.
inline std::vector<std::uint32_t> GrabScreen(const RECT& area) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    std::vector<std::uint32_t> out(static_cast<std::uint32_t*>(bits),
                                   static_cast<std::uint32_t*>(bits) + std::ptrdiff_t(width) * height);
    for (std::uint32_t& p : out)
        p &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out;
}

// The screen's pixels in a rectangle of the window.
inline std::vector<std::uint32_t> Grab(HWND window, const RECT& area) {
    RECT w;
    GetWindowRect(window, &w);
    return GrabScreen({w.left + area.left, w.top + area.top, w.left + area.right, w.top + area.bottom});
}

// The dots per inch programs started from now on find, as Windows keeps them for the user.
inline void SetScreenDpi(DWORD dpi) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi, sizeof dpi),
              ERROR_SUCCESS);
}

// A test that starts the program; its window is closed and the program ended after the test.
class TMenuProcessTest : public testing::Test {
protected:
    // Starts the program on a disc, in a current folder of its own when one is given, with options
    // before the disc.
    void Start(const std::string& disc, const std::wstring& currentFolder = {}, const std::wstring& options = {}) {
        const int left = (GetSystemMetrics(SM_CXSCREEN) - WindowWidth) / 2;
        const int top = (GetSystemMetrics(SM_CYSCREEN) - WindowHeight) / 2;
        Desktop = GrabScreen({left, top, left + WindowWidth, top + WindowHeight});
        std::wstring command =
            L"\"" + Platform::Widen(VELMORA_EXE) + L"\" " + options + L"\"" + Platform::Widen(disc) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   currentFolder.empty() ? nullptr : currentFolder.c_str(), &startup, &Process));
        CloseHandle(Process.hThread);
        ASSERT_TRUE(WaitFor([&] { return Window() != nullptr; })) << "no menu window";
        // The page is built and painted when the description panel shows the frame colour.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    void TearDown() override {
        if (!Process.hProcess) return;
        for (HWND w : MenuWindows())
            PostMessageW(w, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(Process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(Process.hProcess, 1);
        CloseHandle(Process.hProcess);
        WaitFor([] { return MenuWindows().empty(); }, std::chrono::milliseconds(10000));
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
    // The size the window comes in on the screen: the form's, at the screen's scale.
    int WindowWidth = FormWidth, WindowHeight = FormHeight;
    // The screen where the window comes, before it came.
    std::vector<std::uint32_t> Desktop;
};

// What reaching ShellExecuteW shows: a document's type is given, in the Wine prefix of the tests,
// to a program of the build that notes the verb it was started for, the document, its folder and
// its parameters in the marker file. Its default verb is "show", so an item without a verb is
// told from one asking for "open". Restore gives the types back what they had.
class TShellWitness {
public:
    // The file type, and the class it names: "show" (its default), "open" and "print" start the
    // witness with the verb's name.
    void Associate(const std::string& extension) {
        const std::wstring ext = Platform::Widen(extension);
        wchar_t old[256] = {};
        LONG size = sizeof old;
        HKEY existing = nullptr;
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, ext.c_str(), 0, KEY_READ, &existing) == ERROR_SUCCESS) {
            RegCloseKey(existing);
            Previous.emplace_back(ext, RegQueryValueW(HKEY_CLASSES_ROOT, ext.c_str(), old, &size) == ERROR_SUCCESS
                                           ? std::optional<std::wstring>(old)
                                           : std::optional<std::wstring>(L""));
        } else {
            Previous.emplace_back(ext, std::nullopt);
        }
        ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, ext.c_str(), REG_SZ, ProgId, 0), ERROR_SUCCESS);
        const std::wstring shell = std::wstring(ProgId) + L"\\shell";
        ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, shell.c_str(), REG_SZ, L"show", 0), ERROR_SUCCESS);
        std::wstring witness = Platform::Widen(VELMORA_SHELL_WITNESS);
        std::replace(witness.begin(), witness.end(), L'/', L'\\');
        for (const wchar_t* verb : {L"show", L"open", L"print"}) {
            const std::wstring command = L"\"" + witness + L"\" \"" + Marker + L"\" " + verb + L" \"%1\" %*";
            ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, (shell + L"\\" + verb + L"\\command").c_str(), REG_SZ,
                                   command.c_str(), 0),
                      ERROR_SUCCESS);
        }
    }

    void Restore() {
        for (const auto& [extension, old] : Previous) {
            if (old) {
                RegSetValueW(HKEY_CLASSES_ROOT, extension.c_str(), REG_SZ, old->c_str(), 0);
            } else {
                RegDeleteTreeW(HKEY_CLASSES_ROOT, extension.c_str());
            }
        }
        Previous.clear();
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ProgId);
    }

    // What the witness noted, one line each; none before it ran.
    std::vector<std::string> Witnessed() const {
        std::vector<std::string> lines;
        std::ifstream in{std::filesystem::path(Marker)};
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    static constexpr const wchar_t* ProgId = L"Velmora.ShellWitness";
    std::wstring Marker;

private:
    std::vector<std::pair<std::wstring, std::optional<std::wstring>>> Previous;
};

} // namespace MenuProcess
