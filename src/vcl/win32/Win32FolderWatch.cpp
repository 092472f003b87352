#include "vcl/win32/Win32Backend.h"
#include "vcl/win32/Win32System.h"

#include "vcl/controls/Application.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/windows/WinApi.h"

namespace {

// A change-notification handle of the system, signalled when something in the folder (or below
// it) changes; the message loop waits for it beside the thread's messages.
class TWin32FolderWatch;
std::vector<TWin32FolderWatch*> Watches;

class TWin32FolderWatch : public TFolderWatch {
public:
    TWin32FolderWatch(HANDLE handle, std::function<void()> changed) : FHandle(handle), FChanged(std::move(changed)) {
        Watches.push_back(this);
    }
    ~TWin32FolderWatch() override {
        Watches.erase(std::find(Watches.begin(), Watches.end(), this));
        FindCloseChangeNotification(FHandle);
    }
    HANDLE Handle() const { return FHandle; }
    // Tells of a change the system has signalled, and waits for the next.
    void Deliver() {
        if (WaitForSingleObject(FHandle, 0) != WAIT_OBJECT_0) return;
        FindNextChangeNotification(FHandle);
        RunGuarded([this] { FChanged(); });
    }

private:
    HANDLE FHandle;
    std::function<void()> FChanged;
};

} // namespace

namespace Win32 {

std::vector<void*> FolderWatchHandles() {
    std::vector<void*> handles;
    for (const TWin32FolderWatch* w : Watches)
        if (handles.size() < MAXIMUM_WAIT_OBJECTS - 1) handles.push_back(w->Handle());
    return handles;
}

void DeliverFolderChanges() {
    // A copy: a change's handler may end watches.
    for (TWin32FolderWatch* w : std::vector<TWin32FolderWatch*>(Watches))
        if (std::find(Watches.begin(), Watches.end(), w) != Watches.end()) w->Deliver();
}

} // namespace Win32

std::unique_ptr<TFolderWatch> TWin32Backend::WatchFolder(const std::string& folder, bool subtree,
                                                         std::function<void()> changed) {
    const DWORD what = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
                       FILE_NOTIFY_CHANGE_LAST_WRITE;
    const HANDLE handle = FindFirstChangeNotificationW(Platform::Widen(folder).c_str(), subtree ? TRUE : FALSE, what);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<TWin32FolderWatch>(handle, std::move(changed));
}
