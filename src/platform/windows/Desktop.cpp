#include "platform/SystemServices.h"

#include <vector>

#include "platform/windows/WinApi.h"

namespace Platform {

// Read access is all the check needs: a key opened for full access fails for ordinary users and
// would count as no reader. A key that is not there means none; any other failure to read
// counts as a registered reader, so the installer is never offered on a doubt.
bool PdfHandlerRegistered() {
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(HKEY_CLASSES_ROOT, L".pdf", 0, KEY_READ, &key);
    if (status == ERROR_SUCCESS) {
        RegCloseKey(key);
        return true;
    }
    return status != ERROR_FILE_NOT_FOUND && status != ERROR_PATH_NOT_FOUND;
}

namespace {

// The boxes open now: a click behind one may open another.
std::vector<HWND> OpenBoxes;
HHOOK BoxHook = nullptr;

// Notes each box window of this thread as the system makes it.
LRESULT CALLBACK WatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* const window = ParamAs<HWND>(wParam);
        wchar_t className[16] = {};
        if (GetClassNameW(window, className, 16) && std::wstring_view(className) == L"#32770")
            OpenBoxes.push_back(window);
    } else if (code == HCBT_DESTROYWND) {
        std::erase(OpenBoxes, ParamAs<HWND>(wParam));
    }
    return CallNextHookEx(BoxHook, code, wParam, lParam);
}

} // namespace

TAnswer AskInSystemBox(const std::string& title, const std::string& question) {
    // No owner: the menu behind the box keeps taking input, and the box's own message loop
    // dispatches the thread's timers, so the menu's timers keep running.
    const bool outermost = BoxHook == nullptr;
    if (outermost) BoxHook = SetWindowsHookExW(WH_CBT, WatchBoxes, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(nullptr, Widen(question).c_str(), Widen(title).c_str(),
                                   MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND);
    if (outermost && BoxHook) {
        UnhookWindowsHookEx(BoxHook);
        BoxHook = nullptr;
    }
    return answer == IDYES ? TAnswer::Yes : TAnswer::No;
}

void CloseSystemBoxes() {
    // A Yes/No box ignores a plain close; ending the dialog ends its loop. A copy: each box
    // leaves the list as it is destroyed.
    for (HWND box : std::vector<HWND>(OpenBoxes))
        EndDialog(box, IDNO);
}

} // namespace Platform
