// The page told to screen readers, the window's name and where the keyboard's focus starts.

#include "shell/CdRunMain.h"

#include "items/PageItems.h"
#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"
#include "shell/Languages.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/core/Application.h"

#include <algorithm>
#include <utility>

namespace {

// Text as a screen reader takes it: UTF-8, read as the control draws it.
std::string Spoken(const TControl& control, const AnsiString& text) {
    return DrawnText(text, control.Font()->Charset(), control.TextEncoding());
}

// A description, its lines as the description box shows them.
std::string SpokenDescription(const AnsiString& text, int charset, TTextEncoding encoding) {
    AnsiString lines;
    for (const AnsiString& line : TForm1::DescriptionLines(text))
        lines += (lines.empty() ? "" : "\n") + line;
    return DrawnText(lines, charset, encoding);
}

std::string SpokenDescription(const TUserImg& item) {
    return SpokenDescription(item.FDescription, item.Font()->Charset(), item.TextEncoding());
}

AnsiString FileNameOf(const AnsiString& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

bool Readable(const TLabel& label) {
    return label.Showing() && !label.Caption().empty();
}

} // namespace

void TForm1::PageShown() {
    if (FClosed || Closing()) return;
    UpdateCaption();
    AccessibleChanged();
    Input().FocusFirst();
}

void TForm1::UpdateCaption() {
    const TUserText* heading = nullptr;
    ForEachItem<TUserText>(*this, [&](TUserText& text) {
        if (Readable(text) && (!heading || text.Tag < heading->Tag)) heading = &text;
    });
    SetCaption(heading ? Application->Title() + " \u2013 " + Spoken(*heading, heading->Caption()) : std::string());
}

std::vector<TControl*> TForm1::AccessibleChildren() {
    // The page's free texts (its heading and words to the reader, as a rule), then each picture
    // that starts something (else its title), both in section order; then the frame's stops in
    // the keyboard's order.
    constexpr int AfterTexts = Layout::LastPageItem;
    std::vector<std::pair<int, TControl*>> page;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* picture = AsItem<TUserImg>(c)) {
            if (Layout::IsPageItem(picture->Tag) && picture->CanFocus())
                page.push_back({AfterTexts + picture->Tag, picture});
        } else if (auto* title = AsItem<TUserLab>(c)) {
            const TControl* picture = AsItem<TUserImg>(FindComponent("UserImg" + std::to_string(title->Tag)));
            if (Readable(*title) && !(picture && picture->CanFocus())) page.push_back({AfterTexts + title->Tag, title});
        } else if (auto* text = AsItem<TUserText>(c)) {
            if (Readable(*text)) page.push_back({text->Tag, text});
        }
    }
    std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> children;
    for (const auto& [place, control] : page)
        children.push_back(control);
    for (TControl* stop : Input().FocusOrder())
        if (stop->TabOrder() > Layout::LastPageItem) children.push_back(stop);
    return children;
}

TAccessibleInfo TForm1::AccessibleInfo(const TControl& control) {
    const TLanguage* language = FindLanguage(Language);
    if (!language) language = FindLanguage(2);
    if (auto* item = AsItem<TUserImg>(&control)) {
        // Named by its title, else its hint, else the file it opens.
        TAccessibleInfo info{TAccessibleRole::Button, {}, SpokenDescription(*item)};
        const auto* title = AsItem<TUserLab>(FindComponent("UserLab" + std::to_string(item->Tag)));
        if (title && Readable(*title))
            info.Name = Spoken(*title, title->Caption());
        else if (!item->Hint().empty())
            info.Name = Spoken(*item, item->Hint());
        else
            info.Name = Spoken(*item, FileNameOf(item->FShellFile));
        return info;
    }
    if (auto* title = AsItem<TUserLab>(&control)) {
        const auto* picture = AsItem<TUserImg>(FindComponent("UserImg" + std::to_string(title->Tag)));
        return {TAccessibleRole::StaticText, Spoken(*title, title->Caption()),
                picture ? SpokenDescription(*picture) : std::string()};
    }
    if (auto* text = AsItem<TUserText>(&control))
        return {TAccessibleRole::StaticText, Spoken(*text, text->Caption()), {}};
    for (const TLanguage& flag : Languages())
        if (&control == flag.Flag(*this)) return {TAccessibleRole::Button, flag.SpokenName, {}};
    if (&control == Label1 || &control == Label2)
        return {TAccessibleRole::Link, Spoken(control, static_cast<const TLabel&>(control).Caption()), {}};
    if (&control == MenuLogoLabel) {
        TAccessibleInfo info{TAccessibleRole::Button, language->SpokenLogo, {}};
        if (language->PostalAddressOnLogo)
            info.Description = SpokenDescription(Publisher.PostalAddressText.Text, Memo->Font()->Charset(),
                                                 Publisher.PostalAddressText.Encoding);
        return info;
    }
    if (&control == MenuBackLabel) return {TAccessibleRole::Button, language->SpokenBack, {}};
    if (&control == MenuCloseLabel) return {TAccessibleRole::Button, language->SpokenClose, {}};
    return TForm::AccessibleInfo(control);
}
