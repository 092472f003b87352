#include "authoring/PageRender.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Renderer.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "window/MenuWindow.h"

#include "platform/Paths.h"
#include "platform/RoundRectRegion.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace Authoring {

namespace {

int ArgCount = 1;
char ArgName[] = "velmora-render";
char* ArgValues[] = {ArgName, nullptr};

// The form is made the way the program makes it; it goes with its application.
class TMenuRun {
public:
    TMenuRun(const std::string& disc, bool outline) {
        FApp = std::make_unique<TApplication>();
        FApp->Initialize(ArgCount, ArgValues);
        FApp->SetClock(std::make_unique<TManualClock>());
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(disc, ec);
        DiscFolder = ec ? disc : folder.lexically_normal().string();
        Application->SetExeName(DiscFolder + "/velmora");
        StartOptions.Outline = outline;
        Application->CreateForm(FWindow);
        FWindow->Show();
    }
    ~TMenuRun() {
        FApp.reset();
        DiscFolder.clear();
        StartOptions = {};
    }
    TMenuRun(const TMenuRun&) = delete;
    TMenuRun& operator=(const TMenuRun&) = delete;

    TMenuWindow& Window() const { return *FWindow; }

    void Advance(int ms) {
        Application->ManualClock()->Advance(ms);
        for (int i = 0; i < 3; ++i)
            Application->ProcessMessages();
    }

private:
    std::unique_ptr<TApplication> FApp;
    TMenuWindow* FWindow = nullptr;
};

} // namespace

void StartRenderer() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    WindowSystem().Initialize(ArgCount, ArgValues);
}

bool RenderPage(const TRenderRequest& request, TPixels& pixels, std::string& error) {
    const TLanguage* language = FindLanguage(request.Language);
    if (!language) {
        error = "the language must be 1 to 4";
        return false;
    }
    if (request.Scale < 1 || request.Scale > 4) {
        error = "the scale must be 1 to 4";
        return false;
    }
    TMenuRun menu(request.Disc, request.Outline);
    TMenuWindow& window = menu.Window();
    // The first tick of the start-up timer builds the main page.
    menu.Advance(10);
    // A click on the language's flag, whether the page shows it or not.
    if (language->Code != window.LanguageSwitch().Current()) window.LanguageSwitch().FlagClick(language->Flag(window));
    if (!request.PagePath.empty()) {
        if (!Platform::FileExists(request.PagePath)) {
            error = "no page definition " + request.PagePath;
            return false;
        }
        // The page change a click on a link asks for, carried out by its tick.
        window.Navigation().Request(request.PagePath);
        menu.Advance(100);
    }
    if (request.Hover > 0) {
        auto* item = dynamic_cast<TItemPicture*>(window.FindComponent(PictureName(request.Hover)));
        if (!item || request.Hover > Layout::LastPageItem) {
            error = "the page has no picture item " + std::to_string(request.Hover);
            return false;
        }
        // The pointer comes to rest on the picture.
        window.Hover().PictureMouseMove(item);
        menu.Advance(0);
    }
    const std::unique_ptr<TBitmap> shot = RenderForm(window, request.Scale);
    pixels = shot->Pixels();
    pixels.HasAlpha = true;
    const std::vector<Platform::TRegionBand>& region = window.WindowRegion();
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const bool inside =
                region.empty() || Platform::RegionContains(region, x / request.Scale, y / request.Scale);
            std::uint32_t& p = pixels.At(x, y);
            p = inside ? (p | 0xFF000000u) : 0u;
        }
    }
    return true;
}

bool WritePng(const TPixels& pixels, const std::string& path) {
    std::string bytes;
    if (!GraphicsBackend().EncodePng(pixels, bytes)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace Authoring
