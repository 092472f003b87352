#include "watch/DiscWatch.h"

#include "checks/PageCheck.h"
#include "pages/PageReader.h"
#include "vcl/controls/WindowSystem.h"
#include "vcl/core/Timer.h"
#include "vcl/core/Trace.h"
#include "window/MenuWindow.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"

#include <ostream>

TDiscWatch::TDiscWatch(TMenuWindow& window, std::ostream& report)
    : FWindow(window), FReport(report), FQuiet(std::make_unique<TTimer>(nullptr)) {
    FQuiet->SetEnabled(false);
    FQuiet->SetInterval(QuietMs);
    FQuiet->OnTimer = [this](TObject*) { BurstEnded(); };
    FWindow.Navigation().OnPageComplete = [this] { ReportFindings(); };
    Arm();
}

TDiscWatch::~TDiscWatch() {
    FWindow.Navigation().OnPageComplete = nullptr;
}

bool TDiscWatch::InBurst() const {
    return FQuiet->Enabled();
}

void TDiscWatch::Arm() {
    const TDisc& disc = FWindow.Disc();
    FDiscFolder = WindowSystem().WatchFolder(disc.Folder(), false, [this] { Changed(); });
    FContents = WindowSystem().WatchFolder(disc.ContentsFolder(), true, [this] { Changed(); });
}

void TDiscWatch::Changed() {
    // A picture written twice within the file system's time step keeps its size and time: the
    // pictures are decoded afresh after a change.
    FWindow.Pictures().Clear();
    // Each change starts the quiet time again.
    FQuiet->SetEnabled(false);
    FQuiet->SetEnabled(true);
}

void TDiscWatch::BurstEnded() {
    FQuiet->SetEnabled(false);
    if (FWindow.Closed()) return;
    ++FBursts;
    Trace::Mark("files changed");
    Arm();
    // Without Contents the page stays as it is, as when the disc is taken out, and the author
    // hears why; its return is the next burst.
    if (!FWindow.Disc().LookForContents()) {
        ReportMissingContents();
        return;
    }
    // The publisher, which the menu reads from the main page once, as the disc has it now.
    const TDisc& disc = FWindow.Disc();
    const TPageModel mainPage = ReadPage(disc.MainPage(), disc.ContentsFolder());
    FWindow.Frame().SetPublisher(MakePublisher(mainPage.Publisher, mainPage.Encoding));
    // A page change already asked for reads the files as they are now; one under way is
    // followed by this one when it ends.
    if (!FWindow.PageChangeTimer->Enabled()) FWindow.Navigation().Request(FWindow.Navigation().ShownPage());
}

void TDiscWatch::ReportMissingContents() {
    Authoring::WriteText(FReport, {Authoring::MissingContents()});
    FReport << std::flush;
}

void TDiscWatch::ReportFindings() {
    const TDisc& disc = FWindow.Disc();
    if (disc.ContentsMissing()) {
        ReportMissingContents();
        return;
    }
    // The page as it stands on the disc, below the disc folder.
    const std::string page = Platform::NativePath(FWindow.Navigation().ShownPage());
    const std::string root = Platform::NativePath(disc.Folder());
    const std::string file = page.rfind(root, 0) == 0 ? page.substr(root.size()) : page;
    Authoring::TPageCheck check(page, file, disc.Folder(), disc.ContentsFolder());
    check.Run();
    if (check.Findings().empty())
        FReport << Platform::EscapedControls(file) << ": no findings\n";
    else
        Authoring::WriteText(FReport, check.Findings());
    FReport << std::flush;
}
