#include "authoring/PageRender.h"

#include "disc/Disc.h"
#include "frame/Publisher.h"
#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "scene/PageScene.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/graphics/GraphicsBackend.h"

#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace Authoring {

namespace {

// Kept for the whole process, since Qt needs argc and argv to outlive its application object. The
// name is an array because argv takes writable characters.
int ArgCount = 1;
char ArgName[] = "velmora-render";
char* ArgValues[] = {ArgName, nullptr};

} // namespace

void StartRenderer() {
    // Must come before Initialize, because Qt reads the variable when its application starts.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    WindowSystem().Initialize(ArgCount, ArgValues);
}

bool RenderPage(const TRenderRequest& request, TPixels& pixels, std::string& error) {
    if (request.Scale < 1 || request.Scale > 4) {
        error = "the scale must be 1 to 4";
        return false;
    }
    if (!FindLanguage(request.Language)) {
        error = "the language must be 1 to 4";
        return false;
    }
    TDisc disc;
    disc.Locate({}, Platform::AbsoluteFolder(request.Disc));
    // The publisher is the main page's; a page other than the main one is reached by a link, with
    // the language chosen on the main page.
    const TPageModel main = ReadPage(disc.MainPage(), disc.ContentsFolder());
    TSceneState state;
    state.Shown = request.Language;
    state.BuiltIn = request.PagePath.empty() ? 1 : request.Language;
    state.Outline = request.Outline;
    if (!request.PagePath.empty() && !Platform::FileExists(request.PagePath)) {
        error = "no page definition " + request.PagePath;
        return false;
    }
    const TPageModel page = request.PagePath.empty() ? main : ReadPage(request.PagePath, disc.ContentsFolder());
    if (request.Hover > 0) {
        const bool found = std::any_of(page.Pictures.begin(), page.Pictures.end(),
                                       [&](const TPictureItem& item) { return item.Number == request.Hover; });
        if (!found || request.Hover > Layout::LastPageItem) {
            error = "the page has no picture item " + std::to_string(request.Hover);
            return false;
        }
        state.Hovered = request.Hover;
    }
    pixels = ::RenderPage(page, MakePublisher(main.Publisher, main.Encoding), state, request.Scale);
    return true;
}

bool WritePng(const TPixels& pixels, const std::string& path) {
    std::string bytes;
    // Encoding comes before the file is opened, so a failure here leaves an existing file as it
    // was.
    if (!GraphicsBackend().EncodePng(pixels, bytes)) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace Authoring
