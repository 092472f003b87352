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

void TTestDisc::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = fs::path(FRoot) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

void TTestDisc::WriteContents(const std::string& relative, const std::string& bytes) const {
    Write("Contents/" + relative, bytes);
}

void TTestDisc::Remove(const std::string& relative) const {
    std::error_code ec;
    fs::remove_all(fs::path(FRoot) / relative, ec);
}

void TTestDisc::MakeFolder(const std::string& relative) const { fs::create_directories(fs::path(FRoot) / relative); }
