// Every page of a disc in every language, and a contact sheet of them.

#include "authoring/DiscCheck.h"
#include "authoring/HtmlEscape.h"
#include "authoring/PageRender.h"

#include "languages/Languages.h"
#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <thread>

namespace Authoring {

namespace {

// "Contents/sub/page.ini" gives "sub_page".
std::string PictureStem(const std::string& file) {
    // With a start position of 0, rfind tests the beginning only, so "Contents/" deeper in the
    // path is kept. The 9 is the length of that prefix.
    std::string stem = file.rfind("Contents/", 0) == 0 ? file.substr(9) : file;
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos) stem.resize(dot);
    // With the separators gone, every picture lands directly in the output folder.
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return stem;
}

// A page as the menu opens it, whatever spelling reached it ("Contents/.\\w3.ini", "Contents/w3.ini"):
// its real path, and its name below Contents ("w3.ini") when it lies there.
struct TPageFile {
    std::string Real;
    std::string BelowContents;
};

TPageFile PageFile(const std::string& disc, const TReachedPage& page) {
    namespace fs = std::filesystem;
    std::error_code ec;
    TPageFile file;
    file.Real = fs::weakly_canonical(Platform::NativePath(page.Path), ec).string();
    if (ec) file.Real = page.Path;
    const std::string contents = fs::weakly_canonical(Platform::NativePath(disc + "/Contents"), ec).string() + "/";
    if (!ec && file.Real.compare(0, contents.size(), contents) == 0)
        file.BelowContents = file.Real.substr(contents.size());
    return file;
}

// The files an earlier run wrote into the folder, from its stamp; false when the folder holds
// something and no stamp, so that it is someone else's.
bool EarlierFiles(const std::filesystem::path& folder, std::set<std::string>& files, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) return true;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = folder.string() + " is not a folder";
        return false;
    }
    if (std::filesystem::is_empty(folder, ec)) return true;
    std::string stamp;
    if (!Platform::ReadFileBytes((folder / RenderStamp).string(), stamp, 1u << 20)) {
        error = folder.string() + " holds files velmora-render did not write: give a new or empty folder";
        return false;
    }
    std::istringstream lines(stamp);
    std::string line;
    std::getline(lines, line); // the stamp's own first line
    while (std::getline(lines, line))
        if (!line.empty()) files.insert(line);
    return true;
}

} // namespace

bool RenderAll(const std::string& disc, const std::string& outDir, double scale, std::vector<std::string>& written,
               std::string& error, bool outline) {
    namespace fs = std::filesystem;
    std::set<std::string> earlier;
    if (!EarlierFiles(outDir, earlier, error)) return false;
    TDiscCheck walk(disc);
    walk.Run();
    if (walk.Pages().empty()) {
        error = "the disc has no main page";
        return false;
    }
    // Each page once, by the file the menu opens, however the links spell it.
    struct TPageToDraw {
        const TReachedPage* Page;
        std::string Stem;
    };
    std::vector<TPageToDraw> pages;
    std::set<std::string> seen;
    for (const TReachedPage& page : walk.Pages()) {
        const TPageFile file = PageFile(disc, page);
        if (!seen.insert(file.Real).second) continue;
        pages.push_back({&page, PictureStem(file.BelowContents.empty() ? page.File : file.BelowContents)});
    }
    // Nothing of the folder is overwritten but what an earlier run wrote there.
    std::vector<std::string> names;
    for (const TPageToDraw& page : pages)
        for (const TLanguage& language : Languages())
            names.push_back(page.Stem + "-" + language.FlagKey + ".png");
    names.emplace_back("index.html");
    for (const std::string& name : names) {
        std::error_code ec;
        if (fs::symlink_status(fs::path(outDir) / name, ec).type() != fs::file_type::not_found &&
            !earlier.contains(name)) {
            error = (fs::path(outDir) / name).string() + " is there already and velmora-render did not write it";
            return false;
        }
    }
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        error = "cannot make the folder " + outDir;
        return false;
    }
    {
        // Stamped before anything is written, so that a run cut short may be run again.
        std::ofstream stamp(fs::path(outDir) / RenderStamp, std::ios::binary);
        stamp << "velmora-render --all wrote these files here\n";
        for (const std::string& name : earlier)
            stamp << name << "\n";
        for (const std::string& name : names)
            if (!earlier.contains(name)) stamp << name << "\n";
        if (!stamp) {
            error = std::string("cannot write ") + RenderStamp;
            return false;
        }
    }
    std::string sheet = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                        HtmlText(Platform::ShownFileName(disc)) +
                        "</title>\n<style>body{font-family:sans-serif;background:#eee}td{vertical-align:top;"
                        "padding:6px}img{width:320px}</style></head>\n<body>\n<table>\n<tr><th>page</th>";
    for (const TLanguage& language : Languages())
        sheet += std::string("<th>") + language.FlagKey + "</th>";
    sheet += "</tr>\n";
    // Each picture is encoded and written while the next ones are drawn: encoding takes longer.
    struct TWriting {
        std::string Name;
        std::future<bool> Written;
    };
    std::deque<TWriting> writing;
    const size_t atOnce = std::max(1u, std::thread::hardware_concurrency());
    const auto finishOne = [&] {
        TWriting done = std::move(writing.front());
        writing.pop_front();
        if (done.Written.get()) return true;
        error = "cannot write " + done.Name;
        return false;
    };
    for (const TPageToDraw& drawn : pages) {
        const TReachedPage& page = *drawn.Page;
        sheet += "<tr><td>" + HtmlText(Platform::ShownFileName(page.File)) + "</td>";
        for (const TLanguage& language : Languages()) {
            TRenderRequest request;
            request.Disc = disc;
            request.PagePath = page.Name == "autorun.ini" ? std::string() : page.Path;
            request.Language = language.Code;
            request.Scale = scale;
            request.Outline = outline;
            TPixels pixels;
            if (!RenderPage(request, pixels, error)) return false;
            const std::string name = drawn.Stem + "-" + language.FlagKey + ".png";
            const std::string path = (std::filesystem::path(outDir) / name).string();
            writing.push_back({name, std::async(std::launch::async, [pixels = std::move(pixels), path] {
                                   return WritePng(pixels, path);
                               })});
            if (writing.size() >= atOnce && !finishOne()) return false;
            written.push_back(name);
            const std::string url = HtmlText(UrlPath(name)), shown = HtmlText(Platform::ShownFileName(name));
            sheet.append("<td><a href=\"").append(url).append("\"><img src=\"").append(url).append("\" alt=\"");
            sheet.append(shown).append("\"></a><br>").append(shown).append("</td>");
        }
        sheet += "</tr>\n";
    }
    while (!writing.empty())
        if (!finishOne()) return false;
    sheet += "</table>\n</body></html>\n";
    std::ofstream out(fs::path(outDir) / "index.html", std::ios::binary);
    out << sheet;
    if (!out) {
        error = "cannot write index.html";
        return false;
    }
    written.emplace_back("index.html");
    return true;
}

} // namespace Authoring
