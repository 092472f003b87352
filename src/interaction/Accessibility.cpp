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
#include <array>
#include <utility>

namespace {

// Text of a control's as a screen reader takes it: UTF-8, read as the control draws it.
std::string Spoken(const TControl& control, const AnsiString& text) {
    return DrawnText(text, control.Font()->Charset(), control.TextEncoding());
}

// A description, whose line breaks are written "\n" in page definitions, read as drawn in a
// character set.
std::string SpokenDescription(AnsiString text, int charset, TTextEncoding encoding) {
    for (size_t p = text.find("\\n"); p != AnsiString::npos; p = text.find("\\n", p + 1))
        text.replace(p, 2, "\n");
    return DrawnText(text, charset, encoding);
}

std::string SpokenDescription(const TControl& control, const AnsiString& text) {
    return SpokenDescription(text, control.Font()->Charset(), control.TextEncoding());
}

AnsiString FileNameOf(const AnsiString& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

// The page's pictures and titles by section number.
struct TPageItems {
    std::array<TUserImg*, 99> Pictures{};
    std::array<TUserLab*, 99> Titles{};

    explicit TPageItems(const TComponent& owner) {
        ForEachItem<TUserImg>(owner, [&](TUserImg& p) {
            if (p.Tag >= 1 && p.Tag <= 98) Pictures[size_t(p.Tag)] = &p;
        });
        ForEachItem<TUserLab>(owner, [&](TUserLab& t) {
            if (t.Tag >= 1 && t.Tag <= 98) Titles[size_t(t.Tag)] = &t;
        });
    }
    TUserImg* Picture(int tag) const { return tag >= 1 && tag <= 98 ? Pictures[size_t(tag)] : nullptr; }
    TUserLab* Title(int tag) const { return tag >= 1 && tag <= 98 ? Titles[size_t(tag)] : nullptr; }
};

bool Readable(const TLabel& label) {
    return label.Showing() && !label.Caption().empty();
}

} // namespace

void TForm1::PageShown() {
    if (FClosed || Closing()) return;
    UpdateCaption();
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
    const TPageItems items(*this);
    std::vector<std::pair<int, TControl*>> page;
    for (int i = 0; i < ComponentCount(); ++i) {
        TComponent* c = Components(i);
        if (auto* picture = AsItem<TUserImg>(c)) {
            if (picture->Tag <= 98 && picture->CanFocus()) page.push_back({100 + picture->Tag, picture});
        } else if (auto* title = AsItem<TUserLab>(c)) {
            const TUserImg* picture = items.Picture(title->Tag);
            if (Readable(*title) && !(picture && picture->CanFocus())) page.push_back({100 + title->Tag, title});
        } else if (auto* text = AsItem<TUserText>(c)) {
            if (Readable(*text)) page.push_back({text->Tag, text});
        }
    }
    std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> children;
    for (const auto& [place, control] : page)
        children.push_back(control);
    for (TControl* stop : Input().FocusOrder())
        if (stop->TabOrder() > 98) children.push_back(stop);
    return children;
}

TAccessibleInfo TForm1::AccessibleInfo(const TControl& control) {
    const TLanguage* language = FindLanguage(Language);
    if (!language) language = FindLanguage(2);
    const TPageItems items(*this);
    if (auto* item = dynamic_cast<const TUserImg*>(&control)) {
        // Named by its title, else its hint, else the file it opens.
        TAccessibleInfo info{TAccessibleRole::Button, {}, SpokenDescription(*item, item->FDescription)};
        if (const TUserLab* title = items.Title(item->Tag); title && item->Tag <= 98 && Readable(*title))
            info.Name = Spoken(*title, title->Caption());
        else if (!item->Hint().empty())
            info.Name = Spoken(*item, item->Hint());
        else
            info.Name = Spoken(*item, FileNameOf(item->FShellFile));
        return info;
    }
    if (auto* title = dynamic_cast<const TUserLab*>(&control)) {
        const TUserImg* picture = items.Picture(title->Tag);
        return {TAccessibleRole::StaticText, Spoken(*title, title->Caption()),
                picture ? SpokenDescription(*picture, picture->FDescription) : std::string()};
    }
    if (auto* text = dynamic_cast<const TUserText*>(&control))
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
