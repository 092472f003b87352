// Fitting the window frame to a page: language flags, tool buttons, back button, chrome; the
// frame's buttons and the publisher's links.

#include "frame/Frame.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "pages/PageLayout.h"
#include "vcl/core/Trace.h"

#include "scene/SceneForm.h"

// FButtons is indexed by the kind's value, so the table's order is free, but each of the five
// kinds has to be in it: Button() dereferences its slot directly. Meant to run once per window:
// assigning over a filled slot constructs the new button first and then destroys the old one,
// whose destructor clears the handlers just set on the same control.
void TFrame::MakeButtons(TMenuWindow& window) {
    const std::pair<TFrameButtonKind, TLabel*> buttons[] = {{TFrameButtonKind::WebLink, FScene.WebLink},
                                                            {TFrameButtonKind::MailLink, FScene.MailLink},
                                                            {TFrameButtonKind::Close, FScene.CloseButton},
                                                            {TFrameButtonKind::Logo, FScene.LogoButton},
                                                            {TFrameButtonKind::Back, FScene.BackButton}};
    for (const auto& [kind, control] : buttons)
        FButtons[size_t(kind)] = std::make_unique<TFrameButton>(window, kind, *control);
}

void TFrame::SetPublisher(TPublisher publisher) {
    FPublisher = std::move(publisher);
    // Read from FPublisher, as the parameter has been moved from. TFrameButton::Target asks for
    // the publisher again on each click, so the links open the new addresses without being bound
    // anew.
    FScene.WebLink->SetTextEncoding(FPublisher.WebAddress.Encoding);
    FScene.WebLink->SetCaption(FPublisher.WebAddress.Text);
    FScene.MailLink->SetTextEncoding(FPublisher.ContactAddress.Encoding);
    FScene.MailLink->SetCaption(FPublisher.ContactAddress.Text);
}

void TFrame::Build(const TPageModel& page, TFrameBuild build) {
    if (!FScene.Hooks().ContentsStillThere()) return;
    // Noted before any message is pumped, so that the loop over the tool buttons can tell when
    // this build has been overtaken.
    const unsigned generation = FScene.PageBuilder().Generation();
    TBitmap scratch;
    FBackground.SetWidth(Layout::WindowWidth);
    FBackground.SetHeight(Layout::WindowHeight);
    // Forget and not Reset, which does nothing while a page is being built.
    FScene.Hover().Forget();
    FPageSettings = page.Settings;

    const TStripLayout strip = LayoutStrip(page);
    for (const TLanguage& language : Languages()) {
        TImage* flag = language.Flag(FScene);
        const std::optional<Layout::TBox>& box = strip.Flags[language.Index()];
        flag->SetVisible(box.has_value());
        // A hidden flag keeps its last place and picture.
        if (!box) continue;
        flag->SetLeft(box->Left);
        flag->SetTop(box->Top);
        flag->Picture()->Bitmap()->LoadFromResourceID(language.FlagBitmap);
    }

    // Walks beside page.ToolButtons, so the strip must hold a box for each tool button, in the
    // same order.
    auto placed = strip.ToolButtons.begin();
    for (const TToolButton& button : page.ToolButtons) {
        MakeToolButton(button, page.Encoding, (placed++)->Box);
        // A close or another page handled meanwhile owns the frame now.
        if (!FScene.PageBuilder().PumpMessages(generation)) return;
    }

    // A build given up in the loop above returns without painting the chrome or asking for a
    // repaint.
    PaintChrome(strip, scratch);
    if (build == TFrameBuild::PageChange) FScene.Invalidate();
    Trace::Mark("frame built");
}

void TFrame::MakeToolButton(const TToolButton& item, TTextEncoding encoding, const Layout::TBox& box) {
    auto* button = new TItemPicture(&FScene, &FScene.Pictures());
    button->SetParent(&FScene);
    button->Tag = Layout::ToolButtonTag(item.Number);
    button->SetName(ToolButtonName(item.Number));
    FScene.Hooks().BindPicture(*button);
    // The tag doubles as the tab order, which TAccessibility compares with LastPageItem to tell
    // the frame's stops from the page's items.
    button->SetTabOrder(button->Tag);
    button->SetShowHint(true);
    button->SetVisible(true);
    button->SetTop(box.Top);
    button->SetLeft(box.Left);
    button->SetWidth(box.Width);
    button->SetHeight(box.Height);
    button->SetCenter(true);
    button->SetTransparent(item.Transparent);
    button->SetProportional(item.Proportional);
    button->SetShowHint(item.ShowHint);
    button->SetStretch(item.Stretch);
    button->SetTextEncoding(encoding);
    button->SetKeys(item.Keys);
    button->SetLanguage(FScene.Language());
}
