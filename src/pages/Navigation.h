#pragma once

#include "pages/PageModel.h"

#include <functional>
#include <optional>

class TMenuWindow;

// Moving between pages: the first page once the window shows, the request for another page,
// the deferred tick that tears the old page down and builds the new one, and the change asked
// for while one is under way.
class TNavigation {
public:
    explicit TNavigation(TMenuWindow& window) : FWindow(window) {}
    TNavigation(const TNavigation&) = delete;
    TNavigation& operator=(const TNavigation&) = delete;

    // The main page as read when the window was made, kept for the first page build.
    void KeepFirstPage(TPageModel page) { FFirstPage = std::move(page); }
    void FirstPageTick();

    // Asks for the page change to the page definition at path.
    void Request(const AnsiString& path);
    // The page definition the last request asked for.
    const AnsiString& RequestedPage() const { return FRequestedPage; }
    void PageChangeTick();

    // A page change is under way (from its tick to the end of its page build).
    bool Changing() const { return FChanging; }
    // The page definition of the page shown, or of the one being built.
    const AnsiString& ShownPage() const { return FShownPage; }
    // Called each time a page has been built and is shown.
    std::function<void()> OnPageComplete;

    // Runs a page change's work or a teardown. An error that escapes it puts the busy and
    // page-change flags back before it goes on to its report, so the menu never stays inert.
    void RecoverOnError(const std::function<void()>& work);

private:
    // A page build is over: the page is shown and traced once on screen, and a page change asked
    // for while it was under way is carried out now, once.
    void FinishPageChange();

    TMenuWindow& FWindow;
    std::optional<TPageModel> FFirstPage;
    AnsiString FRequestedPage;
    AnsiString FShownPage;
    bool FChanging = false;
    bool FChangePending = false;
};
