#pragma once

#include <iosfwd>
#include <memory>

class TFolderWatch;
class TMenuWindow;
class TTimer;

// Watch mode, for authors: whenever something under the disc's Contents folder changes (a page
// definition, a picture, a sub-folder, Contents itself), the page shown is built again, in the
// language shown, through the page-change path. A burst of changes ends after QuietMs without
// another and gives one rebuild; one that ends while a page is built is carried out when the
// build ends. After every page build the page's findings go to `report`, in the checker's lines.
class TDiscWatch {
public:
    static constexpr int QuietMs = 150;

    TDiscWatch(TMenuWindow& window, std::ostream& report);
    ~TDiscWatch();
    TDiscWatch(const TDiscWatch&) = delete;
    TDiscWatch& operator=(const TDiscWatch&) = delete;

    // The bursts that have ended so far; whether one is under way (its quiet time runs).
    int Bursts() const { return FBursts; }
    bool InBurst() const;

private:
    // Watches the disc folder (for Contents coming and going) and everything below Contents, anew:
    // folders renamed away and back are watched where they are now.
    void Arm();
    void Changed();
    void BurstEnded();
    void ReportFindings();
    void ReportMissingContents();

    TMenuWindow& FWindow;
    std::ostream& FReport;
    std::unique_ptr<TTimer> FQuiet;
    std::unique_ptr<TFolderWatch> FDiscFolder;
    std::unique_ptr<TFolderWatch> FContents;
    int FBursts = 0;
};
