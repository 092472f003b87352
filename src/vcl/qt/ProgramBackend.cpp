// The backend a program runs on: compiled into each program that links the framework on Qt, so
// that the framework's layers below the backend reach it without a library that links up to it.

#include "vcl/qt/QtSystem.h"

TWindowSystem& WindowSystem() {
    return QtWindowSystem();
}

TGraphicsBackend& GraphicsBackend() {
    return QtGraphicsBackend();
}
