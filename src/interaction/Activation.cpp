// What a click on an item does, and the short progress bar that shows something is starting.

#include "shell/MenuWindow.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "pages/PageReader.h"
#include "shell/Languages.h"
#include "vcl/core/Application.h"

#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"

namespace {

bool HasExtension(const AnsiString& file, const char* ext) {
    return AnsiCompareText(Platform::ExtractFileExt(file), ext) == 0;
}

// The contents folder must be there for any click on an item; its absence is remembered.
bool ContentsPresent(TMenuState& state) {
    state.ContentsMissing = !Platform::DirectoryExists(state.ContentsDir);
    return !state.ContentsMissing;
}

// The page definition an item's target names, below the contents folder.
AnsiString TargetPage(const TItemPicture& item, const AnsiString& contentsDir) {
    return NamedFile(contentsDir, item.TargetFile(), item.TextEncoding());
}

} // namespace

void TMenuWindow::LaunchTarget(const TItemPicture& item) {
    // The page's strings become the system's text; the disc folder is the system's already, and
    // a relative working folder is one of the disc.
    const TTextEncoding encoding = item.TextEncoding();
    Platform::Shell().Execute({item.Operation(), NamedFile(AppDir, item.TargetFile(), encoding),
                               Platform::SystemText(item.Parameters(), encoding),
                               Platform::SystemText(item.Directory(), encoding), AppDir});
}

void TMenuWindow::PictureClick(TObject* sender) {
    if (!ContentsPresent(FState) || Busy) return;
    // Held weakly: the question box lets handlers run meanwhile, and a page change may delete
    // the item before the answer comes.
    const TWeak<TItemPicture> item(static_cast<TItemPicture*>(sender));
    if (item->TargetFile().empty()) return;
    if (HasExtension(item->TargetFile(), ".ini")) {
        RequestPage(TargetPage(*item.Get(), ContentsDir));
        return;
    }
    if (HasExtension(item->TargetFile(), ".pdf") && !Platform::PdfHandlerRegistered()) {
        const TLanguage* language = FindLanguage(Language);
        const TReaderOffer* offer = language ? &language->ReaderOffer : nullptr;
        if (offer && !(FState.*offer->Allowed).empty()) {
            const Platform::TAnswer answer = Platform::AskYesNo(offer->Title, offer->Question);
            // A menu closed while the question was open starts nothing, whatever the answer.
            if (answer == Platform::TAnswer::Closed || Closing()) return;
            if (answer == Platform::TAnswer::Yes) {
                Platform::Shell().Execute({"open", AppDir + offer->Installer, std::nullopt, std::nullopt});
                return;
            }
        }
    }
    if (!item) return;
    LaunchTarget(*item.Get());
    StartProgress(1);
}

void TMenuWindow::TitleClick(TObject* sender) {
    if (!ContentsPresent(FState) || Busy) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    ForEachItem<TItemPicture>(*this, [&](const TItemPicture& item) {
        if (item.Tag != tag || item.TargetFile().empty()) return;
        if (HasExtension(item.TargetFile(), ".ini")) {
            RequestPage(TargetPage(item, ContentsDir));
        } else {
            LaunchTarget(item);
            StartProgress(1);
        }
    });
}

void TMenuWindow::StartProgress(int n) {
    LaunchGaugeBar->SetProgress(0);
    LaunchGaugeBar->SetMaxValue(5 * n);
    LaunchGauge->SetVisible(true);
    LaunchGaugeTimer->SetEnabled(true);
}

void TMenuWindow::LaunchGaugeTick(TObject*) {
    if (LaunchGaugeBar->Progress() == LaunchGaugeBar->MaxValue()) {
        LaunchGaugeTimer->SetEnabled(false);
        LaunchGauge->SetVisible(false);
    }
    LaunchGaugeBar->SetProgress(LaunchGaugeBar->Progress() + 1);
}
