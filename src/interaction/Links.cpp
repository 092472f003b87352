// The frame's fixed controls: the web and mail links and the logo, back and close buttons.

#include "shell/CdRunMain.h"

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

void TForm1::DrawButtonFace(TImage* image, int resource) {
    TBitmap face;
    face.LoadFromResourceID(resource);
    image->Canvas()->Draw(0, 0, face);
}

void TForm1::DrawLogoFace(TButtonLook look) {
    const std::shared_ptr<TBitmap>& own = look == TButtonLook::Hover ? Publisher.LogoFaceHover : Publisher.LogoFace;
    if (!own) {
        DrawButtonFace(MenuLogoImg,
                       look == TButtonLook::Hover ? BuiltInBitmap::LogoFaceHover : BuiltInBitmap::LogoFace);
        return;
    }
    MenuLogoImg->Canvas()->Draw(0, 0, *own);
}

void TForm1::Label1Click(TObject*) {
    OpenAddress("http://" + Platform::SystemText(Label1->Caption(), Label1->TextEncoding()));
    StartProgress(1);
}

void TForm1::Label1MouseEnter(TObject*) {
    Label1->Font()->SetColor(WebLinkHoverColor);
    ResetHover();
    Memo->SetTextEncoding(Label1->TextEncoding());
    Memo->Add(Label1->Caption());
}

void TForm1::Label1MouseLeave(TObject*) {
    Label1->Font()->SetColor(WebLinkColor);
    ResetHover();
}

void TForm1::Label2Click(TObject*) {
    OpenAddress("mailto:" + Platform::SystemText(Label2->Caption(), Label2->TextEncoding()) + "?subject=temat");
    StartProgress(1);
}

void TForm1::Label2MouseEnter(TObject*) {
    Label2->Font()->SetColor(MailLinkHoverColor);
    ResetHover();
    Memo->SetTextEncoding(Label2->TextEncoding());
    Memo->Add(Label2->Caption());
}

void TForm1::Label2MouseLeave(TObject*) {
    Label2->Font()->SetColor(MailLinkColor);
    ResetHover();
}

void TForm1::MenuCloseLabelClick(TObject*) {
    Close();
}

void TForm1::MenuCloseLabelMouseEnter(TObject*) {
    if (Busy) return;
    DrawButtonFace(MenuCloseImg, BuiltInBitmap::CloseFaceHover);
    ResetHover();
}

void TForm1::MenuCloseLabelMouseLeave(TObject*) {
    if (Busy) return;
    DrawButtonFace(MenuCloseImg, BuiltInBitmap::CloseFace);
    ResetHover();
}

void TForm1::MenuLogoLabelClick(TObject*) {
    if (Busy) return;
    const TLanguage* language = FindLanguage(Language);
    if (!language) return;
    OpenAddress(AppDir + language->AboutFolder + AboutPage);
    StartProgress(1);
}

void TForm1::MenuLogoLabelMouseEnter(TObject*) {
    if (Busy) return;
    DrawLogoFace(TButtonLook::Hover);
    ResetHover();
    const TLanguage* language = FindLanguage(Language);
    if (!language || !language->PostalAddressOnLogo) return;
    Memo->SetTextEncoding(Publisher.PostalAddressText.Encoding);
    ShowDescription(Publisher.PostalAddressText.Text);
}

void TForm1::MenuLogoLabelMouseLeave(TObject*) {
    if (Busy) return;
    DrawLogoFace(TButtonLook::Rest);
    ResetHover();
}

void TForm1::MenuBackLabelClick(TObject*) {
    if (Busy) return;
    RequestPage(MainIniPath);
}

void TForm1::MenuBackLabelMouseEnter(TObject*) {
    if (Busy) return;
    DrawButtonFace(MenuBackImg, BuiltInBitmap::BackFaceHover);
    ResetHover();
}

void TForm1::MenuBackLabelMouseLeave(TObject*) {
    if (Busy) return;
    DrawButtonFace(MenuBackImg, BuiltInBitmap::BackFace);
    ResetHover();
}
