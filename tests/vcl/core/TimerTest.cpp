// Timers on the application's clock: order, restarts, stops, and handlers that pump messages.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"
#include "../../support/RunLater.h"

#include "vcl/core/Timer.h"

#include <gtest/gtest.h>

#include <QEventLoop>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class TTimerFixture : public TAppFixture {
protected:
    // The timer is handed to Application as its owner, so the tests keep bare pointers and don't
    // delete it. It is never enabled here and still ticks, so a new timer starts out enabled. A
    // test that needs another handler replaces OnTimer afterwards.
    TTimer* MakeTimer(const std::string& name, int interval) {
        auto* t = new TTimer(Application);
        t->SetName(name);
        t->SetInterval(interval);
        t->OnTimer = [this](TObject* s) { Note(s); };
        return t;
    }
    // The time is read when the handler runs, so a late or early tick shows in the entry itself,
    // as in "Fast@30".
    void Note(TObject* s) { FLog.push_back(NameOf(s) + "@" + std::to_string(Application->Now())); }
    std::vector<std::string> FLog;
};

struct TStepCase {
    const char* Name;
    int Step;
};

class TTimerOrderTest : public TTimerFixture, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(TTimerOrderTest, TicksComeInTimeOrderAtTheirOwnTimes) {
    MakeTimer("Slow", 70);
    MakeTimer("Fast", 30);
    // The last step is cut so that each case ends at exactly 200: steps of 45 reach 180 and then
    // add 20.
    for (int done = 0; done < 200; done += GetParam().Step)
        Clock().Advance(std::min(GetParam().Step, 200 - done));
    // With one step of 200 the clock must still stand at each due time while its handler runs, or
    // every entry would read 200. Both timers are next due at 210, so no tie falls within the
    // test.
    EXPECT_EQ(FLog, (std::vector<std::string>{"Fast@30", "Fast@60", "Slow@70", "Fast@90", "Fast@120", "Slow@140",
                                              "Fast@150", "Fast@180"}));
    EXPECT_EQ(Application->Now(), 200);
}

const TStepCase StepCases[] = {{"OneStep", 200}, {"MillisecondSteps", 1}, {"UnevenSteps", 45}};

INSTANTIATE_TEST_SUITE_P(Framework, TTimerOrderTest, ::testing::ValuesIn(StepCases), CaseName<TStepCase>);

struct TRestartCase {
    const char* Name;
    // Runs 60 ms into an interval of 100. The two ticks below are times on the clock, not delays
    // counted from the change.
    std::function<void(TTimer&)> AtSixty;
    int FirstTick;
    int SecondTick;
};

class TTimerRestartTest : public TTimerFixture, public ::testing::WithParamInterface<TRestartCase> {};

TEST_P(TTimerRestartTest, ChangesAtSixtyMilliseconds) {
    TTimer* t = MakeTimer("T", 100);
    Clock().Advance(60);
    GetParam().AtSixty(*t);
    // Ends at the second tick itself, so a tick due at the last instant has to be delivered and an
    // extra one before it fails the comparison.
    Clock().Advance(GetParam().SecondTick - 60);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@" + std::to_string(GetParam().FirstTick),
                                              "T@" + std::to_string(GetParam().SecondTick)}));
}

