// velmora-render DISC_FOLDER -o OUT.png [--page Contents/x.ini] [--language 1..4] [--hover N]
//                [--scale N] [--all OUT_DIR]: a page as the menu shows it, as a picture.

#include "authoring/PageRender.h"

#include <cstring>
#include <iostream>
#include <string>

namespace {

int Usage(const std::string& why = "") {
    if (!why.empty()) std::cerr << "velmora-render: " << why << "\n";
    std::cerr << "usage: velmora-render DISC_FOLDER -o OUT.png [--page Contents/x.ini] [--language 1..4]\n"
                 "                      [--hover N] [--scale N] [--all OUT_DIR]\n";
    return 2;
}

bool ParseNumber(const std::string& text, int& value) {
    try {
        size_t used = 0;
        value = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

// "Contents/sub/page.ini" or "sub\page.ini": below Contents either way.
std::string PageBelowContents(std::string page) {
    if (page.size() > 9 && (page.compare(0, 9, "Contents/") == 0 || page.compare(0, 9, "Contents\\") == 0 ||
                            page.compare(0, 9, "contents/") == 0))
        page = page.substr(9);
    return page;
}

} // namespace

int main(int argc, char** argv) {
    Authoring::TRenderRequest request;
    std::string out, all, page;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        auto number = [&](int& into) {
            std::string text;
            return value(text) && ParseNumber(text, into);
        };
        if (arg == "-h" || arg == "--help") {
            Usage();
            return 0;
        } else if (arg == "-o") {
            if (!value(out)) return Usage("-o needs a file name");
        } else if (arg == "--page") {
            if (!value(page)) return Usage("--page needs a page definition");
        } else if (arg == "--all") {
            if (!value(all)) return Usage("--all needs a folder");
        } else if (arg == "--language") {
            if (!number(request.Language) || request.Language < 1 || request.Language > 4)
                return Usage("--language takes 1 to 4");
        } else if (arg == "--hover") {
            if (!number(request.Hover) || request.Hover < 1 || request.Hover > 98)
                return Usage("--hover takes a picture item's number, 1 to 98");
        } else if (arg == "--scale") {
            if (!number(request.Scale) || request.Scale < 1 || request.Scale > 4) return Usage("--scale takes 1 to 4");
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown option '" + arg + "'");
        } else if (request.Disc.empty()) {
            request.Disc = arg;
        } else {
            return Usage();
        }
    }
    if (request.Disc.empty() || (out.empty() && all.empty())) return Usage();
    Authoring::StartRenderer();
    std::string error;
    if (!all.empty()) {
        std::vector<std::string> written;
        if (!Authoring::RenderAll(request.Disc, all, request.Scale, written, error)) {
            std::cerr << "velmora-render: " << error << "\n";
            return 1;
        }
        std::cout << all << ": " << written.size() - 1 << " pictures and index.html\n";
        if (out.empty()) return 0;
    }
    std::string disc = request.Disc;
    if (disc.back() != '/') disc += '/';
    if (!page.empty()) request.PagePath = disc + "Contents/" + PageBelowContents(page);
    TPixels pixels;
    if (!Authoring::RenderPage(request, pixels, error)) {
        std::cerr << "velmora-render: " << error << "\n";
        return 1;
    }
    if (!Authoring::WritePng(pixels, out)) {
        std::cerr << "velmora-render: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
