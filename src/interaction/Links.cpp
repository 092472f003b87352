// The frame's fixed controls: the web and mail links and the logo, back and close buttons.

#include "shell/MenuWindow.h"

#include "resources/BuiltInBitmaps.h"
#include "shell/Languages.h"
#include "vcl/graphics/Canvas.h"

#include "platform/CodePages.h"
#include "platform/Launcher.h"

namespace {

// The address is the system's text: a page's 8-bit address is read in the ANSI code page first.
void OpenAddress(const AnsiString& address) {
    Platform::Shell().Execute({"open", address, std::nullopt, std::nullopt});
}

} // namespace

// The face is painted over what the image's canvas already holds, from its top left corner, so the
// local bitmap is needed only during the call.
void TMenuWindow::DrawButtonFace(TImage* image, int resource) {
    TBitmap face;
    face.LoadFromResourceID(resource);
    image->Canvas()->Draw(0, 0, face);
}

// The fallback is decided for each look separately: a publisher with only a resting face gets the
// built-in one under the mouse.
void TMenuWindow::DrawLogoFace(TButtonLook look) {
    const std::shared_ptr<TBitmap>& own = look == TButtonLook::Hover ? Publisher.LogoFaceHover : Publisher.LogoFace;
    if (!own) {
        DrawButtonFace(LogoFace, look == TButtonLook::Hover ? BuiltInBitmap::LogoFaceHover : BuiltInBitmap::LogoFace);
        return;
    }
    LogoFace->Canvas()->Draw(0, 0, *own);
}

// The label's caption doubles as the address, with the scheme put in front here, so changing the
// caption changes where the click leads.
void TMenuWindow::WebLinkClick(TObject*) {
    OpenAddress("http://" + Platform::SystemText(WebLink->Caption(), WebLink->TextEncoding()));
    StartProgress(1);
}

// The encoding is set before the caption is added, so that the box has the link's encoding when
// its text arrives. ResetHover has to come before both, as it deals with the previous hover.
void TMenuWindow::WebLinkMouseEnter(TObject*) {
    WebLink->Font()->SetColor(WebLinkHoverColor);
    ResetHover();
    DescriptionBox->SetTextEncoding(WebLink->TextEncoding());
    DescriptionBox->Add(WebLink->Caption());
}

void TMenuWindow::WebLinkMouseLeave(TObject*) {
    WebLink->Font()->SetColor(WebLinkColor);
    ResetHover();
}

void TMenuWindow::MailLinkClick(TObject*) {
    // A caption "name" becomes "mailto:name?subject=temat"; the subject is the same in each
    // language.
    OpenAddress("mailto:" + Platform::SystemText(MailLink->Caption(), MailLink->TextEncoding()) + "?subject=temat");
    StartProgress(1);
}

// Same order as in WebLinkMouseEnter: reset, encoding, text.
void TMenuWindow::MailLinkMouseEnter(TObject*) {
    MailLink->Font()->SetColor(MailLinkHoverColor);
    ResetHover();
    DescriptionBox->SetTextEncoding(MailLink->TextEncoding());
    DescriptionBox->Add(MailLink->Caption());
}

void TMenuWindow::MailLinkMouseLeave(TObject*) {
    MailLink->Font()->SetColor(MailLinkColor);
    ResetHover();
}

// Busy is not tested here, unlike in the logo and back clicks, so closing is not held up by it.
void TMenuWindow::CloseButtonClick(TObject*) {
    Close();
}

void TMenuWindow::CloseButtonMouseEnter(TObject*) {
    // While Busy is set, neither the face nor the hover state changes.
    if (Busy) return;
    DrawButtonFace(CloseFace, BuiltInBitmap::CloseFaceHover);
    ResetHover();
}

void TMenuWindow::CloseButtonMouseLeave(TObject*) {
    if (Busy) return;
    DrawButtonFace(CloseFace, BuiltInBitmap::CloseFace);
    ResetHover();
}

// AboutFolder brings its own closing backslash, as in "page\pol\", so AboutPage follows it
// directly. A language code outside the table opens nothing and starts no gauge.
void TMenuWindow::LogoButtonClick(TObject*) {
    if (Busy) return;
    const TLanguage* language = FindLanguage(Language);
    if (!language) return;
    OpenAddress(AppDir + language->AboutFolder + AboutPage);
    StartProgress(1);
}

void TMenuWindow::LogoButtonMouseEnter(TObject*) {
    if (Busy) return;
    DrawLogoFace(TButtonLook::Hover);
    ResetHover();
    const TLanguage* language = FindLanguage(Language);
    // By now the face is drawn and the old hover reset, so a language without the postal address
    // still gets the hover look, only with no text.
    if (!language || !language->PostalAddressOnLogo) return;
    DescriptionBox->SetTextEncoding(Publisher.PostalAddressText.Encoding);
    ShowDescription(Publisher.PostalAddressText.Text);
}

void TMenuWindow::LogoButtonMouseLeave(TObject*) {
    if (Busy) return;
    DrawLogoFace(TButtonLook::Rest);
    ResetHover();
}

// Leads to MainIniPath whichever page is showing; no history of visited pages is consulted.
void TMenuWindow::BackButtonClick(TObject*) {
    if (Busy) return;
    RequestPage(MainIniPath);
}

void TMenuWindow::BackButtonMouseEnter(TObject*) {
    if (Busy) return;
    DrawButtonFace(BackFace, BuiltInBitmap::BackFaceHover);
    ResetHover();
}

void TMenuWindow::BackButtonMouseLeave(TObject*) {
    if (Busy) return;
    DrawButtonFace(BackFace, BuiltInBitmap::BackFace);
    ResetHover();
}