const TRestartCase RestartCases[] = {
    {"EnablingWhileEnabledKeepsThePendingTick", [](TTimer& t) { t.SetEnabled(true); }, 100, 200},
    {"DisablingAndEnablingRestarts",
     [](TTimer& t) {
         // Disabling drops the 60 ms already waited: the next tick comes at 60 + 100 = 160.
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     160, 260},
    {"SameIntervalKeepsThePendingTick", [](TTimer& t) { t.SetInterval(100); }, 100, 200},
    {"NewIntervalRestarts", [](TTimer& t) { t.SetInterval(50); }, 110, 160},
    {"IntervalChangedAndBackRestarts",
     [](TTimer& t) {
         // The interval ends as it began, yet the first change has already restarted the wait, so
         // the tick moves from 100 to 160.
         t.SetInterval(50);
         t.SetInterval(100);
     },
     160, 260},
    {"IntervalChangedWhileDisabled",
     [](TTimer& t) {
         t.SetEnabled(false);
         // Counted from the enabling, 60 + 40 = 100, which is also when the old tick was due. Only
         // the second tick, at 140 and not 200, tells the two apart.
         t.SetInterval(40);
         t.SetEnabled(true);
     },
     100, 140},
};

INSTANTIATE_TEST_SUITE_P(Framework, TTimerRestartTest, ::testing::ValuesIn(RestartCases), CaseName<TRestartCase>);

struct TStopCase {
    const char* Name;
    std::function<void(TTimer&)> Stop;
};

class TTimerStopTest : public TTimerFixture, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(TTimerStopTest, StoppingInsideTheHandlerMakesAOneShot) {
    TTimer* t = MakeTimer("T", 100);
    MakeTimer("Other", 140);
    const TWeak<TTimer> weak(t);
    t->OnTimer = [this, stop = GetParam().Stop](TObject* s) {
        Note(s);
        stop(*static_cast<TTimer*>(s));
        FLog.emplace_back("stopped");
    };
    Clock().Advance(500);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@100", "stopped", "Other@140", "Other@280", "Other@420"}));
    if (TTimer* alive = weak.Get()) {
        // Enabled again, it ticks once more, a whole interval later.
        FLog.clear();
        alive->SetInterval(100);
        alive->SetEnabled(true);
        Clock().Advance(250);
        EXPECT_EQ(FLog, (std::vector<std::string>{"Other@560", "T@600", "stopped", "Other@700"}));
    }
}

const TStopCase StopCases[] = {
    {"Disable", [](TTimer& t) { t.SetEnabled(false); }},
    {"IntervalZero", [](TTimer& t) { t.SetInterval(0); }},
    {"Delete", [](TTimer& t) { delete &t; }},
};

INSTANTIATE_TEST_SUITE_P(Framework, TTimerStopTest, ::testing::ValuesIn(StopCases), CaseName<TStopCase>);

TEST_F(TTimerFixture, AHandlerThatPumpsMessagesNeitherRepeatsNorSkipsTicks) {
    MakeTimer("Pump", 100)->OnTimer = [this](TObject* s) {
        Note(s);
        Application->ProcessMessages();
    };
    MakeTimer("Half", 50);
    Clock().Advance(300);

    // Both timers are due at 100, 200 and 300, and their order there is left open, so the ticks
    // are compared by timer.
    std::map<std::string, std::vector<std::int64_t>> ticks;
    std::int64_t last = 0;
    for (const std::string& entry : FLog) {
        const std::int64_t at = std::stoll(entry.substr(entry.find('@') + 1));
        EXPECT_GE(at, last) << entry;
        last = at;
        ticks[entry.substr(0, entry.find('@'))].push_back(at);
    }
    EXPECT_EQ(ticks["Pump"], (std::vector<std::int64_t>{100, 200, 300}));
    EXPECT_EQ(ticks["Half"], (std::vector<std::int64_t>{50, 100, 150, 200, 250, 300}));
}

// On the real clock, inside an event loop that is not the application's (a question box waits in
// one), a timer enabled there fires on time: the loop is woken for it.
TEST_F(TTimerFixture, ATimerEnabledInsideAForeignLoopFires) {
    Application->SetClock(nullptr);
    TTimer* timer = MakeTimer("Late", 30);
    timer->SetEnabled(false);
    QEventLoop loop;
    timer->OnTimer = [&](TObject* s) {
        Note(s);
        loop.quit();
    };
    const TRunLater enable(0, [&] { timer->SetEnabled(true); });
    const TRunLater giveUp(3000, [&] { loop.quit(); });
    loop.exec();
    ASSERT_EQ(FLog.size(), 1u);
}

TEST_F(TTimerFixture, InputPostedInATimerHandlerArrivesWhenItPumps) {
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        FLog.push_back("key " + std::to_string(key));
    };
    MakeTimer("T", 100)->OnTimer = [this](TObject* s) {
        Note(s);
        PostKeyDown('K');
        Application->ProcessMessages();
        FLog.emplace_back("after");
    };
    Clock().Advance(100);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@100", "key 75", "after"}));
}

} // namespace
