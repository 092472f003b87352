#pragma once

#include "TempFolder.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

// A desktop of its own in a temporary folder: the XDG folders point into it while it lives, so
// nothing the machine has installed answers for it. It starts with no program for anything.
class TFakeDesktop {
public:
    TFakeDesktop();
    ~TFakeDesktop();
    TFakeDesktop(const TFakeDesktop&) = delete;
    TFakeDesktop& operator=(const TFakeDesktop&) = delete;

    // `relative` starts with one of: config-home, config, data-home, data.
    void Write(const std::string& relative, const std::string& text) const { FFolder.Write(relative, text); }
    // The desktop entry of an installed viewer program.
    static constexpr const char* ViewerEntry = "[Desktop Entry]\nType=Application\nExec=viewer %f\n";

    // A PDF viewer installed system-wide that announces itself for PDF documents.
    void InstallViewer() const;

private:
    TTempFolder FFolder;
    std::vector<std::pair<const char*, std::optional<std::string>>> FSaved;
};
