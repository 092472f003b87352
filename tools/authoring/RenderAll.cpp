// Every page of a disc in every language, and a contact sheet of them.

#include "authoring/DiscCheck.h"
#include "authoring/HtmlEscape.h"
#include "authoring/PageRender.h"

#include "languages/Languages.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace Authoring {

namespace {

// "Contents/sub/page.ini" gives "sub_page".
std::string PictureStem(const std::string& file) {
    std::string stem = file.rfind("Contents/", 0) == 0 ? file.substr(9) : file;
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos) stem.resize(dot);
    for (char& c : stem)
        if (c == '/' || c == '\\' || c == ' ') c = '_';
    return stem;
}

} // namespace

bool RenderAll(const std::string& disc, const std::string& outDir, double scale, std::vector<std::string>& written,
               std::string& error, bool outline) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        error = "cannot make the folder " + outDir;
        return false;
    }
    TDiscCheck walk(disc);
    walk.Run();
    if (walk.Pages().empty()) {
        error = "the disc has no main page";
        return false;
    }
    std::string sheet = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + HtmlText(disc) +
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
    for (const TReachedPage& page : walk.Pages()) {
        sheet += "<tr><td>" + HtmlText(page.File) + "</td>";
        for (const TLanguage& language : Languages()) {
            TRenderRequest request;
            request.Disc = disc;
            request.PagePath = page.Name == "autorun.ini" ? std::string() : page.Path;
            request.Language = language.Code;
            request.Scale = scale;
            request.Outline = outline;
            TPixels pixels;
            if (!RenderPage(request, pixels, error)) return false;
            const std::string name = PictureStem(page.File) + "-" + language.FlagKey + ".png";
            const std::string path = (std::filesystem::path(outDir) / name).string();
            writing.push_back({name, std::async(std::launch::async, [pixels = std::move(pixels), path] {
                                   return WritePng(pixels, path);
                               })});
            if (writing.size() >= atOnce && !finishOne()) return false;
            written.push_back(name);
            const std::string url = HtmlText(UrlPath(name)), shown = HtmlText(name);
            sheet.append("<td><a href=\"").append(url).append("\"><img src=\"").append(url).append("\" alt=\"");
            sheet.append(shown).append("\"></a><br>").append(shown).append("</td>");
        }
        sheet += "</tr>\n";
    }
    while (!writing.empty())
        if (!finishOne()) return false;
    sheet += "</table>\n</body></html>\n";
    std::ofstream out(std::filesystem::path(outDir) / "index.html");
    out << sheet;
    if (!out) {
        error = "cannot write index.html";
        return false;
    }
    written.emplace_back("index.html");
    return true;
}

} // namespace Authoring
