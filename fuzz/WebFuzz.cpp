// libFuzzer target for the web export: every input is the main page definition of a small disc,
// shown by the menu's own window and written as the site's HTML and stylesheet, which are then
// read back by another parser (gumbo): every element and attribute must be one the exporter
// writes, no event handler, every URL inside the site or an http, https or mailto address, and
// the stylesheet nothing but the exporter's own numbers and names.

#include "../tests/support/BmpWriter.h"
#include "../tests/web/HtmlAudit.h"

#include "authoring/PageRender.h"
#include "languages/Languages.h"
#include "pages/PageReader.h"
#include "web/PageHtml.h"
#include "web/PageShot.h"
#include "web/SiteExport.h"
#include "web/WebTarget.h"

#include "platform/Desktop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string Disc;

void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 2 x 2 picture of four colours.
std::string SmallBitmap() {
    return Bmp24(2, 2, [](int x, int y) { return 0x302010u + 0x303030u * std::uint32_t(x + 2 * y); });
}

// What the stylesheet may hold: selectors of the exporter's ids, numbers, colours, calc().
bool PlainStyle(const std::string& style) {
    for (const unsigned char c : style)
        if (!std::isalnum(c) && std::string_view("#:;,.(){}*-_ \n").find(char(c)) == std::string_view::npos)
            return false;
    return true;
}

[[noreturn]] void Finding(const std::string& what, const std::string& html) {
    std::fprintf(stderr, "web_fuzz: %s\n%s\n", what.c_str(), html.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Disc = (std::filesystem::temp_directory_path() / ("velmora-web-fuzz-" + std::to_string(::getpid()))).string();
    // What a page may name: pictures, another page, a document, a folder, an installer.
    for (const char* name : {"a.bmp", "b.bmp", "bg.bmp"})
        WriteFile(Disc + "/Contents/" + name, SmallBitmap());
    WriteFile(Disc + "/Contents/other.ini", "[FORM]\nback=1\n");
    WriteFile(Disc + "/Docs/readme.txt", "read me\n");
    WriteFile(Disc + "/Docs/sub/note.txt", "note\n");
    WriteFile(Disc + "/Install/setup.exe", "MZ");
    Platform::SetQuestionHandler([](const std::string&, const std::string&) { return Platform::TAnswer::No; });
    Authoring::StartRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const Web::TDiscFolders folders(Disc);
    const std::string page = Disc + "/Contents/autorun.ini";
    WriteFile(page, std::string(reinterpret_cast<const char*>(data), size));
    const int language = 1 + int(size % 4);
    // The page's scene in the language, as a link reaches it, without its pictures.
    const Web::TPageShooter shooter(folders, Disc);
    TSceneState state;
    state.BuiltIn = state.Shown = language;
    std::string error;
    Web::TPageShot shot;
    if (!shooter.Shoot(ReadPage(page, Disc + "/Contents/"), state, Web::TShotPictures::Left, shot, error)) return 0;

    Web::TPageContext context;
    context.Stem = "autorun";
    context.LanguageTag = Web::LanguageTag(language);
    context.File = "autorun." + context.LanguageTag + ".html";
    context.Style = "_site/pages/autorun." + context.LanguageTag + ".css";
    context.Language = language;
    context.PictureFiles = [](const Web::TShotPicture&) {
        return std::array<std::string, 2>{"_site/pictures/p.png", "_site/pictures/p-2x.png"};
    };
    context.TargetPlace = [](const Web::TWebTarget& target, int l) { return Web::SitePlace(target, l); };
    const Web::TPageFiles written = Web::WritePage(shot, context);
    for (const std::string& finding : AuditHtml(written.Html, context.File))
        Finding(finding, written.Html);
    if (!PlainStyle(written.Style)) Finding("the stylesheet holds more than the exporter's own rules", written.Style);
    return 0;
}
