/*
 * Binds one label of the window to its click and hover behaviour, chosen by the button's kind. The
 * constructor hangs the handlers on the label and the destructor takes them off. A click resolves
 * its target at that moment from the window's present state and hands it to the shell or to the
 * page navigation, while Close goes straight to the window. Hovering changes the look through
 * TFrame and writes to the description box that the page's items share. The page builder's busy
 * state holds back the buttons, but not the links.
 */
#include "frame/FrameButton.h"

#include "languages/Languages.h"
#include "resources/BuiltInBitmaps.h"
#include "window/MenuWindow.h"

#include "platform/Launcher.h"

TFrameButton::TFrameButton(TMenuWindow& window, TFrameButtonKind kind, TLabel& control)
    : FWindow(window), FKind(kind), FControl(control) {
    FControl.OnClick = [this](TObject*) { Click(); };
    FControl.OnMouseEnter = [this](TObject*) { Enter(); };
    FControl.OnMouseLeave = [this](TObject*) { Leave(); };
}

TFrameButton::~TFrameButton() {
    // The handlers capture this, so they must go before the object does. The label is only
    // referred to, and has to be alive still at this point.
    FControl.OnClick = nullptr;
    FControl.OnMouseEnter = nullptr;
    FControl.OnMouseLeave = nullptr;
}

bool TFrameButton::IgnoredWhileBusy() const {
    return !IsLink() && FWindow.PageBuilder().Busy();
}

void TFrameButton::Click() {
    switch (FKind) {
    case TFrameButtonKind::WebLink:
    case TFrameButtonKind::MailLink:
        Platform::Shell().Execute(Target().Launch);
        // One step of five ticks: the gauge counts from 0 to 5, and the sixth tick finds it full
        // and hides it.
        FWindow.Activation().StartProgress(1);
        return;
    case TFrameButtonKind::Close:
        FWindow.Close();
        return;
    case TFrameButtonKind::Logo: {
        if (FWindow.PageBuilder().Busy()) return;
        const TClickTarget target = Target();
        // A logo that resolves to anything but a launch starts neither the shell nor the gauge.
        if (target.Result != TClickResult::Launch) return;
        Platform::Shell().Execute(target.Launch);
        FWindow.Activation().StartProgress(1);
        return;
    }
    case TFrameButtonKind::Back:
        if (FWindow.PageBuilder().Busy()) return;
        FWindow.Navigation().Request(Target().Page);
        return;
    }
}

TClickTarget TFrameButton::Target() const {
    const TPublisher& publisher = FWindow.Frame().Publisher();
    switch (FKind) {
    case TFrameButtonKind::WebLink:
        return ResolveWebLink(publisher.WebAddress.Text, publisher.WebAddress.Encoding);
    case TFrameButtonKind::MailLink:
        return ResolveMailLink(publisher.ContactAddress.Text, publisher.ContactAddress.Encoding);
    case TFrameButtonKind::Logo:
        return ResolveLogo(FWindow.LanguageSwitch().Current(), FWindow.Activation().Folders());
    case TFrameButtonKind::Back:
        return ResolveBack(FWindow.Disc().MainPage());
    case TFrameButtonKind::Close:
        break;
    }
    return {};
}

void TFrameButton::Enter() {
    if (IgnoredWhileBusy()) return;
    ShowLook(true);
    FWindow.Hover().Reset();
    if (IsLink()) {
        FWindow.DescriptionBox->SetTextEncoding(FControl.TextEncoding());
        FWindow.DescriptionBox->Add(FControl.Caption());
        // Comes after the box is filled, because TAccessibility reads the text back from the box.
        FWindow.Accessibility().DescriptionShown(FControl);
    } else if (FKind == TFrameButtonKind::Logo) {
        // The logo tells the publisher's postal address in the languages that show it.
        const TLanguage* language = FindLanguage(FWindow.LanguageSwitch().Current());
        if (!language || !language->PostalAddressOnLogo) return;
        const TPublisherText& address = FWindow.Frame().Publisher().PostalAddressText;
        FWindow.DescriptionBox->SetTextEncoding(address.Encoding);
        FWindow.Hover().ShowDescription(address.Text);
        FWindow.Accessibility().DescriptionShown(FControl);
    }
}

void TFrameButton::Leave() {
    if (IgnoredWhileBusy()) return;
    ShowLook(false);
    FWindow.Hover().Reset();
}

void TFrameButton::ShowLook(bool hovered) {
    FWindow.Frame().ShowButtonLook(FKind, hovered ? TButtonLook::Hover : TButtonLook::Rest);
}
