#pragma once

#include <string>

// A folder in a temporary place, removed again with everything in it when the object goes.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The folder, without a trailing separator.
    const std::string& Root() const { return FRoot; }
    // The full path of `relative` below the folder; `relative` uses '/'.
    std::string Path(const std::string& relative) const { return FRoot + "/" + relative; }
    // Writes a file below the folder, making folders as needed. Gives the file's full path.
    std::string Write(const std::string& relative, const std::string& bytes) const;
    void Remove(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;
    // Makes a named pipe, something that is neither a file nor a folder. Gives its full path.
    std::string MakePipe(const std::string& relative) const;

private:
    std::string FRoot;
};

// A file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);
