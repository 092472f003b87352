// The trace for authors: which settings turn it on, and the phases of a start and of a page
// change, in order, with their times.

#include "../support/MenuFixture.h"

#include "vcl/core/Trace.h"
#include "window/MenuWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace {

// An unset variable and an empty one are separate cases, which is why Value may be null as well as
// "".
struct TSettingCase {
    const char* Name;
    const char* Value; // null: not set
    bool On;
};

class TraceSetting : public ::testing::TestWithParam<TSettingCase> {};

TEST_P(TraceSetting, TurnsTheTraceOnOnlyWhenAskedFor) {
    const TSettingCase& c = GetParam();
    // The variable is overwritten or removed, so a value inherited from the shell cannot decide
    // the result.
    if (c.Value)
        ::setenv("VELMORA_TRACE", c.Value, 1);
    else
        ::unsetenv("VELMORA_TRACE");
    // EXPECT lets the test go on after a failure, so the variable is still removed and later tests
    // do not start with it.
    EXPECT_EQ(Trace::Requested(), c.On);
    ::unsetenv("VELMORA_TRACE");
}

// "yes" turns the trace on although it is no number, while "0" and an empty value leave it off.
INSTANTIATE_TEST_SUITE_P(Values, TraceSetting,
                         ::testing::Values(TSettingCase{"Unset", nullptr, false}, TSettingCase{"Empty", "", false},
                                           TSettingCase{"Zero", "0", false}, TSettingCase{"One", "1", true},
                                           TSettingCase{"Word", "yes", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

class TracedMenu : public TMenuFixture {
protected:
    void TearDown() override {
        // The sink points at FOut, which is destroyed with this fixture, so it is detached first.
        Trace::SetSink(nullptr);
        TMenuFixture::TearDown();
    }
    // The phases written so far; every line carries a time that never goes back.
    std::vector<std::string> Phases() {
        std::vector<std::string> phases;
        std::istringstream lines(FOut.str());
        // Starting below zero lets the first line carry a time of 0. Equal times in neighbouring
        // lines pass too.
        double last = -1;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string tag, unit;
            double ms = -1;
            fields >> tag >> ms >> unit;
            EXPECT_EQ(tag, "velmora-trace");
            EXPECT_EQ(unit, "ms");
            EXPECT_GE(ms, last) << line;
            last = ms;
            std::string phase;
            // A line such as "velmora-trace 12.5 ms page complete" gives the phase "page
            // complete": the space after the unit is skipped, and the rest is taken whole, with
            // its own spaces.
            std::getline(fields >> std::ws, phase);
            phases.push_back(phase);
        }
        return phases;
    }
    // Pumps until the window has painted what changed: it paints at most once a display frame.
    void PumpUntilPainted(int completePages) {
        // completePages is the total since the trace began, not the number still to come. After
        // 200 rounds, at least a second of real time, it gives up without a failure; the missing
        // phase then shows in the caller's comparison.
        for (int i = 0; i < 200 && Count("page complete") < completePages; ++i) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // Counts the text wherever it occurs in the raw trace, not whole lines, so the phase asked for
    // must not be part of another phase's text.
    int Count(const std::string& phase) const {
        const std::string text = FOut.str();
        int n = 0;
        for (size_t at = text.find(phase); at != std::string::npos; at = text.find(phase, at + 1))
            ++n;
        return n;
    }
    std::ostringstream FOut;
};

TEST_F(TracedMenu, AStartAndAPageChangeShowTheirPhasesInOrder) {
    // The first page makes three items, the picture, its title and the free text; the second makes
    // two. Picture1 links to the second page.
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nTitle=one\nShellFile=second.ini\n[TEXT1]\nText=free\n");
    FDisc.WriteContents("second.ini", "[IMAGE1]\nTitle=two\n");
    // Set before the menu starts, or the first "frame built" would be lost.
    Trace::SetSink(&FOut);
    StartMenuWithPage();
    // The first page must be painted before the click, or its "page complete" could come after the
    // page change was asked for.
    PumpUntilPainted(1);
    Window().Activation().PictureClick(Find("Picture1"));
    // The menu's timers follow the fixture's clock while painting follows real time, so the test
    // needs both this step and the pumping after it.
    Clock().Advance(100);
    PumpUntilPainted(2);

    const std::string contents = Window().Disc().ContentsFolder();
    const std::vector<std::string> expected = {"frame built",
                                               "window shown",
                                               "page build start " + contents + "autorun.ini",
                                               "page build end, 3 items",
                                               "page complete",
                                               "page change asked " + contents + "second.ini",
                                               "frame built",
                                               "page build start " + contents + "second.ini",
                                               "page build end, 2 items",
                                               "page complete"};
    std::vector<std::string> phases = Phases();
    // The first paint comes whenever the window system gets to it, once.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), "first paint"), 1);
    // Its place among the other phases varies, so it is counted and then taken out; the rest must
    // match in exact order.
    phases.erase(std::remove(phases.begin(), phases.end(), "first paint"), phases.end());
    EXPECT_EQ(phases, expected);
}

} // namespace
