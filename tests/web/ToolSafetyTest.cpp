// velmora-web and velmora-render --all, the programs themselves, on small hostile discs built
// here, one per way a careless or hostile disc broke them, and on the hostile discs of
// tests/data/web: each run must leave what it should and touch nothing else.

#include "HtmlAudit.h"

#include "../support/CaseName.h"
#include "../support/TestDisc.h"

#include "authoring/PageRender.h"
#include "platform/CodePages.h"
#include "vcl/graphics/GraphicsBackend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    return ReadFileBytes(path.string());
}

// Status stays -1 when the program could not be started at all, a value no test expects, so a
// missing binary fails the status check instead of passing for a refusal.
struct TRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs one of the build's programs, no shell between; `pathFirst`, when given, is searched for
// programs before the rest of PATH.
TRun RunProgram(const std::vector<std::string>& arguments, const TTempFolder& scratch,
                const std::string& pathFirst = {}) {
    std::vector<std::string> environment;
    // The child gets a copy of this process's environment with one entry changed: with `pathFirst`
    // "/tmp/b", "PATH=/usr/bin" becomes "PATH=/tmp/b:/usr/bin", the 5 being the length of "PATH=".
    // With no PATH entry in the environment nothing is added.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!pathFirst.empty() && entry.rfind("PATH=", 0) == 0) entry.insert(5, pathFirst + ":");
        environment.push_back(entry);
    }
    // Both arrays only point into the strings of `arguments` and `environment`, so neither may
    // change or go away before the spawn; that is why `environment` is filled completely first.
    // posix_spawn finds the end of each by its closing null pointer.
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    // Output goes to files in `scratch`, which callers keep apart from the folders they compare. A
    // child that writes a lot cannot block on a full pipe, and O_TRUNC keeps a second run with the
    // same scratch folder from showing the first one's words.
    const std::string out = scratch.Path("stdout"), err = scratch.Path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    TRun run;
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH for it, so the first argument
    // has to come from Program(). `pathFirst` therefore affects only what the child itself looks
    // up.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        // waitpid returns -1 when a signal interrupts it; waiting again makes sure `status` is
        // filled before it is decoded.
        while (waitpid(pid, &status, 0) < 0)
            ;
        // Death by a signal is told apart from an exit, as shells do it: signal 11 gives 139. A
        // crash thus never equals the 0 or 1 that the tests expect.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.Out = ReadAll(out);
    run.Err = ReadAll(err);
    return run;
}

std::string Program(const char* name) {
    return std::string(VELMORA_BINARY_DIR) + "/" + name;
}

// Every entry below a folder with what it holds ("/" for a folder), links not followed.
std::map<std::string, std::string> Tree(const std::string& root, const std::string& leaveOut = {}) {
    // A map keeps the entries sorted by path, so two trees compare with == whatever order the file
    // system lists them in. An error ends the walk with what was gathered so far; a root that does
    // not exist gives an empty map.
    std::map<std::string, std::string> tree;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string below = fs::relative(it->path(), root).string();
        // The entry itself and what lies below it are left out, but not names that merely begin
        // alike: "site" drops "site" and "site/index.html" and keeps "site2".
        if (!leaveOut.empty() && (below == leaveOut || below.rfind(leaveOut + "/", 0) == 0)) {
            // Without this the walk would still enter the left-out folder and test each entry in
            // it, only to drop them one by one.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // The link test has to come first, because is_directory() follows links: a link to a
        // folder would otherwise be recorded as "/". Keeping the link's target as its value also
        // makes a redirected link count as a change.
        tree[below] = it->is_symlink()     ? "-> " + fs::read_symlink(it->path()).string()
                      : it->is_directory() ? "/"
                                           : ReadAll(it->path());
    }
    return tree;
}

// Folders drop out and links stay, since their value begins with "-> ". The names come in the
// map's byte order, which the expected lists of the render cases must follow. A file holding just
// "/" would be taken for a folder.
std::vector<std::string> Names(const std::map<std::string, std::string>& tree) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : tree)
        if (bytes != "/") names.push_back(name);
    return names;
}

