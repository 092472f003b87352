#include "authoring/PageRender.h"

#include "authoring/MenuRun.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "window/MenuWindow.h"

#include <fstream>
#include <memory>

namespace Authoring {

bool RenderPage(const TRenderRequest& request, TPixels& pixels, std::string& error) {
    if (request.Scale < 1 || request.Scale > 4) {
        error = "the scale must be 1 to 4";
        return false;
    }
    TMenuRun menu(request.Disc, request.Outline);
    if (!menu.ShowPage(request.PagePath, request.Language, error)) return false;
    TMenuWindow& window = menu.Window();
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
    pixels = menu.Shot(request.Scale);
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
