/*
 * Starts the menu on a test disc and drives it as a user would. TMenuFixture makes the window, and
 * TMenuPage finds items by number and posts mouse input at their centres, pumping messages after
 * each action because posted input is delivered only then. The window must be created before
 * Window, MenuPage or ItemNames is used. Time stands on a manual clock, so a timed page change
 * needs WaitForPage.
 */
#include "MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "window/MenuWindow.h"

#include <stdexcept>

void TMenuFixture::StartMenu(bool show) {
    // The program's path is set first, so that it is already in place while the window is
    // constructed.
    Application->SetExeName(FDisc.Program());
    TMenuWindow& window = CreateWindow();
    if (show) window.Show();
}

TMenuWindow& TMenuFixture::CreateWindow() {
    TMenuWindow* window = nullptr;
    Application->CreateForm(window, FStart);
    FWindow = window;
    return *window;
}

void TMenuFixture::StartMenuWithPage() {
    StartMenu();
    // The manual clock moves only when told to, so this gives timers due at the start their turn.
    Clock().Advance(10);
}

TMenuWindow& TMenuFixture::Window() const {
    // A test that reaches for a window the application has deleted stops here, not in freed memory.
    if (!FWindow) throw std::logic_error("the menu's window has gone");
    return *FWindow.Get();
}

TMenuPage TMenuFixture::MenuPage() const {
    return TMenuPage(Window(), *Application->ManualClock());
}

std::vector<std::string> TMenuFixture::ItemNames() const {
    std::vector<std::string> names;
    // Names come out in the window's component order, which tests can compare directly.
    for (int i = 0; i < Window().ComponentCount(); ++i) {
        TComponent* c = Window().Components(i);
        if (c->ClassNameIs("TItemPicture") || c->ClassNameIs("TItemTitle") || c->ClassNameIs("TFreeTextLabel"))
            names.push_back(c->Name());
    }
    return names;
}

TItemPicture* TMenuPage::Picture(int number) const {
    return AsItem<TItemPicture>(FWindow.FindComponent(PictureName(number)));
}

TItemTitle* TMenuPage::Title(int number) const {
    return AsItem<TItemTitle>(FWindow.FindComponent(TitleName(number)));
}

TFreeTextLabel* TMenuPage::FreeText(int number) const {
    return AsItem<TFreeTextLabel>(FWindow.FindComponent(FreeTextName(number)));
}

// dx shifts the pointer sideways from the centre: a control from 100 to 140 gives 120 + dx.
void TMenuPage::MoveTo(const TControl* control, int dx) {
    const TRect r = control->FormRect();
    PostMouseMove((r.Left + r.Right) / 2 + dx, (r.Top + r.Bottom) / 2);
    PumpMessages();
}

void TMenuPage::MoveOff() {
    PostMouseMove(225, 40);
    PumpMessages();
}

void TMenuPage::Click(const TControl* control) {
    const TRect r = control->FormRect();
    PostClick((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    PumpMessages();
}

namespace {

// A missing item ends the test with its kind and number, before a null pointer reaches FormRect.
template <typename T> T& Existing(T* item, const char* what, int number) {
    if (!item) throw std::logic_error(std::string("the page has no ") + what + " " + std::to_string(number));
    return *item;
}

} // namespace

void TMenuPage::HoverItem(int number) {
    MoveTo(&Existing(Picture(number), "picture", number));
}

void TMenuPage::ClickItem(int number) {
    Click(&Existing(Picture(number), "picture", number));
}

void TMenuPage::ClickTitle(int number) {
    Click(&Existing(Title(number), "title", number));
}

void TMenuPage::ClickFlag(int code) {
    const TLanguage* language = FindLanguage(code);
    if (!language) throw std::logic_error("no language " + std::to_string(code));
    Click(language->Flag(FWindow));
}

void TMenuPage::PressBack() {
    Click(FWindow.BackButton);
}

void TMenuPage::PressClose() {
    Click(FWindow.CloseButton);
}

std::vector<std::string> TMenuPage::Description() const {
    return FWindow.DescriptionBox->Lines();
}

void TMenuPage::WaitForPage() {
    // The interval is read from the timer itself, so the wait follows any change to it.
    FClock.Advance(FWindow.PageChangeTimer->Interval());
    PumpMessages();
}
