#include "shell/MenuWindow.h"

#include "pages/PageReader.h"
#include "resources/BuiltInBitmaps.h"
#include "shell/Languages.h"
#include "shell/Settings.h"
#include "vcl/core/Application.h"
#include "vcl/graphics/Canvas.h"

#include "platform/CommandLine.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/Paths.h"
#include "platform/RoundRectRegion.h"

TMenuWindow* MenuWindow = nullptr;
AnsiString DiscFolder;

const AnsiString WebAddress = VELMORA_WEB_ADDRESS;
const AnsiString ContactAddress = VELMORA_CONTACT_ADDRESS;
const AnsiString PostalAddressText = VELMORA_POSTAL_ADDRESS;

AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder) {
    if (discFolder.empty()) return exeName;
    const int slash = Platform::LastDelimiter("/\\", exeName);
    const AnsiString name = exeName.substr(size_t(slash));
    const char last = discFolder.back();
    return discFolder + (last == '/' || last == '\\' ? "" : "/") + name;
}

TMenuWindow::TMenuWindow(TComponent* owner) : TForm(owner) {
    RegisterBuiltInBitmaps();
    SetBounds(0, 0, Layout::WindowWidth, Layout::WindowHeight);
    BorderStyle = TBorderStyle::bsNone;
    KeyPreview = true;
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    Font()->SetCharset(DEFAULT_CHARSET);

    MakeFixedControls();
    const std::pair<TFrameButtonKind, TLabel*> frameButtons[] = {{TFrameButtonKind::WebLink, WebLink},
                                                                 {TFrameButtonKind::MailLink, MailLink},
                                                                 {TFrameButtonKind::Close, CloseButton},
                                                                 {TFrameButtonKind::Logo, LogoButton},
                                                                 {TFrameButtonKind::Back, BackButton}};
    for (const auto& [kind, control] : frameButtons)
        FFrameButtons[size_t(kind)] = std::make_unique<TFrameButton>(*this, kind, *control);

    // The keyboard's order: the page's pictures by section number and the tool buttons (their
    // tags, 1 to 108), then the flags, the logo, the links, Back and Close. The focus on a frame
    // button or link looks as the mouse over it does.
    int order = Layout::FrameTabOrder;
    for (const TLanguage& language : Languages()) {
        language.Flag(*this)->SetTabStop(true);
        language.Flag(*this)->SetTabOrder(order++);
    }
    for (TControl* c : std::initializer_list<TControl*>{LogoButton, WebLink, MailLink, BackButton, CloseButton}) {
        c->SetTabStop(true);
        c->SetTabOrder(order++);
        c->OnEnter = c->OnMouseEnter;
        c->OnExit = c->OnMouseLeave;
    }
    FocusColor = 0x3C0000;
    FocusHaloColor = FrameColor;

    OnShow = Method(&TMenuWindow::FormShow);
    OnPaint = Method(&TMenuWindow::FormPaint);
    OnMouseDown = Method(&TMenuWindow::FormMouseDown);
    OnKeyDown = Method(&TMenuWindow::FormKeyDown);
    OnCloseQuery = Method(&TMenuWindow::FormCloseQuery);
    OnClose = Method(&TMenuWindow::FormClose);

    FormCreate(this);
}

TFrameButton& TMenuWindow::FrameButton(TFrameButtonKind kind) const {
    return *FFrameButtons[size_t(kind)];
}

TMenuWindow::~TMenuWindow() {
    if (MenuWindow == this) MenuWindow = nullptr;
}

void TMenuWindow::FormCreate(TObject*) {
    AppDir = Platform::ExtractFileDir(ProgramLocation(Application->ExeName(), DiscFolder));
    if (Platform::LastDelimiter("/", AppDir) != int(AppDir.size())) AppDir += "/";
    ContentsDir = AppDir + "Contents/";
    MainIniPath = ContentsDir + "autorun.ini";
    Hovered = {};
    SetColor(FrameColor);
    Language = 1;
    FirstPageTimer->SetInterval(10);
    WebLink->SetColor(FrameColor);
    // The main page is read once: the publisher, the frame and the first page all come from it.
    TPageModel mainPage = ReadPage(MainIniPath, ContentsDir);
    Publisher = MakePublisher(mainPage.Publisher, mainPage.Encoding);
    WebLink->SetTextEncoding(Publisher.WebAddress.Encoding);
    WebLink->SetCaption(Publisher.WebAddress.Text);
    MailLink->SetColor(FrameColor);
    MailLink->SetTextEncoding(Publisher.ContactAddress.Encoding);
    MailLink->SetCaption(Publisher.ContactAddress.Text);
    DescriptionBox->SetColor(FrameColor);
    AboutPage = "about.htm";
    Application->SetTitle("Velmora");
    ApplyLanguage();
    BuildFrame(mainPage, TFrameBuild::Startup);
    // Without the disc there is no frame and nothing read; the first build reads the page then.
    if (!ContentsMissing) FFirstPage = std::move(mainPage);
}

void TMenuWindow::FormShow(TObject*) {
    const TRect r = ClientRect();
    SetWindowRoundRect({0, 0, r.Right, r.Bottom}, Layout::WindowEllipse, Layout::WindowEllipse);
}

void TMenuWindow::FormPaint(TObject*) {
    if (!FClosed) Canvas()->Draw(0, 0, Background);
}

void TMenuWindow::FormMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft) return;
    BeginWindowMove();
}

void TMenuWindow::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F11) return;
    // A new copy of the menu on the same disc; this one closes whether or not it started.
    Platform::TShellRequest restart;
    restart.Verb = "open";
    restart.File = Application->ExeName();
    if (!DiscFolder.empty()) restart.Parameters = Platform::QuoteArgument(DiscFolder);
    Platform::Shell().Execute(restart);
    Close();
}

void TMenuWindow::FormCloseQuery(TObject*, bool&) {
    // An open question goes with the window; what it offered is not started.
    Platform::CloseQuestions();
    OnPaint = nullptr;
    OnMouseDown = nullptr;
    RecoverOnError([this] { ClearPage(); });
}

void TMenuWindow::FormClose(TObject*, TCloseAction&) {
    // The frame stays with the form; work still under way sees the flag and stops.
    FClosed = true;
    Application->Terminate();
}

void TMenuWindow::FirstPageTick(TObject*) {
    // The first page is built only once the window is on screen; a tick that comes while the
    // form is still being made waits for the next one.
    if (!Shown()) return;
    FirstPageTimer->SetEnabled(false);
    PageCover->SetVisible(false);
    FPageChanging = true;
    RecoverOnError([this] {
        const TPageModel page = FFirstPage ? std::move(*FFirstPage) : ReadPage(MainIniPath, ContentsDir);
        FFirstPage.reset();
        BuildPage(page);
    });
    FinishPageChange();
}

bool TMenuWindow::Interrupted(unsigned generation) const {
    return FClosed || Closing() || generation != FPageGeneration;
}

bool TMenuWindow::PumpMessages(unsigned generation) {
    Application->ProcessMessages();
    return !Interrupted(generation);
}
