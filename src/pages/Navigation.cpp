#include "pages/Navigation.h"

#include "pages/PageReader.h"
#include "vcl/core/Trace.h"
#include "window/MenuWindow.h"

void TNavigation::FirstPageTick() {
    // The first page is built only once the window is on screen; a tick that comes while the
    // form is still being made waits for the next one.
    if (!FWindow.Shown()) return;
    FWindow.FirstPageTimer->SetEnabled(false);
    FWindow.PageCover->SetVisible(false);
    FChanging = true;
    RecoverOnError([this] {
        const TDisc& disc = FWindow.Disc();
        FShownPage = disc.StartPage();
        TPageModel page = FFirstPage ? std::move(*FFirstPage) : ReadPage(FShownPage, disc.ContentsFolder());
        FFirstPage.reset();
        FWindow.PageBuilder().Build(std::move(page));
    });
    FinishPageChange();
}

void TNavigation::Request(const AnsiString& path) {
    FRequestedPage = path;
    FWindow.PageChangeTimer->SetEnabled(true);
    if (Trace::On()) Trace::Mark("page change asked " + path);
}

void TNavigation::PageChangeTick() {
    FWindow.PageChangeTimer->SetEnabled(false);
    // Never a page change inside another: this one follows when the one under way is done.
    if (FChanging) {
        FChangePending = true;
        return;
    }
    TDisc& disc = FWindow.Disc();
    if (!disc.LookForContents()) return;
    // The page asked for now; a request that comes while this change pumps is the next change,
    // so the frame and the items always come from one page definition.
    const AnsiString page = FRequestedPage;
    FShownPage = page;
    FChanging = true;
    RecoverOnError([&] {
        TPageBuilder& builder = FWindow.PageBuilder();
        builder.Clear();
        const unsigned generation = builder.Generation();
        if (builder.Interrupted(generation)) return;
        // Read once for both: the frame and the items always come from the same bytes.
        TPageModel model = ReadPage(page, disc.ContentsFolder());
        FWindow.Frame().Build(model, TFrameBuild::PageChange);
        if (!builder.Interrupted(generation)) builder.Build(std::move(model));
    });
    FinishPageChange();
}

void TNavigation::RecoverOnError(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        FWindow.PageBuilder().SetBusy(false);
        FChanging = false;
        throw;
    }
}

void TNavigation::FinishPageChange() {
    FChanging = false;
    FWindow.Accessibility().PageShown();
    FWindow.TraceWhenOnScreen("page complete");
    if (const auto complete = OnPageComplete) complete();
    if (!FChangePending) return;
    FChangePending = false;
    if (!FWindow.Closing()) FWindow.PageChangeTimer->SetEnabled(true);
}
