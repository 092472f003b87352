// Fitting the window frame to a page: language flags, tool buttons, back button, chrome; the
// frame's buttons and the publisher's links.

#include "frame/Frame.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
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
    const bool back = page.Settings.Back;

    // Flags and tool buttons share one strip counter; a flag's unit is wider than a button's.
    int stripUnits = 0;
    for (const TLanguage& language : Languages()) {
        TImage* flag = language.Flag(FWindow);
        flag->SetVisible(page.Settings.Flags[language.Index()]);
        if (!flag->Visible()) continue;
        flag->SetLeft(Layout::StripLeft + Layout::FlagUnit * stripUnits);
        flag->SetTop(Layout::StripItemTop);
        ++stripUnits;
        flag->Picture()->Bitmap()->LoadFromResourceID(language.FlagBitmap);
    }

    for (const TToolButton& button : page.ToolButtons) {
        MakeToolButton(button, page.Encoding, stripUnits);
        // A close or another page handled meanwhile owns the frame now.
        if (!FWindow.PageBuilder().PumpMessages(generation)) return;
    }

    PaintChrome(stripUnits, back, scratch);
    if (build == TFrameBuild::PageChange) FWindow.Invalidate();
    Trace::Mark("frame built");
}

void TFrame::MakeToolButton(const TToolButton& item, TTextEncoding encoding, int& stripUnits) {
    auto* button = new TItemPicture(&FWindow, &FWindow.Pictures());
    button->SetParent(&FWindow);
    button->Tag = Layout::ToolButtonTag(item.Number);
    button->SetName(ToolButtonName(item.Number));
    FWindow.BindPictureHandlers(*button);
    button->SetTabOrder(button->Tag);
    button->SetShowHint(true);
    button->SetVisible(true);
    button->SetTop(Layout::StripItemTop);
    button->SetLeft(Layout::StripLeft + Layout::ToolButtonUnit * stripUnits);
    const int units = item.Wide ? 2 : 1;
    button->SetWidth(Layout::ToolButtonUnit * units);
    stripUnits += units;
    button->SetHeight(Layout::ToolButtonHeight);
    button->SetCenter(true);
    button->SetTransparent(item.Transparent);
    button->SetProportional(item.Proportional);
    button->SetShowHint(item.ShowHint);
    button->SetStretch(item.Stretch);
    button->SetTextEncoding(encoding);
    button->SetKeys(item.Keys);
    button->SetLanguage(FWindow.LanguageSwitch().Current());
}
