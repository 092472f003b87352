// Hovering items: the hover picture, the highlighted title and the description under the page.

#include "shell/MenuWindow.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"

#include "vcl/controls/InputDispatcher.h"

#include "platform/Paths.h"

#include <utility>

namespace {

// The hover handlers stay inert from a failed folder test until a click or a page change finds
// the folder again.
bool HoverAllowed(TMenuState& state) {
    if (state.ContentsMissing) return false;
    if (!Platform::DirectoryExists(state.ContentsDir)) {
        state.ContentsMissing = true;
        return false;
    }
    state.ContentsMissing = false;
    return !state.Busy;
}

} // namespace

void TMenuWindow::PictureMouseMove(TObject* sender, TShiftState, int, int) {
    if (!HoverAllowed(FState)) return;
    const auto& picture = *static_cast<TItemPicture*>(sender);
    const THoveredItem hovered{picture.Tag, Language};
    if (hovered == Hovered) return;
    const int tag = picture.Tag;
    LockWindowUpdate(true);
    Hovered = hovered;
    DescriptionBox->SetTextEncoding(picture.TextEncoding());
    ShowDescription(picture.Description());
    ForEachItem<TItemTitle>(*this, [&](TItemTitle& title) { title.SetState(tag); });
    ForEachItem<TItemPicture>(*this, [&](TItemPicture& item) { item.SetState(tag); });
    LockWindowUpdate(false);
}

void TMenuWindow::TitleMouseEnter(TObject* sender) {
    if (!HoverAllowed(FState)) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    const THoveredItem hovered{tag, Language};
    if (hovered == Hovered) return;
    ForEachItem<TItemTitle>(*this, [&](TItemTitle& title) {
        title.SetLook(title.Tag == tag ? TTitleLook::Highlighted : TTitleLook::Normal);
    });
    ForEachItem<TItemPicture>(*this, [&](TItemPicture& picture) {
        picture.SetState(tag);
        if (picture.Tag != tag) return;
        Hovered = hovered;
        DescriptionBox->SetTextEncoding(picture.TextEncoding());
        ShowDescription(picture.Description());
    });
}

std::vector<AnsiString> TMenuWindow::DescriptionLines(AnsiString text) {
    std::vector<AnsiString> lines;
    for (size_t p = text.find("\\n"); p != AnsiString::npos; p = text.find("\\n")) {
        lines.push_back(text.substr(0, p));
        text.erase(0, p + 2);
    }
    lines.push_back(text);
    return lines;
}

void TMenuWindow::ShowDescription(AnsiString text) {
    DescriptionBox->Clear();
    for (const AnsiString& line : DescriptionLines(std::move(text)))
        DescriptionBox->Add(line);
    DescriptionBox->SetSelection(0, 0);
}

void TMenuWindow::ResetHover() {
    if (Busy) return;
    DescriptionBox->Clear();
    Hovered = {};
    ForEachItem<TItemTitle>(*this, [](TItemTitle& title) { title.SetLook(TTitleLook::Normal); });
}

void TMenuWindow::PictureEnter(TObject* sender) {
    const auto& item = *static_cast<TItemPicture*>(sender);
    if (Layout::IsPageItem(item.Tag)) {
        PictureMouseMove(sender, 0, 0, 0);
        return;
    }
    if (!HoverAllowed(FState)) return;
    ResetHover();
    DescriptionBox->SetTextEncoding(item.TextEncoding());
    ShowDescription(item.Description().empty() ? item.Hint() : item.Description());
}

void TMenuWindow::PictureExit(TObject* sender) {
    if (Busy) return;
    // The mouse over the item's title keeps the item's look, as it gave it.
    const TControl* hovered = Input().HoverControl();
    if (hovered && AsItem<TItemTitle>(hovered) && hovered->Tag == static_cast<TComponent*>(sender)->Tag) return;
    ForEachItem<TItemPicture>(*this, [](TItemPicture& item) { item.SetState(0); });
    ResetHover();
}
