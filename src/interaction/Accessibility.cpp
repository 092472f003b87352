// The page told to screen readers, the window's name and where the keyboard's focus starts.

#include "interaction/Accessibility.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "scene/SceneForm.h"
#include "vcl/controls/InputDispatcher.h"

#include <algorithm>
#include <utility>

namespace {

// Text as a screen reader takes it: UTF-8, read as the control draws it.
std::string Spoken(const TControl& control, const AnsiString& text) {
    return DrawnText(text, control.Font()->Charset(), control.TextEncoding());
}

// A description, its lines as the description box shows them.
std::string SpokenDescription(const AnsiString& text, int charset, TTextEncoding encoding) {
    // Split and joined while still in the page's encoding, then decoded once as a whole. A
    // description written as One\nTwo is spoken as two lines; an empty one gives an empty string.
    AnsiString lines;
    for (const AnsiString& line : THover::DescriptionLines(text))
        lines += (lines.empty() ? "" : "\n") + line;
    return DrawnText(lines, charset, encoding);
}

std::string SpokenDescription(const TItemPicture& item) {
    return SpokenDescription(item.Description(), item.Font()->Charset(), item.TextEncoding());
}

AnsiString FileNameOf(const AnsiString& path) {
    // Either slash separates folders, so docs\guide.pdf and docs/guide.pdf both give guide.pdf. A
    // path without a slash is returned whole, and one that ends in a slash gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == AnsiString::npos ? path : path.substr(slash + 1);
}

bool Readable(const TLabel& label) {
    return label.Showing() && !label.Caption().empty();
}

} // namespace

void TAccessibility::PageShown() {
    // A window that is closing gets no new name and no focus.
    if (FWindow.Hooks().Closed() || FWindow.Closing()) return;
    UpdateCaption();
    FWindow.AccessibleChanged();
    // Focus moves last, when the window already has its new name and has reported its changed
    // children.
    FWindow.Input().FocusFirst();
}

void TAccessibility::UpdateCaption() {
    const TFreeTextLabel* heading = nullptr;
    ForEachItem<TFreeTextLabel>(FWindow, [&](TFreeTextLabel& text) {
        // The lowest tag wins, whatever the order of the components; of two equal tags the first
        // one found stays. Without a readable text the caption becomes empty.
        if (Readable(text) && (!heading || text.Tag < heading->Tag)) heading = &text;
    });
    FWindow.SetCaption(heading ? std::string(TSceneForm::MenuName) + " \u2013 " + Spoken(*heading, heading->Caption())
                               : std::string());
}

void TAccessibility::DescriptionShown(const TControl& control) {
    const TControl* child = &control;
    if (!IsChild(*child)) {
        child = AsItem<TItemPicture>(&control) ? AsItem<TItemTitle>(FWindow.FindComponent(TitleName(control.Tag)))
                                               : nullptr;
        if (!child || !IsChild(*child)) return;
    }
    // Read back from the box rather than from the item, so the caller must have set the box's
    // encoding and lines first.
    const TMemo& box = *FWindow.DescriptionBox;
    AnsiString shown;
    for (const std::string& line : box.Lines())
        shown += (shown.empty() ? "" : "\n") + line;
    FWindow.DescriptionShown(*child, DrawnText(shown, box.Font()->Charset(), box.TextEncoding()));
}

// Free texts keep their tag as their place and items are moved up by LastPageItem: with a
// LastPageItem of N, text 3 reads at 3 and item 3 at N + 3. Texts therefore come first as long as
// their tags stay within N.
int TAccessibility::PagePlace(const TComponent* c) {
    // The page's free texts (its heading and words to the reader, as a rule), then each picture
    // that starts something (else its title), both in section order.
    constexpr int AfterTexts = Layout::LastPageItem;
    if (const auto* picture = AsItem<TItemPicture>(c))
        return Layout::IsPageItem(picture->Tag) && picture->CanFocus() ? AfterTexts + picture->Tag : -1;
    if (const auto* title = AsItem<TItemTitle>(c)) {
        const TControl* picture = AsItem<TItemPicture>(FWindow.FindComponent(PictureName(title->Tag)));
        // A title counts only when its picture can't take the focus, the reverse of the test for
        // pictures above, so an item isn't read twice.
        return Readable(*title) && !(picture && picture->CanFocus()) ? AfterTexts + title->Tag : -1;
    }
    if (const auto* text = AsItem<TFreeTextLabel>(c)) return Readable(*text) ? text->Tag : -1;
    return -1;
}

