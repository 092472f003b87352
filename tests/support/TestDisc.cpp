#include "TestDisc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

TTestDisc::TTestDisc() {
    std::string pattern = (fs::temp_directory_path() / "velmora-disc-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    FRoot = pattern;
}

TTestDisc::~TTestDisc() {
    std::error_code ec;
    fs::permissions(FRoot, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(FRoot, ec);
}

std::string TTestDisc::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = fs::path(FRoot) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

void TTestDisc::WriteContents(const std::string& relative, const std::string& bytes) const {
    Write("Contents/" + relative, bytes);
}

void TTestDisc::Remove(const std::string& relative) const {
    std::error_code ec;
    fs::remove_all(fs::path(FRoot) / relative, ec);
}

void TTestDisc::MakeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(FRoot) / relative);
}

namespace {
void Put16(std::string& s, unsigned v) {
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
} // namespace

std::string Bmp24(int width, int height, const std::function<std::uint32_t(int x, int y)>& color) {
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = std::uint32_t(stride * height);
    std::string s = "BM";
    Put32(s, 54 + pixels);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, std::uint32_t(width));
    Put32(s, std::uint32_t(height));
    Put16(s, 1);
    Put16(s, 24);
    Put32(s, 0);
    Put32(s, pixels);
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, 0);
    Put32(s, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = color(x, y);
            s += char((c >> 16) & 0xFF); // blue, green, red
            s += char((c >> 8) & 0xFF);
            s += char(c & 0xFF);
        }
        s.append(size_t(stride - width * 3), '\0');
    }
    return s;
}

std::string SolidBmp(int width, int height, std::uint32_t color) {
    return Bmp24(width, height, [color](int, int) { return color; });
}
