/*
 * Runs a test inside a real TApplication whose clock, input and shell are replaced by ones the
 * test controls. The Post functions only queue events on the running fixture's input, found
 * through RunningInput; Deliver later empties that queue into a form's dispatcher in the order
 * posted. Posting works between SetUp and TearDown and throws std::logic_error outside them.
 */
#include "AppFixture.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/InputDispatcher.h"

#include <stdexcept>

namespace {
char ArgName[] = "velmora-test";
// The input of the test that runs.
TScriptedInput* RunningInput = nullptr;

void Post(const TScriptedInput::TEvent& event) {
    if (!RunningInput) throw std::logic_error("input posted with no test application");
    RunningInput->Post(event);
}
} // namespace

int TestArgCount = 1;
char* TestArgValues[] = {ArgName, nullptr};

void TAppFixture::SetUp() {
    FApp = std::make_unique<TApplication>();
    FApp->Initialize(TestArgCount, TestArgValues);
    FApp->SetClock(std::make_unique<TManualClock>());
    FApp->SetInputSource(&FInput);
    RunningInput = &FInput;
    Platform::SetShell(&FShell);
}

void TAppFixture::TearDown() {
    // The application goes first, while the input and shell it was given are still in place; the
    // pointers to them are cleared after.
    FApp.reset();
    RunningInput = nullptr;
    Platform::SetShell(nullptr);
}

void PumpMessages(int times) {
    for (int i = 0; i < times; ++i)
        Application->ProcessMessages();
}

void TAppFixture::Pump(int times) {
    PumpMessages(times);
}

void TScriptedInput::Deliver(TForm* form) {
    while (!FEvents.empty()) {
        // Copied and popped before dispatch, so a handler that posts or pumps again does not meet
        // this event twice.
        const TEvent in = FEvents.front();
        FEvents.pop_front();
        // Without a form, or once an event has set it closing, the rest of the queue is dropped,
        // not kept for a later form.
        if (!form || form->Closing()) continue;
        TInputDispatcher& d = form->Input();
        switch (in.Kind) {
        case TEvent::TKind::Move:
            d.MouseMove(in.X, in.Y, in.Shift);
            break;
        case TEvent::TKind::Down:
            d.MouseDown(in.Button, in.X, in.Y, in.Shift);
            break;
        case TEvent::TKind::Up:
            d.MouseUp(in.Button, in.X, in.Y, in.Shift);
            break;
        case TEvent::TKind::Key:
            d.KeyDown(in.Key, in.Shift);
            break;
        case TEvent::TKind::Leave:
            d.MouseLeaveWindow();
            break;
        }
    }
}

using TKind = TScriptedInput::TEvent::TKind;

void PostMouseMove(int x, int y, TShiftState shift) {
    Post({TKind::Move, x, y, mbLeft, shift, 0});
}

void PostMouseDown(int x, int y, TMouseButton button, TShiftState shift) {
    Post({TKind::Down, x, y, button, shift, 0});
}

void PostMouseUp(int x, int y, TMouseButton button, TShiftState shift) {
    Post({TKind::Up, x, y, button, shift, 0});
}

void PostClick(int x, int y) {
    PostMouseMove(x, y);
    PostMouseDown(x, y);
    PostMouseUp(x, y);
}

void PostKeyDown(unsigned short key, TShiftState shift) {
    Post({TKind::Key, 0, 0, mbLeft, shift, key});
}

void PostMouseLeave() {
    Post({TKind::Leave});
}

// The handler captures this, so the log must stay at one address while it is attached.
TInvalidationLog::TInvalidationLog(TForm& form) : FForm(&form) {
    form.OnInvalidate = [this](const TRect& r) { FRects.push_back(r); };
}

TInvalidationLog::~TInvalidationLog() {
    if (FForm) FForm->OnInvalidate = nullptr;
}