// How many pixels of the site's pictures are of a colour (0x00RRGGBB, as a picture holds it).
int PixelsOf(const std::string& site, std::uint32_t rgb) {
    int count = 0;
    // With no pictures folder the tree is empty and the count 0, so a count of 0 proves something
    // only beside another colour that is found.
    for (const auto& [name, bytes] : Tree(site + "/_site/pictures")) {
        TPixels pixels;
        if (!GraphicsBackend().DecodeImage(bytes, pixels)) {
            ADD_FAILURE() << name << " is no picture";
            continue;
        }
        // Only fully opaque pixels of exactly this colour count: 0xFFF010F0 is one of 0xF010F0,
        // while 0x80F010F0 is not.
        count += int(std::count_if(pixels.Data.begin(), pixels.Data.end(),
                                   [&](std::uint32_t argb) { return argb >> 24 == 0xFF && (argb & 0xFFFFFF) == rgb; }));
    }
    return count;
}

// Colours whose red and blue are alike read the same as 0x00BBGGRR and 0x00RRGGBB.
constexpr std::uint32_t OutsideColour = 0xF010F0, InsideColour = 0x10F010;

const char* const Item = "Left=20\nTop=20\nWidth=40\nHeight=40\nBitmap=red.bmp\n";

// The n-th target becomes section [IMAGEn], at Left=20, 80, 140 and so on: pictures 40 wide with
// gaps of 20, so none overlaps another. Checks that look for id="i1" or id="i5" in a page count on
// this numbering, and MainAndW3Disc on the text beginning with "[FORM]" and a newline.
std::string Items(const std::vector<std::string>& targets) {
    std::string ini = "[FORM]\npol=1\n";
    for (size_t i = 0; i < targets.size(); ++i)
        ini += "[IMAGE" + std::to_string(i + 1) + "]\nLeft=" + std::to_string(20 + 60 * i) +
               "\nTop=20\nWidth=40\nHeight=40\nBitmap=red.bmp\nShellFile=" + targets[i] + "\n";
    return ini;
}

// A hostile disc for velmora-web, where its site goes, and what must hold once it ran.
struct TWebRun {
    // The references are to folders local to the test body, so a TWebRun must not outlive it.
    const TTestDisc& Disc;
    const TTempFolder& Outside;
    std::string Site;
    TRun Run;
    std::string Read(const std::string& file) const { return ReadAll(Site + "/" + file); }
};

// Build and Check are plain function pointers, so the lambdas in the table cannot capture: what
// Check needs has to come through TWebRun or be a constant. Build runs before the folders are
// recorded, Check after the tests common to all cases.
struct TSiteCase {
    const char* Name;
    void (*Build)(const TTestDisc& disc, const TTempFolder& outside);
    // The site's folder below the disc folder, or below a folder outside it when not Inside.
    const char* Output;
    // Decides both where the site goes and which of the two trees is compared without the site;
    // the other one is compared whole.
    bool Inside;
    void (*Check)(const TWebRun& run);
};

