#pragma once

#include "disc/Disc.h"
#include "frame/Frame.h"
#include "interaction/Accessibility.h"
#include "interaction/Activation.h"
#include "interaction/Hover.h"
#include "languages/LanguageSwitch.h"
#include "layout/Layout.h"
#include "pages/Navigation.h"
#include "pages/PageBuilder.h"
#include "vcl/controls/CGauge.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Timer.h"
#include "vcl/graphics/PictureCache.h"

#include <string>
#include <vector>

// The menu's one window: the frame's fixed controls, the page area, the description box and the
// launch gauge, with the window's own handlers. What the menu does is done by its parts, each
// owning the state it changes.
class TItemPicture;

class TMenuWindow : public TForm {
public:
    explicit TMenuWindow(TComponent* owner);
    ~TMenuWindow() override;
    std::string ClassName() const override { return "TMenuWindow"; }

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

    // The menu's parts.
    TDisc& Disc() { return FDisc; }
    TPageBuilder& PageBuilder() { return FPageBuilder; }
    TNavigation& Navigation() { return FNavigation; }
    TFrame& Frame() { return FFrame; }
    THover& Hover() { return FHover; }
    TActivation& Activation() { return FActivation; }
    TLanguageSwitch& LanguageSwitch() { return FLanguageSwitch; }
    TAccessibility& Accessibility() { return FAccessibility; }
    // The pictures of the items and tool buttons, decoded once per file version.
    TPictureCache& Pictures() { return FPictures; }
    const TPageBuilder& PageBuilder() const { return FPageBuilder; }

    // Window handlers.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormPaint(TObject* sender);
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);

    // Binds the handlers every picture item and tool button has: a click, and the keyboard's
    // focus coming and going.
    void BindPictureHandlers(TItemPicture& item);

    // Keyboard focus and assistive technology.
    std::vector<TControl*> AccessibleChildren() override { return FAccessibility.Children(); }
    TAccessibleInfo AccessibleInfo(const TControl& control) override { return FAccessibility.Info(control); }
    bool Available() const override { return !FPageBuilder.Busy(); }

    // The window has closed: the frame is no longer drawn and work that handles messages stops.
    bool Closed() const { return FClosed; }

private:
    // The author's outline over the page as it stands.
    void PaintPageOutline();
    // Makes the window's fixed controls from their table (FixedControls.cpp).
    void MakeFixedControls();

    TDisc FDisc;
    TPictureCache FPictures;
    TPageBuilder FPageBuilder{*this};
    TNavigation FNavigation{*this};
    TFrame FFrame{*this};
    THover FHover{*this};
    TActivation FActivation{*this};
    TLanguageSwitch FLanguageSwitch{*this};
    TAccessibility FAccessibility{*this};
    bool FClosed = false;

    // Binds a method of this form as an event handler.
    template <typename... A> auto Method(void (TMenuWindow::*m)(A...)) {
        return [this, m](A... a) { (this->*m)(a...); };
    }
};
