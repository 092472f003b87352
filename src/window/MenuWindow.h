#pragma once

#include "disc/Disc.h"
#include "interaction/Activation.h"
#include "languages/LanguageSwitch.h"
#include "pages/Navigation.h"
#include "scene/SceneForm.h"
#include "vcl/core/Timer.h"

#include <string>
#include <vector>

// The menu's one window: the scene of the frame and the page, the timers that move between pages
// and the window's own handlers. What the menu does is done by its parts, each owning the state
// it changes.
// (The hooks come first: the scene holds on to them as it is made.)
class TMenuWindow : private TSceneHooks, public TSceneForm {
public:
    explicit TMenuWindow(TComponent* owner, TStartOptions options = {});
    ~TMenuWindow() override;
    std::string ClassName() const override { return "TMenuWindow"; }

    TTimer* FirstPageTimer;
    TTimer* PageChangeTimer;
    TTimer* LaunchGaugeTimer;

    // The menu's parts; the scene's (the page builder, the frame, hovering, the pictures) are the
    // form's.
    TDisc& Disc() { return FDisc; }
    // How the menu was started.
    const TStartOptions& StartOptions() const { return FStart; }
    TNavigation& Navigation() { return FNavigation; }
    TActivation& Activation() { return FActivation; }
    TLanguageSwitch& LanguageSwitch() { return FLanguageSwitch; }

    // Window handlers.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormPaint(TObject* sender);
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);

    // The window has closed: the frame is no longer drawn and work that handles messages stops.
    bool Closed() const override { return FClosed; }

private:
    // What the scene asks of the window.
    bool ContentsStillThere() override { return FDisc.ContentsStillThere(); }
    bool HoverAllowed() override;
    void HandleMessages() override;
    // Every picture item and tool button: a click, and the keyboard's focus coming and going; a
    // page's item also the pointer moving over it.
    void BindPicture(TItemPicture& item) override;
    void BindTitle(TItemTitle& title) override;
    void MakeTimers();

    TStartOptions FStart;
    TDisc FDisc;
    TNavigation FNavigation{*this};
    TActivation FActivation{*this};
    TLanguageSwitch FLanguageSwitch{*this};
    bool FClosed = false;

    // Binds a method of this form as an event handler.
    template <typename... A> auto Method(void (TMenuWindow::*m)(A...)) {
        return [this, m](A... a) { (this->*m)(a...); };
    }
};
