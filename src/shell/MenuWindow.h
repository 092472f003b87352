#pragma once

#include "frame/FrameButton.h"
#include "layout/Layout.h"
#include "pages/PageModel.h"
#include "shell/MenuState.h"
#include "vcl/controls/CGauge.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Timer.h"
#include "vcl/graphics/Bitmap.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A frame button at rest or under the mouse.
enum class TButtonLook { Rest, Hover };

// The frame built for the window as it is made, or for a page change (which repaints it).
enum class TFrameBuild { Startup, PageChange };

// The menu's one window: the frame's fixed controls, the page area, the description box and the
// launch feedback gauge, with the window's own handlers and the working methods of the menu.
class TMenuWindow : public TForm {
    // First of the members, so that the names below refer into a state already made.
    TMenuState FState;

public:
    explicit TMenuWindow(TComponent* owner);
    ~TMenuWindow() override;
    std::string ClassName() const override { return "TMenuWindow"; }

    // The menu's shared state, under the names the menu's code uses (see TMenuState).
    AnsiString& AppDir = FState.AppDir;
    AnsiString& ContentsDir = FState.ContentsDir;
    AnsiString& MainIniPath = FState.MainIniPath;
    AnsiString& NextIniPath = FState.NextIniPath;
    AnsiString& AboutPage = FState.AboutPage;
    AnsiString& ReaderOfferPol = FState.ReaderOfferPol;
    AnsiString& ReaderOfferEng = FState.ReaderOfferEng;
    int& Language = FState.Language;
    THoveredItem& Hovered = FState.Hovered;
    bool& Busy = FState.Busy;
    bool& ContentsMissing = FState.ContentsMissing;
    TBitmap& Background = FState.Background;
    TPublisher& Publisher = FState.Publisher;

    // The colour of the window, the links, the description box and the frame's flat parts.
    static constexpr TColor FrameColor = Layout::FrameColor;
    // The web and mail links' text, at rest and under the mouse.
    static constexpr TColor WebLinkColor = 0xBB0000;
    static constexpr TColor WebLinkHoverColor = clAqua;
    static constexpr TColor MailLinkColor = 217;
    static constexpr TColor MailLinkHoverColor = clFuchsia;

    TImage* CloseFace;
    TImage* PolishFlag;
    TImage* GermanFlag;
    TImage* EnglishFlag;
    TImage* RussianFlag;
    TTimer* FirstPageTimer;
    TLabel* WebLink;
    TLabel* MailLink;
    TPanel* PageArea;
    TImage* PageCover;
    TImage* LogoFace;
    TImage* BackFace;
    TLabel* CloseButton;
    TLabel* LogoButton;
    TLabel* BackButton;
    TTimer* PageChangeTimer;
    TMemo* DescriptionBox;
    TPanel* LaunchGauge;
    TCGauge* LaunchGaugeBar;
    TTimer* LaunchGaugeTimer;

    // Window handlers.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormPaint(TObject* sender);
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void FirstPageTick(TObject* sender);

    // Pages: building, teardown and navigation.
    void BuildPage(const TPageModel& page);
    void ClearPage();
    void PageChangeTick(TObject* sender);

    // The frame and its chrome.
    void BuildFrame(const TPageModel& page, TFrameBuild build);
    void StretchRows(int x, int y, int count, int length);
    void StretchColumns(int x, int y, int count, int length);

    // Languages.
    void FlagClick(TObject* sender);
    void ApplyLanguage();

    // Activation and launch feedback.
    void PictureClick(TObject* sender);
    void TitleClick(TObject* sender);
    void StartProgress(int n);
    void LaunchGaugeTick(TObject* sender);

    // Hover and description.
    void PictureMouseMove(TObject* sender, TShiftState shift, int x, int y);
    void TitleMouseEnter(TObject* sender);
    void ShowDescription(AnsiString text);
    // A description's lines: page definitions write its line breaks as "\n".
    static std::vector<AnsiString> DescriptionLines(AnsiString text);
    void ResetHover();
    // The keyboard's focus on a picture item or tool button: it looks as under the mouse, a
    // tool button shows its description; leaving, the page looks as at rest.
    void PictureEnter(TObject* sender);
    void PictureExit(TObject* sender);

    // Keyboard focus and assistive technology.
    std::vector<TControl*> AccessibleChildren() override;
    TAccessibleInfo AccessibleInfo(const TControl& control) override;
    bool Available() const override { return !FState.Busy; }
    // A page is complete: the window is named after it and the focus goes to its first item.
    void PageShown();
    // The window's name: the application's, and the page's first free text as shown.
    void UpdateCaption();

    // The frame's fixed buttons and links.
    TFrameButton& FrameButton(TFrameButtonKind kind) const;
    // Draws a built-in bitmap onto a frame button's picture.
    void DrawButtonFace(TImage* image, int resource);
    // Draws the logo button's face: the publisher's when the disc gives one, else the built-in one.
    void DrawLogoFace(TButtonLook look);
    // Asks for the page change to the page definition at path.
    void RequestPage(const AnsiString& path);

    // A page change is under way (from its tick to the end of its page build).
    bool PageChanging() const { return FPageChanging; }
    // The window has closed: the frame is no longer drawn and work that pumps messages stops.
    bool Closed() const { return FClosed; }

private:
    // Makes the window's fixed controls from their table (FixedControls.cpp).
    void MakeFixedControls();
    void MakeBackground(const AnsiString& path);
    void MakePictureItem(const TPictureItem& item, TTextEncoding encoding);
    void MakeFreeText(const TFreeText& item, TTextEncoding encoding);
    void MakeToolButton(const TToolButton& item, TTextEncoding encoding, int& stripUnits);
    void PaintChrome(int stripUnits, bool back, TBitmap& scratch);
    // A page build is over: the page is shown (PageShown) and traced once on screen, and a page
    // change asked for while it was under way is carried out now, once.
    void FinishPageChange();
    void LaunchTarget(const class TItemPicture& item);

    // Work that pumps messages stops when, meanwhile, the window closed or a newer page change
    // began: both own the page and the frame from then on.
    bool Interrupted(unsigned generation) const;
    bool PumpMessages(unsigned generation);
    // Runs a page change's work or a teardown. An error that escapes it puts Busy and the
    // page-change flag back before it goes on to its report, so the menu never stays inert.
    void RecoverOnError(const std::function<void()>& work);

    // The main page as read when the window was made, kept for its first page build.
    std::optional<TPageModel> FFirstPage;
    std::array<std::unique_ptr<TFrameButton>, 5> FFrameButtons;
    unsigned FPageGeneration = 0;
    bool FClosed = false;
    bool FPageChanging = false;
    bool FPageChangePending = false;

    // Binds a method of this form as an event handler.
    template <typename... A> auto Method(void (TMenuWindow::*m)(A...)) {
        return [this, m](A... a) { (this->*m)(a...); };
    }
};

// The menu's form, set while it is made (see TApplication::CreateForm) and cleared when it goes.
extern TMenuWindow* MenuWindow;

// The disc folder given on the command line; empty when the menu runs from its own folder.
extern AnsiString DiscFolder;

// The built-in publisher settings, shown when the disc's main page gives none.
extern const AnsiString WebAddress;
extern const AnsiString ContactAddress;
extern const AnsiString PostalAddressText;

// The path whose folder is the disc: the program itself, or a name inside the disc folder.
AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder);
