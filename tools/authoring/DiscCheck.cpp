/*
 * Walks a menu disc from autorun.ini along the links between its pages and returns what is wrong
 * as sorted findings. Run takes pages from a queue, has TPageCheck examine each one that exists,
 * and queues the links it reports, so pages are visited breadth first. FPages records the pages
 * reached, and FindUnreachedPages compares it with the .ini files on the disc, so that step must
 * follow the walk. A missing Contents folder ends the run with a single finding.
 */
#include "authoring/DiscCheck.h"

#include "checks/PageCheck.h"

#include "vcl/core/Types.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <algorithm>
#include <deque>
#include <filesystem>

namespace Authoring {

namespace {

struct TPendingPage {
    std::string Name;
    // Where the link stands; empty for the main page.
    std::string FromFile;
    int FromLine = 0;
    std::string FromKey;
    // The encoding of the page that holds the link, not of the page it names, because Name is text
    // taken from the former.
    bool Utf8 = false;
};

} // namespace

TDiscCheck::TDiscCheck(const std::string& discFolder) {
    // The folders as the menu forms them from its disc folder.
    FAppDir = discFolder;
    // The closing slash lets names be appended directly and DiscName cut the folder off whole:
    // /media/cd becomes /media/cd/, and an empty folder becomes the root.
    if (FAppDir.empty() || FAppDir.back() != '/') FAppDir += "/";
    FContentsDir = FAppDir + "Contents/";
}

std::string TDiscCheck::DiscName(const std::string& path) const {
    std::string native = Platform::NativePath(path);
    const std::string root = Platform::NativePath(FAppDir);
    // Below /media/cd/, the file /media/cd/Contents/sub/page.ini is reported as
    // Contents/sub/page.ini. A path outside the disc folder keeps its full native form.
    if (native.compare(0, root.size(), root) == 0) return native.substr(root.size());
    return native;
}

std::vector<TFinding> TDiscCheck::Run() {
    FPages.clear();
    std::vector<TFinding> findings;
    if (!Platform::DirectoryExists(FContentsDir)) {
        findings.push_back(MissingContents());
        return findings;
    }
    std::deque<TPendingPage> pending = {{"autorun.ini", "", 0, "", false}};
    std::vector<std::string> seen;
    while (!pending.empty()) {
        const TPendingPage page = pending.front();
        pending.pop_front();
        // The menu opens Contents + the name as the system's text.
        const std::string path =
            FContentsDir +
            Platform::SystemText(page.Name, page.Utf8 ? Platform::TTextEncoding::Utf8 : Platform::TTextEncoding::Ansi);
        const std::string native = Platform::NativePath(path);
        // Pages may link back to each other, and without this test the loop would not end. It
        // stands before the existence check, so a missing page is reported once, for the first
        // link that led to it.
        if (std::find(seen.begin(), seen.end(), native) != seen.end()) continue;
        seen.push_back(native);
        if (!Platform::FileExists(path)) {
            const std::string shown = Platform::SystemText(page.Name, page.Utf8 ? Platform::TTextEncoding::Utf8
                                                                                : Platform::TTextEncoding::Ansi);
            if (page.FromFile.empty())
                findings.push_back({"Contents/autorun.ini", 0, TSeverity::Error,
                                    "the main page is missing: the menu shows an empty page", "missing-page"});
            else
                findings.push_back({page.FromFile, page.FromLine, TSeverity::Error,
                                    "'" + page.FromKey + "' names the page '" + shown + "', which is not on the disc",
                                    "missing-page"});
            continue;
        }
        FPages.push_back({page.Name, path, DiscName(path)});
        TPageCheck check(path, FPages.back().File, FAppDir, FContentsDir);
        check.Run();
        findings.insert(findings.end(), check.Findings().begin(), check.Findings().end());
        const bool utf8 = check.Encoding() == TTextEncoding::Utf8;
        for (const TPageLink& link : check.Links())
            pending.push_back({link.Name, FPages.back().File, link.Line, link.Key, utf8});
    }
    FindUnreachedPages(findings);
    SortFindings(findings);
    return findings;
}

void TDiscCheck::FindUnreachedPages(std::vector<TFinding>& findings) const {
    std::vector<std::string> reached;
    for (const TReachedPage& page : FPages)
        reached.push_back(Platform::NativePath(page.Path));
    std::vector<std::string> unreached;
    std::error_code ec;
    const std::filesystem::path contents = Platform::NativePath(FContentsDir);
    // The error code keeps the scan from throwing: a folder that cannot be read ends it, and the
    // files found so far are still reported.
    for (auto it = std::filesystem::recursive_directory_iterator(contents, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || AnsiCompareText(it->path().extension().string(), ".ini") != 0) continue;
        const std::string path = it->path().string();
        if (std::find(reached.begin(), reached.end(), path) == reached.end()) unreached.push_back(path);
    }
    // Directory iteration has no fixed order, so sorting keeps the findings the same from run to
    // run.
    std::sort(unreached.begin(), unreached.end());
    for (const std::string& path : unreached)
        findings.push_back(
            {DiscName(path), 0, TSeverity::Warning, "no page links to this page definition", "unreached-page"});
}

} // namespace Authoring
