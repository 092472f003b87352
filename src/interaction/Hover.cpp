// Hovering items: the hover picture, the highlighted title and the description under the page.

#include "shell/CdRunMain.h"

#include "items/PageItems.h"
#include "items/UserImg.h"
#include "items/UserLab.h"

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

void TForm1::UserImgMouseMove(TObject* sender, TShiftState, int, int) {
    if (!HoverAllowed(FState)) return;
    const auto& picture = *static_cast<TUserImg*>(sender);
    const int key = picture.Tag + 256 * Language;
    if (key == HoverKey) return;
    const int tag = picture.Tag;
    LockWindowUpdate(true);
    HoverKey = key;
    Memo->SetTextEncoding(picture.TextEncoding());
    ShowDescription(picture.FDescription);
    ForEachItem<TUserLab>(*this, [&](TUserLab& title) { title.SetState(tag); });
    ForEachItem<TUserImg>(*this, [&](TUserImg& item) { item.SetState(tag); });
    LockWindowUpdate(false);
}

void TForm1::UserLabMouseEnter(TObject* sender) {
    if (!HoverAllowed(FState)) return;
    const int tag = static_cast<TComponent*>(sender)->Tag;
    const int key = tag + 256 * Language;
    if (key == HoverKey) return;
    ForEachItem<TUserLab>(*this, [&](TUserLab& title) {
        title.SetLook(title.Tag == tag ? TTitleLook::Highlighted : TTitleLook::Normal);
    });
    ForEachItem<TUserImg>(*this, [&](TUserImg& picture) {
        picture.SetState(tag);
        if (picture.Tag != tag) return;
        HoverKey = key;
        Memo->SetTextEncoding(picture.TextEncoding());
        ShowDescription(picture.FDescription);
    });
}

std::vector<AnsiString> TForm1::DescriptionLines(AnsiString text) {
    std::vector<AnsiString> lines;
    for (size_t p = text.find("\\n"); p != AnsiString::npos; p = text.find("\\n")) {
        lines.push_back(text.substr(0, p));
        text.erase(0, p + 2);
    }
    lines.push_back(text);
    return lines;
}

void TForm1::ShowDescription(AnsiString text) {
    Memo->Clear();
    for (const AnsiString& line : DescriptionLines(std::move(text)))
        Memo->Add(line);
    Memo->SetSelection(0, 0);
}

void TForm1::ResetHover() {
    if (Busy) return;
    Memo->Clear();
    HoverKey = 0;
    ForEachItem<TUserLab>(*this, [](TUserLab& title) { title.SetLook(TTitleLook::Normal); });
}

void TForm1::UserImgEnter(TObject* sender) {
    const auto& item = *static_cast<TUserImg*>(sender);
    if (Layout::IsPageItem(item.Tag)) {
        UserImgMouseMove(sender, 0, 0, 0);
        return;
    }
    if (!HoverAllowed(FState)) return;
    ResetHover();
    Memo->SetTextEncoding(item.TextEncoding());
    ShowDescription(item.FDescription.empty() ? item.Hint() : item.FDescription);
}

void TForm1::UserImgExit(TObject* sender) {
    if (Busy) return;
    // The mouse over the item's title keeps the item's look, as it gave it.
    const TControl* hovered = Input().HoverControl();
    if (hovered && AsItem<TUserLab>(hovered) && hovered->Tag == static_cast<TComponent*>(sender)->Tag) return;
    ForEachItem<TUserImg>(*this, [](TUserImg& item) { item.SetState(0); });
    ResetHover();
}
