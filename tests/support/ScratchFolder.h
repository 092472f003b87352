#pragma once

// A folder of its own in the temporary folder for a test that writes files, taken away with
// everything in it (write and read rights given back first) when the test ends. Header-only: the
// Windows build's tests use it too.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

class TScratchFolder {
public:
    explicit TScratchFolder(const std::string& prefix) {
        std::random_device seed;
        FRoot = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(seed()));
        std::filesystem::create_directories(FRoot);
    }
    ~TScratchFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(FRoot, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& entry : fs::recursive_directory_iterator(FRoot, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow, ec);
        fs::remove_all(FRoot, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string Path(const std::string& name) const { return (FRoot / name).string(); }
    // Writes a file of the folder; gives its full path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(FRoot / name, std::ios::binary) << bytes;
        return Path(name);
    }
    // What a file of the folder holds; empty when it is not there.
    std::string Held(const std::string& name) const {
        std::ifstream in(FRoot / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // How many files and folders lie in the folder itself.
    size_t Entries() const {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator(FRoot), std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path FRoot;
};
