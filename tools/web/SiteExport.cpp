// The site of a disc: its pages shot by the menu, written out with the pictures, fonts and files
// they use and nothing else.

#include "web/SiteExport.h"

#include "web/FontSubset.h"
#include "web/HtmlText.h"
#include "web/PageHtml.h"
#include "web/PageShot.h"
#include "web/WebTarget.h"

#include "authoring/DiscCheck.h"
#include "languages/Languages.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <cstdlib>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace Web {

namespace {

namespace fs = std::filesystem;

const char* const FontFamily = "Velmora Sans";
const char* const LicenceName = "_site/fonts-LICENSE.txt";

// 64-bit FNV-1a: a picture's file is named by what it holds, so one picture is one file.
std::string Digest(const std::string& a, const std::string& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string* s : {&a, &b})
        for (const char c : *s) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

struct TSitePage {
    std::string Stem;
    // Empty for the main page, which the menu shows first.
    std::string Path;
};

std::string Canonical(const fs::path& path) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? std::string() : real.string();
}

// `path` is `folder` or lies in it.
bool Within(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

// Two of the site's files that cannot both be: one name, or one a folder the other needs.
bool Clash(const std::string& a, const std::string& b) {
    return a == b || Within(a, b) || Within(b, a);
}

class TSite {
public:
    TSite(const std::string& disc, std::string output, TSiteResult& result)
        : FDisc(disc), FFinal(std::move(output)), FFolders(disc), FShooter(FFolders, disc), FResult(result) {}

    // What was written goes with a site that is not finished, and the folders made for it.
    ~TSite() {
        std::error_code ec;
        if (FOutput.empty()) return;
        fs::remove_all(FOutput, ec);
        if (FMadeFrom.empty()) return;
        for (fs::path made = fs::path(FOutput).parent_path(); !made.empty(); made = made.parent_path()) {
            if (!fs::remove(made, ec) || made == FMadeFrom) break;
        }
    }
    TSite(const TSite&) = delete;
    TSite& operator=(const TSite&) = delete;

    bool Export(std::string& error) {
        if (!PrepareOutput(error) || !FindPages(error)) return false;
        for (const TSitePage& page : FPages)
            for (const TLanguage& language : Languages())
                if (!WritePagePair(page, language.Code, error)) return false;
        if (!WriteIndex(error) || !WriteFolders(error) || !CopyFiles(error) || !WritePictures(error) ||
            !WriteStyle(error) || !Write(SiteScript, SiteScriptText(), "script", error))
            return false;
        FResult.Pages.emplace_back("index.html");
        return Finish(error);
    }

private:
    // The site is written into a folder of its own beside the output, which becomes the output
    // once all of it is there: a failure leaves the output as it was.
    bool PrepareOutput(std::string& error) {
        std::error_code ec;
        if (fs::exists(FFinal, ec) && (!fs::is_directory(FFinal, ec) || !fs::is_empty(FFinal, ec))) {
            error = FFinal + " exists and is not an empty folder";
            return false;
        }
        // "out/site/", "out/./site" and "site" from within out are one folder, whose parent holds the new one.
        fs::path final = fs::absolute(FFinal, ec).lexically_normal();
        if (final.filename().empty()) final = final.parent_path();
        FFinalPath = final;
        const fs::path name = final.filename();
        const fs::path parent = final.parent_path();
        for (fs::path missing = parent; !missing.empty() && !fs::exists(missing, ec); missing = missing.parent_path())
            FMadeFrom = missing;
        fs::create_directories(parent, ec);
        std::string pattern = (parent / ("." + name.string() + ".velmora-web-XXXXXX")).string();
        if (ec || !mkdtemp(pattern.data())) {
            error = "cannot make a folder beside " + FFinal;
            return false;
        }
        FOutput = pattern;
        // Neither folder is ever part of the site, wherever on the disc it lies.
        FOwnFolders = {Canonical(FFinal), Canonical(FOutput)};
        return true;
    }

    bool Finish(std::string& error) {
        std::error_code ec;
        if (fs::exists(FFinalPath, ec)) fs::remove(FFinalPath, ec);
        if (!ec) fs::rename(FOutput, FFinalPath, ec);
        if (ec) {
            error = "cannot put the site in place as " + FFinal + ": " + ec.message();
            return false;
        }
        FOutput.clear();
        return true;
    }

    // A path below the disc folder that is one of the site's own folders or lies in one.
    bool Own(const std::string& below) const {
        const std::string real = Canonical(fs::path(FFolders.Root()) / below);
        return std::any_of(FOwnFolders.begin(), FOwnFolders.end(),
                           [&](const std::string& own) { return Within(real, own); });
    }

    // Whether a name on the site is one the site keeps for itself: its index, its folder, a page.
    bool Reserved(const std::string& place) const {
        if (Clash(place, "index.html") || Clash(place, SiteFolder)) return true;
        for (const TSitePage& page : FPages)
            for (const TLanguage& language : Languages())
                if (Clash(place, PageFile(page.Stem, language.Code))) return true;
        return false;
    }

    // Where the copy of a disc's file lies on the site: at its own name, shown as the menu shows
    // it, unless the site's own files or another copy have it; then its first name is changed.
    std::string CopyPlace(const std::string& below) {
        if (const auto known = FCopyPlaces.find(below); known != FCopyPlaces.end()) return known->second;
        const std::string shown = SitePlace({TTargetKind::Document, below, ""}, 1);
        // A new name is not one of the disc's own either, which another link may copy yet.
        const auto taken = [&](const std::string& candidate) {
            std::error_code ec;
            return Reserved(candidate) ||
                   std::any_of(FCopyPlaces.begin(), FCopyPlaces.end(),
                               [&](const auto& copy) { return Clash(candidate, copy.second); }) ||
                   (candidate != shown &&
                    fs::symlink_status(fs::path(FFolders.Root()) / candidate.substr(0, candidate.find('/')), ec)
                            .type() != fs::file_type::not_found);
        };
        std::string place = shown;
        const size_t slash = shown.find('/');
        const std::string first = shown.substr(0, slash);
        const std::string rest = slash == std::string::npos ? std::string() : shown.substr(slash);
        // A file's mark goes before its extensions, a folder's at its end.
        const size_t dot = slash == std::string::npos ? first.find('.', 1) : std::string::npos;
        for (int n = 1; taken(place); ++n) {
            const std::string mark = "~" + std::to_string(n);
            place = dot == std::string::npos ? first : first.substr(0, dot);
            place += mark;
            if (dot != std::string::npos) place += first.substr(dot);
            place += rest;
        }
        if (place != shown)
            FResult.Notes.push_back(Platform::ShownFileName(below) + ": copied as " + place +
                                    ", its name being one the site keeps for its own files");
        FCopyPlaces.emplace(below, place);
        return place;
    }

    bool FindPages(std::string& error) {
        Authoring::TDiscCheck walk(FDisc);
        walk.Run();
        for (const Authoring::TReachedPage& page : walk.Pages()) {
            std::string below;
            if (!TDiscFolders::Below(FFolders.Contents(), Platform::NativePath(page.Path), below)) {
                FResult.Notes.push_back(page.File + ": not below Contents, left out");
                continue;
            }
            const std::string stem = below.substr(0, below.rfind('.'));
            if (std::any_of(FPages.begin(), FPages.end(), [&](const TSitePage& p) { return p.Stem == stem; })) continue;
            FPages.push_back({stem, page.Name == "autorun.ini" ? std::string() : page.Path});
        }
        if (FPages.empty()) {
            error = "the disc has no main page (Contents/autorun.ini)";
            return false;
        }
        return true;
    }

    static std::string PageFile(const std::string& stem, int language) {
        return SitePlace({TTargetKind::Page, stem, ""}, language);
    }

    bool Exported(const std::string& stem) const {
        return std::any_of(FPages.begin(), FPages.end(), [&](const TSitePage& p) { return p.Stem == stem; });
    }

    // Where a target leads on the site; the files it needs are noted to be written.
    std::string TargetPlace(const TWebTarget& target, int language) {
        if (target.Kind == TTargetKind::Page && !Exported(target.Name)) return {};
        const bool copied = target.Kind == TTargetKind::Document || target.Kind == TTargetKind::Download;
        if ((copied || target.Kind == TTargetKind::Folder) && Own(target.Name)) {
            Noted(Platform::ShownFileName(target.Name) + ": not linked, it is the site's own folder");
            return {};
        }
        if (copied) {
            FCopies.insert(target.Name);
            return CopyPlace(target.Name);
        }
        if (target.Kind == TTargetKind::Folder) FFolderPages.insert(target.Name);
        return SitePlace(target, language);
    }

    void Noted(const std::string& line) {
        if (std::find(FResult.Notes.begin(), FResult.Notes.end(), line) == FResult.Notes.end())
            FResult.Notes.push_back(line);
    }

    std::array<std::string, 2> PictureFiles(const TShotPicture& picture) {
        const std::string name = std::string(SiteFolder) + "/pictures/" + Digest(picture.Png[0], picture.Png[1]);
        std::array<std::string, 2> files = {name + ".png", name + "-2x.png"};
        FPictures[files[0]] = picture.Png[0];
        FPictures[files[1]] = picture.Png[1];
        return files;
    }

    void Characters(const std::string& text, const TShotFont& font) {
        FText += text;
        const TFontFace face{font.Bold, font.Italic};
        if (std::none_of(FFaces.begin(), FFaces.end(),
                         [&](const TFontFace& f) { return f.Bold == face.Bold && f.Italic == face.Italic; }))
            FFaces.push_back(face);
    }

    void Characters(const TPageShot& shot) {
        const auto lines = [&](const TShotText& text, const TShotFont& font) {
            for (const TLabelLine& line : text.Lines)
                Characters(line.Text, font);
        };
        for (const TShotItem& item : shot.Items) {
            if (item.Title) {
                lines(*item.Title, item.Title->Font);
                lines(*item.Title, item.HoverTitleFont);
            }
            for (const std::string& line : item.Description)
                Characters(line, shot.DescriptionFont);
        }
        for (const TShotLink& link : shot.Links)
            for (const std::string& line : link.Description)
                Characters(line, shot.DescriptionFont);
        for (const TShotText& text : shot.Texts)
            lines(text, text.Font);
    }

    TPageContext Context(const TSitePage& page, int language, const std::string& file) {
        TPageContext context;
        context.File = file;
        context.Style = std::string(SiteFolder) + "/pages/" + Platform::ShownFileName(page.Stem) + "." +
                        LanguageTag(language) + ".css";
        context.Stem = page.Stem;
        context.LanguageTag = LanguageTag(language);
        context.Language = language;
        context.PictureFiles = [this](const TShotPicture& picture) { return PictureFiles(picture); };
        context.TargetPlace = [this](const TWebTarget& target, int l) { return TargetPlace(target, l); };
        return context;
    }

    bool WritePagePair(const TSitePage& page, int language, std::string& error) {
        TPageShot shot;
        if (!FShooter.Shoot(page.Path, language, shot, error)) return false;
        for (const std::string& note : shot.Notes)
            Noted(Platform::ShownFileName(page.Stem) + ".ini: " + note);
        Characters(shot);
        const std::string file = PageFile(page.Stem, language);
        const TPageContext context = Context(page, language, file);
        const TPageFiles written = WritePage(shot, context);
        if (!Write(file, written.Html, "page", error) || !Write(context.Style, written.Style, "page style", error))
            return false;
        FResult.Pages.push_back(file);
        if (page.Path.empty() && language == 1) FMainShot = std::move(shot);
        return true;
    }

    // index.html: the main page in the first language, and the languages the disc offers: its
    // own and those whose flags the main page shows.
    bool WriteIndex(std::string& error) {
        const TSitePage& main = FPages.front();
        TLanguageChoice choice;
        choice.Offered.emplace_back(LanguageTag(1), PageFile(main.Stem, 1));
        for (const TShotLink& link : FMainShot.Links)
            if (link.Language > 1)
                choice.Offered.emplace_back(LanguageTag(link.Language), PageFile(main.Stem, link.Language));
        TPageContext context = Context(main, 1, "index.html");
        context.Choice = &choice;
        const TPageFiles written = WritePage(FMainShot, context);
        return Write("index.html", written.Html, "page", error);
    }

    // A folder's page: its files, each copied, and its folders, each with a page of its own.
    bool WriteFolders(std::string& error) {
        std::set<std::string> done;
        while (true) {
            auto next = std::find_if(FFolderPages.begin(), FFolderPages.end(),
                                     [&](const std::string& f) { return !done.contains(f); });
            if (next == FFolderPages.end()) return true;
            const std::string& folder = *next;
            done.insert(folder);
            const std::string file = SitePlace({TTargetKind::Folder, folder, ""}, 1);
            std::vector<std::pair<std::string, std::string>> entries; // name, site file
            std::error_code ec;
            for (const fs::directory_entry& entry : fs::directory_iterator(FFolders.Root() + "/" + folder, ec)) {
                const std::string name = Platform::ShownFileName(entry.path().filename().string());
                std::string below;
                if (!TDiscFolders::Below(FFolders.Root(), entry.path().string(), below)) {
                    Noted(Platform::ShownFileName(folder) + "/" + name + ": not listed, it leads out of the disc");
                    continue;
                }
                if (Own(below)) continue;
                if (entry.is_directory(ec)) {
                    FFolderPages.insert(below);
                    entries.emplace_back(name + "/", SitePlace({TTargetKind::Folder, below, ""}, 1));
                } else if (entry.is_regular_file(ec)) {
                    FCopies.insert(below);
                    entries.emplace_back(name, CopyPlace(below));
                }
            }
            std::sort(entries.begin(), entries.end());
            const std::string shownFolder = Platform::ShownFileName(folder);
            std::string html =
                PageHead(LanguageTag(1), shownFolder, file, {SiteStyle}, PictureFiles(FMainShot.Icon)[0]);
            html += "<main class=\"folder\">\n<h1>" + HtmlText(shownFolder) + "</h1>\n<ul>\n";
            for (const auto& [name, target] : entries)
                html += "<li><a href=\"" + HtmlText(RelativeUrl(file, target)) + "\">" + HtmlText(name) + "</a></li>\n";
            html += "</ul>\n</main>\n";
            html += PageFoot;
            FText += shownFolder;
            for (const auto& entry : entries)
                FText += entry.first;
            if (!Write(file, html, "folder page", error)) return false;
        }
    }

    bool CopyFiles(std::string& error) {
        for (const std::string& file : FCopies) {
            const std::string place = CopyPlace(file);
            if (!Claim(place, "copy of the disc's file", error)) return false;
            const fs::path to = fs::path(FOutput) / place;
            std::error_code ec;
            fs::create_directories(to.parent_path(), ec);
            fs::copy_file(FFolders.Root() + "/" + file, to, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot copy " + Platform::ShownFileName(file) + ": " + ec.message();
                return false;
            }
            FResult.Copied.push_back(file);
        }
        return true;
    }

    bool WritePictures(std::string& error) {
        for (const auto& [file, png] : FPictures)
            if (!Write(file, png, "picture", error)) return false;
        return true;
    }

    bool WriteStyle(std::string& error) {
        std::string fonts;
        if (!FontFaceRules(FontFamily, FFaces.empty() ? std::vector<TFontFace>{{}} : FFaces, FText, fonts, error))
            return false;
        std::string licence;
        if (!FontLicence(licence, error) || !Write(LicenceName, licence, "font licence", error)) return false;
        const std::string css =
            "/* The menu's font, Liberation Sans, cut down to the characters of this site; its licence is in "
            "fonts-LICENSE.txt. */\n" +
            fonts + SiteRules();
        return Write(SiteStyle, css, "stylesheet", error);
    }

    static std::string SiteRules() {
        return "body{margin:0;padding:0;background:#fff;container-type:inline-size}\n"
               ".menu{--u:min(1px,calc(100cqw / 640));position:relative;overflow:hidden;margin:0 auto;"
               "width:" +
               MenuPixels(Layout::WindowWidth) + ";height:" + MenuPixels(Layout::WindowHeight) + ";font-family:\"" +
               FontFamily +
               "\",sans-serif}\n"
               ".menu img,.title,.text,.description,.link{position:absolute;display:block;overflow:hidden}\n"
               // A free text's box is its text's own size: a browser's glyphs may stand out of it.
               ".text{overflow:visible}\n"
               ".title>span,.text>span,.description>span{position:absolute;white-space:pre}\n"
               // The free texts over the items, the frame's stops over both, as the menu's window
               // stacks them.
               ".text,.description{z-index:1}\n"
               ".link{z-index:2}\n"
               // Under the pointer and the keyboard's focus (not a click's) an item looks hovered.
               ".item .hover{display:none}\n"
               ".item:hover .hover,.item:focus-visible .hover{display:block}\n"
               ".item:focus{outline:none}\n"
               ".link .hover{display:none;left:0;top:0}\n"
               ".link:hover .hover,.link:focus-visible .hover{display:block}\n"
               // The skip link shows only while it has the focus.
               ".skip{position:absolute;left:-10000px;top:0;z-index:3;padding:4px 8px;background:#fff;color:#000;"
               "font:16px sans-serif}\n"
               ".skip:focus{left:0}\n"
               ".folder{font-family:\"" +
               FontFamily + "\",sans-serif;margin:1em}\n";
    }

    // A file of the site is written once: two things that want one name stop the export.
    bool Claim(const std::string& file, const char* what, std::string& error) {
        const auto [at, fresh] = FClaimed.emplace(file, what);
        if (fresh) return true;
        error = "two things want the site's file " + file + ": a " + at->second + " and a " + what;
        return false;
    }

    bool Write(const std::string& file, const std::string& bytes, const char* what, std::string& error) {
        if (!Claim(file, what, error)) return false;
        const fs::path to = fs::path(FOutput) / file;
        std::error_code ec;
        fs::create_directories(to.parent_path(), ec);
        std::ofstream out(to, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            error = "cannot write " + to.string();
            return false;
        }
        return true;
    }

    std::string FDisc;
    // The output as given, and the folder the site is written into until it is whole.
    std::string FFinal;
    fs::path FFinalPath;
    std::string FOutput;
    std::vector<std::string> FOwnFolders;
    // The outermost folder made to hold them, when one was.
    fs::path FMadeFrom;
    // Each copied file's place on the site, by its path below the disc folder.
    std::map<std::string, std::string> FCopyPlaces;
    TDiscFolders FFolders;
    TPageShooter FShooter;
    TSiteResult& FResult;
    std::vector<TSitePage> FPages;
    TPageShot FMainShot;
    std::set<std::string> FCopies;
    std::set<std::string> FFolderPages;
    std::map<std::string, std::string> FPictures;
    std::map<std::string, std::string> FClaimed;
    std::string FText;
    std::vector<TFontFace> FFaces;
};

} // namespace

std::string SitePlace(const TWebTarget& target, int language) {
    switch (target.Kind) {
    case TTargetKind::Page:
        return Platform::ShownFileName(target.Name) + "." + LanguageTag(language) + ".html";
    case TTargetKind::Document:
    case TTargetKind::Download:
        return Platform::ShownFileName(target.Name);
    case TTargetKind::Address:
        return target.Name;
    case TTargetKind::Folder:
        return std::string(SiteFolder) + "/folders/" + Platform::ShownFileName(target.Name) + ".html";
    case TTargetKind::None:
    case TTargetKind::Refused:
        break;
    }
    return {};
}

const char* LanguageTag(int language) {
    static const char* const Tags[] = {"pl", "en", "de", "ru"};
    return language >= 1 && language <= 4 ? Tags[language - 1] : "pl";
}

bool ExportSite(const std::string& disc, const std::string& output, TSiteResult& result, std::string& error) {
    TSite site(disc, output, result);
    return site.Export(error);
}

} // namespace Web
