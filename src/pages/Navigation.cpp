// Moving to another page: the request, the tick that tears the old page down and builds the new
// one, and the teardown itself.

#include "shell/CdRunMain.h"

#include "items/PageItems.h"
#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"
#include "pages/PageReader.h"
#include "vcl/core/Application.h"
#include "vcl/core/Trace.h"

#include "platform/Paths.h"

void TForm1::RequestPage(const AnsiString& path) {
    NextIniPath = path;
    TimerNewIni->SetEnabled(true);
    if (Trace::On()) Trace::Mark("page change asked " + path);
}

void TForm1::TimerNewIniTimer(TObject*) {
    TimerNewIni->SetEnabled(false);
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

void TForm1::RecoverOnError(const std::function<void()>& work) {
    try {
        work();
    } catch (...) {
        Busy = false;
        FPageChanging = false;
        throw;
    }
}

void TForm1::FinishPageChange() {
    FPageChanging = false;
    PageShown();
    TraceWhenOnScreen("page complete");
    if (!FPageChangePending) return;
    FPageChangePending = false;
    if (!Closing()) TimerNewIni->SetEnabled(true);
}

void TForm1::ClearPage() {
    // A close that comes in the middle of this takes the page over from here.
    ++FPageGeneration;
    Busy = true;
    for (;;) {
        Application->ProcessMessages();
        TComponent* item = nullptr;
        // The first item left, whatever its class; the walk starts again after every deletion.
        for (int i = 0; i < ComponentCount() && !item; ++i) {
            TComponent* c = Components(i);
            if (auto* title = AsItem<TUserLab>(c)) {
                title->OnClick = nullptr;
                item = c;
            } else if (auto* img = AsItem<TUserImg>(c)) {
                img->OnClick = nullptr;
                img->OnMouseMove = nullptr;
                item = c;
            } else if (auto* text = AsItem<TUserText>(c)) {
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
