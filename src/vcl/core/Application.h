#pragma once

#include "vcl/core/Clock.h"
#include "vcl/core/Component.h"
#include "vcl/core/ManualClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

class TForm;
class TFormHost;
class TTimer;

// Input from outside the window system, such as a test's script: asked at every
// ProcessMessages to hand what it has to the main form (null when there is none).
class TInputSource {
public:
    virtual ~TInputSource() = default;
    virtual bool Pending() const = 0;
    virtual void Deliver(TForm* mainForm) = 0;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;
    std::string ClassName() const override { return "TApplication"; }

    // Starts the window system; argc and argv must outlive the application. Returns why no window
    // can be opened, empty when the window system runs.
    std::string Initialize(int& argc, char** argv);
    // Makes the form with the reference already set, as forms expect while they are created.
    template <typename T> void CreateForm(T*& reference) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this);
        } catch (...) {
            reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        if (!FMainForm) FMainForm = reference;
    }
    TForm* MainForm() const { return FMainForm; }

    // Shows the main form and handles messages until Terminate.
    void Run();
    // Handles every waiting message (input, paints, posted input, due timers), then returns.
    void ProcessMessages();
    // Called at the end of every ProcessMessages: the place where a test acts between the steps
    // of work that pumps messages.
    std::function<void()> OnProcessMessages;
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }

    const std::string& ExeName() const { return FExeName; }
    void SetExeName(const std::string& name) { FExeName = name; }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& title);
    // Reports an error that escaped to the program entry.
    void ShowException(const class Exception* e);
    std::function<void(const std::string&)> OnException;

    // Timers. A null clock is the real one.
    void SetClock(std::unique_ptr<TClock> clock);
    TManualClock* ManualClock() const;
    std::int64_t Now() const { return FClock->NowMs(); }
    void RegisterTimer(TTimer* timer);
    void UnregisterTimer(TTimer* timer);
    // A timer was enabled, disabled or set to a new interval: the loop wakes for it in time,
    // also inside a loop that is not ours (a question box).
    void TimersChanged() { ScheduleWake(); }

    // Input besides the window system's; null for none. The source outlives its use here.
    void SetInputSource(TInputSource* source) { FInputSource = source; }

    // Makes the window that shows a form; null without a window system.
    std::unique_ptr<TFormHost> CreateHost(TForm& form);
    bool HasWindowSystem() const;

private:
    friend class TManualClock;
    // Fires due timers, earliest first, while the clock stands at or after their time.
    void RunDueTimers();
    TTimer* NextDueTimer(std::int64_t limit) const;
    void WaitForWork();
    std::int64_t MillisecondsToNextTimer() const;
    void ScheduleWake();

    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    std::string FExeName;
    std::string FTitle;
    std::unique_ptr<TClock> FClock;
    std::vector<TTimer*> FTimers;
    TInputSource* FInputSource = nullptr;
    bool FInitialized = false;
};

// The one application object of the program.
extern TApplication* Application;

// Hands an error to the application's report.
void ReportException(const Exception* e);

// Runs an event handler from the window system's loop: an error that escapes it is reported
// like the classic application does, and the program goes on.
template <typename F> void RunGuarded(F&& f) {
    try {
        f();
    } catch (const Exception& e) {
        ReportException(&e);
    } catch (...) {
        const Exception unknown("");
        ReportException(&unknown);
    }
}
