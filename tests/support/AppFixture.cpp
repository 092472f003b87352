#include "AppFixture.h"

namespace {
char ArgName[] = "velmora-test";
} // namespace

int TestArgCount = 1;
char* TestArgValues[] = {ArgName, nullptr};

void TAppFixture::SetUp() {
    FApp = std::make_unique<TApplication>();
    FApp->Initialize(TestArgCount, TestArgValues);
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
