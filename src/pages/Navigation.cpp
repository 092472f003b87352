// Moving to another page: the request, the tick that tears the old page down and builds the new
// one, and the teardown itself.

#include "shell/MenuWindow.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "pages/PageReader.h"
#include "vcl/core/Application.h"
#include "vcl/core/Trace.h"

#include "platform/Paths.h"

void TMenuWindow::RequestPage(const AnsiString& path) {
    NextIniPath = path;
    PageChangeTimer->SetEnabled(true);
    if (Trace::On()) Trace::Mark("page change asked " + path);
}

void TMenuWindow::PageChangeTick(TObject*) {
    PageChangeTimer->SetEnabled(false);
    // Never a page change inside another: this one follows when the one under way is done.
    if (FPageChanging) {
        FPageChangePending = true;
        return;
    }
    if (!Platform::DirectoryExists(ContentsDir)) {
        ContentsMissing = true;
        return;
    }
    ContentsMissing = false;
    // The page asked for now; a request that comes while this change pumps is the next change,
    // so the frame and the items always come from one page definition.
    const AnsiString page = NextIniPath;
    FPageChanging = true;
    RecoverOnError([&] {
        ClearPage();
        const unsigned generation = FPageGeneration;
        if (Interrupted(generation)) return;
        // Read once for both: the frame and the items always come from the same bytes.
        const TPageModel model = ReadPage(page, ContentsDir);
        BuildFrame(model, TFrameBuild::PageChange);
        if (!Interrupted(generation)) BuildPage(model);
    });
    FinishPageChange();
}

void TMenuWindow::RecoverOnError(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Busy = false;
        FPageChanging = false;
        throw;
    }
}

void TMenuWindow::FinishPageChange() {
    FPageChanging = false;
    PageShown();
    TraceWhenOnScreen("page complete");
    if (!FPageChangePending) return;
    FPageChangePending = false;
    if (!Closing()) PageChangeTimer->SetEnabled(true);
}

void TMenuWindow::ClearPage() {
    // A close that comes in the middle of this takes the page over from here.
    ++FPageGeneration;
    Busy = true;
    for (;;) {
        Application->ProcessMessages();
        TComponent* item = nullptr;
        // The first item left, whatever its class; the walk starts again after every deletion.
        for (int i = 0; i < ComponentCount() && !item; ++i) {
            TComponent* c = Components(i);
            if (auto* title = AsItem<TItemTitle>(c)) {
                title->OnClick = nullptr;
                item = c;
            } else if (auto* img = AsItem<TItemPicture>(c)) {
                img->OnClick = nullptr;
                img->OnMouseMove = nullptr;
                item = c;
            } else if (auto* text = AsItem<TFreeTextLabel>(c)) {
                text->OnClick = nullptr;
                text->OnMouseMove = nullptr;
                item = c;
            }
        }
        if (!item) break;
        delete item;
        Application->ProcessMessages();
    }
    Busy = false;
}
