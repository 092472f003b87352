#pragma once

// The Qt backend's window system and graphics, free of the system's headers: a program
// chooses its backend with these (see ProgramBackend.cpp).

class TGraphicsBackend;
class TWindowSystem;

TWindowSystem& QtWindowSystem();
TGraphicsBackend& QtGraphicsBackend();
