#pragma once

#include "vcl/core/Pixels.h"
#include "vcl/graphics/Scale.h"

#include <memory>
#include <string>

class TApplication;
class TMenuWindow;

namespace Authoring {

// The menu's own window on a disc, made the way the program makes it, on a manual clock; it goes
// with its application. Needs a running application backend (see StartRenderer).
class TMenuRun {
public:
    // With `outline`, the author's outline drawn over the page.
    explicit TMenuRun(const std::string& disc, bool outline = false);
    ~TMenuRun();
    TMenuRun(const TMenuRun&) = delete;
    TMenuRun& operator=(const TMenuRun&) = delete;

    TMenuWindow& Window() const { return *FWindow; }

    // Lets the clock run on and the messages that were due be handled.
    void Advance(int ms);

    // Shows a page in a language as a user gets there: the main page built by the start-up
    // timer's first tick, a click on the language's flag (whether the page shows it or not), then
    // the page change a link asks for. An empty path stays on the main page. Fails with a message.
    bool ShowPage(const std::string& pagePath, int language, std::string& error);

    // The window as it shows now, `scale` times the size, with the corners outside its region
    // transparent.
    TPixels Shot(TScale scale) const;

private:
    std::unique_ptr<TApplication> FApp;
    TMenuWindow* FWindow = nullptr;
};

} // namespace Authoring
