/*
 * Runs the menu's window without a screen and takes pictures of it. StartRenderer sets up the
 * backend and comes first; a TMenuRun then creates the application and its form, ShowPage drives
 * it by clock ticks, and Shot draws what it shows. The disc folder and start options are globals,
 * so one run should end before the next begins.
 */
#include "authoring/MenuRun.h"

#include "authoring/PageRender.h"

#include "languages/Languages.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Renderer.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/graphics/Bitmap.h"
#include "window/MenuWindow.h"

#include "platform/Paths.h"
#include "platform/RoundRectRegion.h"

#include <cstdlib>
#include <filesystem>

namespace Authoring {

namespace {

int ArgCount = 1;
char ArgName[] = "velmora-render";
char* ArgValues[] = {ArgName, nullptr};

} // namespace

void StartRenderer() {
    // The last argument 0 keeps a platform already set in the environment. Qt reads the variable
    // when it starts, so it must be set before Initialize.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    WindowSystem().Initialize(ArgCount, ArgValues);
}

TMenuRun::TMenuRun(const std::string& disc, bool outline) {
    FApp = std::make_unique<TApplication>();
    FApp->Initialize(ArgCount, ArgValues);
    FApp->SetClock(std::make_unique<TManualClock>());
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::absolute(disc, ec);
    // When the path cannot be made absolute, the disc is used as given.
    DiscFolder = ec ? disc : folder.lexically_normal().string();
    // The executable's name, the start options and the clock are all in place before the form is
    // created.
    Application->SetExeName(DiscFolder + "/velmora");
    StartOptions.Outline = outline;
    Application->CreateForm(FWindow);
    FWindow->Show();
}

TMenuRun::~TMenuRun() {
    // The application goes first, so the window is gone before the globals are cleared.
    FApp.reset();
    DiscFolder.clear();
    StartOptions = {};
}

void TMenuRun::Advance(int ms) {
    Application->ManualClock()->Advance(ms);
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
}

bool TMenuRun::ShowPage(const std::string& pagePath, int languageCode, std::string& error) {
    const TLanguage* language = FindLanguage(languageCode);
    if (!language) {
        error = "the language must be 1 to 4";
        return false;
    }
    TMenuWindow& window = *FWindow;
    // The first tick of the start-up timer builds the main page.
    Advance(10);
    // The flag is clicked only for a change of language.
    if (language->Code != window.LanguageSwitch().Current()) window.LanguageSwitch().FlagClick(language->Flag(window));
    if (pagePath.empty()) return true;
    if (!Platform::FileExists(pagePath)) {
        error = "no page definition " + pagePath;
        return false;
    }
    // The page change a click on a link asks for, carried out by its tick.
    window.Navigation().Request(pagePath);
    Advance(100);
    return true;
}

TPixels TMenuRun::Shot(TScale scale) const {
    const std::unique_ptr<TBitmap> shot = RenderForm(*FWindow, scale);
    TPixels pixels = shot->Pixels();
    pixels.HasAlpha = true;
    // An empty region means the window has no cut corners, and every pixel counts as inside.
    const std::vector<Platform::TRegionBand> region = FWindow->WindowRegionAt(scale);
    for (int y = 0; y < pixels.Height; ++y) {
        for (int x = 0; x < pixels.Width; ++x) {
            const bool inside = region.empty() || Platform::RegionContains(region, x, y);
            std::uint32_t& p = pixels.At(x, y);
            // Inside, the colour stays and alpha is forced to full; outside, the whole pixel
            // becomes zero.
            p = inside ? (p | 0xFF000000u) : 0u;
        }
    }
    return pixels;
}

} // namespace Authoring
