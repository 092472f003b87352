#include "authoring/PageRender.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "shell/Languages.h"
#include "shell/MenuWindow.h"
#include "vcl/core/Application.h"
#include "vcl/core/Backend.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Renderer.h"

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
    explicit TMenuRun(const std::string& disc) {
        FApp = std::make_unique<TApplication>();
        FApp->Initialize(ArgCount, ArgValues);
        FApp->SetClock(std::make_unique<TManualClock>());
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::absolute(disc, ec);
        DiscFolder = ec ? disc : folder.lexically_normal().string();
        Application->SetExeName(DiscFolder + "/velmora");
        Application->CreateForm(MenuWindow);
        MenuWindow->Show();
    }
    ~TMenuRun() {
        FApp.reset();
        DiscFolder.clear();
    }
    TMenuRun(const TMenuRun&) = delete;
    TMenuRun& operator=(const TMenuRun&) = delete;

    void Advance(int ms) {
        Application->ManualClock()->Advance(ms);
        for (int i = 0; i < 3; ++i)
            Application->ProcessMessages();
    }

private:
    std::unique_ptr<TApplication> FApp;
};

} // namespace

void StartRenderer() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Backend().Initialize(ArgCount, ArgValues);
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
    TMenuRun menu(request.Disc);
    // The first tick of the start-up timer builds the main page.
    menu.Advance(10);
    // A click on the language's flag, whether the page shows it or not.
    if (language->Code != MenuWindow->Language) MenuWindow->FlagClick(language->Flag(*MenuWindow));
    if (!request.PagePath.empty()) {
        if (!Platform::FileExists(request.PagePath)) {
            error = "no page definition " + request.PagePath;
            return false;
        }
        // The page change a click on a link asks for, carried out by its tick.
        MenuWindow->NextIniPath = request.PagePath;
        MenuWindow->PageChangeTimer->SetEnabled(true);
        menu.Advance(100);
    }
    if (request.Hover > 0) {
        auto* item = dynamic_cast<TItemPicture*>(MenuWindow->FindComponent(PictureName(request.Hover)));
        if (!item || request.Hover > Layout::LastPageItem) {
            error = "the page has no picture item " + std::to_string(request.Hover);
            return false;
        }
        // The pointer comes to rest on the picture.
        MenuWindow->PictureMouseMove(item, 0, item->Width() / 2, item->Height() / 2);
        menu.Advance(0);
    }
    const std::unique_ptr<TBitmap> shot = RenderForm(*MenuWindow, request.Scale);
    pixels = shot->Pixels();
    pixels.HasAlpha = true;
    const std::vector<Platform::TRegionBand>& region = MenuWindow->WindowRegion();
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
    if (!Backend().EncodePng(pixels, bytes)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace Authoring
