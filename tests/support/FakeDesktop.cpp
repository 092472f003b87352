/*
 * Points the XDG variables of the test process at subfolders of a temporary folder and puts the
 * earlier values back on destruction.
 */
#include "FakeDesktop.h"

#include <cstdlib>

namespace {
constexpr std::pair<const char*, const char*> Folders[] = {{"XDG_CONFIG_HOME", "config-home"},
                                                           {"XDG_CONFIG_DIRS", "config"},
                                                           {"XDG_DATA_HOME", "data-home"},
                                                           {"XDG_DATA_DIRS", "data"}};
} // namespace

TFakeDesktop::TFakeDesktop() {
    for (const auto& [name, folder] : Folders) {
        const char* old = std::getenv(name);
        // The value is copied at once, because setenv may invalidate the pointer from getenv. An
        // unset variable is kept as nullopt, distinct from one set to empty.
        FSaved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        FFolder.MakeFolder(folder);
        ::setenv(name, FFolder.Path(folder).c_str(), 1);
    }
}

// This body runs before FFolder is destroyed, so the variables are restored before their folder
// goes.
TFakeDesktop::~TFakeDesktop() {
    for (const auto& [name, value] : FSaved) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

void TFakeDesktop::InstallViewer() const {
    Write("data/applications/viewer.desktop", ViewerEntry);
    Write("data/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=viewer.desktop;\n");
}
