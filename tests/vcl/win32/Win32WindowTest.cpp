// The program itself on the demo disc, on the screen Wine gives it: the page as the Linux build
// renders it, the window's shape, a hover, a click on a document, F11 and closing.

#include "platform/Paths.h"
#include "platform/RoundRectRegion.h"
#include "vcl/core/Pixels.h"
#include "vcl/win32/WicImage.h"

#include "../../support/CaseName.h"
#include "MenuProcess.h"
#include "PageOnScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

using namespace MenuProcess;
using namespace PageOnScreen;

// The pointer as the window gets it; each message is handled before the call returns.
void MouseMove(HWND w, POINT p) {
    SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

void Click(HWND w, POINT p) {
    MouseMove(w, p);
    SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(w, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

class MenuWindow : public TMenuProcessTest {
protected:
    void SetUp() override { Start(VELMORA_DEMO_DISC); }

    const TPageAreas Areas = ReadAreas();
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
}

// The Linux build's render of the page, pixel for pixel wherever the menu paints itself: the
// frame, the pictures, the page's background and the empty description box. Text is drawn with
// each system's fonts: there the screen must show text in the text's colour. Outside the
// window's region the screen shows what was there before the window.
TEST_F(MenuWindow, ShowsTheLinuxRenderWhereTheMenuPaintsItself) {
    const TPixels reference = ReadRender("demo-main.png");
    ASSERT_EQ(reference.Width, FormWidth);
    ASSERT_EQ(reference.Height, FormHeight);
    const auto bands = Platform::RoundRectRegion(0, 0, FormWidth, FormHeight, 45, 45);
    const HWND w = Window();
    TComparison c;
    WaitFor([&] { return (c = Compare(w, reference, Areas, bands, Desktop)).Same(); }, 10000ms);
    EXPECT_GT(c.Compared, 250000);
    EXPECT_EQ(c.Differing, 0) << c.Differing << " of " << c.Compared << " pixels differ from the render:" << c.First;
    EXPECT_GT(c.Outside, 4 * 100);
    EXPECT_EQ(c.Uncovered, 0) << "corner pixels that do not show the desktop";

    for (const auto& [n, r] : Areas.Pictures)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_TRUE(Platform::RegionContains(bands, x, y)) << "picture " << n;
    ExpectTextShown(w, Areas);
}

// As on Linux: a picture keeps its hover look while the pointer rests on the bare page, and
// takes its own back when another picture is hovered.
TEST_F(MenuWindow, HoverSwapsThePictureAndFillsTheDescriptionUntilAnotherPicture) {
    const HWND w = Window();
    const RECT first = Areas.Picture(1), second = Areas.Picture(2);
    ASSERT_TRUE(Areas.Description);
    const TTextArea description = *Areas.Description;
    // Between the first two pictures, where no control lies.
    const POINT bare{(first.right + second.left) / 2, Centre(first).y};
    for (const auto& [n, r] : Areas.Pictures)
        ASSERT_FALSE(Inside(r, bare.x, bare.y));
    for (const TTextArea& t : Areas.Texts)
        ASSERT_FALSE(Inside(TextReach(t.Bounds), bare.x, bare.y));

    const auto firstNormal = Grab(w, first), secondNormal = Grab(w, second);
    const auto described = [&] { return CountColour(Grab(w, description.Bounds), description.Colour) >= TextPixels; };
    EXPECT_FALSE(described());

    MouseMove(w, Centre(first));
    EXPECT_TRUE(WaitFor([&] { return Grab(w, first) != firstNormal; }, 5000ms)) << "picture not swapped";
    EXPECT_TRUE(WaitFor(described, 5000ms)) << "no description";
    std::this_thread::sleep_for(300ms);
    const auto firstHovered = Grab(w, first);
    const auto firstDescription = Grab(w, description.Bounds);

    MouseMove(w, bare);
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Grab(w, first), firstHovered) << "the bare page took the hover look";
    EXPECT_EQ(Grab(w, description.Bounds), firstDescription);

    MouseMove(w, Centre(second));
    EXPECT_TRUE(WaitFor([&] { return Grab(w, first) == firstNormal; }, 5000ms)) << "first picture not restored";
    EXPECT_TRUE(WaitFor([&] { return Grab(w, second) != secondNormal; }, 5000ms)) << "second picture not swapped";
    EXPECT_TRUE(WaitFor([&] { return Grab(w, description.Bounds) != firstDescription; }, 5000ms));
    EXPECT_TRUE(described());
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

// Watch mode: a save of the page definition is on screen without anything else happening, the
// system's change notifications waited for in the one message loop.
class WatchedDisc : public MenuWindow {
protected:
    void SetUp() override {
        Root = fs::temp_directory_path() / ("velmora-watch-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(Root);
        fs::create_directories(Root / "Contents");
        Save("0x0000FF");
        Start(Platform::Narrow(Root.wstring()), {}, L"--watch ");
    }
    void TearDown() override {
        MenuWindow::TearDown();
        std::error_code ec;
        fs::remove_all(Root, ec);
    }
    // The main page in one colour (0xBBGGRR, as page definitions give it).
    void Save(const std::string& colour) const {
        std::ofstream(Root / "Contents" / "autorun.ini") << "[FORM]\r\nbgColor=" << colour << "\r\n";
    }
    std::uint32_t PagePixel() const { return Grab(Window(), {300, 200, 301, 201})[0]; }

    fs::path Root;
};

TEST_F(WatchedDisc, ASaveIsOnScreen) {
    EXPECT_EQ(PagePixel(), 0xFF0000u);
    Save("0x00FF00");
    EXPECT_TRUE(WaitFor([&] { return PagePixel() == 0x00FF00u; })) << std::hex << PagePixel();
    // The rename an editor saves with.
    std::ofstream(Root / "Contents" / "autorun.ini.tmp") << "[FORM]\r\nbgColor=0xFF0000\r\n";
    fs::rename(Root / "Contents" / "autorun.ini.tmp", Root / "Contents" / "autorun.ini");
    EXPECT_TRUE(WaitFor([&] { return PagePixel() == 0x0000FFu; })) << std::hex << PagePixel();
}

// A click on a picture item whose target is a document reaches ShellExecuteW, as the shell's
// witness notes it (MenuProcess.h).
struct TClickCase {
    const char* Name;
    int Item;
    // Keys added to the item's section on a copy of the demo disc; none: the demo disc itself.
    const char* ExtraKeys;
    const char* Verb;
    const char* File; // below the disc
    // The working folder below the disc; none: the menu's own current folder.
    const char* Folder;
    std::vector<std::string> Parameters;
    // Reached with Tab and started with Enter instead of a click.
    bool ByKeyboard = false;
};

void PrintTo(const TClickCase& c, std::ostream* out) {
    *out << c.Name;
}

class DocumentClick : public MenuWindow, public testing::WithParamInterface<TClickCase> {
protected:
    void SetUp() override {
        const TClickCase& c = GetParam();
        Root = fs::temp_directory_path() / ("velmora-click-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(Root);
        fs::create_directories(Root / "menu folder");
        Disc = VELMORA_DEMO_DISC;
        if (c.ExtraKeys) {
            ASSERT_NO_FATAL_FAILURE(CopyDisc(c.Item, c.ExtraKeys));
        }
        Witness.Marker = (Root / "witness.txt").wstring();
        ASSERT_NO_FATAL_FAILURE(Witness.Associate(Platform::ExtractFileExt(c.File)));
        Start(Disc, (Root / "menu folder").wstring());
    }
    void TearDown() override {
        MenuWindow::TearDown();
        Witness.Restore();
        std::error_code ec;
        fs::remove_all(Root, ec);
    }

    // The demo disc's pages and documents, the item's section with more keys.
    void CopyDisc(int item, const std::string& keys) {
        const fs::path demo = fs::path(Platform::Widen(VELMORA_DEMO_DISC));
        fs::create_directories(Root / "disc");
        for (const char* folder : {"Contents", "Docs", "Media"})
            fs::copy(demo / folder, Root / "disc" / folder, fs::copy_options::recursive);
        const fs::path page = Root / "disc" / "Contents" / "autorun.ini";
        std::ifstream in(page, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::string section = "[IMAGE" + std::to_string(item) + "]\r\n";
        const size_t at = text.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        std::string lines;
        std::istringstream split(keys);
        for (std::string line; std::getline(split, line);)
            lines += line + "\r\n";
        text.insert(at + section.size(), lines);
        std::ofstream(page, std::ios::binary | std::ios::trunc) << text;
        Disc = Platform::Narrow((Root / "disc").wstring());
    }

    fs::path Root;
    std::string Disc;
    TShellWitness Witness;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

TEST_P(DocumentClick, ReachesShellExecuteWithTheItemsVerbFileFolderAndParameters) {
    const TClickCase& c = GetParam();
    const HWND w = Window();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(fs::exists(fs::path(Witness.Marker)));
    if (c.ByKeyboard) {
        // The pointer away from the pictures, so the focus stays where the page put it. The first
        // Tab shows the focus on the first picture; each further one moves it on.
        SetCursorPos(0, 0);
        for (int i = 0; i < c.Item; ++i)
            SendMessageW(w, WM_KEYDOWN, VK_TAB, 0);
        SendMessageW(w, WM_KEYDOWN, VK_RETURN, 0);
    } else {
        Click(w, Centre(Areas.Picture(c.Item)));
    }
    ASSERT_TRUE(WaitFor([&] { return fs::exists(fs::path(Witness.Marker)); }, 20000ms))
        << "the document was not opened";
    const std::vector<std::string> seen = Witness.Witnessed();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], c.Verb);
    EXPECT_EQ(Lower(seen[1]), Lower(Platform::NativePath(Disc + "/" + c.File)));
    const std::string folder =
        c.Folder ? Platform::NativePath(Disc + "/" + c.Folder) : Platform::Narrow((Root / "menu folder").wstring());
    EXPECT_EQ(Lower(seen[2]), Lower(folder));
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 3, seen.end()), c.Parameters);
}

INSTANTIATE_TEST_SUITE_P(
    DemoDisc, DocumentClick,
    testing::Values(TClickCase{"WebPageWithTheDefaultVerb", 2, nullptr, "show", "Docs/index.htm", nullptr, {}},
                    TClickCase{"ReadmeOfThePageLanguage", 3, nullptr, "show", "Docs/czytaj.txt", nullptr, {}},
                    TClickCase{"Sound", 6, nullptr, "show", "Media/chime.wav", nullptr, {}},
                    TClickCase{"VerbParametersAndFolderOfTheDisc",
                               2,
                               "ShellOperation=print\nShellParameters=/copies 2 \"Front page\"\nShellDirectory=Docs",
                               "print",
                               "Docs/index.htm",
                               "Docs",
                               {"/copies", "2", "Front page"}},
                    TClickCase{"SoundFromTheKeyboard", 6, nullptr, "show", "Media/chime.wav", nullptr, {}, true}),
    CaseName<TClickCase>);

} // namespace
