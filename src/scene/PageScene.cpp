// A page drawn from its model: the scene built as the menu builds it, painted without a window.

#include "scene/PageScene.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Renderer.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "vcl/graphics/Painter.h"

#include "platform/RoundRectRegion.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Hides controls for one render and shows them again after it.
class THidden {
public:
    THidden() = default;
    THidden(const THidden&) = delete;
    THidden& operator=(const THidden&) = delete;
    ~THidden() {
        for (TControl* control : FControls)
            control->SetVisible(true);
    }
    void Hide(TControl& control) {
        if (!control.Visible()) return;
        control.SetVisible(false);
        FControls.push_back(&control);
    }

private:
    std::vector<TControl*> FControls;
};

void HideLayer(TSceneForm& form, TSceneLayer layer, THidden& hidden) {
    if (layer == TSceneLayer::Whole) return;
    ForEachItem<TItemTitle>(form, [&](TItemTitle& title) { hidden.Hide(title); });
    ForEachItem<TFreeTextLabel>(form, [&](TFreeTextLabel& text) { hidden.Hide(text); });
    if (layer != TSceneLayer::Chrome) return;
    ForEachItem<TItemPicture>(form, [&](TItemPicture& picture) {
        if (Layout::IsPageItem(picture.Tag)) hidden.Hide(picture);
    });
    hidden.Hide(*form.CloseFace);
    hidden.Hide(*form.CloseButton);
}

// The corners outside the window's region made transparent; `origin` is where the pixels lie
// on the whole scaled window. Each band of the region makes its pixels opaque, all others clear.
void CutToRegion(const TSceneForm& form, TScale scale, TPixels& pixels, int originX, int originY) {
    pixels.HasAlpha = true;
    const std::vector<Platform::TRegionBand> region = form.WindowRegionAt(scale);
    if (region.empty()) {
        for (std::uint32_t& p : pixels.Data)
            p |= 0xFF000000u;
        return;
    }
    std::vector<std::uint8_t> inside(pixels.Data.size(), 0);
    for (const Platform::TRegionBand& band : region) {
        const int left = std::max(band.Left - originX, 0), right = std::min(band.Right - originX, pixels.Width);
        const int top = std::max(band.Top - originY, 0), bottom = std::min(band.Bottom - originY, pixels.Height);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                inside[size_t(y) * size_t(pixels.Width) + size_t(x)] = 1;
    }
    for (size_t i = 0; i < pixels.Data.size(); ++i)
        pixels.Data[i] = inside[i] ? (pixels.Data[i] | 0xFF000000u) : 0u;
}

} // namespace

TPageScene::TPageScene(const TPageModel& page, const TPublisher& publisher, const TSceneState& state,
                       const THeldPictures& held)
    : FForm(std::make_unique<TSceneForm>(nullptr, FHooks)) {
    TSceneForm& form = *FForm;
    for (const auto& [path, graphic] : held)
        form.Pictures().Hold(path, graphic);
    form.SetWindowRoundRect({0, 0, Layout::WindowWidth, Layout::WindowHeight}, Layout::WindowEllipse,
                            Layout::WindowEllipse);
    if (state.Outline) form.ShowOutline();
    // As the menu starts: the language, the publisher, the frame, then the page's items.
    form.SetLanguage(state.BuiltIn);
    form.ApplyLanguage();
    form.Frame().SetPublisher(publisher);
    form.Frame().Build(page, TFrameBuild::Startup);
    // The form shows, as the menu's window does before its first page is built, with no window.
    form.SetVisible(true);
    form.PageCover->SetVisible(false);
    form.PageBuilder().Build(page);
    // A flag clicked since: the whole form in its language.
    if (state.Shown != state.BuiltIn) {
        form.Hover().Forget();
        form.SetLanguage(state.Shown);
        form.ApplyLanguage();
    }
    // The window's name on this page.
    form.Accessibility().UpdateCaption();
    if (state.Hovered != 0) Hover(state.Hovered);
    if (state.Focused != 0) {
        if (auto* picture = AsItem<TItemPicture>(form.FindComponent(PictureName(state.Focused)))) {
            // Put there, then shown by the first key, as the keyboard shows it; the item looks as
            // the menu's keyboard focus makes it look.
            form.Input().SetFocus(picture);
            form.Input().KeyDown(VK_TAB, 0);
            Hover(state.Focused);
        }
    }
    form.ShowSelection(state.Selected);
}

TPageScene::~TPageScene() = default;

void TPageScene::Hover(int item) {
    THover& hover = FForm->Hover();
    if (item == 0) {
        ForEachItem<TItemPicture>(*FForm, [](TItemPicture& picture) { picture.SetState(0); });
        hover.Reset();
        return;
    }
    if (auto* picture = AsItem<TItemPicture>(FForm->FindComponent(PictureName(item)))) hover.PictureMouseMove(picture);
}

TPixels TPageScene::Render(TScale scale, TSceneLayer layer) const {
    THidden hidden;
    HideLayer(*FForm, layer, hidden);
    TPixels pixels = RenderForm(*FForm, scale)->Pixels();
    CutToRegion(*FForm, scale, pixels, 0, 0);
    return pixels;
}

TPixels TPageScene::RenderBox(TScale scale, const Layout::TBox& box, TSceneLayer layer) const {
    THidden hidden;
    HideLayer(*FForm, layer, hidden);
    const TRect part = scale.Pixels({box.Left, box.Top, box.Right(), box.Bottom()});
    TPixels pixels(part.Width(), part.Height(), 0, false);
    if (pixels.Width <= 0 || pixels.Height <= 0) return pixels;
    {
        // As the whole render paints: a scale of 1 on the plain painter.
        const std::unique_ptr<TPainter> painter =
            scale == TScale() ? GraphicsBackend().PaintOn(pixels) : GraphicsBackend().PaintScaledOn(pixels, scale);
        painter->Translate(-box.Left, -box.Top);
        PaintForm(*FForm, *painter, {box.Left, box.Top, box.Right(), box.Bottom()});
    }
    CutToRegion(*FForm, scale, pixels, part.Left, part.Top);
    return pixels;
}

TPixels RenderPage(const TPageModel& page, const TPublisher& publisher, const TSceneState& state, TScale scale) {
    return TPageScene(page, publisher, state).Render(scale);
}