bool TAccessibility::IsChild(const TControl& control) {
    // Has to accept the same controls as Children lists, or descriptions would be told about a
    // control that isn't among the children.
    return PagePlace(&control) >= 0 || (control.CanFocus() && control.TabOrder() > Layout::LastPageItem);
}

std::vector<TControl*> TAccessibility::Children() {
    // The page's items in their places, then the frame's stops in the keyboard's order.
    std::vector<std::pair<int, TControl*>> page;
    for (int i = 0; i < FWindow.ComponentCount(); ++i) {
        // A component that is no control becomes null here and must come out of PagePlace as -1,
        // which relies on AsItem giving null for null.
        auto* c = dynamic_cast<TControl*>(FWindow.Components(i));
        if (const int place = PagePlace(c); place >= 0) page.emplace_back(place, c);
    }
    // Stable, so items with equal places stay in component order.
    std::stable_sort(page.begin(), page.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TControl*> children;
    children.reserve(page.size());
    for (const auto& [place, control] : page)
        children.push_back(control);
    for (TControl* stop : FWindow.Input().FocusOrder())
        if (stop->TabOrder() > Layout::LastPageItem) children.push_back(stop);
    return children;
}

TAccessibleInfo TAccessibility::Info(const TControl& control) {
    const TLanguage* language = FindLanguage(FWindow.Language());
    // The logo, Back and Close names below dereference language, so language 2 has to stay in the
    // table as the fallback for an unknown current one.
    if (!language) language = FindLanguage(2);
    if (const auto* item = AsItem<TItemPicture>(&control)) {
        // Named by its title, else its hint, else the file it opens.
        TAccessibleInfo info{TAccessibleRole::Button, {}, SpokenDescription(*item)};
        const auto* title = AsItem<TItemTitle>(FWindow.FindComponent(TitleName(item->Tag)));
        if (title && Readable(*title))
            info.Name = Spoken(*title, title->Caption());
        else if (!item->Hint().empty())
            info.Name = Spoken(*item, item->Hint());
        else
            info.Name = Spoken(*item, FileNameOf(item->TargetFile()));
        return info;
    }
    if (const auto* title = AsItem<TItemTitle>(&control)) {
        const auto* picture = AsItem<TItemPicture>(FWindow.FindComponent(PictureName(title->Tag)));
        // The title speaks for a picture that is no child itself, so it carries that picture's
        // description.
        return {TAccessibleRole::StaticText, Spoken(*title, title->Caption()),
                picture ? SpokenDescription(*picture) : std::string()};
    }
    if (const auto* text = AsItem<TFreeTextLabel>(&control))
        return {TAccessibleRole::StaticText, Spoken(*text, text->Caption()), {}};
    for (const TLanguage& flag : Languages())
        if (&control == flag.Flag(FWindow)) return {TAccessibleRole::Button, flag.SpokenName, {}};
    if (&control == FWindow.WebLink || &control == FWindow.MailLink)
        return {TAccessibleRole::Link, Spoken(control, static_cast<const TLabel&>(control).Caption()), {}};
    if (&control == FWindow.LogoButton) {
        TAccessibleInfo info{TAccessibleRole::Button, language->SpokenLogo, {}};
        // The same condition as in TFrameButton::Enter, so the address is spoken in just those
        // languages where hovering the logo shows it.
        if (language->PostalAddressOnLogo) {
            const TPublisherText& address = FWindow.Frame().Publisher().PostalAddressText;
            info.Description =
                SpokenDescription(address.Text, FWindow.DescriptionBox->Font()->Charset(), address.Encoding);
        }
        return info;
    }
    if (&control == FWindow.BackButton) return {TAccessibleRole::Button, language->SpokenBack, {}};
    if (&control == FWindow.CloseButton) return {TAccessibleRole::Button, language->SpokenClose, {}};
    // The qualified call runs the form's own version and bypasses any override.
    return FWindow.TForm::AccessibleInfo(control);
}
