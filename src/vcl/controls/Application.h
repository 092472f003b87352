#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/ManualClock.h"
#include "vcl/core/TimerQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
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
    // Makes the form with the reference already set, as forms expect while they are created; the
    // form's constructor takes the application as owner, then `arguments`.
    template <typename T, typename... A> void CreateForm(T*& reference, A&&... arguments) {
        void* memory = ::operator new(sizeof(T));
        reference = static_cast<T*>(memory);
        try {
            new (memory) T(this, std::forward<A>(arguments)...);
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

    // The timers' clock; a null clock is the real one. A timer enabled, disabled or set to a new
    // interval wakes the loop in time, also inside a loop that is not ours (a question box).
    void SetClock(std::unique_ptr<TClock> clock) { FTimers.SetClock(std::move(clock)); }
    TManualClock* ManualClock() const { return FTimers.ManualClock(); }
    std::int64_t Now() const { return FTimers.Now(); }

    // Input besides the window system's; null for none. The source outlives its use here.
    void SetInputSource(TInputSource* source) { FInputSource = source; }

    // Makes the window that shows a form; null without a window system.
    std::unique_ptr<TFormHost> CreateHost(TForm& form);
    bool HasWindowSystem() const;

private:
    void WaitForWork();
    void ScheduleWake();

    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    std::string FExeName;
    std::string FTitle;
    TTimerQueue FTimers;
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
