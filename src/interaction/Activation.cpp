// What a click on an item does, and the short progress bar that shows something is starting.

#include "interaction/Activation.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "vcl/controls/Application.h"
#include "window/MenuWindow.h"

#include "platform/Desktop.h"
#include "platform/Launcher.h"

TTargetFolders TActivation::Folders() const {
    return {FWindow.Disc().Folder(), FWindow.Disc().ContentsFolder()};
}

TClickTarget TActivation::Target(const TItemPicture& item, TClickedPart part) const {
    return ResolveTarget(item.Keys(), item.TextEncoding(), FWindow.LanguageSwitch().Current(), Folders(),
                         FWindow.Frame().PageSettings(), part, Platform::PdfHandlerRegistered);
}

void TActivation::Start(const TClickTarget& target) {
    switch (target.Result) {
    case TClickResult::Nothing:
    case TClickResult::ReaderQuestion:
        return;
    case TClickResult::PageChange:
        FWindow.Navigation().Request(target.Page);
        return;
    case TClickResult::Launch:
        Platform::Shell().Execute(target.Launch);
        StartProgress(1);
        return;
    }
}

void TActivation::PictureClick(TObject* sender) {
    // The contents folder must be there for any click on an item; its absence is remembered.
    if (!FWindow.Disc().LookForContents() || FWindow.PageBuilder().Busy()) return;
    // Held weakly: the question box lets handlers run meanwhile, and a page change may delete
    // the item before the answer comes.
    const TWeak<TItemPicture> item(static_cast<TItemPicture*>(sender));
    const TClickTarget target = Target(*item.Get(), TClickedPart::Picture);
    if (target.Result != TClickResult::ReaderQuestion) {
        Start(target);
        return;
    }
    const Platform::TAnswer answer = Platform::AskYesNo(target.Offer->Title, target.Offer->Question);
    // A menu closed while the question was open starts nothing, whatever the answer.
    if (answer == Platform::TAnswer::Closed || FWindow.Closing()) return;
    if (answer == Platform::TAnswer::Yes) {
        Platform::Shell().Execute(target.Installer);
        return;
    }
    // The item's target as it stands once answered: a flag may have been clicked meanwhile.
    if (item) Start(Target(*item.Get(), TClickedPart::Title));
}

void TActivation::TitleClick(TObject* sender) {
    if (!FWindow.Disc().LookForContents() || FWindow.PageBuilder().Busy()) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    // Every picture of the title's number: on a page, the one it belongs to.
    ForEachItem<TItemPicture>(FWindow, [&](const TItemPicture& item) {
        if (item.Tag == tag) Start(Target(item, TClickedPart::Title));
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
