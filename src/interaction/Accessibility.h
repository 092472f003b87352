#pragma once

#include "vcl/controls/Accessible.h"

#include <vector>

class TComponent;
class TControl;
class TSceneForm;

// The page told to screen readers: the window's name, its children and what each is called, and
// where the keyboard's focus starts on a new page.
class TAccessibility {
public:
    explicit TAccessibility(TSceneForm& scene) : FWindow(scene) {}
    TAccessibility(const TAccessibility&) = delete;
    TAccessibility& operator=(const TAccessibility&) = delete;

    // A page is complete: the window is named after it and the focus goes to its first item.
    void PageShown();
    // The window's name: the application's, and the page's first free text as shown.
    void UpdateCaption();

    // The description box shows a text about the control (a picture item, a frame button): told
    // as shown about the child that reads for it, the picture's title when the picture is none.
    void DescriptionShown(const TControl& control);

    std::vector<TControl*> Children();
    TAccessibleInfo Info(const TControl& control);

private:
    // Where a page item reads among the window's children (lower first), -1 when it is none.
    int PagePlace(const TComponent* c);
    // Whether the control is one of the window's children: one of the page's, or a frame's stop.
    bool IsChild(const TControl& control);

    TSceneForm& FWindow;
};
