#pragma once

// The Windows API for the Windows rooms of the framework and the platform. Include it after
// every header of ours: its macros take names that our headers declare (DEFAULT_CHARSET,
// GetRValue, VK_F11, DrawText).

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
// The C runtime's own switch for its wide-character names, reserved name and all.
#ifndef _UNICODE
#define _UNICODE // NOLINT(bugprone-reserved-identifier)
#endif

#include <windows.h>

#undef DrawText

#include <string>
#include <string_view>

namespace Platform {

// The handle or pointer that a message, a hook or an enumeration hands over in one of its integer
// parameters (WPARAM, LPARAM): the system passes them so, and only a cast takes them back.
template <typename T, typename TParam> T ParamAs(TParam value) {
    return reinterpret_cast<T>(value); // NOLINT(performance-no-int-to-ptr)
}

// UTF-8 as the system's wide text, and back. Bytes that are not UTF-8 become U+FFFD.
inline std::wstring Widen(std::string_view text) {
    if (text.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

inline std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace Platform
