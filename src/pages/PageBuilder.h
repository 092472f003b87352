#pragma once

#include "pages/PageModel.h"

#include <optional>

class TSceneForm;

// Makes a page's items (background, pictures with their titles, free texts) on the window's page
// area and tears them down again, handling messages between items so the window stays alive.
// While either runs the menu is busy: handlers that would change the page do nothing.
class TPageBuilder {
public:
    explicit TPageBuilder(TSceneForm& scene) : FScene(scene) {}
    TPageBuilder(const TPageBuilder&) = delete;
    TPageBuilder& operator=(const TPageBuilder&) = delete;

    // Builds the page, and keeps it once it is built whole.
    void Build(TPageModel page);
    // Deletes the page's items and the tool buttons, whatever their order.
    void Clear();

    // The page built last and the language it was built in, until it is torn down; none while
    // a page is being built.
    const std::optional<TPageModel>& Page() const { return FPage; }
    int BuiltIn() const { return FBuiltIn; }

    // A page is being built or torn down.
    bool Busy() const { return FBusy; }
    void SetBusy(bool busy) { FBusy = busy; }

    // Every teardown starts a new generation of the page. Work that handles messages stops when,
    // meanwhile, the window closed or a newer page change began: both own the page from then on.
    unsigned Generation() const { return FGeneration; }
    bool Interrupted(unsigned generation) const;
    bool PumpMessages(unsigned generation);

private:
    void MakeBackground(const AnsiString& path);
    void MakePictureItem(const TPictureItem& item, TTextEncoding encoding);
    void MakeFreeText(const TFreeText& item, TTextEncoding encoding);

    TSceneForm& FScene;
    std::optional<TPageModel> FPage;
    int FBuiltIn = 0;
    bool FBusy = false;
    unsigned FGeneration = 0;
};
