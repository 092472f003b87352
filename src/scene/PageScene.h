#pragma once

#include "frame/Publisher.h"
#include "layout/Layout.h"
#include "pages/PageModel.h"
#include "scene/SceneForm.h"
#include "vcl/core/Pixels.h"
#include "vcl/graphics/Scale.h"

#include <map>
#include <memory>
#include <string>

// Where a page stands when it is drawn.
struct TSceneState {
    // The language the page was built in and the one it shows (a flag clicked since).
    int BuiltIn = 1;
    int Shown = 1;
    // The page's picture item under the pointer; 0 for none.
    int Hovered = 0;
    // The page's picture item with the keyboard's focus shown on it (it looks as under the
    // pointer, as in the menu); 0 for none.
    int Focused = 0;
    // The page's picture item an author has selected: its boxes marked over the page; 0 for none.
    int Selected = 0;
    // The author's outline over the page.
    bool Outline = false;
};

// What a render shows of the scene.
enum class TSceneLayer {
    // The window as the menu shows it.
    Whole,
    // The frame with the page's colour and background, the flags and tool buttons: no page item,
    // no text, no Close button.
    Chrome,
    // The whole window without the page's titles and free texts.
    WithoutTexts,
};

// Pictures held in memory by the names a page gives them, standing for their files.
using THeldPictures = std::map<std::string, std::shared_ptr<const TGraphic>>;

// A page with its frame, built from its model alone onto a form no window shows, in the state
// asked for: the same controls, the same rules, the same pixels as the menu's window. Its pictures
// are those held, else the files the model names; it reads nothing else and needs no application,
// only the graphics backend.
class TPageScene {
public:
    TPageScene(const TPageModel& page, const TPublisher& publisher, const TSceneState& state,
               const THeldPictures& held = {});
    ~TPageScene();
    TPageScene(const TPageScene&) = delete;
    TPageScene& operator=(const TPageScene&) = delete;

    TSceneForm& Form() const { return *FForm; }

    // The item under the pointer from now on (0: none), as the menu's hover shows it.
    void Hover(int item);

    // The form `scale` times the size, with the corners outside the window's region transparent.
    TPixels Render(TScale scale, TSceneLayer layer = TSceneLayer::Whole) const;
    // Only the part of the window in `box`, `scale` times the size: the pixels a whole render
    // has there (for whole scales), without painting the rest.
    TPixels RenderBox(TScale scale, const Layout::TBox& box, TSceneLayer layer = TSceneLayer::Whole) const;

private:
    struct TStillScene final : TSceneHooks {};
    TStillScene FHooks;
    std::unique_ptr<TSceneForm> FForm;
};

// A page into pixels: the scene built, drawn once and gone.
TPixels RenderPage(const TPageModel& page, const TPublisher& publisher, const TSceneState& state, TScale scale);
