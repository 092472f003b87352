// Hovering items: the hover picture, the highlighted title and the description under the page.

#include "interaction/Hover.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"

#include "vcl/controls/InputDispatcher.h"
#include "window/MenuWindow.h"

#include <utility>

bool THover::Allowed() {
    TDisc& disc = FWindow.Disc();
    if (disc.ContentsMissing() || !disc.LookForContents()) return false;
    return !FWindow.PageBuilder().Busy();
}

void THover::PictureMouseMove(TObject* sender) {
    if (!Allowed()) return;
    auto& picture = *static_cast<TItemPicture*>(sender);
    const THoveredItem hovered{picture.Tag, FWindow.LanguageSwitch().Current()};
    if (hovered == FHovered) return;
    const int tag = picture.Tag;
    FWindow.LockWindowUpdate(true);
    FHovered = hovered;
    FWindow.DescriptionBox->SetTextEncoding(picture.TextEncoding());
    ShowDescription(picture.Description());
    FWindow.Accessibility().DescriptionShown(picture);
    // Only the items shown hovered until now and the picture's own title can change.
    std::vector<TWeak<TControl>> lit = std::exchange(FLit, {});
    if (TItemTitle* title = TitleOf(tag)) lit.emplace_back(title);
    lit.emplace_back(&picture);
    for (const TWeak<TControl>& item : lit) {
        if (auto* t = AsItem<TItemTitle>(item.Get())) {
            t->SetState(tag);
            if (t->Tag == tag) FLit.emplace_back(t);
        } else if (auto* p = AsItem<TItemPicture>(item.Get())) {
            p->SetState(tag);
            if (p->Tag == tag) FLit.emplace_back(p);
        }
    }
    FWindow.LockWindowUpdate(false);
}

TItemTitle* THover::TitleOf(int tag) const {
    auto* title = AsItem<TItemTitle>(FWindow.FindComponent(TitleName(tag)));
    return title && title->Tag == tag ? title : nullptr;
}

void THover::TitleMouseEnter(TObject* sender) {
    if (!Allowed()) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    const THoveredItem hovered{tag, FWindow.LanguageSwitch().Current()};
    if (hovered == FHovered) return;
    FLit.clear();
    ForEachItem<TItemTitle>(FWindow, [&](TItemTitle& title) {
        title.SetLook(title.Tag == tag ? TTitleLook::Highlighted : TTitleLook::Normal);
        if (title.Tag == tag) FLit.emplace_back(&title);
    });
    ForEachItem<TItemPicture>(FWindow, [&](TItemPicture& picture) {
        picture.SetState(tag);
        if (picture.Tag != tag) return;
        FLit.emplace_back(&picture);
        FHovered = hovered;
        FWindow.DescriptionBox->SetTextEncoding(picture.TextEncoding());
        ShowDescription(picture.Description());
        FWindow.Accessibility().DescriptionShown(picture);
    });
}

std::vector<AnsiString> THover::DescriptionLines(AnsiString text) {
    std::vector<AnsiString> lines;
    for (size_t p = text.find("\\n"); p != AnsiString::npos; p = text.find("\\n")) {
        lines.push_back(text.substr(0, p));
        text.erase(0, p + 2);
    }
    lines.push_back(text);
    return lines;
}

void THover::ShowDescription(AnsiString text) {
    FWindow.DescriptionBox->Clear();
    for (const AnsiString& line : DescriptionLines(std::move(text)))
        FWindow.DescriptionBox->Add(line);
    FWindow.DescriptionBox->SetSelection(0, 0);
}

void THover::Reset() {
    if (FWindow.PageBuilder().Busy()) return;
    FWindow.DescriptionBox->Clear();
    FHovered = {};
    ForEachItem<TItemTitle>(FWindow, [](TItemTitle& title) { title.SetLook(TTitleLook::Normal); });
}

void THover::PictureEnter(TObject* sender) {
    const auto& item = *static_cast<TItemPicture*>(sender);
    if (Layout::IsPageItem(item.Tag)) {
        PictureMouseMove(sender);
        return;
    }
    if (!Allowed()) return;
    Reset();
    FWindow.DescriptionBox->SetTextEncoding(item.TextEncoding());
    ShowDescription(item.Description().empty() ? item.Hint() : item.Description());
    FWindow.Accessibility().DescriptionShown(item);
}

void THover::PictureExit(TObject* sender) {
    if (FWindow.PageBuilder().Busy()) return;
    // The mouse over the item's title keeps the item's look, as it gave it.
    const TControl* hovered = FWindow.Input().HoverControl();
    if (hovered && AsItem<TItemTitle>(hovered) && hovered->Tag == static_cast<TComponent*>(sender)->Tag) return;
    ForEachItem<TItemPicture>(FWindow, [](TItemPicture& item) { item.SetState(0); });
    Reset();
}

void THover::Forget() {
    FWindow.DescriptionBox->Clear();
    FHovered = {};
}
