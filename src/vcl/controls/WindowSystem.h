#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TForm;
class TFormHost;

// A watch on a folder, kept while the object lives.
class TFolderWatch {
public:
    virtual ~TFolderWatch() = default;
};

// What the application and its forms need of a window system: its event loop and the windows
// that show forms. The program's backend provides it (see WindowSystem()); nothing else in the
// framework calls the window system.
class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // Starts the window system, or the headless stand-in the environment names; argc and argv
    // must outlive the program. Safe to call again. Returns why no window can be opened ("no
    // display ..."), empty when the window system runs.
    virtual std::string Initialize(int& argc, char** argv) = 0;
    // The running program's own file.
    virtual std::string ExecutablePath() const = 0;
    virtual bool HasWindowSystem() const = 0;
    // The window that shows a form; null without a window system.
    virtual std::unique_ptr<TFormHost> CreateHost(TForm& form) = 0;

    // Delivers input and paints the window system has waiting, then returns.
    virtual void ProcessEvents() = 0;
    // Sleeps until the window system has something to deliver (a scheduled wake included), then
    // delivers it.
    virtual void WaitForEvents() = 0;
    // Calls `wake` once, `ms` milliseconds from now, from whatever event loop runs then — also
    // one that is not the application's, such as a question box's. A new call replaces the
    // last; ms < 0 cancels it.
    virtual void ScheduleWake(std::int64_t ms, std::function<void()> wake) = 0;
    // Calls `changed` from the event loop soon after a file or folder in `folder` (with `subtree`,
    // in it or any folder below it) is made, renamed, deleted or written; changes come in bursts
    // of calls. Null when the folder cannot be watched (it does not exist).
    virtual std::unique_ptr<TFolderWatch> WatchFolder(const std::string& folder, bool subtree,
                                                      std::function<void()> changed) = 0;
    // Tells a person about an error that ended an operation, where a window system can.
    virtual void ShowError(const std::string& title, const std::string& message) = 0;
};

// The program's window system; defined once per program by the backend it links.
TWindowSystem& WindowSystem();
