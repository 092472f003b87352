/*
 * Builds the menu's borderless main window and carries it from start-up to closing. The
 * constructor makes and wires the controls, then calls FormCreate, which works out the disc
 * folder, reads the main page and builds the frame. The page itself waits for the first TimerLogo
 * tick after the window is on screen, and FFirstPage carries the page already read across that
 * gap. Closing runs through FormCloseQuery, which tears the page down, and FormClose, which sets
 * FClosed. Work that pumps messages checks that flag and FPageGeneration through Interrupted.
 */
#include "shell/CdRunMain.h"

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

TForm1* Form1 = nullptr;
// Has to be set before the form is made, because FormCreate reads it from inside the constructor.
AnsiString DiscFolder;

const AnsiString WebAddress = VELMORA_WEB_ADDRESS;
const AnsiString ContactAddress = VELMORA_CONTACT_ADDRESS;
const AnsiString PostalAddressText = VELMORA_POSTAL_ADDRESS;

namespace {

void Place(TControl* control, const Layout::TBox& box) {
    control->SetBounds(box.Left, box.Top, box.Width, box.Height);
}

} // namespace

// LastDelimiter counts from one, so its result used as a zero-based offset is the first character
// after the separator. "/opt/menu/run" gives 10 and the name "run"; with the disc folder
// "/media/cd" the result is "/media/cd/run". A folder that already ends in either kind of slash
// gets no second one.
AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder) {
    if (discFolder.empty()) return exeName;
    const int slash = Platform::LastDelimiter("/\\", exeName);
    const AnsiString name = exeName.substr(size_t(slash));
    const char last = discFolder.back();
    return discFolder + (last == '/' || last == '\\' ? "" : "/") + name;
}

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    // Comes first so that built-in pictures can be found by number by the time FormCreate builds
    // the frame.
    RegisterBuiltInBitmaps();
    SetBounds(0, 0, Layout::WindowWidth, Layout::WindowHeight);
    BorderStyle = TBorderStyle::bsNone;
    // The form sees keys before the focused control does, so F11 works wherever the focus is.
    KeyPreview = true;
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    Font()->SetCharset(DEFAULT_CHARSET);

    // Controls in the order they are made: a later one lies over an earlier one.
    auto makeImage = [this](TWinControl* parent, const Layout::TBox& box) {
        // The form is the owner whatever the parent is; the parent only decides what the picture
        // lies in and what its box is measured from.
        auto* img = new TImage(this);
        img->SetParent(parent);
        Place(img, box);
        return img;
    };
    // Makes a captionless, see-through label that serves as the mouse and focus area over a
    // button's picture. Automatic sizing goes off before the box is set, or the empty caption
    // could shrink the area.
    auto makeButtonLabel = [this](const Layout::TBox& box) {
        auto* lab = new TLabel(this);
        lab->SetParent(this);
        lab->SetAutoSize(false);
        Place(lab, box);
        lab->SetTransparent(true);
        lab->SetShowHint(true);
        return lab;
    };
    // The fixed box matters because FormCreate replaces the caption later: the new text is centred
    // in the same area instead of resizing it.
    auto makeLink = [this](const Layout::TBox& box, const char* caption, int fontHeight, TColor fontColor) {
        auto* lab = new TLabel(this);
        lab->SetParent(this);
        lab->SetAutoSize(false);
        Place(lab, box);
        lab->SetCaption(caption);
        lab->SetAlignment(taCenter);
        lab->SetColor(FrameColor);
        lab->Font()->SetName("MS Sans Serif");
        lab->Font()->SetHeight(fontHeight);
        lab->Font()->SetStyle(fsBold | fsUnderline);
        lab->Font()->SetColor(fontColor);
        lab->Font()->SetCharset(DEFAULT_CHARSET);
        lab->SetCursor(crHandPoint);
        return lab;
    };

    MenuCloseImg = makeImage(this, Layout::CloseButton);
    MenuCloseImg->SetName("MenuCloseImg");
    MenuCloseImg->SetCenter(true);
    MenuCloseImg->SetTransparent(true);

    // The flags in the order they are made, at their places until a page's frame moves them.
    for (const int code : {1, 3, 2, 4}) {
        // The lookup result is used without a check, so each code listed here needs an entry in
        // the language table. The code less one is also the index of the resting place: code 3
        // takes FlagsAtRest[2].
        const TLanguage& language = *FindLanguage(code);
        TImage* flag = makeImage(this, {Layout::FlagsAtRest[size_t(code - 1)], Layout::FlagsAtRestTop,
                                        Layout::FlagWidth, Layout::FlagHeight});
        flag->SetName(language.FlagName);
        // The flags share one click handler, and the tag is where each keeps its own language
        // code.
        flag->Tag = language.Code;
        flag->SetProportional(true);
        flag->SetVisible(false);
        flag->SetShowHint(false);
        flag->SetParentShowHint(false);
        // Stores the picture in the form's own member for that language; the loops over
        // Languages() further down reach the flags through it.
        language.Flag(*this) = flag;
    }

    Label1 = makeLink(Layout::WebLink, "www", -16, WebLinkColor);
    Label1->SetName("Label1");
    Label2 = makeLink(Layout::MailLink, "mail", -13, MailLinkColor);
    Label2->SetName("Label2");

    MenuLogoImg = makeImage(this, Layout::LogoButton);
    MenuLogoImg->SetName("MenuLogoImg");
    MenuLogoImg->SetCenter(true);
    MenuLogoImg->SetTransparent(true);
    MenuBackImg = makeImage(this, Layout::BackButton);
    MenuBackImg->SetName("MenuBackImg");
    MenuBackImg->SetCenter(true);
    MenuBackImg->SetTransparent(true);

    // These labels take the same boxes as the pictures made above and must be made after them, so
    // that they lie on top and receive the mouse.
    MenuCloseLabel = makeButtonLabel(Layout::CloseButton);
    MenuCloseLabel->SetName("MenuCloseLabel");
    MenuLogoLabel = makeButtonLabel(Layout::LogoButton);
    MenuLogoLabel->SetName("MenuLogoLabel");
    MenuBackLabel = makeButtonLabel(Layout::BackButton);
    MenuBackLabel->SetName("MenuBackLabel");

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Place(Panel1, Layout::PageArea);
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetColor(clWhite);

    // Covers the whole page area until TimerLogoTimer hides it just before the first page is
    // built.
    Image1 = makeImage(Panel1, {0, 0, Layout::PageArea.Width, Layout::PageArea.Height});
    Image1->SetName("Image1");
    Image1->SetAlign(alClient);
    Image1->SetCenter(true);
    Image1->SetTransparent(true);

    Memo = new TMemo(this);
    Memo->SetName("Memo");
    Memo->SetParent(this);
    Place(Memo, Layout::DescriptionBox);
    Memo->ReadOnly = true;
    Memo->WordWrap = false;
    Memo->SetTabStop(false);
    Memo->BorderStyle = TBorderStyle::bsNone;
    Memo->SetColor(FrameColor);
    Memo->Font()->SetName("MS Sans Serif");
    Memo->Font()->SetHeight(-13);
    Memo->Font()->SetStyle(fsBold);
    Memo->Font()->SetColor(0x3C0000);
    Memo->Font()->SetCharset(DEFAULT_CHARSET);

    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Place(Panel2, Layout::LaunchGauge);
    Panel2->SetBevelOuter(bvNone);
    // Hiding the panel hides the gauge inside it as well.
    Panel2->SetVisible(false);

    CGauge1 = new TCGauge(this);
    CGauge1->SetName("CGauge1");
    CGauge1->SetParent(Panel2);
    CGauge1->SetAlign(alClient);
    CGauge1->SetForeColor(clBlue);
    CGauge1->SetProgress(10);

    TimerLogo = new TTimer(this);
    TimerLogo->SetName("TimerLogo");
    TimerLogo->SetInterval(100);
    // Unlike the two timers below, this one is not switched off here, since its tick is what
    // starts the first page.
    TimerLogo->OnTimer = Method(&TForm1::TimerLogoTimer);
    TimerNewIni = new TTimer(this);
    TimerNewIni->SetName("TimerNewIni");
    TimerNewIni->SetEnabled(false);
    TimerNewIni->SetInterval(100);
    TimerNewIni->OnTimer = Method(&TForm1::TimerNewIniTimer);
    TimerProgress = new TTimer(this);
    TimerProgress->SetName("TimerProgress");
    TimerProgress->SetEnabled(false);
    TimerProgress->SetInterval(200);
    TimerProgress->OnTimer = Method(&TForm1::TimerProgressTimer);

    for (const TLanguage& language : Languages())
        language.Flag(*this)->OnClick = Method(&TForm1::ImagePolClick);
    Label1->OnClick = Method(&TForm1::Label1Click);
    Label1->OnMouseEnter = Method(&TForm1::Label1MouseEnter);
    Label1->OnMouseLeave = Method(&TForm1::Label1MouseLeave);
    Label2->OnClick = Method(&TForm1::Label2Click);
    Label2->OnMouseEnter = Method(&TForm1::Label2MouseEnter);
    Label2->OnMouseLeave = Method(&TForm1::Label2MouseLeave);
    MenuCloseLabel->OnClick = Method(&TForm1::MenuCloseLabelClick);
    MenuCloseLabel->OnMouseEnter = Method(&TForm1::MenuCloseLabelMouseEnter);
    MenuCloseLabel->OnMouseLeave = Method(&TForm1::MenuCloseLabelMouseLeave);
    MenuLogoLabel->OnClick = Method(&TForm1::MenuLogoLabelClick);
    MenuLogoLabel->OnMouseEnter = Method(&TForm1::MenuLogoLabelMouseEnter);
    MenuLogoLabel->OnMouseLeave = Method(&TForm1::MenuLogoLabelMouseLeave);
    MenuBackLabel->OnClick = Method(&TForm1::MenuBackLabelClick);
    MenuBackLabel->OnMouseEnter = Method(&TForm1::MenuBackLabelMouseEnter);
    MenuBackLabel->OnMouseLeave = Method(&TForm1::MenuBackLabelMouseLeave);

    // The keyboard's order: the page's pictures by section number and the tool buttons (their
    // tags, 1 to 108), then the flags, the logo, the links, Back and Close. The focus on a frame
    // button or link looks as the mouse over it does.
    int order = Layout::FrameTabOrder;
    for (const TLanguage& language : Languages()) {
        language.Flag(*this)->SetTabStop(true);
        language.Flag(*this)->SetTabOrder(order++);
    }
    for (TControl* c : std::initializer_list<TControl*>{MenuLogoLabel, Label1, Label2, MenuBackLabel, MenuCloseLabel}) {
        c->SetTabStop(true);
        c->SetTabOrder(order++);
        // Takes over the mouse handlers as they stand at this point, so they must be assigned
        // before this loop.
        c->OnEnter = c->OnMouseEnter;
        c->OnExit = c->OnMouseLeave;
    }
    FocusColor = 0x3C0000;
    FocusHaloColor = FrameColor;

    OnShow = Method(&TForm1::FormShow);
    OnPaint = Method(&TForm1::FormPaint);
    OnMouseDown = Method(&TForm1::FormMouseDown);
    OnKeyDown = Method(&TForm1::FormKeyDown);
    OnCloseQuery = Method(&TForm1::FormCloseQuery);
    OnClose = Method(&TForm1::FormClose);

    // Called last because it fills in captions, colours and the frame on controls that must all
    // exist by then.
    FormCreate(this);
}

