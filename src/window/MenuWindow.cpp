#include "window/MenuWindow.h"

#include "items/ItemPicture.h"
#include "items/Outline.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "resources/BuiltInBitmaps.h"
#include "vcl/controls/Application.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

#include "platform/CommandLine.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/RoundRectRegion.h"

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
    FFrame.MakeButtons();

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
    if (StartOptions.Outline)
        OnPaintOver = [this](TObject*) {
            if (!FClosed) PaintPageOutline();
        };
    OnCloseQuery = Method(&TMenuWindow::FormCloseQuery);
    OnClose = Method(&TMenuWindow::FormClose);

    FormCreate(this);
}

TMenuWindow::~TMenuWindow() = default;

void TMenuWindow::PaintPageOutline() {
    const std::optional<TPageModel>& page = FPageBuilder.Page();
    if (!page) return;
    TPageState state{FPageBuilder.BuiltIn(), FLanguageSwitch.Current(), 0};
    ForEachItem<TItemPicture>(*this, [&](const TItemPicture& picture) {
        if (Layout::IsPageItem(picture.Tag) && picture.PictureState() == TPictureState::Hover)
            state.Hovered = picture.Tag;
    });
    const auto sizes = [this](const std::string& path) -> std::optional<TPictureSize> {
        TPicture picture;
        try {
            FPictures.Load(picture, path);
        } catch (const Exception&) {
            return std::nullopt;
        }
        return TPictureSize{picture.Width(), picture.Height()};
    };
    PaintOutline(*page, state, LayoutPage(*page, state, sizes), *Canvas());
}

void TMenuWindow::BindPictureHandlers(TItemPicture& item) {
    item.OnClick = [this](TObject* sender) { FActivation.PictureClick(sender); };
    item.OnEnter = [this](TObject* sender) { FHover.PictureEnter(sender); };
    item.OnExit = [this](TObject* sender) { FHover.PictureExit(sender); };
}

void TMenuWindow::FormCreate(TObject*) {
    FDisc.Locate(Application->ExeName(), DiscFolder, StartOptions.Page);
    FHover.SetHovered({});
    SetColor(FrameColor);
    FLanguageSwitch.SetCurrent(StartOptions.Language);
    FirstPageTimer->SetInterval(10);
    WebLink->SetColor(FrameColor);
    MailLink->SetColor(FrameColor);
    // The main page is read once: the publisher, the frame and the first page all come from it
    // (the frame and the first page from the page the menu was asked to start at, if another).
    TPageModel mainPage = ReadPage(FDisc.MainPage(), FDisc.ContentsFolder());
    FFrame.SetPublisher(MakePublisher(mainPage.Publisher, mainPage.Encoding));
    TPageModel firstPage = FDisc.StartPage() == FDisc.MainPage() ? std::move(mainPage)
                                                                 : ReadPage(FDisc.StartPage(), FDisc.ContentsFolder());
    DescriptionBox->SetColor(FrameColor);
    Application->SetTitle("Velmora");
    FLanguageSwitch.Apply();
    FFrame.Build(firstPage, TFrameBuild::Startup);
    // Without the disc there is no frame and nothing read; the first build reads the page then.
    if (!FDisc.ContentsMissing()) FNavigation.KeepFirstPage(std::move(firstPage));
}

void TMenuWindow::FormShow(TObject*) {
    const TRect r = ClientRect();
    SetWindowRoundRect({0, 0, r.Right, r.Bottom}, Layout::WindowEllipse, Layout::WindowEllipse);
}

void TMenuWindow::FormPaint(TObject*) {
    if (!FClosed) Canvas()->Draw(0, 0, FFrame.Background());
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
    if (StartOptions.Watch) parameters.emplace_back("--watch");
    if (StartOptions.Outline) parameters.emplace_back("--outline");
    if (!DiscFolder.empty()) parameters.push_back(Platform::QuoteArgument(DiscFolder));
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
    FNavigation.RecoverOnError([this] { FPageBuilder.Clear(); });
}

void TMenuWindow::FormClose(TObject*, TCloseAction&) {
    // The frame stays with the form; work still under way sees the flag and stops.
    FClosed = true;
    Application->Terminate();
}