const TSiteCase SiteCases[] = {
    {"InvalidByteInAUtf8Page",
     [](const TTestDisc& disc, const TTempFolder&) {
         disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
         // The leading EF BB BF marks the file as UTF-8. FF can occur nowhere in UTF-8, C3 lacks
         // its second byte and E2 82 its third, while C5 82 is a whole letter. So the title must
         // come out with two replacement characters and the text with its letter kept and two
         // more, one for each byte of the broken sequence.
         disc.WriteContents("autorun.ini",
                            "\xEF\xBB\xBF[FORM]\npol=1\n[IMAGE1]\n" + std::string(Item) +
                                "Title=Z\xFFz\xC3\n[TEXT1]\nLeft=20\nTop=200\nText=\xC5\x82\xE2\x82 ok\n");
     },
     "site", false,
     [](const TWebRun& run) {
         // Each byte that is not UTF-8 is drawn as U+FFFD, and so shown.
         EXPECT_NE(run.Read("autorun.pl.html").find(">Z\xEF\xBF\xBDz\xEF\xBF\xBD</span>"), std::string::npos);
         EXPECT_NE(run.Read("autorun.pl.html").find(">\xC5\x82\xEF\xBF\xBD\xEF\xBF\xBD ok</span>"), std::string::npos);
     }},
    {"Windows1250NameInAFolderAnItemOpens",
     [](const TTestDisc& disc, const TTempFolder&) {
         disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
         disc.WriteContents("autorun.ini", Items({"Folder"}));
         // The names on disc are single bytes of Windows-1250: B3, BF and F3 are the letters that
         // UTF-8 writes as C5 82, C5 BC and C3 B3, the bytes the checks look for.
         disc.Write("Folder/z\xB3ota.txt", "gold\n");
         disc.Write("Folder/\xBF\xF3\xB3w/x.txt", "turtle\n");
     },
     "site", false,
     [](const TWebRun& run) {
         // The copy and its folder take the names as the menu shows them.
         EXPECT_EQ(run.Read("Folder/z\xC5\x82ota.txt"), "gold\n");
         EXPECT_EQ(run.Read("Folder/\xC5\xBC\xC3\xB3\xC5\x82w/x.txt"), "turtle\n");
         const std::string folder = run.Read("_site/folders/Folder.html");
         // The link is percent-encoded and its text is not. It climbs two levels because the
         // listing lies in _site/folders while the copies keep their place below the site's root.
         EXPECT_NE(folder.find("href=\"../../Folder/z%C5%82ota.txt\">z\xC5\x82ota.txt</a>"), std::string::npos)
             << folder;
         EXPECT_NE(folder.find(">\xC5\xBC\xC3\xB3\xC5\x82w/</a>"), std::string::npos) << folder;
     }},
    {"OutputInsideAFolderAPageOpens",
     [](const TTestDisc& disc, const TTempFolder&) {
         disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
         // The second item opens the very folder the site is written to, and the first one its
         // parent, so the output is met both directly and while a folder is being copied.
         disc.WriteContents("autorun.ini", Items({"Folder", "Folder\\site"}));
         disc.Write("Folder/a.txt", "a\n");
         // An empty folder is an output the program takes.
         disc.MakeFolder("Folder/site");
     },
     "Folder/site", true,
     [](const TWebRun& run) {
         EXPECT_EQ(run.Read("Folder/a.txt"), "a\n");
         const std::string folder = run.Read("_site/folders/Folder.html");
         EXPECT_NE(folder.find(">a.txt</a>"), std::string::npos) << folder;
         EXPECT_EQ(folder.find(">site/<"), std::string::npos) << "the site's own folder is listed";
         EXPECT_EQ(folder.find("velmora-web-"), std::string::npos) << "the folder it is written in is listed";
         // The listing can be right while the copying is not, so the files written are searched as
         // well, both for the output's own path and for the name of the folder used while writing.
         for (const std::string& name : Names(Tree(run.Site))) {
             EXPECT_EQ(name.find("Folder/site"), std::string::npos) << name << " copies the site into itself";
             EXPECT_EQ(name.find("velmora-web-"), std::string::npos) << name << " copies the site into itself";
         }
         EXPECT_FALSE(fs::exists(run.Site + "/Folder/site"));
         EXPECT_NE(run.Run.Err.find("the site's own folder"), std::string::npos) << run.Run.Err;
     }},
    {"DiscFilesWithTheSitesOwnNames",
     [](const TTestDisc& disc, const TTempFolder&) {
         disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
         // Each target but the last bears a name the site needs itself: its index, its page for
         // main.ini, its own folder. The last takes the first name a renamed index.html would get.
         disc.WriteContents("autorun.ini", Items({"index.html", "main.pl.html", "_site", "main.ini", "index~1.html"}));
         disc.WriteContents("main.ini", "[FORM]\nbgColor=0x00FFFF\n");
         disc.Write("index.html", "the disc's own index\n");
         // The name a copy would take is the disc's own: the copy takes the next.
         disc.Write("index~1.html", "the disc's own index~1\n");
         disc.Write("main.pl.html", "the disc's own document\n");
         disc.Write("_site/site.css", "the disc's own style\n");
     },
     "site", false,
     [](const TWebRun& run) {
         EXPECT_NE(run.Read("index.html").find("<!DOCTYPE html>"), std::string::npos) << "index.html is not the site's";
         EXPECT_NE(run.Read("main.pl.html").find("<!DOCTYPE html>"), std::string::npos);
         EXPECT_NE(run.Read("_site/site.css").find("@font-face"), std::string::npos);
         // "index~1.html" belongs to the disc, so the copy moves on to ~2 and the disc's file
         // keeps its name. The number goes before the first dot, hence main~1.pl.html further
         // down, and a folder is renamed as a whole, as _site~1.
         EXPECT_EQ(run.Read("index~2.html"), "the disc's own index\n");
         EXPECT_EQ(run.Read("index~1.html"), "the disc's own index~1\n");
         EXPECT_EQ(run.Read("main~1.pl.html"), "the disc's own document\n");
         EXPECT_EQ(run.Read("_site~1/site.css"), "the disc's own style\n");
         const std::string page = run.Read("autorun.pl.html");
         // Renaming a copy is not enough, the links must follow it. Items 2 and 4 show the
         // difference: the disc's document is reached as main~1.pl.html, the page made from
         // main.ini as main.pl.html.
         EXPECT_NE(page.find("id=\"i1\" href=\"index~2.html\""), std::string::npos) << page;
         EXPECT_NE(page.find("id=\"i5\" href=\"index~1.html\""), std::string::npos) << page;
         EXPECT_NE(page.find("id=\"i2\" href=\"main~1.pl.html\""), std::string::npos);
         EXPECT_NE(page.find("id=\"i4\" href=\"main.pl.html\""), std::string::npos);
         EXPECT_NE(run.Read("_site/folders/_site.html").find("href=\"../../_site~1/site.css\""), std::string::npos);
         for (const char* note : {"index.html: copied as index~2.html", "main.pl.html: copied as main~1.pl.html",
                                  "_site/site.css: copied as _site~1/site.css"})
             EXPECT_NE(run.Run.Err.find(note), std::string::npos) << note << "\n" << run.Run.Err;
     }},
    {"PicturesOutsideTheDisc",
     [](const TTestDisc& disc, const TTempFolder& outside) {
         disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
         disc.WriteContents("inside.bmp", SolidBmp(40, 40, InsideColour));
         outside.Write("pictures/se\x1b[2Jcret.bmp", SolidBmp(40, 40, OutsideColour));
         // The link lies in Contents under an ordinary name, so only following it shows that the
         // picture is elsewhere.
         fs::create_symlink(outside.Path("pictures/se\x1b[2Jcret.bmp"), disc.Path("Contents/linked.bmp"));
         // Two steps up from Contents lead to the folder that holds the disc, and from there into
         // `outside`. This reaches a real file only while both temporary folders have the same
         // parent; otherwise the picture would just be missing and the case would show nothing
         // about its place.
         const std::string climbed =
             "..\\..\\" + fs::path(outside.Root()).filename().string() + "\\pictures\\se\x1b[2Jcret.bmp";
         // The outside picture is asked for as the background, as an item's picture by path and by
         // link, and as the second picture of an item whose first is the disc's own. The fourth
         // item uses a picture of the disc in a colour of its own.
         disc.WriteContents("autorun.ini", "[FORM]\npol=1\nbgBitmap=" + climbed +
                                               "\n[IMAGE1]\nLeft=20\nTop=20\nWidth=40\nHeight=40\nBitmap=" + climbed +
                                               "\n[IMAGE2]\nLeft=80\nTop=20\nWidth=40\nHeight=40\nBitmap=linked.bmp"
                                               "\n[IMAGE3]\nLeft=140\nTop=20\nWidth=40\nHeight=40\nBitmap=red.bmp"
                                               "\nBitmap2=linked.bmp\n"
                                               "[IMAGE4]\nLeft=200\nTop=20\nWidth=40\nHeight=40\nBitmap=inside.bmp\n");
     },
     "site", false,
     [](const TWebRun& run) {
         EXPECT_EQ(PixelsOf(run.Site, OutsideColour), 0);
         // Shows that pictures were written and decoded at all; without it, a site with no
         // pictures would pass the zero count above.
         EXPECT_GT(PixelsOf(run.Site, InsideColour), 0) << "the disc's own picture is missing";
         for (const char* what : {"picture 1: the picture", "picture 2: the picture", "picture 3: the picture",
                                  "the background: the picture"})
             EXPECT_NE(run.Run.Err.find(what), std::string::npos) << what << "\n" << run.Run.Err;
         // The file's name holds an escape sequence that clears a terminal. The message has to
         // spell the byte as the four characters \x1b, and the raw byte may appear nowhere in the
         // error output.
         EXPECT_NE(run.Run.Err.find("se\\x1b[2Jcret.bmp lies outside the disc"), std::string::npos) << run.Run.Err;
         EXPECT_EQ(run.Run.Err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
     }},
};

class TSiteCaseTest : public ::testing::TestWithParam<TSiteCase> {};

TEST_P(TSiteCaseTest, TheSiteIsWrittenWholeAndNothingElseIsTouched) {
    Authoring::StartRenderer();
    TTestDisc disc;
    TTempFolder outside, scratch;
    GetParam().Build(disc, outside);
    const std::string site = GetParam().Inside ? disc.Path(GetParam().Output) : outside.Path(GetParam().Output);
    const std::string leaveOut = GetParam().Output;
    // Recorded after Build, so that only changes made by the program count. For output "site", the
    // disc is taken whole and `outside` without "site"; for "Folder/site" on the disc it is the
    // other way round.
    const auto discBefore = Tree(disc.Root(), GetParam().Inside ? leaveOut : "");
    const auto outsideBefore = Tree(outside.Root(), GetParam().Inside ? "" : leaveOut);
    // The program runs inside this initialiser, so both trees must have been recorded above it.
    TWebRun run{disc, outside, site, RunProgram({Program("velmora-web"), disc.Root(), site}, scratch)};
    ASSERT_EQ(run.Run.Status, 0) << run.Run.Err;
    EXPECT_EQ(Tree(disc.Root(), GetParam().Inside ? leaveOut : ""), discBefore);
    EXPECT_EQ(Tree(outside.Root(), GetParam().Inside ? "" : leaveOut), outsideBefore);
    ASSERT_TRUE(fs::is_regular_file(site + "/index.html"));
    for (const std::string& file : Names(Tree(site))) {
        EXPECT_TRUE(Platform::IsValidUtf8(file)) << file;
        // Only pages made by the program are audited. A "~" in the name marks a renamed copy of a
        // disc file, whose contents are the disc's own business, so a new case with HTML files on
        // its disc must have them copied under such names. Shorter names are dropped first, as the
        // comparison would start before their beginning.
        if (file.size() < 5 || file.compare(file.size() - 5, 5, ".html") != 0 || file.find('~') != std::string::npos)
            continue;
        const std::string html = run.Read(file);
        EXPECT_TRUE(Platform::IsValidUtf8(html)) << file;
        // The audit asks through the callback whether a linked file exists, by a path relative to
        // the site's root, and each finding is reported as a failure of its own.
        for (const std::string& finding :
             AuditHtml(html, file, [&](const std::string& f) { return fs::is_regular_file(fs::path(site) / f); }))
            ADD_FAILURE() << finding;
    }
    GetParam().Check(run);
}

INSTANTIATE_TEST_SUITE_P(Web, TSiteCaseTest, ::testing::ValuesIn(SiteCases), CaseName<TSiteCase>);

// A subsetter that fails, saying why: its words are shown, and no part of the site is left, so
// that the next run is not refused.
TEST(WebSiteFailure, TheHelpersOwnMessageIsShownAndNoPartOfTheSiteIsLeft) {
    TTestDisc disc;
    TTempFolder outside, scratch, bin;
    disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
    disc.WriteContents("autorun.ini", Items({"Docs\\a.txt"}));
    disc.Write("Docs/a.txt", "a\n");
    const std::string fake = bin.Write("pyftsubset", "#!/bin/sh\necho 'fontTools: the text cannot be read' >&2\n"
                                                     "exit 1\n");
    fs::permissions(fake, fs::perms::owner_all);
    // Neither "out" nor "site" exists yet, so the program has to create two levels and, when it
    // fails, remove both.
    const std::string site = outside.Path("out/site");
    const TRun failed = RunProgram({Program("velmora-web"), disc.Root(), site}, scratch, bin.Root());
    EXPECT_EQ(failed.Status, 1);
    EXPECT_NE(failed.Err.find("fontTools: the text cannot be read"), std::string::npos) << failed.Err;
    // The tool was found and failed, so the message must not speak of it as not being installed.
    EXPECT_EQ(failed.Err.find("installed"), std::string::npos) << failed.Err;
    // The folder made for it goes too.
    EXPECT_FALSE(fs::exists(outside.Path("out")));
    EXPECT_TRUE(fs::is_empty(outside.Root()));
    const TRun again = RunProgram({Program("velmora-web"), disc.Root(), site}, scratch);
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(ReadAll(site + "/Docs/a.txt"), "a\n");
}

// velmora-render --all's folder: what it must write there, given what the folder held.
struct TRenderCase {
    const char* Name;
    void (*Build)(const TTestDisc& disc, const TTempFolder& out);
    // The output below the disc folder, or the folder `out` when empty.
    const char* Output;
    int Status;
    // The files the folder holds afterwards, beside the disc's own when the output is the disc.
    std::vector<std::string> Files;
};

// Two pages in four languages give eight pictures, beside the index and the stamp. The order is
// that of Names(), and the list must stay above RenderCases, which copies it while the file's
// globals are initialised from top to bottom.
const std::vector<std::string> MainAndW3 = {".velmora-render", "autorun-dou.png", "autorun-eng.png", "autorun-pol.png",
                                            "autorun-rus.png", "index.html",      "w3-dou.png",      "w3-eng.png",
                                            "w3-pol.png",      "w3-rus.png"};

void MainAndW3Disc(const TTestDisc& disc) {
    disc.WriteContents("red.bmp", SolidBmp(40, 40, 0x0000FF));
    // Three spellings of one page, differing in the leading dot, the slash and the letter case; a
    // page told apart by spelling would be rendered more than once.
    disc.WriteContents("autorun.ini", Items({".\\w3.ini", "w3.ini", "./W3.INI"}));
    // substr(7) cuts the "[FORM]" line and its newline from Items(), so back=1 and pol=1 share one
    // section. The page links back to the main page twice, a circle that following the links has
    // to get out of.
    disc.WriteContents("w3.ini", "[FORM]\nback=1\n" + Items({"autorun.ini", ".\\autorun.ini"}).substr(7));
}

const TRenderCase RenderCases[] = {
    {"OnePageByEverySpellingOfItsName", [](const TTestDisc& disc, const TTempFolder&) { MainAndW3Disc(disc); }, "", 0,
     MainAndW3},
    {"TheDiscFolderWithItsOwnIndex",
     [](const TTestDisc& disc, const TTempFolder&) {
         MainAndW3Disc(disc);
         disc.Write("index.html", "the disc's own\n");
     },
     ".",
     1,
     {"Contents/autorun.ini", "Contents/red.bmp", "Contents/w3.ini", "index.html"}},
    {"AFolderOfOtherFiles",
     [](const TTestDisc& disc, const TTempFolder& out) {
         MainAndW3Disc(disc);
         out.Write("notes.txt", "mine\n");
     },
     "",
     1,
     {"notes.txt"}},
    {"AFolderItWroteBeforeWithAFileAddedSince",
     [](const TTestDisc& disc, const TTempFolder& out) {
         MainAndW3Disc(disc);
         TTempFolder scratch;
         // A real first run leaves the stamp that lets the second one accept the folder. ASSERT_EQ
         // leaves only this lambda when it fails, and the test body goes on.
         ASSERT_EQ(RunProgram({Program("velmora-render"), disc.Root(), "--all", out.Root()}, scratch).Status, 0);
         out.Write("notes.txt", "mine\n");
     },
     "", 0,
     [] {
         std::vector<std::string> files = MainAndW3;
         // Index 6 is the place of "w3-dou.png", so "notes.txt" lands between it and "index.html",
         // where sorting puts it.
         files.insert(files.begin() + 6, "notes.txt");
         return files;
     }()},
    {"AFolderItWroteBeforeWithAForeignFileOfItsNames",
     [](const TTestDisc& disc, const TTempFolder& out) {
         MainAndW3Disc(disc);
         TTempFolder scratch;
         ASSERT_EQ(RunProgram({Program("velmora-render"), disc.Root(), "--all", out.Root()}, scratch).Status, 0);
         // A page the disc gains since: its picture's name is someone else's file.
         disc.WriteContents("autorun.ini", Items({".\\w3.ini", "x.ini"}));
         disc.WriteContents("x.ini", "[FORM]\n");
         // The earlier run did not write this file, so the stamp does not list it. The expected
         // list has no other picture of page x: the run must refuse before it writes the first of
         // them, not when it reaches this one.
         out.Write("x-pol.png", "mine\n");
     },
     "", 1,
     [] {
         std::vector<std::string> files = MainAndW3;
         files.emplace_back("x-pol.png");
         return files;
     }()},
};

class TRenderCaseTest : public ::testing::TestWithParam<TRenderCase> {};

TEST_P(TRenderCaseTest, OnlyItsOwnFilesAreWrittenEachPageOnce) {
    TTestDisc disc;
    TTempFolder out, scratch;
    GetParam().Build(disc, out);
    const bool onDisc = *GetParam().Output != '\0';
    const std::string folder = onDisc ? disc.Path(GetParam().Output) : out.Root();
    const auto before = Tree(folder);
    const TRun run = RunProgram({Program("velmora-render"), disc.Root(), "--all", folder}, scratch);
    EXPECT_EQ(run.Status, GetParam().Status) << run.Err;
    const auto after = Tree(folder);
    EXPECT_EQ(Names(after), GetParam().Files);
    // Nothing that was there and is not the program's own changed.
    const std::string stamp = after.contains(Authoring::RenderStamp) ? after.at(Authoring::RenderStamp) : "";
    for (const auto& [name, bytes] : before) {
        // The stamp holds one file name to a line. Searching with both newlines keeps a name from
        // matching as part of a longer one, as "x.png" would in "ax.png". What is listed may be
        // rewritten; the rest must keep its bytes.
        if (name == Authoring::RenderStamp || stamp.find("\n" + name + "\n") != std::string::npos) continue;
        ASSERT_TRUE(after.contains(name)) << name;
        EXPECT_EQ(after.at(name), bytes) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Render, TRenderCaseTest, ::testing::ValuesIn(RenderCases), CaseName<TRenderCase>);

// The hostile discs of the tests through both programs, in whichever build runs them.
class TDataDiscTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TDataDiscTest, BothProgramsWriteTheirFilesAndLeaveTheDiscAsItWas) {
    // These discs are used where they lie in the test data, not copied, so a program that wrote to
    // one would spoil it for later runs; hence the comparison of the whole tree at the end.
    const std::string disc = std::string(VELMORA_TEST_DATA_DIR) + "/web/" + GetParam();
    TTempFolder out, scratch;
    const auto before = Tree(disc);
    const TRun web = RunProgram({Program("velmora-web"), disc, out.Path("site")}, scratch);
    EXPECT_EQ(web.Status, 0) << web.Err;
    EXPECT_TRUE(fs::is_regular_file(out.Path("site/index.html")));
    EXPECT_TRUE(fs::is_regular_file(out.Path("site/_site/site.css")));
    // The renders get a folder of their own, since velmora-render refuses one that holds files it
    // did not write.
    const TRun render = RunProgram({Program("velmora-render"), disc, "--all", out.Path("renders")}, scratch);
    EXPECT_EQ(render.Status, 0) << render.Err;
    EXPECT_TRUE(fs::is_regular_file(out.Path("renders/autorun-pol.png")));
    EXPECT_TRUE(fs::is_regular_file(out.Path("renders/index.html")));
    EXPECT_EQ(Tree(disc), before);
}

INSTANTIATE_TEST_SUITE_P(Web, TDataDiscTest, ::testing::Values("hostile-disc", "two-languages-disc"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "hostile-disc" becomes "hostiledisc".
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

} // namespace
