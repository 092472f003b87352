// The backend a program runs on: compiled into each program that links the framework on Windows, so
// that the framework's layers below the backend reach it without a library that links up to it.

#include "vcl/win32/Win32System.h"

TWindowSystem& WindowSystem() {
    return Win32WindowSystem();
}

TGraphicsBackend& GraphicsBackend() {
    return Win32GraphicsBackend();
}
