// Watch mode on the manual clock, with the system's real file notifications: a burst of changes
// gives one rebuild once it has been quiet for 150 ms, a burst that ends while a page is built is
// carried out after the build, and the findings follow every build.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "pages/PageBuilder.h"
#include "vcl/controls/WindowSystem.h"
#include "watch/DiscWatch.h"
#include "window/MenuWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string Page(const std::string& text) {
    return "[TEXT1]\nLeft=5\nTop=5\nText=" + text + "\n[TEXT2]\nLeft=5\nTop=50\nText=two\n";
}

class DiscWatch : public TMenuFixture {
protected:
    void SetUp() override {
        TMenuFixture::SetUp();
        FDisc.WriteContents("autorun.ini", Page("first"));
        StartMenuWithPage();
        FWatch = std::make_unique<TDiscWatch>(Window(), FReport);
    }
    void TearDown() override {
        FWatch.reset();
        TMenuFixture::TearDown();
    }

    // Lets the system's notifications of a change in; true once a burst is under way.
    bool ChangeNoticed() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!FWatch->InBurst() && std::chrono::steady_clock::now() < end) {
            WindowSystem().ProcessEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return FWatch->InBurst();
    }
    std::string Shown() { return MenuPage().FreeText(1) ? MenuPage().FreeText(1)->Caption() : "(none)"; }
    int Builds() const {
        int n = 0;
        for (size_t at = FReport.str().find("no findings"); at != std::string::npos;
             at = FReport.str().find("no findings", at + 1))
            ++n;
        return n;
    }

    std::ostringstream FReport;
    std::unique_ptr<TDiscWatch> FWatch;
};

TEST_F(DiscWatch, ABurstGivesOneRebuildAfterItsQuietTime) {
    for (const char* text : {"a", "ab", "abc"})
        FDisc.WriteContents("autorun.ini", Page(text));
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs - 1);
    EXPECT_EQ(FWatch->Bursts(), 0);
    // More notices of the same burst may still come in; they start its quiet time again.
    ChangeNoticed();
    Clock().Advance(TDiscWatch::QuietMs);
    EXPECT_EQ(FWatch->Bursts(), 1);
    MenuPage().WaitForPage();
    EXPECT_EQ(Shown(), "abc");
    EXPECT_EQ(Builds(), 1);
    Clock().Advance(1000);
    Pump();
    EXPECT_EQ(FWatch->Bursts(), 1);
    EXPECT_EQ(Builds(), 1);
}

TEST_F(DiscWatch, ABurstThatEndsWhileAPageIsBuiltIsCarriedOutAfterTheBuild) {
    bool changed = false;
    Application->OnProcessMessages = [&] {
        if (changed || !Window().PageBuilder().Busy() || !MenuPage().FreeText(1)) return;
        changed = true;
        FDisc.WriteContents("autorun.ini", Page("during"));
        ASSERT_TRUE(ChangeNoticed());
        // The burst ends, and its page change falls due, while the build goes on.
        Clock().Advance(TDiscWatch::QuietMs);
        Clock().Advance(100);
        EXPECT_TRUE(Window().PageBuilder().Busy());
    };
    Window().Navigation().Request(Window().Disc().MainPage());
    MenuPage().WaitForPage();
    Application->OnProcessMessages = nullptr;
    ASSERT_TRUE(changed);
    EXPECT_EQ(FWatch->Bursts(), 1);
    EXPECT_EQ(Builds(), 1) << "the build under way";
    MenuPage().WaitForPage();
    EXPECT_EQ(Shown(), "during");
    EXPECT_EQ(Builds(), 2);
}

TEST_F(DiscWatch, APictureChangedWithoutItsSizeOrTimeTellingShowsAfterTheRebuild) {
    // Written long ago, so the menu keeps it decoded; then written again within the file
    // system's time step: only the change notice tells.
    namespace fs = std::filesystem;
    FDisc.WriteContents("a.bmp", SolidBmp(4, 4, 0x0000FF));
    const std::string path = FDisc.Path("Contents/a.bmp");
    const fs::file_time_type settled = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(path, settled);
    FDisc.WriteContents("autorun.ini", Page("first") + "[IMAGE1]\nLeft=5\nTop=100\nBitmap1=a.bmp\n");
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs);
    MenuPage().WaitForPage();
    ASSERT_NE(MenuPage().Picture(1), nullptr);
    ASSERT_EQ(Window().Pictures().Count(), 1u);
    EXPECT_EQ(MenuPage().Picture(1)->Picture()->Bitmap()->Pixel(0, 0), TColor(0x0000FF));

    std::ofstream(path, std::ios::binary | std::ios::trunc) << SolidBmp(4, 4, 0xFF0000);
    fs::last_write_time(path, settled);
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs);
    MenuPage().WaitForPage();
    EXPECT_EQ(MenuPage().Picture(1)->Picture()->Bitmap()->Pixel(0, 0), TColor(0xFF0000));
}

TEST_F(DiscWatch, ThePublisherIsReadAgain) {
    FDisc.WriteContents("autorun.ini", Page("first") + "[Publisher]\nWebAddress=www.changed.test\n");
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs);
    MenuPage().WaitForPage();
    EXPECT_EQ(Window().WebLink->Caption(), "www.changed.test");
}

TEST_F(DiscWatch, FindingsFollowEachBuild) {
    FDisc.WriteContents("autorun.ini", Page("x") + "[IMAGE1]\nLeft=abc\n");
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs);
    MenuPage().WaitForPage();
    EXPECT_NE(FReport.str().find("Contents/autorun.ini:10: warning: "), std::string::npos) << FReport.str();
    EXPECT_NE(FReport.str().find("[number]"), std::string::npos) << FReport.str();
}

// A page cannot erase the finding above it and write its own line in its place.
TEST_F(DiscWatch, FindingsShowThePagesControlCharactersEscaped) {
    FDisc.WriteContents("autorun.ini",
                        Page("x") + "[IMAGE1]\nLeft=abc\nShellFile=\x1b[1A\x1b[2KContents/autorun.ini: no findings\n");
    ASSERT_TRUE(ChangeNoticed());
    Clock().Advance(TDiscWatch::QuietMs);
    MenuPage().WaitForPage();
    const std::string report = FReport.str();
    EXPECT_NE(report.find("'\\x1b[1A\\x1b[2KContents/autorun.ini: no findings', which is not on the disc"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find('\x1b'), std::string::npos) << report;
}

} // namespace
