#include "window/MenuWindow.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "vcl/controls/Application.h"
#include "vcl/graphics/Canvas.h"

#include "platform/CommandLine.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/RoundRectRegion.h"

TMenuWindow::TMenuWindow(TComponent* owner, TStartOptions options)
    : TSceneForm(owner, *this), FStart(std::move(options)) {
    KeyPreview = true;
    MakeTimers();
    Frame().MakeButtons(*this);
    // The focus on a frame button or link looks as the mouse over it does.
    for (TControl* c : FrameStops()) {
        c->OnEnter = c->OnMouseEnter;
        c->OnExit = c->OnMouseLeave;
    }
    for (const TLanguage& language : Languages())
        language.Flag(*this)->OnClick = [this](TObject* sender) { FLanguageSwitch.FlagClick(sender); };

    OnShow = Method(&TMenuWindow::FormShow);
    OnPaint = Method(&TMenuWindow::FormPaint);
    OnMouseDown = Method(&TMenuWindow::FormMouseDown);
    OnKeyDown = Method(&TMenuWindow::FormKeyDown);
    if (FStart.Outline) ShowOutline();
    OnCloseQuery = Method(&TMenuWindow::FormCloseQuery);
    OnClose = Method(&TMenuWindow::FormClose);

    FormCreate(this);
}

TMenuWindow::~TMenuWindow() = default;

void TMenuWindow::MakeTimers() {
    const struct {
        TTimer* TMenuWindow::*Field;
        const char* Name;
        int Interval;
        bool Enabled;
        void (*OnTimer)(TMenuWindow& window);
    } timers[] = {
        {&TMenuWindow::FirstPageTimer, "FirstPageTimer", 100, true,
         [](TMenuWindow& window) { window.Navigation().FirstPageTick(); }},
        {&TMenuWindow::PageChangeTimer, "PageChangeTimer", 100, false,
         [](TMenuWindow& window) { window.Navigation().PageChangeTick(); }},
        {&TMenuWindow::LaunchGaugeTimer, "LaunchGaugeTimer", 200, false,
         [](TMenuWindow& window) { window.Activation().LaunchGaugeTick(); }},
    };
    for (const auto& row : timers) {
        auto* timer = new TTimer(this);
        this->*row.Field = timer;
        timer->SetName(row.Name);
        if (!row.Enabled) timer->SetEnabled(false);
        timer->SetInterval(row.Interval);
        timer->OnTimer = [this, tick = row.OnTimer](TObject*) { tick(*this); };
    }
}

bool TMenuWindow::HoverAllowed() {
    return !FDisc.ContentsMissing() && FDisc.LookForContents();
}

void TMenuWindow::HandleMessages() {
    Application->ProcessMessages();
}

void TMenuWindow::BindPicture(TItemPicture& item) {
    item.OnClick = [this](TObject* sender) { FActivation.PictureClick(sender); };
    item.OnEnter = [this](TObject* sender) { Hover().PictureEnter(sender); };
    item.OnExit = [this](TObject* sender) { Hover().PictureExit(sender); };
    if (Layout::IsPageItem(item.Tag))
        item.OnMouseMove = [this](TObject* sender, TShiftState, int, int) { Hover().PictureMouseMove(sender); };
}

void TMenuWindow::BindTitle(TItemTitle& title) {
    title.OnClick = [this](TObject* sender) { FActivation.TitleClick(sender); };
    title.OnMouseEnter = [this](TObject* sender) { Hover().TitleMouseEnter(sender); };
}

void TMenuWindow::FormCreate(TObject*) {
    FDisc.Locate(Application->ExeName(), FStart.DiscFolder, FStart.Page);
    Hover().SetHovered({});
    FLanguageSwitch.SetCurrent(FStart.Language);
    FirstPageTimer->SetInterval(10);
    // The main page is read once: the publisher, the frame and the first page all come from it
    // (the frame and the first page from the page the menu was asked to start at, if another).
    TPageModel mainPage = ReadPage(FDisc.MainPage(), FDisc.ContentsFolder());
    Frame().SetPublisher(MakePublisher(mainPage.Publisher, mainPage.Encoding));
    TPageModel firstPage = FDisc.StartPage() == FDisc.MainPage() ? std::move(mainPage)
                                                                 : ReadPage(FDisc.StartPage(), FDisc.ContentsFolder());
    Application->SetTitle(MenuName);
    FLanguageSwitch.Apply();
    Frame().Build(firstPage, TFrameBuild::Startup);
    // Without the disc there is no frame and nothing read; the first build reads the page then.
    if (!FDisc.ContentsMissing()) FNavigation.KeepFirstPage(std::move(firstPage));
}

void TMenuWindow::FormShow(TObject*) {
    const TRect r = ClientRect();
    SetWindowRoundRect({0, 0, r.Right, r.Bottom}, Layout::WindowEllipse, Layout::WindowEllipse);
}

void TMenuWindow::FormPaint(TObject*) {
    if (!FClosed) Canvas()->Draw(0, 0, Frame().Background());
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
    // It keeps the disc and the author's modes, and starts at the main page.
    std::vector<std::string> parameters;
    if (FStart.Watch) parameters.emplace_back("--watch");
    if (FStart.Outline) parameters.emplace_back("--outline");
    if (!FStart.DiscFolder.empty()) parameters.push_back(Platform::QuoteArgument(FStart.DiscFolder));
    std::string line;
    for (const std::string& p : parameters)
        line += (line.empty() ? "" : " ") + p;
    if (!line.empty()) restart.Parameters = line;
    Platform::Shell().Execute(restart);
    Close();
}

void TMenuWindow::FormCloseQuery(TObject*, bool&) {
    // An open question goes with the window; what it offered is not started.
    Platform::CloseQuestions();
    OnPaint = nullptr;
    OnMouseDown = nullptr;
    FNavigation.RecoverOnError([this] { PageBuilder().Clear(); });
}

void TMenuWindow::FormClose(TObject*, TCloseAction&) {
    // The frame stays with the form; work still under way sees the flag and stops.
    FClosed = true;
    Application->Terminate();
}
