// Fitting the window frame to a page: language flags, tool buttons, back button, chrome; the
// frame's buttons and the publisher's links.

#include "frame/Frame.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "pages/PageLayout.h"
#include "vcl/controls/Application.h"
#include "vcl/core/Trace.h"

#include "window/MenuWindow.h"

void TFrame::MakeButtons() {
    const std::pair<TFrameButtonKind, TLabel*> buttons[] = {{TFrameButtonKind::WebLink, FWindow.WebLink},
                                                            {TFrameButtonKind::MailLink, FWindow.MailLink},
                                                            {TFrameButtonKind::Close, FWindow.CloseButton},
                                                            {TFrameButtonKind::Logo, FWindow.LogoButton},
                                                            {TFrameButtonKind::Back, FWindow.BackButton}};
    for (const auto& [kind, control] : buttons)
        FButtons[size_t(kind)] = std::make_unique<TFrameButton>(FWindow, kind, *control);
}

void TFrame::SetPublisher(TPublisher publisher) {
    FPublisher = std::move(publisher);
    FWindow.WebLink->SetTextEncoding(FPublisher.WebAddress.Encoding);
    FWindow.WebLink->SetCaption(FPublisher.WebAddress.Text);
    FWindow.MailLink->SetTextEncoding(FPublisher.ContactAddress.Encoding);
    FWindow.MailLink->SetCaption(FPublisher.ContactAddress.Text);
}

void TFrame::Build(const TPageModel& page, TFrameBuild build) {
    if (!FWindow.Disc().ContentsStillThere()) return;
    const unsigned generation = FWindow.PageBuilder().Generation();
    TBitmap scratch;
    FBackground.SetWidth(Layout::WindowWidth);
    FBackground.SetHeight(Layout::WindowHeight);
    FWindow.Hover().Forget();
    FPageSettings = page.Settings;

    const TStripLayout strip = LayoutStrip(page);
    for (const TLanguage& language : Languages()) {
        TImage* flag = language.Flag(FWindow);
        const std::optional<Layout::TBox>& box = strip.Flags[language.Index()];
        flag->SetVisible(box.has_value());
        // A hidden flag keeps its last place and picture.
        if (!box) continue;
        flag->SetLeft(box->Left);
        flag->SetTop(box->Top);
        flag->Picture()->Bitmap()->LoadFromResourceID(language.FlagBitmap);
    }

    auto placed = strip.ToolButtons.begin();
    for (const TToolButton& button : page.ToolButtons) {
        MakeToolButton(button, page.Encoding, (placed++)->Box);
        // A close or another page handled meanwhile owns the frame now.
        if (!FWindow.PageBuilder().PumpMessages(generation)) return;
    }

    PaintChrome(strip, scratch);
    if (build == TFrameBuild::PageChange) FWindow.Invalidate();
    Trace::Mark("frame built");
}

void TFrame::MakeToolButton(const TToolButton& item, TTextEncoding encoding, const Layout::TBox& box) {
    auto* button = new TItemPicture(&FWindow, &FWindow.Pictures());
    button->SetParent(&FWindow);
    button->Tag = Layout::ToolButtonTag(item.Number);
    button->SetName(ToolButtonName(item.Number));
    FWindow.BindPictureHandlers(*button);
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
    button->SetLanguage(FWindow.LanguageSwitch().Current());
}
