#pragma once

// The framework's own fixture: a fresh application on a manual clock with a recording shell. It
// knows nothing of the menu, so that the framework's and the platform's tests stand without it.

#include "platform/Launcher.h"
#include "vcl/core/Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The command line an application made in a test starts with.
extern int TestArgCount;
extern char* TestArgValues[];

// Records what the menu asks the desktop to start, instead of starting it.
class TRecordingShell : public Platform::TShell {
public:
    void Execute(const Platform::TShellRequest& request) override { Requests.push_back(request); }
    std::vector<Platform::TShellRequest> Requests;
};

// A fresh application on a manual clock, with a recording shell, for each test.
class TAppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TManualClock& Clock() { return *Application->ManualClock(); }
    // Runs ProcessMessages a few times so that posted input and paints are handled.
    void Pump(int times = 3);

    std::unique_ptr<TApplication> FApp;
    TRecordingShell FShell;
};
