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
    for (int i = 0; i < times; ++i) Application->ProcessMessages();
}

void TMenuFixture::StartMenu(bool show) {
    ResetSharedState();
    DiscFolder.clear();
    Application->SetExeName(FDisc.Program());
    Application->CreateForm(Form1);
    if (show) Form1->Show();
}

void TMenuFixture::TearDown() {
    TAppFixture::TearDown();
    // A menu that was not closed leaves its frame bitmap behind.
    delete Background;
    ResetSharedState();
}
