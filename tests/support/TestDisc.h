#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A disc folder in a temporary place, removed again at the end of the test.
class TTestDisc {
public:
    TTestDisc();
    ~TTestDisc();
    TTestDisc(const TTestDisc&) = delete;
    TTestDisc& operator=(const TTestDisc&) = delete;

    // The disc folder, without a trailing separator.
    const std::string& Root() const { return FRoot; }
    // The program file inside the disc folder (it need not exist).
    std::string Program() const { return FRoot + "/velmora"; }
    // Writes a file below the disc folder, making folders as needed; `relative` uses '/'.
    // Gives the file's full path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    // Writes Contents/<relative>.
    void WriteContents(const std::string& relative, const std::string& bytes) const;
    void Remove(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

private:
    std::string FRoot;
};

// A 24-bit bottom-up Windows bitmap; `color` gives each pixel as 0x00BBGGRR.
std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color);
// A bitmap of one colour.
std::string SolidBmp(int width, int height, std::uint32_t color);
