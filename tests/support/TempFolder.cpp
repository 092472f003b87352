/*
 * Makes a uniquely named folder for one test, fills it on request and deletes it with the object.
 * Setting up throws when it fails, while removal ignores errors.
 */
#include "TempFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TTempFolder::TTempFolder() {
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's own writable buffer, which
    // then holds the folder's real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    FRoot = pattern;
}

TTempFolder::~TTempFolder() {
    std::error_code ec;
    // A test may have taken the write permission away.
    fs::permissions(FRoot, fs::perms::owner_all, fs::perm_options::add, ec);
    // The error code overload keeps an exception from leaving the destructor.
    fs::remove_all(FRoot, ec);
}

std::string TTempFolder::Write(const std::string& relative, const std::string& bytes) const {
    const fs::path p = fs::path(FRoot) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
    return p.string();
}

void TTempFolder::Remove(const std::string& relative) const {
    std::error_code ec;
    // Takes a file or a whole folder; a name that is not there is no error.
    fs::remove_all(fs::path(FRoot) / relative, ec);
}

void TTempFolder::MakeFolder(const std::string& relative) const {
    fs::create_directories(fs::path(FRoot) / relative);
}

std::string TTempFolder::MakePipe(const std::string& relative) const {
    std::string path = Path(relative);
    // Unlike Write, this makes no parent folders: they must be there already.
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path);
    return path;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
