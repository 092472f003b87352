// When a window's changes reach the window system: at once after a quiet frame, held to the end of
// the frame while the program is busy, all at once when it goes idle; the areas a paint covers.

#include "../../support/AppFixture.h"
#include "../../support/CaseName.h"

#include "vcl/controls/PaintPacer.h"
#include "vcl/core/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A clock the test moves on, which the timers take for the real one: frames are waited for.
class TSteppedClock : public TClock {
public:
    // Time stands still between calls until a test changes Now.
    std::int64_t NowMs() const override { return Now; }
    std::int64_t Now = 1000;
};

// Gives each test a pacer whose callback only records the rectangles it is handed, so a test can
// see both what was passed on and when.
class TPaintPacerTest : public TAppFixture {
protected:
    void SetUp() override {
        TAppFixture::SetUp();
        auto clock = std::make_unique<TSteppedClock>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty and
        // Application owning the clock.
        FClock = clock.get();
        Application->SetClock(std::move(clock));
        FPacer = std::make_unique<TPaintPacer>([this](const TRect& r) { FHandedOn.push_back(r); });
    }
    void TearDown() override {
        // The pacer goes first, so that it does not outlive the application state the base fixture
        // clears away.
        FPacer.reset();
        TAppFixture::TearDown();
    }

    // The clock moves on `ms` and the timers due by then run.
    void Wait(int ms) {
        // The clock must move before the messages are processed, or the timers would still see the
        // old time.
        FClock->Now += ms;
        Application->ProcessMessages();
    }
    // Areas are 5 wide with gaps of 5, so no two touch: Area(1) spans x 10 to 15 and Area(2) x 20
    // to 25.
    static TRect Area(int i) { return {i * 10, 0, i * 10 + 5, 5}; }

    // Borrowed from Application, so Wait may be used only while this clock is the one installed.
    TSteppedClock* FClock = nullptr;
    std::unique_ptr<TPaintPacer> FPacer;
    std::vector<TRect> FHandedOn;
};

TEST_F(TPaintPacerTest, AChangeAfterAQuietFrameIsHandedOnAtOnce) {
    FPacer->Changed(Area(1));
    EXPECT_EQ(FHandedOn, std::vector<TRect>{Area(1)});
    // Painted starts a frame; once a whole FrameMs has passed, the next change again goes through
    // without waiting.
    FPacer->Painted();
    Wait(TPaintPacer::FrameMs);
    FPacer->Changed(Area(2));
    EXPECT_EQ(FHandedOn, (std::vector<TRect>{Area(1), Area(2)}));
}

TEST_F(TPaintPacerTest, ChangesInsideAFrameWaitForItsEnd) {
    FPacer->Painted();
    Wait(5);
    FPacer->Changed(Area(1));
    Wait(5);
    FPacer->Changed(Area(2));
    EXPECT_TRUE(FHandedOn.empty());
    EXPECT_TRUE(FPacer->Holding());
    Wait(5); // 15 ms after the paint
    EXPECT_TRUE(FHandedOn.empty());
    // The frame is counted from the paint, not from the first change: the changes came at 5 and 10
    // ms, and both go out at 16 ms, separately and in order.
    Wait(1);
    EXPECT_EQ(FHandedOn, (std::vector<TRect>{Area(1), Area(2)}));
    EXPECT_FALSE(FPacer->Holding());
    Wait(100);
    EXPECT_EQ(FHandedOn.size(), 2u) << "each change is handed on once";
}

TEST_F(TPaintPacerTest, ManyChangesInAFrameBecomeTheRectangleAroundThem) {
    struct TCase {
        int Changes;
        std::vector<TRect> HandedOn;
    };
    std::vector<TRect> separate;
    separate.reserve(TPaintPacer::SeparateAreas);
    for (int i = 0; i < int(TPaintPacer::SeparateAreas); ++i)
        separate.push_back(Area(i));
    const int many = int(TPaintPacer::SeparateAreas) + 1;
    // One change past the limit gives a single rectangle, from the left of Area(0) to the right of
    // Area(many - 1), which is (many - 1) * 10 + 5.
    for (const TCase& c :
         {TCase{int(TPaintPacer::SeparateAreas), separate}, TCase{many, {{0, 0, (many - 1) * 10 + 5, 5}}}}) {
        // Both cases share the pacer and the record, so the first one's rectangles must be
        // dropped.
        FHandedOn.clear();
        FPacer->Painted();
        for (int i = 0; i < c.Changes; ++i)
            FPacer->Changed(Area(i));
        Wait(TPaintPacer::FrameMs);
        EXPECT_EQ(FHandedOn, c.HandedOn) << c.Changes << " changes";
    }
}

TEST_F(TPaintPacerTest, FlushHandsOnWhatIsHeldAtOnce) {
    FPacer->Painted();
    FPacer->Changed(Area(1));
    FPacer->Flush();
    EXPECT_EQ(FHandedOn, std::vector<TRect>{Area(1)});
    // The end of the frame still comes after a flush, but must not hand the same area on again.
    Wait(TPaintPacer::FrameMs);
    EXPECT_EQ(FHandedOn.size(), 1u);
    FPacer->Flush();
    EXPECT_EQ(FHandedOn.size(), 1u) << "nothing held, nothing handed on";
}

TEST_F(TPaintPacerTest, OnAManualClockEveryChangeIsHandedOnAsItComes) {
    Application->SetClock(std::make_unique<TManualClock>());
    // Even right after a paint nothing is held: both changes arrive though the clock is never
    // moved.
    FPacer->Painted();
    FPacer->Changed(Area(1));
    FPacer->Changed(Area(2));
    EXPECT_EQ(FHandedOn, (std::vector<TRect>{Area(1), Area(2)}));
}

struct TAreasCase {
    const char* Name;
    std::vector<TRect> Asked;
    std::vector<TRect> Painted;
};

// Each rectangle lies 10 further right and 1 lower than the last, so their bounds grow both ways.
std::vector<TRect> Row(int n) {
    std::vector<TRect> rects;
    rects.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        rects.push_back({i * 10, i, i * 10 + 5, i + 5});
    return rects;
}

class TAreasToPaintTest : public ::testing::TestWithParam<TAreasCase> {};

TEST_P(TAreasToPaintTest, AFewArePaintedOneByOneManyAsTheirBounds) {
    EXPECT_EQ(AreasToPaint(GetParam().Asked), GetParam().Painted);
}

// Sixteen areas stay apart and seventeen merge. The last of Row(17) is {160, 16, 165, 21}, which
// gives the bounds their right and bottom edges.
const TAreasCase AreasCases[] = {
    {"Nothing", {}, {}},
    {"One", Row(1), Row(1)},
    {"AsManyAsAreKeptApart", Row(16), Row(16)},
    {"OneMore", Row(17), {{0, 0, 165, 21}}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TAreasToPaintTest, ::testing::ValuesIn(AreasCases), CaseName<TAreasCase>);

} // namespace
