#pragma once

// The framework's own fixture: a fresh application on a manual clock with a recording shell. It
// knows nothing of the menu, so that the framework's and the platform's tests stand without it.

#include "platform/Launcher.h"
#include "vcl/controls/Application.h"
#include "vcl/core/Component.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

class TForm;

// The command line an application made in a test starts with.
extern int TestArgCount;
extern char* TestArgValues[];

// Records what the menu asks the desktop to start, instead of starting it.
class TRecordingShell : public Platform::TShell {
public:
    void Execute(const Platform::TShellRequest& request) override { Requests.push_back(request); }
    std::vector<Platform::TShellRequest> Requests;
};

// Input a test posts, in host coordinates of the main form: handed to it at the next
// ProcessMessages, as the window system's input would be.
class TScriptedInput : public TInputSource {
public:
    struct TEvent {
        enum class TKind { Move, Down, Up, Key, Leave } Kind;
        int X = 0;
        int Y = 0;
        TMouseButton Button = mbLeft;
        TShiftState Shift = 0;
        unsigned short Key = 0;
    };
    void Post(const TEvent& event) { FEvents.push_back(event); }
    bool Pending() const override { return !FEvents.empty(); }
    void Deliver(TForm* mainForm) override;

private:
    std::deque<TEvent> FEvents;
};

// Runs ProcessMessages a few times, so that posted input and paints are handled.
void PumpMessages(int times = 3);

// Input for the running test's application (see TAppFixture).
void PostMouseMove(int x, int y, TShiftState shift = 0);
void PostMouseDown(int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void PostMouseUp(int x, int y, TMouseButton button = mbLeft, TShiftState shift = 0);
void PostClick(int x, int y);
void PostKeyDown(unsigned short key, TShiftState shift = 0);
void PostMouseLeave();

// Every area a form invalidates while the log lives.
class TInvalidationLog {
public:
    explicit TInvalidationLog(TForm& form);
    ~TInvalidationLog();
    TInvalidationLog(const TInvalidationLog&) = delete;
    TInvalidationLog& operator=(const TInvalidationLog&) = delete;
    // The areas invalidated since the last call.
    std::vector<TRect> Take() { return std::exchange(FRects, {}); }

private:
    TWeak<TForm> FForm;
    std::vector<TRect> FRects;
};

// A fresh application on a manual clock, with a recording shell and scripted input, for each test.
class TAppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    TManualClock& Clock() { return *Application->ManualClock(); }
    // Runs ProcessMessages a few times so that posted input and paints are handled.
    void Pump(int times = 3);

    std::unique_ptr<TApplication> FApp;
    TRecordingShell FShell;
    TScriptedInput FInput;
};
