#pragma once

#include "pages/TargetRule.h"

class TItemPicture;
class TMenuWindow;
class TObject;

// What a click on an item does (another page, or its target opened through the system), and
// the short progress gauge that shows something is starting.
class TActivation {
public:
    explicit TActivation(TMenuWindow& window) : FWindow(window) {}
    TActivation(const TActivation&) = delete;
    TActivation& operator=(const TActivation&) = delete;

    void PictureClick(TObject* sender);
    void TitleClick(TObject* sender);

    // Shows the launch gauge filling in n steps of five ticks.
    void StartProgress(int n);
    void LaunchGaugeTick();

    // The folders the window's disc gives targets.
    TTargetFolders Folders() const;
    // What a click on the item's part starts, in the language shown.
    TClickTarget Target(const TItemPicture& item, TClickedPart part) const;

private:
    // A page change or a launch, with its gauge; anything else starts nothing here.
    void Start(const TClickTarget& target);

    TMenuWindow& FWindow;
};
