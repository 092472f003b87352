#pragma once

// The Windows backend's window system and graphics, free of the system's headers: a program
// chooses its backend with these (see ProgramBackend.cpp).

class TGraphicsBackend;
class TWindowSystem;

TWindowSystem& Win32WindowSystem();
TGraphicsBackend& Win32GraphicsBackend();
