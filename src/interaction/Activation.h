#pragma once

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

private:
    void LaunchTarget(const TItemPicture& item);

    TMenuWindow& FWindow;
};