TForm1::~TForm1() {
    // Only the form the pointer refers to clears it, so destroying another instance leaves the
    // current one reachable.
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate(TObject*) {
    AppDir = Platform::ExtractFileDir(ProgramLocation(Application->ExeName(), DiscFolder));
    // The paths below are joined by plain appending, so the folder must end in a slash. A root
    // folder "/" already does: the last slash is at 1 and the length is 1, so nothing is added.
    // "/media/cd" becomes "/media/cd/", and its pages are looked for in "/media/cd/Contents/".
    if (Platform::LastDelimiter("/", AppDir) != int(AppDir.size())) AppDir += "/";
    ContentsDir = AppDir + "Contents/";
    MainIniPath = ContentsDir + "autorun.ini";
    HoverKey = 0;
    SetColor(FrameColor);
    // Set before ApplyLanguage and BuildFrame run, so that both start from a valid language code.
    Language = 1;
    // Replaces the constructor's 100 milliseconds, so the first page follows soon after the window
    // appears.
    TimerLogo->SetInterval(10);
    Label1->SetColor(FrameColor);
    // The main page is read once: the publisher, the frame and the first page all come from it.
    TPageModel mainPage = ReadPage(MainIniPath, ContentsDir);
    Publisher = MakePublisher(mainPage.Publisher, mainPage.Encoding);
    Label1->SetTextEncoding(Publisher.WebAddress.Encoding);
    Label1->SetCaption(Publisher.WebAddress.Text);
    Label2->SetColor(FrameColor);
    Label2->SetTextEncoding(Publisher.ContactAddress.Encoding);
    Label2->SetCaption(Publisher.ContactAddress.Text);
    Memo->SetColor(FrameColor);
    AboutPage = "about.htm";
    Application->SetTitle("Velmora");
    ApplyLanguage();
    // Needs the page whole, so the page is moved into FFirstPage only after this call.
    BuildFrame(mainPage, TFrameBuild::Startup);
    // Without the disc there is no frame and nothing read; the first build reads the page then.
    if (!ContentsMissing) FFirstPage = std::move(mainPage);
}

void TForm1::FormShow(TObject*) {
    const TRect r = ClientRect();
    // Uses the client size at the time of showing; the same value for both corner axes makes the
    // corners circular.
    SetWindowRoundRect({0, 0, r.Right, r.Bottom}, Layout::WindowEllipse, Layout::WindowEllipse);
}

void TForm1::FormPaint(TObject*) {
    if (!FClosed) Canvas()->Draw(0, 0, Background);
}

// With no title bar to hold, the window is dragged by its own surface, with the left button only.
void TForm1::FormMouseDown(TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft) return;
    BeginWindowMove();
}

