#pragma once

#include "TempFolder.h"

#include <cstdint>
#include <functional>
#include <string>

// A disc folder in a temporary place: the program's folder, with the page definitions and
// pictures below Contents.
class TTestDisc : public TTempFolder {
public:
    // The program file inside the disc folder (it need not exist).
    std::string Program() const { return Path("velmora"); }
    // Writes Contents/<relative>.
    void WriteContents(const std::string& relative, const std::string& bytes) const;
};

// A 24-bit bottom-up Windows bitmap; `color` gives each pixel as 0x00BBGGRR.
std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color);
// A bitmap of one colour.
std::string SolidBmp(int width, int height, std::uint32_t color);
