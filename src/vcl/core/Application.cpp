/*
 * Runs the message loop: Run alternates between WaitForWork, which sleeps until there may be
 * something to do, and ProcessMessages, which delivers window events, then the extra input source,
 * then due timers. Timers are kept in a plain list that is scanned for the earliest, and they read
 * time from one replaceable clock. On a real clock a single backend wake is kept set for the next
 * timer. Initialize must succeed before events, wakes or windows are asked of the backend.
 */
#include "vcl/core/Application.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/FormHost.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/core/Backend.h"
#include "vcl/core/Timer.h"
#include "vcl/core/Trace.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

TApplication* Application = nullptr;

namespace {

class TRealClock : public TClock {
public:
    // Counts from the clock's creation on the steady clock, so setting the system time does not
    // shift timers.
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now() - FStart).count();
    }

private:
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

} // namespace

TApplication::TApplication() : TComponent(nullptr), FClock(std::make_unique<TRealClock>()) {
    Application = this;
}

TApplication::~TApplication() {
    // The order matters: weak handles become null before anything is torn down, and owned
    // components are deleted while Application still points here, so their destructors can reach
    // it.
    ReleaseHandles();
    if (FInitialized) Backend().ScheduleWake(-1, nullptr);
    DestroyComponents();
    if (Application == this) Application = nullptr;
}

std::string TApplication::Initialize(int& argc, char** argv) {
    if (Trace::Requested()) Trace::SetSink(&std::cerr);
    std::string whyNot = Backend().Initialize(argc, argv);
    // A failed start leaves FInitialized false, and the loop then works without the backend.
    if (!whyNot.empty()) return whyNot;
    FInitialized = true;
    Trace::Mark("window system ready");
    if (FExeName.empty()) FExeName = Backend().ExecutablePath();
    return {};
}

bool TApplication::HasWindowSystem() const {
    return FInitialized && Backend().HasWindowSystem();
}

std::unique_ptr<TFormHost> TApplication::CreateHost(TForm& form) {
    if (!HasWindowSystem()) return nullptr;
    auto host = Backend().CreateHost(form);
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
        // An exception ends only this round; it is reported and the loop goes on.
        RunGuarded([this] { ProcessMessages(); });
    }
}

std::int64_t TApplication::MillisecondsToNextTimer() const {
    // -1 means no timer is running, and an overdue one counts as 0. With timers due in 40 and 15
    // ms, wait goes from -1 to 40 to 15.
    std::int64_t wait = -1;
    for (TTimer* t : FTimers)
        if (t->Enabled() && t->Interval() > 0) {
            const std::int64_t d = std::max<std::int64_t>(0, t->Due() - Now());
            wait = wait < 0 ? d : std::min(wait, d);
        }
    return wait;
}

void TApplication::ScheduleWake() {
    // A manual clock does not follow real time, so a real wake would be useless.
    if (!FInitialized || ManualClock()) return;
    const std::int64_t wait = MillisecondsToNextTimer();
    if (wait < 0) {
        Backend().ScheduleWake(-1, nullptr);
        return;
    }
    // The wake may come inside a loop that is not ours (a question box): timers run there too.
    Backend().ScheduleWake(wait, [] {
        // The callback captures nothing and looks the application up when it fires, since it may
        // be gone by then. A wake comes only once, so the next is scheduled after the timers have
        // run.
        if (!Application) return;
        RunGuarded([] { Application->RunDueTimers(); });
        Application->ScheduleWake();
    });
}

void TApplication::WaitForWork() {
    if ((FInputSource && FInputSource->Pending()) || NextDueTimer(Now())) return;
    if (HasWindowSystem()) {
        ScheduleWake();
        Backend().WaitForEvents();
    } else {
        const std::int64_t wait = MillisecondsToNextTimer();
        // Nothing can interrupt this sleep, so it is kept to 10 ms to poll the input source: a
        // timer due in 3 ms gives 3, one due in 500 ms gives 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(wait < 0 ? 10 : std::min<std::int64_t>(wait, 10)));
    }
}

void TApplication::ProcessMessages() {
    if (FInitialized) Backend().ProcessEvents();
    if (FInputSource) FInputSource->Deliver(FMainForm);
    RunDueTimers();
    // A copy: the hook may replace itself.
    if (const auto hook = OnProcessMessages) hook();
}

void ReportException(const Exception* e) {
    if (Application) Application->ShowException(e);
}

void TApplication::ShowException(const Exception* e) {
    const std::string message = e ? e->Message() : std::string();
    // A handler replaces both the console line and the message to the person.
    if (OnException) {
        OnException(message);
        return;
    }
    std::cerr << (FTitle.empty() ? "Error" : FTitle) << ": " << message << '\n';
    if (HasWindowSystem()) Backend().ShowError(FTitle, message);
}

void TApplication::SetClock(std::unique_ptr<TClock> clock) {
    FClock = clock ? std::move(clock) : std::make_unique<TRealClock>();
    // Due times taken from the old clock mean nothing on the new one, so running timers are
    // switched off and on again.
    for (TTimer* t : FTimers)
        if (t->Enabled()) {
            t->SetEnabled(false);
            t->SetEnabled(true);
        }
}

TManualClock* TApplication::ManualClock() const {
    return dynamic_cast<TManualClock*>(FClock.get());
}

void TApplication::RegisterTimer(TTimer* timer) {
    FTimers.push_back(timer);
}

void TApplication::UnregisterTimer(TTimer* timer) {
    std::erase(FTimers, timer);
}

TTimer* TApplication::NextDueTimer(std::int64_t limit) const {
    TTimer* best = nullptr;
    for (TTimer* t : FTimers) {
        if (!t->Enabled() || t->Interval() <= 0 || t->Due() > limit) continue;
        // The strict comparison lets the timer registered first win a tie.
        if (!best || t->Due() < best->Due()) best = t;
    }
    return best;
}

void TApplication::RunDueTimers() {
    // The search starts afresh after each Fire, because a handler may add, stop or delete timers.
    // The loop ends only if Fire moves the due time on or disables the timer.
    while (TTimer* t = NextDueTimer(Now()))
        t->Fire();
}
