// Fitting the window frame to a page: language flags, tool buttons, back button, chrome.

#include "shell/MenuWindow.h"

#include "items/ItemPicture.h"
#include "items/PageItems.h"
#include "shell/Languages.h"
#include "vcl/core/Application.h"
#include "vcl/core/Trace.h"

#include "platform/Paths.h"

void TMenuWindow::BuildFrame(const TPageModel& page, TFrameBuild build) {
    // The missing folder is recorded in ContentsMissing and the frame is left as it was.
    if (!Platform::DirectoryExists(ContentsDir)) {
        ContentsMissing = true;
        return;
    }
    // PumpMessages lets handlers run between tool buttons, and one may start another page; this
    // copy is what the loop checks against.
    const unsigned generation = FPageGeneration;
    TBitmap scratch;
    Background.SetWidth(Layout::WindowWidth);
    Background.SetHeight(Layout::WindowHeight);
    // The box and the hover record may still refer to the previous page, so both are emptied
    // before the new strip is made.
    DescriptionBox->Clear();
    Hovered = {};
    const bool back = page.Settings.Back;
    ReaderOfferPol = page.Settings.ReaderOfferPol;
    ReaderOfferEng = page.Settings.ReaderOfferEng;

    // Flags and tool buttons share one strip counter; a flag's unit is wider than a button's.
    int stripUnits = 0;
    for (const TLanguage& language : Languages()) {
        TImage* flag = language.Flag(*this);
        flag->SetVisible(page.Settings.Flags[language.Index()]);
        // Skipped flags add no unit: with the first and third of three flags shown, they take
        // units 0 and 1.
        if (!flag->Visible()) continue;
        flag->SetLeft(Layout::StripLeft + Layout::FlagUnit * stripUnits);
        flag->SetTop(Layout::StripItemTop);
        ++stripUnits;
        flag->Picture()->Bitmap()->LoadFromResourceID(language.FlagBitmap);
    }

    for (const TToolButton& button : page.ToolButtons) {
        MakeToolButton(button, page.Encoding, stripUnits);
        // A close or another page handled meanwhile owns the frame now.
        if (!PumpMessages(generation)) return;
    }

    // Runs last, when the count covers the flags and tool buttons alike; an abandoned build
    // returns before this and neither paints nor repaints.
    PaintChrome(stripUnits, back, scratch);
    if (build == TFrameBuild::PageChange) Invalidate();
    Trace::Mark("frame built");
}

void TMenuWindow::MakeToolButton(const TToolButton& item, TTextEncoding encoding, int& stripUnits) {
    // The window is the owner as well as the parent, so by VCL rules it frees the button.
    auto* button = new TItemPicture(this);
    button->SetParent(this);
    button->Tag = Layout::ToolButtonTag(item.Number);
    button->SetName(ToolButtonName(item.Number));
    button->OnClick = Method(&TMenuWindow::PictureClick);
    button->OnEnter = Method(&TMenuWindow::PictureEnter);
    button->OnExit = Method(&TMenuWindow::PictureExit);
    button->SetTabOrder(button->Tag);
    button->SetShowHint(true);
    button->SetVisible(true);
    button->SetTop(Layout::StripItemTop);
    // Placed before the count grows: at count 3 a wide button starts at unit 3, spans units 3 and
    // 4, and leaves 5 for the next.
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
    button->SetLanguage(Language);
}
