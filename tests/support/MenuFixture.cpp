#include "MenuFixture.h"

#include "shell/CdRunMain.h"

namespace {
int ArgCount = 1;
char ArgName[] = "velmora-test";
char* ArgValues[] = {ArgName, nullptr};
} // namespace

void TAppFixture::SetUp() {
    FApp = std::make_unique<TApplication>();
    FApp->Initialize(ArgCount, ArgValues);
    FApp->SetClock(std::make_unique<TManualClock>());
    Platform::SetShell(&FShell);
}

void TAppFixture::TearDown() {
    FApp.reset();
    Platform::SetShell(nullptr);
}

void TAppFixture::Pump(int times) {
    for (int i = 0; i < times; ++i)
        Application->ProcessMessages();
}

void TMenuFixture::StartMenu(bool show) {
    DiscFolder.clear();
    Application->SetExeName(FDisc.Program());
    Application->CreateForm(Form1);
    if (show) Form1->Show();
}

void TMenuFixture::StartMenuWithPage() {
    StartMenu();
    Clock().Advance(10);
}

std::vector<std::string> TMenuFixture::ItemNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        TComponent* c = Form1->Components(i);
        if (c->ClassNameIs("TUserImg") || c->ClassNameIs("TUserLab") || c->ClassNameIs("TUserText"))
            names.push_back(c->Name());
    }
    return names;
}
