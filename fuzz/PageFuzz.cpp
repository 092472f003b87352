// libFuzzer target for a whole page: every input is the main page definition of a small disc
// with a few fixed pictures, built by the real form on the manual clock — frame, page, a language
// switch, a hover and a paint — so that the builders' own arithmetic is fuzzed with the reader.

#include "../tests/support/BmpWriter.h"

#include "items/ItemPicture.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/graphics/Bitmap.h"
#include "window/MenuWindow.h"

#include "platform/Desktop.h"
#include "platform/Launcher.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

int ArgCount = 1;
char ArgName[] = "page_fuzz";
char* ArgValues[] = {ArgName, nullptr};

class TNoShell : public Platform::TShell {
public:
    void Execute(const Platform::TShellRequest&) override {}
};

std::string Disc;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Disc = (std::filesystem::temp_directory_path() / ("velmora-page-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(Disc + "/Contents");
    // The pictures a page may name: a bitmap, its hover twin and a background tile.
    const char* const names[] = {"a.bmp", "b.bmp", "bg.bmp"};
    for (const char* name : names) {
        // A 2 x 2 picture of four colours.
        WriteFile(Disc + "/Contents/" + name,
                  Bmp24(2, 2, [](int x, int y) { return 0x302010u + 0x303030u * std::uint32_t(x + 2 * y); }));
    }
    static TNoShell shell;
    Platform::SetShell(&shell);
    Platform::SetQuestionHandler([](const std::string&, const std::string&) { return Platform::TAnswer::No; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // One menu for the whole run, as a disc's menu lives through many page changes.
    static std::unique_ptr<TApplication> app;
    static TMenuWindow* window = nullptr;
    if (!app) {
        WriteFile(Disc + "/Contents/autorun.ini", "");
        app = std::make_unique<TApplication>();
        app->Initialize(ArgCount, ArgValues);
        app->SetClock(std::make_unique<TManualClock>());
        app->SetExeName(Disc + "/velmora");
        Application->CreateForm(window);
        // Seen as shown, though without a window, so that the keyboard's focus finds the items.
        window->SetVisible(true);
    }
    WriteFile(Disc + "/Contents/autorun.ini", std::string(reinterpret_cast<const char*>(data), size));
    // The page change a click asks for: teardown, frame, page.
    window->Navigation().Request(window->Disc().MainPage());
    window->Navigation().PageChangeTick();
    window->LanguageSwitch().FlagClick(window->RussianFlag);
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* item = dynamic_cast<TItemPicture*>(window->Components(i))) {
            window->Hover().PictureMouseMove(item);
            break;
        }
    // What a screen reader reads of every item, and the keyboard moving over the page (Enter
    // could close the menu for the rest of the run).
    for (int i = 0; i < window->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(window->Components(i))) (void)window->AccessibleInfo(*control);
    (void)window->AccessibleChildren();
    for (unsigned short key : {VK_TAB, VK_RIGHT, VK_DOWN, VK_TAB, VK_LEFT, VK_UP})
        window->Input().KeyDown(key, 0);
    window->LanguageSwitch().FlagClick(window->PolishFlag);
    return 0;
}
