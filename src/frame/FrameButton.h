#pragma once

#include "pages/TargetRule.h"

#include <string>

class TLabel;
class TMenuWindow;

// The frame's fixed buttons and links.
enum class TFrameButtonKind { WebLink, MailLink, Logo, Back, Close };

// One of the frame's buttons or links: its look at rest and under the mouse (or the keyboard's
// focus), what it shows in the description box, and what a click does. The buttons do nothing
// while a page is being built, but for a click on Close; the links always answer.
class TFrameButton {
public:
    TFrameButton(TMenuWindow& window, TFrameButtonKind kind, TLabel& control);
    ~TFrameButton();
    TFrameButton(const TFrameButton&) = delete;
    TFrameButton& operator=(const TFrameButton&) = delete;

    TFrameButtonKind Kind() const { return FKind; }
    TLabel& Control() const { return FControl; }

    void Click();
    // What a click starts now: Close starts nothing a shell or a page change would.
    TClickTarget Target() const;
    void Enter();
    void Leave();

private:
    bool IsLink() const { return FKind == TFrameButtonKind::WebLink || FKind == TFrameButtonKind::MailLink; }
    bool IgnoredWhileBusy() const;
    // Under the mouse or at rest: the link's text colour or the button's face.
    void ShowLook(bool hovered);

    TMenuWindow& FWindow;
    TFrameButtonKind FKind;
    TLabel& FControl;
};
