// Hovering items: the hover picture, the highlighted title and the description under the page.

#include "interaction/Hover.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"

#include "scene/SceneForm.h"
#include "vcl/controls/InputDispatcher.h"

#include <utility>

bool THover::Allowed() {
    if (!FScene.Hooks().HoverAllowed()) return false;
    return !FScene.PageBuilder().Busy();
}

void THover::PictureMouseMove(TObject* sender) {
    if (!Allowed()) return;
    auto& picture = *static_cast<TItemPicture*>(sender);
    const THoveredItem hovered{picture.Tag, FScene.Language()};
    // Mouse moves repeat over the same item, so the work is done once. The language is part of the
    // comparison: after a switch, the same item shows its description again.
    if (hovered == FHovered) return;
    const int tag = picture.Tag;
    // Nothing between here and the unlock at the end may return early, or the window would stay
    // locked.
    FScene.LockWindowUpdate(true);
    FHovered = hovered;
    FScene.DescriptionBox->SetTextEncoding(picture.TextEncoding());
    ShowDescription(picture.Description());
    FScene.Accessibility().DescriptionShown(picture);
    // Only the items shown hovered until now and the picture's own title can change.
    std::vector<TWeak<TControl>> lit = std::exchange(FLit, {});
    if (TItemTitle* title = TitleOf(tag)) lit.emplace_back(title);
    lit.emplace_back(&picture);
    // Moving from item 2 to item 5 tells the title and picture of both that 5 is hovered, and only
    // those of 5 go back into FLit. An item deleted since the last hover comes out of its weak
    // reference as null and is passed over.
    for (const TWeak<TControl>& item : lit) {
        if (auto* t = AsItem<TItemTitle>(item.Get())) {
            t->SetState(tag);
            if (t->Tag == tag) FLit.emplace_back(t);
        } else if (auto* p = AsItem<TItemPicture>(item.Get())) {
            p->SetState(tag);
            if (p->Tag == tag) FLit.emplace_back(p);
        }
    }
    FScene.LockWindowUpdate(false);
}

TItemTitle* THover::TitleOf(int tag) const {
    auto* title = AsItem<TItemTitle>(FScene.FindComponent(TitleName(tag)));
    // Found by name, then checked by tag, so a title renumbered under an old name isn't taken.
    return title && title->Tag == tag ? title : nullptr;
}

void THover::TitleMouseEnter(TObject* sender) {
    if (!Allowed()) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    const THoveredItem hovered{tag, FScene.Language()};
    if (hovered == FHovered) return;
    // The loops below visit all titles and pictures, so FLit is built afresh and the earlier items
    // need no separate putting back.
    FLit.clear();
    ForEachItem<TItemTitle>(FScene, [&](TItemTitle& title) {
        title.SetLook(title.Tag == tag ? TTitleLook::Highlighted : TTitleLook::Normal);
        if (title.Tag == tag) FLit.emplace_back(&title);
    });
    ForEachItem<TItemPicture>(FScene, [&](TItemPicture& picture) {
        picture.SetState(tag);
        // Only a picture with the title's tag sets FHovered and the description; a title without
        // one changes looks alone.
        if (picture.Tag != tag) return;
        FLit.emplace_back(&picture);
        FHovered = hovered;
        FScene.DescriptionBox->SetTextEncoding(picture.TextEncoding());
        ShowDescription(picture.Description());
        FScene.Accessibility().DescriptionShown(picture);
    });
}

std::vector<AnsiString> THover::DescriptionLines(AnsiString text) {
    std::vector<AnsiString> lines;
    // Looks for the two characters backslash and n, not a line break, and drops both. A\nB gives A
    // and B, a trailing \n gives a last empty line, and an empty text gives one empty line.
    for (size_t p = text.find("\\n"); p != AnsiString::npos; p = text.find("\\n")) {
        lines.push_back(text.substr(0, p));
        text.erase(0, p + 2);
    }
    lines.push_back(text);
    return lines;
}

void THover::ShowDescription(AnsiString text) {
    FScene.DescriptionBox->Clear();
    for (const AnsiString& line : DescriptionLines(std::move(text)))
        FScene.DescriptionBox->Add(line);
    FScene.DescriptionBox->SetSelection(0, 0);
}

void THover::Reset() {
    if (FScene.PageBuilder().Busy()) return;
    FScene.DescriptionBox->Clear();
    // With no item hovered, the next move over the same item passes the comparison in
    // PictureMouseMove and shows its description again.
    FHovered = {};
    ForEachItem<TItemTitle>(FScene, [](TItemTitle& title) { title.SetLook(TTitleLook::Normal); });
}

void THover::PictureEnter(TObject* sender) {
    const auto& item = *static_cast<TItemPicture*>(sender);
    // Page items take the mouse's path. Tool buttons have tags outside that range and no title to
    // highlight, so they only fill the box.
    if (Layout::IsPageItem(item.Tag)) {
        PictureMouseMove(sender);
        return;
    }
    if (!Allowed()) return;
    Reset();
    FScene.DescriptionBox->SetTextEncoding(item.TextEncoding());
    // A tool button without a description shows its hint instead.
    ShowDescription(item.Description().empty() ? item.Hint() : item.Description());
    FScene.Accessibility().DescriptionShown(item);
}

void THover::PictureExit(TObject* sender) {
    if (FScene.PageBuilder().Busy()) return;
    // The mouse over the item's title keeps the item's look, as it gave it.
    const TControl* hovered = FScene.Input().HoverControl();
    if (hovered && AsItem<TItemTitle>(hovered) && hovered->Tag == static_cast<TComponent*>(sender)->Tag) return;
    // State 0 matches no item, as Tag 0 does in THoveredItem. Reset puts back only the titles, so
    // the pictures are done here.
    ForEachItem<TItemPicture>(FScene, [](TItemPicture& item) { item.SetState(0); });
    Reset();
}

// Unlike Reset, works during a page build too, which TFrame::Build needs, and leaves the titles'
// looks alone.
void THover::Forget() {
    FScene.DescriptionBox->Clear();
    FHovered = {};
}
