#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/Types.h"

#include <vector>

class TControl;
class TItemTitle;
class TSceneForm;
class TObject;

// The item whose description is shown, in the language it was shown in; none while Tag is 0.
struct THoveredItem {
    int Tag = 0;
    int Language = 0;
    bool operator==(const THoveredItem&) const = default;
};

// Hovering items, by mouse or keyboard focus: the hover picture, the highlighted title and the
// description box under the page.
class THover {
public:
    explicit THover(TSceneForm& scene) : FScene(scene) {}
    THover(const THover&) = delete;
    THover& operator=(const THover&) = delete;

    // Item handlers.
    void PictureMouseMove(TObject* sender);
    void TitleMouseEnter(TObject* sender);
    // The keyboard's focus on a picture item or tool button: it looks as under the mouse, a tool
    // button shows its description; leaving, the page looks as at rest.
    void PictureEnter(TObject* sender);
    void PictureExit(TObject* sender);

    // Shows a description in the box, its lines broken where the page definition says.
    void ShowDescription(AnsiString text);
    // A description's lines: page definitions write its line breaks as "\n".
    static std::vector<AnsiString> DescriptionLines(AnsiString text);
    // The page at rest: no description, no highlighted title (not while a page is built).
    void Reset();
    // Nothing described: the box emptied and no item hovered.
    void Forget();

    const THoveredItem& Hovered() const { return FHovered; }
    void SetHovered(THoveredItem hovered) { FHovered = hovered; }

private:
    // The hover handlers stay inert from a failed look for the contents folder until a click or
    // a page change finds it again, and while a page is built.
    bool Allowed();
    // The page's title of a tag, if it has one.
    TItemTitle* TitleOf(int tag) const;

    TSceneForm& FScene;
    THoveredItem FHovered;
    // The items a hover put in their hover look, for the next hover to put back: every other item
    // is in its normal look already.
    std::vector<TWeak<TControl>> FLit;
};
