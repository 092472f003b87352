// The program with the system around it, on discs the tests make: a disc folder named in a
// script the ANSI code page cannot show, the frame dragged with the mouse through the system's own
// move loop, and an icon holding a PNG image, which the imaging component reads.

#include "../../support/Bytes.h"
#include "MenuProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

using namespace std::chrono_literals;
using namespace MenuProcess;
namespace fs = std::filesystem;

// A disc of one page in a folder of the given name; the page in one colour (0xBBGGRR, as page
// definitions give it) with whatever more the test writes.
class OwnDisc : public TMenuProcessTest {
protected:
    void MakeDisc(const std::wstring& name, const std::string& colour, const std::string& more = {}) {
        Root = fs::temp_directory_path() / ("velmora-own-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(Root);
        Disc = Root / name;
        fs::create_directories(Disc / "Contents");
        std::ofstream(Disc / "Contents" / "autorun.ini", std::ios::binary) << "[FORM]\r\nbgColor=" << colour << "\r\n"
                                                                           << more;
    }
    void TearDown() override {
        TMenuProcessTest::TearDown();
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    std::uint32_t PixelAt(int x, int y) const { return Grab(Window(), {x, y, x + 1, y + 1})[0]; }

    fs::path Root, Disc;
};

TEST_F(OwnDisc, AFolderNamedInAnotherScriptOpensItsPage) {
    // "płyta-żółw": Polish letters that the Western code page Wine starts with has no place for.
    MakeDisc(L"p\u0142yta-\u017C\u00F3\u0142w", "0x0000FF");
    Start(Platform::Narrow(Disc.wstring()));
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(WaitFor([&] { return PixelAt(300, 200) == 0xFF0000u; })) << std::hex << PixelAt(300, 200);
}

// Real input, as the system's move loop reads it: the pointer placed on the screen and the button
// pressed and released there.
void SendMouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (flags & MOUSEEVENTF_MOVE) {
        // Absolute positions are in 65536ths of the screen; rounded up, they come back as the pixel.
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = LONG((at.x * 65536LL + width - 1) / width);
        input.mi.dy = LONG((at.y * 65536LL + height - 1) / height);
        flags |= MOUSEEVENTF_ABSOLUTE;
    }
    input.mi.dwFlags = flags;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
    std::this_thread::sleep_for(100ms);
}

POINT TopLeft(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {r.left, r.top};
}

struct TDragCase {
    const char* Name;
    DWORD Press, Release;
    POINT Grip; // in the window
    bool Moves;
};

TEST_F(OwnDisc, DraggingTheFrameMovesTheWindowByTheDragsDistance) {
    MakeDisc(L"disc", "0x0000FF");
    Start(Platform::Narrow(Disc.wstring()));
    const HWND w = Window();
    ASSERT_NE(w, nullptr);
    // The frame's left edge beside the page area is the form's own surface; the page area is a
    // control of its own.
    const TDragCase cases[] = {
        {"LeftButtonOnTheFrame", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {6, 240}, true},
        {"RightButtonOnTheFrame", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, {6, 240}, false},
        {"LeftButtonOnThePageArea", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {300, 200}, false},
        {"LeftButtonOnTheFrameAgain", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, {6, 240}, true},
    };
    const POINT distance{-90, 55};
    for (const TDragCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const POINT before = TopLeft(w);
        const POINT grip{before.x + c.Grip.x, before.y + c.Grip.y};
        SendMouse(MOUSEEVENTF_MOVE, grip);
        SendMouse(c.Press);
        // The pointer goes the distance in steps, as a hand moves it.
        for (int step = 1; step <= 4; ++step)
            SendMouse(MOUSEEVENTF_MOVE, {grip.x + distance.x * step / 4, grip.y + distance.y * step / 4});
        SendMouse(c.Release);
        const POINT expected = c.Moves ? POINT{before.x + distance.x, before.y + distance.y} : before;
        // A window that must stay is given the time a wrong move would take.
        if (!c.Moves) std::this_thread::sleep_for(500ms);
        WaitFor([&] { return TopLeft(w).x == expected.x && TopLeft(w).y == expected.y; }, 3000ms);
        EXPECT_EQ(TopLeft(w).x, expected.x);
        EXPECT_EQ(TopLeft(w).y, expected.y);
    }
}

// A PNG file written chunk by chunk: 8-bit RGBA rows without filtering in stored (uncompressed)
// deflate blocks, so that the bytes say what the pixels are.
std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string BigEndian32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian32(std::uint32_t(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// `argb` gives each pixel as 0xAARRGGBB.
std::string PngFile(int width, int height, const std::function<std::uint32_t(int, int)>& argb) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = argb(x, y);
            rows += {char(p >> 16), char(p >> 8), char(p), char(p >> 24)};
        }
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::string zlib = "\x78\x01";
    zlib += '\x01'; // the one and last block, stored
    const auto length = std::uint16_t(rows.size());
    zlib += {char(length), char(length >> 8), char(~length), char(~length >> 8)};
    zlib += rows + BigEndian32(b << 16 | a);
    const std::string header = BigEndian32(width) + BigEndian32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", zlib) + Chunk("IEND", "");
}

// An icon file whose one image is the PNG file.
std::string IconHolding(const std::string& png, int width, int height) {
    TBytes icon;
    icon.U16(0).U16(1).U16(1);                                // an icon file of one image
    icon.U8(width).U8(height).U8(0).U8(0).U16(1).U16(32);     // its size, no palette, one plane, 32 bits
    icon.U32(std::uint32_t(png.size())).U32(6 + 16).Raw(png); // where its bytes are, and they
    return icon.Text();
}

TEST_F(OwnDisc, AnIconHoldingAPngShowsWithItsTransparency) {
    constexpr int Width = 12, Height = 9;
    // Every opaque pixel its own colour; the right third transparent, where the page shows.
    const auto argb = [](int x, int y) -> std::uint32_t {
        if (x >= 8) return 0x00FFFFFFu;
        return 0xFF000000u | std::uint32_t(30 + 25 * x) << 16 | std::uint32_t(200 - 20 * y) << 8 |
               std::uint32_t(10 + 9 * x + 11 * y);
    };
    // The item's picture at (100, 100) of the page area, which is at (12, 48) of the window.
    MakeDisc(L"disc", "0x00FF00",
             "[IMAGE1]\r\nLeft=100\r\nTop=100\r\nWidth=" + std::to_string(Width) +
                 "\r\nHeight=" + std::to_string(Height) + "\r\nBitmap1=picture.ico\r\n");
    std::ofstream(Disc / "Contents" / "picture.ico", std::ios::binary)
        << IconHolding(PngFile(Width, Height, argb), Width, Height);
    Start(Platform::Narrow(Disc.wstring()));
    ASSERT_NE(Window(), nullptr);

    const RECT area{112, 148, 112 + Width, 148 + Height};
    std::vector<std::uint32_t> shown;
    int wrong = 0;
    std::string first;
    const auto matches = [&] {
        shown = Grab(Window(), area);
        wrong = 0;
        first.clear();
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const std::uint32_t pixel = argb(x, y);
                const std::uint32_t expected = pixel >> 24 ? pixel & 0xFFFFFF : 0x00FF00u;
                const std::uint32_t got = shown[size_t(y) * Width + x];
                if (got != expected && ++wrong <= 3) {
                    char line[64];
                    std::snprintf(line, sizeof line, " (%d, %d): %06X, not %06X", x, y, unsigned(got),
                                  unsigned(expected));
                    first += line;
                }
            }
        return wrong == 0;
    };
    EXPECT_TRUE(WaitFor(matches, 5000ms)) << wrong << " pixels differ:" << first;
}

} // namespace
