#pragma once

#include "frame/Frame.h"
#include "interaction/Accessibility.h"
#include "interaction/Hover.h"
#include "layout/Layout.h"
#include "pages/PageBuilder.h"
#include "vcl/controls/CGauge.h"
#include "vcl/controls/Form.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/controls/Panel.h"
#include "vcl/graphics/PictureCache.h"

#include <vector>

class TItemPicture;
class TItemTitle;

// The fixed controls of the menu's window, each made once with the form.
struct TMenuControls {
    TImage* CloseFace = nullptr;
    TImage* PolishFlag = nullptr;
    TImage* GermanFlag = nullptr;
    TImage* EnglishFlag = nullptr;
    TImage* RussianFlag = nullptr;
    TLabel* WebLink = nullptr;
    TLabel* MailLink = nullptr;
    TPanel* PageArea = nullptr;
    TImage* PageCover = nullptr;
    TImage* LogoFace = nullptr;
    TImage* BackFace = nullptr;
    TLabel* CloseButton = nullptr;
    TLabel* LogoButton = nullptr;
    TLabel* BackButton = nullptr;
    TMemo* DescriptionBox = nullptr;
    TPanel* LaunchGauge = nullptr;
    TCGauge* LaunchGaugeBar = nullptr;
};

// What the one who shows a scene does while it is built and used. A scene on its own, drawn
// into pixels, has a disc that never goes away, no messages to handle and items that answer
// nothing: these defaults.
class TSceneHooks {
public:
    // The disc's contents are still where the page was read from: a build stops where they are not.
    virtual bool ContentsStillThere() { return true; }
    // Hovering may show anything now.
    virtual bool HoverAllowed() { return true; }
    // The messages waiting, handled between one item and the next.
    virtual void HandleMessages() {}
    // The window has closed: work under way stops.
    virtual bool Closed() const { return false; }
    // The handlers of a page's picture item or a tool button, made with its tag set.
    virtual void BindPicture(TItemPicture&) {}
    virtual void BindTitle(TItemTitle&) {}

protected:
    ~TSceneHooks() = default;
};

// A form with the menu's frame and a page on it: the fixed controls, the chrome painted for a
// page, the page's items built from its model, the language they show and the item under the
// pointer. The menu's window is one; the renderer and the site draw another, with no window.
class TSceneForm : public TForm, public TMenuControls {
public:
    // The colour of the window, the links, the description box and the frame's flat parts.
    static constexpr TColor FrameColor = Layout::FrameColor;
    // The web and mail links' text, at rest and under the mouse.
    static constexpr TColor WebLinkColor = 0xBB0000;
    static constexpr TColor WebLinkHoverColor = clAqua;
    static constexpr TColor MailLinkColor = 217;
    static constexpr TColor MailLinkHoverColor = clFuchsia;
    // The menu's name, as its window is called.
    static constexpr const char* MenuName = "Velmora";

    // The form's fixed controls are made here; `hooks` must outlive the form.
    TSceneForm(TComponent* owner, TSceneHooks& hooks);
    ~TSceneForm() override;
    std::string ClassName() const override { return "TSceneForm"; }

    TSceneHooks& Hooks() const { return FHooks; }
    // The pictures of the items and tool buttons, decoded once per file version.
    TPictureCache& Pictures() { return FPictures; }
    TFrame& Frame() { return FFrame; }
    const TFrame& Frame() const { return FFrame; }
    TPageBuilder& PageBuilder() { return FPageBuilder; }
    const TPageBuilder& PageBuilder() const { return FPageBuilder; }
    THover& Hover() { return FHover; }
    TAccessibility& Accessibility() { return FAccessibility; }

    // What screen readers are told of the page.
    std::vector<TControl*> AccessibleChildren() override { return FAccessibility.Children(); }
    TAccessibleInfo AccessibleInfo(const TControl& control) override { return FAccessibility.Info(control); }
    bool Available() const override { return !FPageBuilder.Busy(); }

    // The language the scene shows: its code, 1 to 4 (Polish, English, German, Russian).
    int Language() const { return FLanguage; }
    void SetLanguage(int code) { FLanguage = code; }
    // Every item, the form's character set and the frame buttons' hints in the language shown.
    void ApplyLanguage();

    // The author's outline drawn over the page as it stands, from now on.
    void ShowOutline();
    // The size of the picture a name gives, as the items load it; none when it cannot be read.
    std::optional<TPictureSize> PictureSize(const std::string& path);
    // The boxes of the page's picture item `number` marked as an author's selection (0: none).
    void ShowSelection(int number);

    // The frame's stops for the keyboard after the flags, in their order: the logo, the links,
    // Back and Close.
    std::vector<TControl*> FrameStops() const;

private:
    // Makes the fixed controls from their table (SceneControls.cpp).
    void MakeFixedControls();
    // The outline and the selection, over everything else.
    void PaintOver();

    TSceneHooks& FHooks;
    TPictureCache FPictures;
    TPageBuilder FPageBuilder{*this};
    TFrame FFrame{*this};
    THover FHover{*this};
    TAccessibility FAccessibility{*this};
    int FLanguage = 0;
    bool FOutline = false;
    int FSelected = 0;
};
