// What a click on an item does, and the short progress bar that shows something is starting.

#include "interaction/Activation.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "vcl/controls/Application.h"
#include "window/MenuWindow.h"

#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"

namespace {

bool HasExtension(const AnsiString& file, const char* ext) {
    return AnsiCompareText(Platform::ExtractFileExt(file), ext) == 0;
}

// The page definition an item's target names, below the contents folder.
AnsiString TargetPage(const TItemPicture& item, const AnsiString& contentsDir) {
    return NamedFile(contentsDir, item.TargetFile(), item.TextEncoding());
}

} // namespace

void TActivation::LaunchTarget(const TItemPicture& item) {
    // The page's strings become the system's text; the disc folder is the system's already, and
    // a relative working folder is one of the disc.
    const TTextEncoding encoding = item.TextEncoding();
    Platform::Shell().Execute({item.Operation(), NamedFile(FWindow.Disc().Folder(), item.TargetFile(), encoding),
                               Platform::SystemText(item.Parameters(), encoding),
                               Platform::SystemText(item.Directory(), encoding), FWindow.Disc().Folder()});
}

void TActivation::PictureClick(TObject* sender) {
    // The contents folder must be there for any click on an item; its absence is remembered.
    if (!FWindow.Disc().LookForContents() || FWindow.PageBuilder().Busy()) return;
    // Held weakly: the question box lets handlers run meanwhile, and a page change may delete
    // the item before the answer comes.
    const TWeak<TItemPicture> item(static_cast<TItemPicture*>(sender));
    if (item->TargetFile().empty()) return;
    if (HasExtension(item->TargetFile(), ".ini")) {
        FWindow.Navigation().Request(TargetPage(*item.Get(), FWindow.Disc().ContentsFolder()));
        return;
    }
    if (HasExtension(item->TargetFile(), ".pdf") && !Platform::PdfHandlerRegistered()) {
        const TLanguage* language = FindLanguage(FWindow.LanguageSwitch().Current());
        const TReaderOffer* offer = language ? &language->ReaderOffer : nullptr;
        if (offer && !(FWindow.Frame().PageSettings().*offer->Setting).empty()) {
            const Platform::TAnswer answer = Platform::AskYesNo(offer->Title, offer->Question);
            // A menu closed while the question was open starts nothing, whatever the answer.
            if (answer == Platform::TAnswer::Closed || FWindow.Closing()) return;
            if (answer == Platform::TAnswer::Yes) {
                Platform::Shell().Execute(
                    {"open", FWindow.Disc().Folder() + offer->Installer, std::nullopt, std::nullopt});
                return;
            }
        }
    }
    if (!item) return;
    LaunchTarget(*item.Get());
    StartProgress(1);
}

void TActivation::TitleClick(TObject* sender) {
    if (!FWindow.Disc().LookForContents() || FWindow.PageBuilder().Busy()) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    ForEachItem<TItemPicture>(FWindow, [&](const TItemPicture& item) {
        if (item.Tag != tag || item.TargetFile().empty()) return;
        if (HasExtension(item.TargetFile(), ".ini")) {
            FWindow.Navigation().Request(TargetPage(item, FWindow.Disc().ContentsFolder()));
        } else {
            LaunchTarget(item);
            StartProgress(1);
        }
    });
}

void TActivation::StartProgress(int n) {
    FWindow.LaunchGaugeBar->SetProgress(0);
    FWindow.LaunchGaugeBar->SetMaxValue(5 * n);
    FWindow.LaunchGauge->SetVisible(true);
    FWindow.LaunchGaugeTimer->SetEnabled(true);
}

void TActivation::LaunchGaugeTick() {
    if (FWindow.LaunchGaugeBar->Progress() == FWindow.LaunchGaugeBar->MaxValue()) {
        FWindow.LaunchGaugeTimer->SetEnabled(false);
        FWindow.LaunchGauge->SetVisible(false);
    }
    FWindow.LaunchGaugeBar->SetProgress(FWindow.LaunchGaugeBar->Progress() + 1);
}
