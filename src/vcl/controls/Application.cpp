/*
 * Runs the program's loop: Run shows the main form, then alternates WaitForWork and
 * ProcessMessages until Terminate. Timers share the queue FTimers; a change in it books a wake
 * with the window system, and that wake runs the due timers and books the next. Windows can be
 * made only after Initialize succeeds. Errors that escape a pass or a wake end in ShowException.
 */
#include "vcl/controls/Application.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/FormHost.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/core/ManualClock.h"
#include "vcl/core/Trace.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr) {
    Application = this;
    Timers = &FTimers;
    FTimers.OnChanged = [this] { ScheduleWake(); };
}

TApplication::~TApplication() {
    ReleaseHandles();
    if (FInitialized) WindowSystem().ScheduleWake(-1, nullptr);
    // Done here because the base destructor runs only after FTimers and the other members are
    // gone.
    DestroyComponents();
    if (Timers == &FTimers) Timers = nullptr;
    if (Application == this) Application = nullptr;
}

std::string TApplication::Initialize(int& argc, char** argv) {
    if (Trace::Requested()) Trace::SetSink(&std::cerr);
    std::string whyNot = WindowSystem().Initialize(argc, argv);
    if (!whyNot.empty()) return whyNot;
    FInitialized = true;
    Trace::Mark("window system ready");
    if (FExeName.empty()) FExeName = WindowSystem().ExecutablePath();
    return {};
}

bool TApplication::HasWindowSystem() const {
    return FInitialized && WindowSystem().HasWindowSystem();
}

std::unique_ptr<TFormHost> TApplication::CreateHost(TForm& form) {
    if (!HasWindowSystem()) return nullptr;
    auto host = WindowSystem().CreateHost(form);
    if (host) host->SetTitle(form.Caption().empty() ? FTitle : form.Caption());
    return host;
}

void TApplication::SetTitle(const std::string& title) {
    FTitle = title;
    if (FMainForm && FMainForm->Host() && FMainForm->Caption().empty()) FMainForm->Host()->SetTitle(title);
}

void TApplication::Run() {
    if (FMainForm && !FTerminated) FMainForm->Show();
    while (!FTerminated) {
        WaitForWork();
        RunGuarded([this] { ProcessMessages(); });
    }
}

void TApplication::ScheduleWake() {
    // With a manual clock no wake is booked, and due timers run from ProcessMessages alone.
    if (!FInitialized || ManualClock()) return;
    const std::int64_t wait = FTimers.MillisecondsToNext();
    if (wait < 0) {
        WindowSystem().ScheduleWake(-1, nullptr);
        return;
    }
    // The wake may come inside a loop that is not ours (a question box): timers run there too.
    WindowSystem().ScheduleWake(wait, [] {
        // The wake reaches the application through the global, which the destructor clears.
        if (!Application) return;
        // Guarded, so a failing timer does not keep the next wake from being booked.
        RunGuarded([] { Application->FTimers.RunDue(); });
        Application->ScheduleWake();
    });
}

void TApplication::WaitForWork() {
    // Work is already waiting, so the loop must not block.
    if ((FInputSource && FInputSource->Pending()) || FTimers.NextDue(Now())) return;
    if (HasWindowSystem()) {
        // Idle: what changed is painted at once.
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* form = dynamic_cast<TForm*>(Components(i))) form->FlushPaints();
        ScheduleWake();
        WindowSystem().WaitForEvents();
    } else {
        const std::int64_t wait = FTimers.MillisecondsToNext();
        // Sleeps at most 10 ms, so the input source is asked again soon: a wait of 250 gives 10, a
        // wait of 3 gives 3, and no timer gives 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(wait < 0 ? 10 : std::min<std::int64_t>(wait, 10)));
    }
}

// An error in one step skips the later ones; Run catches it and goes on with the next pass.
void TApplication::ProcessMessages() {
    if (FInitialized) WindowSystem().ProcessEvents();
    if (FInputSource) FInputSource->Deliver(FMainForm);
    FTimers.RunDue();
    // A copy: the hook may replace itself.
    if (const auto hook = OnProcessMessages) hook();
}

void ReportException(const Exception* e) {
    if (Application) Application->ShowException(e);
}

void TApplication::ShowException(const Exception* e) {
    const std::string message = e ? e->Message() : std::string();
    // A handler replaces both the console line and the error window.
    if (OnException) {
        OnException(message);
        return;
    }
    std::cerr << (FTitle.empty() ? "Error" : FTitle) << ": " << message << '\n';
    if (HasWindowSystem()) WindowSystem().ShowError(FTitle, message);
}
