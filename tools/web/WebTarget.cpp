/*
 * Sorts the target of a menu item into the kind of link a site can offer, or into a refusal that
 * carries its reason. ClassifyTarget first judges the written name by its form alone, then looks
 * on the disc at the path the menu opens. A TDiscFolders made beforehand supplies the resolved
 * folders, and its Below gives the relative name that goes into the result.
 */
#include "web/WebTarget.h"

#include "web/HtmlText.h"

#include "platform/Paths.h"
#include "platform/linux/LaunchPlan.h"

#include <cctype>
#include <filesystem>

namespace Web {

namespace {

// weakly_canonical also resolves a path whose last parts do not exist. A failure becomes an empty
// string, which Below turns down for its length.
std::string Canonical(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
    return ec ? std::string() : real.string();
}

// "/x", "\x" and "C:\x" name a place of their own, wherever the menu would put them.
bool Absolute(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
    // The cast matters because isalpha is undefined for negative values, which bytes of non-ASCII
    // names can be. "C:x" counts as absolute too, since the separator is not looked at.
    return name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

// Compares whole parts between separators, so "a/../b" is caught but "a..b" passes.
bool ClimbsOut(const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

TWebTarget Refuse(const std::string& why) {
    return {TTargetKind::Refused, "", why};
}

} // namespace

TDiscFolders::TDiscFolders(const std::string& disc) {
    FRoot = Canonical(disc);
    FContents = Canonical(Platform::NativePath(FRoot + "/Contents"));
}

bool TDiscFolders::Below(const std::string& folder, const std::string& path, std::string& below) {
    const std::string real = Canonical(path);
    // The slash test keeps a sibling out: with the folder "/d/Contents", "/d/Contents2/a.ini"
    // shares the prefix but fails here, while "/d/Contents/sub/a.ini" gives "sub/a.ini". The
    // folder itself is not below itself.
    if (folder.empty() || real.size() <= folder.size() + 1 || real.compare(0, folder.size(), folder) != 0 ||
        real[folder.size()] != '/')
        return false;
    below = real.substr(folder.size() + 1);
    return true;
}

TWebTarget ClassifyTarget(const TDiscFolders& disc, const std::string& written, const std::string& opened, bool page) {
    if (written.empty()) return {};
    // Addresses are settled before the path tests, or a ".." within one would be refused as a
    // climb.
    if (Platform::IsAddress(written)) {
        if (const std::optional<std::string> address = LinkableAddress(written))
            return {TTargetKind::Address, *address, ""};
        return Refuse("only http, https and mailto addresses are linked");
    }
    if (Absolute(written)) return Refuse("an absolute name leaves the disc");
    if (ClimbsOut(written)) return Refuse("'..' leaves the folder it names");
    const std::string path = Platform::NativePath(opened);
    std::error_code ec;
    // With an error code, exists answers false instead of throwing, so a path that cannot be
    // examined is refused as well.
    if (!std::filesystem::exists(path, ec)) return Refuse("not on the disc");
    std::string below;
    if (page) {
        if (!TDiscFolders::Below(disc.Contents(), path, below) || !std::filesystem::is_regular_file(path, ec))
            return Refuse("not a page below Contents");
        // Only the last dot is cut at: "sub/page.v2.ini" becomes "sub/page.v2". Since Below
        // follows links, a linked page takes the name of the file it leads to.
        const size_t dot = below.rfind('.');
        return {TTargetKind::Page, below.substr(0, dot), ""};
    }
    if (!TDiscFolders::Below(disc.Root(), path, below)) return Refuse("it leads out of the disc");
    if (std::filesystem::is_directory(path, ec)) return {TTargetKind::Folder, below, ""};
    // A device or a pipe is nothing a site can hold.
    if (!std::filesystem::is_regular_file(path, ec)) return Refuse("not a plain file");
    if (Platform::IsWindowsProgram(written) || Platform::IsNativeProgram(written, path))
        return {TTargetKind::Download, below, ""};
    return {TTargetKind::Document, below, ""};
}

} // namespace Web
