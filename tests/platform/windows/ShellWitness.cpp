// A stand-in for the program a document opens with, for the window test's own Wine prefix:
//   shell_witness MARKER VERB FILE [PARAMETER...]
// writes VERB, FILE, the folder it was started in and each parameter, one a line in UTF-8, to
// MARKER. The file appears whole: it is written beside and renamed into place.

#include <string>
#include <vector>

#include "platform/windows/WinApi.h"

#include <shellapi.h>

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 4) return 2;
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    std::vector<std::wstring> lines{args[2], args[3], folder};
    for (int i = 4; i < count; ++i)
        lines.emplace_back(args[i]);
    std::string text;
    for (const std::wstring& line : lines)
        text += Platform::Narrow(line) + "\n";

    const std::wstring marker = args[1];
    const std::wstring partial = marker + L".part";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr) && written == text.size();
    CloseHandle(file);
    LocalFree(args);
    return ok && MoveFileExW(partial.c_str(), marker.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