void TForm1::FormKeyDown(TObject*, unsigned short& key, TShiftState) {
    if (key != VK_F11) return;
    // A new copy of the menu on the same disc; this one closes whether or not it started.
    Platform::TShellRequest restart;
    restart.Verb = "open";
    restart.File = Application->ExeName();
    // Quoted so that a folder with spaces reaches the new copy as one argument. Without a disc
    // folder no argument is passed, and the new copy uses its own folder as this one does.
    if (!DiscFolder.empty()) restart.Parameters = Platform::QuoteArgument(DiscFolder);
    Platform::Shell().Execute(restart);
    Close();
}

// The flag that could refuse the close is left unnamed and untouched, so this handler never keeps
// the window open.
void TForm1::FormCloseQuery(TObject*, bool&) {
    // An open question goes with the window; what it offered is not started.
    Platform::CloseQuestions();
    // Painting and dragging are detached before the teardown, so neither handler can run against a
    // half-cleared page.
    OnPaint = nullptr;
    OnMouseDown = nullptr;
    RecoverOnError([this] { ClearPage(); });
}

void TForm1::FormClose(TObject*, TCloseAction&) {
    // The frame stays with the form; work still under way sees the flag and stops.
    FClosed = true;
    Application->Terminate();
}

void TForm1::TimerLogoTimer(TObject*) {
    // The first page is built only once the window is on screen; a tick that comes while the
    // form is still being made waits for the next one.
    if (!Shown()) return;
    // Switched off before the build starts: a build that pumps messages could otherwise be entered
    // again by the next tick.
    TimerLogo->SetEnabled(false);
    Image1->SetVisible(false);
    FPageChanging = true;
    RecoverOnError([this] {
        // The kept page serves once. It is moved into a local, so the reset below drops only the
        // emptied original and the build works on its own data.
        const TPageModel page = FFirstPage ? std::move(*FFirstPage) : ReadPage(MainIniPath, ContentsDir);
        FFirstPage.reset();
        BuildPage(page);
    });
    FinishPageChange();
}

// The caller passes the generation its work began with. Work begun at 4 is interrupted once the
// counter reads 5; since only equality is tested, a counter that wraps round does no harm.
bool TForm1::Interrupted(unsigned generation) const {
    return FClosed || Closing() || generation != FPageGeneration;
}

// The check follows the pumping because a handler run by it may close the window or start another
// page. On false the caller must stop at once and leave the page and the frame alone.
bool TForm1::PumpMessages(unsigned generation) {
    Application->ProcessMessages();
    return !Interrupted(generation);
}
