#include "MenuFixture.h"

#include "shell/MenuWindow.h"

void TMenuFixture::StartMenu(bool show) {
    DiscFolder.clear();
    Application->SetExeName(FDisc.Program());
    Application->CreateForm(MenuWindow);
    if (show) MenuWindow->Show();
}

void TMenuFixture::StartMenuWithPage() {
    StartMenu();
    Clock().Advance(10);
}

std::vector<std::string> TMenuFixture::ItemNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < MenuWindow->ComponentCount(); ++i) {
        TComponent* c = MenuWindow->Components(i);
        if (c->ClassNameIs("TItemPicture") || c->ClassNameIs("TItemTitle") || c->ClassNameIs("TFreeTextLabel"))
            names.push_back(c->Name());
    }
    return names;
}

void TMenuFixture::MoveTo(const TControl* control, int dx) {
    const TRect r = control->FormRect();
    Application->PostMouseMove((r.Left + r.Right) / 2 + dx, (r.Top + r.Bottom) / 2);
    Pump();
}

void TMenuFixture::MoveOff() {
    Application->PostMouseMove(225, 40);
    Pump();
}

void TMenuFixture::Click(const TControl* control) {
    const TRect r = control->FormRect();
    Application->PostClick((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Pump();
}
