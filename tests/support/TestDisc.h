#pragma once

#include "BmpWriter.h"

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
