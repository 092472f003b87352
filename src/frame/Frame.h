#pragma once

#include "frame/FrameButton.h"
#include "frame/Publisher.h"
#include "pages/PageLayout.h"
#include "pages/PageModel.h"
#include "vcl/graphics/Bitmap.h"

#include <array>
#include <memory>

class TImage;
class TMenuWindow;
class TSceneForm;

// A frame button at rest or under the mouse.
enum class TButtonLook { Rest, Hover };

// The frame built for the window as it is made, or for a page change (which repaints it).
enum class TFrameBuild { Startup, PageChange };

// The window's frame as a page asks for it: the chrome painted into the window's background,
// the language flags and tool buttons in their strip, the Back button, the publisher's links and
// logo.
class TFrame {
public:
    explicit TFrame(TSceneForm& scene) : FScene(scene) {}
    TFrame(const TFrame&) = delete;
    TFrame& operator=(const TFrame&) = delete;

    // Binds the frame's fixed buttons and links to the window's controls.
    void MakeButtons(TMenuWindow& window);
    TFrameButton& Button(TFrameButtonKind kind) const { return *FButtons[size_t(kind)]; }

    // The publisher's links and logo, shown from now on.
    void SetPublisher(TPublisher publisher);
    const TPublisher& Publisher() const { return FPublisher; }

    void Build(const TPageModel& page, TFrameBuild build);

    // The window frame, painted for each page and drawn under the controls.
    const TBitmap& Background() const { return FBackground; }

    // The settings of the page the frame was last built for.
    const TPageSettings& PageSettings() const { return FPageSettings; }

    // Draws a built-in bitmap onto a frame button's picture.
    static void DrawButtonFace(TImage* image, int resource);
    // Draws the logo button's face: the publisher's when the disc gives one, else the built-in one.
    void DrawLogoFace(TButtonLook look);
    // A frame button or link at rest or under the mouse: the link's text colour or the button's face.
    void ShowButtonLook(TFrameButtonKind kind, TButtonLook look);

private:
    void MakeToolButton(const TToolButton& item, TTextEncoding encoding, const Layout::TBox& box);
    void PaintChrome(const TStripLayout& strip, TBitmap& scratch);
    void StretchRows(int x, int y, int count, int length);
    void StretchColumns(int x, int y, int count, int length);

    TSceneForm& FScene;
    std::array<std::unique_ptr<TFrameButton>, 5> FButtons;
    TPublisher FPublisher;
    TBitmap FBackground;
    TPageSettings FPageSettings;
};
