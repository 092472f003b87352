// Host input turned into control events: presses and clicks, enters and leaves, handlers that
// delete controls or pump messages, and the keyboard's focus.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"
#include "../../support/Keys.h"

#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------
// Presses, releases and clicks

struct TPressCase {
    const char* Name;
    // Points are in the form's coordinates, while Log has them in those of the control that hears
    // the event: 20,20 on A, which stands at 10,10, is logged as 10,10.
    TPoint Press;
    TMouseButton PressButton;
    TPoint Release;
    TMouseButton ReleaseButton;
    std::vector<std::string> Log;
};

class TClickTest : public TFormFixture, public ::testing::WithParamInterface<TPressCase> {};

// Input is only queued by the Post calls and reaches the controls in Pump, so the log is complete
// when it is compared.
TEST_P(TClickTest, AClickIsALeftPressAndReleaseOnTheSameControl) {
    const TPressCase& c = GetParam();
    // One graphic and one windowed control, so that both kinds take part, with bare form surface
    // around them.
    Build({Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green)});
    for (const char* name : {"A", "B", "Form"})
        TrackPresses(Control(name));

    PostMouseMove(c.Press.X, c.Press.Y);
    PostMouseDown(c.Press.X, c.Press.Y, c.PressButton);
    PostMouseMove(c.Release.X, c.Release.Y);
    PostMouseUp(c.Release.X, c.Release.Y, c.ReleaseButton);
    Pump();
    EXPECT_EQ(FLog, c.Log);
}

// The release goes to the control that was pressed, wherever the mouse is by then: at 70,20 A
// hears "up A 60,10" and B hears nothing. A click needs the left button at both ends, so a right
// press with a left release gives down and up only.
const TPressCase PressCases[] = {
    {"LeftOnTheSamePoint", {20, 20}, mbLeft, {20, 20}, mbLeft, {"down A 10,10", "up A 10,10", "click A"}},
    {"LeftReleasedElsewhereOnTheControl",
     {20, 20},
     mbLeft,
     {45, 45},
     mbLeft,
     {"down A 10,10", "up A 35,35", "click A"}},
    {"ReleasedOnAnotherControl", {20, 20}, mbLeft, {70, 20}, mbLeft, {"down A 10,10", "up A 60,10"}},
    {"ReleasedOnTheFormSurface", {20, 20}, mbLeft, {120, 120}, mbLeft, {"down A 10,10", "up A 110,110"}},
    {"PressedOnTheFormSurface",
     {120, 120},
     mbLeft,
     {120, 120},
     mbLeft,
     {"down Form 120,120", "up Form 120,120", "click Form"}},
    {"RightButton", {20, 20}, mbRight, {20, 20}, mbRight, {"down A 10,10", "up A 10,10"}},
    {"MiddleButton", {70, 20}, mbMiddle, {70, 20}, mbMiddle, {"down B 10,10", "up B 10,10"}},
    {"RightPressLeftRelease", {20, 20}, mbRight, {20, 20}, mbLeft, {"down A 10,10", "up A 10,10"}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TClickTest, ::testing::ValuesIn(PressCases), CaseName<TPressCase>);

// ---------------------------------------------------------------------------------------
// Enter and leave

using THoverTest = TFormFixture;

TEST_F(THoverTest, EnterAndLeaveComeInPairsInOrder) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green)});
    TrackHover(Control("A"));
    TrackHover(Control("B"));

    // The messages are processed after each move, so one move is dealt with before the next is
    // posted. 25,25 and 21,21 stay inside A and add nothing to the log; 120,120 is bare form,
    // which B's leave shows.
    for (TPoint p : std::vector<TPoint>{{20, 20}, {25, 25}, {70, 20}, {120, 120}, {20, 20}, {21, 21}}) {
        PostMouseMove(p.X, p.Y);
        Application->ProcessMessages();
    }
    EXPECT_EQ(HoverControl(), Control("A"));
    // The mouse leaves the window altogether. That ends the last stay on A and leaves no hover
    // control, not even the form.
    PostMouseLeave();
    Application->ProcessMessages();

    EXPECT_EQ(FLog, (std::vector<std::string>{"enter A", "leave A", "enter B", "leave B", "enter A", "leave A"}));
    EXPECT_EQ(HoverControl(), nullptr);
}

TEST_F(THoverTest, AControlThatIsHiddenOrDisabledUnderTheMouseIsLeftAtTheNextMove) {
    // B is built last at the same place and lies on top, so A gets the mouse only once B is
    // hidden.
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 10, 10, 40, 40, Blue)});
    TrackHover(Control("A"));
    TrackHover(Control("B"));
    PostMouseMove(20, 20);
    Pump();
    Control("B")->Hide();
    PostMouseMove(21, 21);
    Pump();
    // With B hidden and A disabled, no control is left at this point and the form itself becomes
    // the hover control.
    Control("A")->SetEnabled(false);
    PostMouseMove(22, 22);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"enter B", "leave B", "enter A", "leave A"}));
    EXPECT_EQ(HoverControl(), FForm);
}

enum class TEvent { Enter, Leave, Move, Down, Up, Click };

// Runs `action` from the handler of `event` on `control`, after noting the event.
void Hook(TControl* control, TEvent event, std::function<void()> action, std::vector<std::string>& log) {
    // The log is held by reference and must outlive the control's handlers; the tests pass the
    // fixture's own log.
    auto note = [&log, action = std::move(action)](const std::string& what, TObject* s) {
        // The name is read before the action runs, since the action may delete the sender.
        log.push_back(what + " " + NameOf(s));
        action();
    };
    // The new handler replaces one that TrackHover, TrackPresses or a test set for the same event.
    // The event is still noted, but without a point: "down A" instead of "down A 10,10".
    switch (event) {
    case TEvent::Enter:
        control->OnMouseEnter = [note](TObject* s) { note("enter", s); };
        break;
    case TEvent::Leave:
        control->OnMouseLeave = [note](TObject* s) { note("leave", s); };
        break;
    case TEvent::Move:
        control->OnMouseMove = [note](TObject* s, TShiftState, int, int) { note("move", s); };
        break;
    case TEvent::Down:
        control->OnMouseDown = [note](TObject* s, TMouseButton, TShiftState, int, int) { note("down", s); };
        break;
    case TEvent::Up:
        control->OnMouseUp = [note](TObject* s, TMouseButton, TShiftState, int, int) { note("up", s); };
        break;
    case TEvent::Click:
        control->OnClick = [note](TObject* s) { note("click", s); };
        break;
    }
}

// Each control's enters and leaves alternate, starting with an enter.
void ExpectPairs(const std::vector<std::string>& log) {
    // A control not yet seen starts as false, so a leave that comes first fails. Entries other
    // than enter and leave are passed over, and a control may still be inside at the end.
    std::map<std::string, bool> inside;
    for (const std::string& entry : log) {
        const std::string what = entry.substr(0, entry.find(' '));
        const std::string who = entry.substr(entry.find(' ') + 1);
        if (what == "enter") {
            EXPECT_FALSE(inside[who]) << "second enter of " << who;
            inside[who] = true;
        } else if (what == "leave") {
            EXPECT_TRUE(inside[who]) << "leave of " << who << " without an enter";
            inside[who] = false;
        }
    }
}

struct TPumpCase {
    const char* Name;
    // The control whose handler processes messages, and below it the event in which it does so.
    const char* Pumper;
    TEvent When;
};

class THoverPumpTest : public TFormFixture, public ::testing::WithParamInterface<TPumpCase> {};

// The pump runs in the middle of the change from A to B, with the move to C already waiting. C is
// thus entered inside the handler, and the outer change must not carry on as if the mouse were
// still on B.
TEST_P(THoverPumpTest, PairsHoldWhenAHandlerPumpsMessages) {
    const TPumpCase& c = GetParam();
    Build({Graphic("A", 10, 10, 30, 30, Red), Graphic("B", 50, 10, 30, 30, Blue), Graphic("C", 90, 10, 30, 30, Green)});
    for (const char* name : {"A", "B", "C"})
        TrackHover(Control(name));
    Hook(
        Control(c.Pumper), c.When, [] { Application->ProcessMessages(); }, FLog);

    PostMouseMove(20, 20);
    Application->ProcessMessages();
    // Both moves are posted before the pump, so the second is in the queue when the handler for
    // the first runs.
    PostMouseMove(60, 20);
    PostMouseMove(100, 20);
    Pump();

    // How much B hears is left open; only the pairing and the final state are fixed.
    ExpectPairs(FLog);
    ASSERT_FALSE(FLog.empty());
    EXPECT_EQ(FLog.back(), "enter C");
    EXPECT_EQ(HoverControl(), Control("C"));
}

// Both handlers run during the move from A to B: A's leave at its start, B's enter at its end.
const TPumpCase PumpCases[] = {
    {"LeaveHandler", "A", TEvent::Leave},
    {"EnterHandler", "B", TEvent::Enter},
};

INSTANTIATE_TEST_SUITE_P(Framework, THoverPumpTest, ::testing::ValuesIn(PumpCases), CaseName<TPumpCase>);

// ---------------------------------------------------------------------------------------
// Handlers that delete controls

struct TDeleteCase {
    const char* Name;
    TEvent When; // the event of A whose handler deletes
    const char* Victim;
};

class TDeleteInHandlerTest : public TFormFixture, public ::testing::WithParamInterface<TDeleteCase> {};

// One fixed route of input passes over A, B, the form and S. Whatever the handler deletes on the
// way, the victim must be silent from then on and S must still get its click at the end.
TEST_P(TDeleteInHandlerTest, TheVictimGetsNothingMoreAndInputGoesOn) {
    const TDeleteCase& c = GetParam();
    Build(
        {Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green), Graphic("S", 10, 60, 40, 40, Blue)});
    for (const char* name : {"A", "B", "S"}) {
        TrackHover(Control(name));
        TrackPresses(Control(name));
        Control(name)->OnMouseMove = [this](TObject* s, TShiftState, int, int) { Note("move", s); };
    }
    const std::string victimName = c.Victim;
    // Becomes empty when the control is deleted, by which the handler knows whether the victim
    // still exists and the test can tell at the end that it is gone.
    TWeak<TControl> victim(Control(c.Victim));
    // The handler goes on using what it captured after the deletion, as real handlers do.
    Hook(
        Control("A"), c.When,
        [this, victim, victimName]() mutable {
            // A handler that runs again after the deletion finds nothing here, so nothing is
            // deleted or noted twice.
            if (TControl* v = victim.Get()) {
                delete v;
                // Noted after the delete, so events heard while the control is being destroyed
                // come before the mark and do not count against it.
                FLog.push_back("deleted " + victimName);
            }
        },
        FLog);

    // The route gives A an enter, moves, a press, a release, a click and a leave, so that the
    // event of each case does occur.
    PostMouseMove(20, 20);
    PostMouseMove(25, 25);
    PostMouseDown(25, 25);
    PostMouseUp(25, 25);
    PostMouseMove(70, 20);
    PostClick(70, 20);
    PostMouseMove(120, 120);
    PostClick(20, 70);
    Pump();

    EXPECT_FALSE(victim);
    const auto deleted = std::find(FLog.begin(), FLog.end(), "deleted " + victimName);
    // Also proves that the handler ran; without the mark the loop below would step past the end of
    // the log.
    ASSERT_NE(deleted, FLog.end());
    for (auto it = deleted + 1; it != FLog.end(); ++it) {
        // "down A 10,10" is cut to "A 10,10" here and to "A" below. An entry without a point has
        // no second space and stays whole.
        const std::string who = it->substr(it->find(' ') + 1);
        EXPECT_NE(who.substr(0, who.find(' ')), victimName) << *it;
    }
    ASSERT_FALSE(FLog.empty());
    EXPECT_EQ(FLog.back(), "click S");
}

// In LeaveDeletesTheControlEntered the mouse is on its way to B when A's leave handler deletes B,
// so B must not get the enter that was due next.
const TDeleteCase DeleteCases[] = {
    {"EnterDeletesItself", TEvent::Enter, "A"},  {"EnterDeletesAnother", TEvent::Enter, "B"},
    {"LeaveDeletesItself", TEvent::Leave, "A"},  {"LeaveDeletesTheControlEntered", TEvent::Leave, "B"},
    {"MoveDeletesItself", TEvent::Move, "A"},    {"PressDeletesItself", TEvent::Down, "A"},
    {"ReleaseDeletesItself", TEvent::Up, "A"},   {"ClickDeletesItself", TEvent::Click, "A"},
    {"ClickDeletesAnother", TEvent::Click, "B"},
};

INSTANTIATE_TEST_SUITE_P(Framework, TDeleteInHandlerTest, ::testing::ValuesIn(DeleteCases), CaseName<TDeleteCase>);

// ---------------------------------------------------------------------------------------
// Handlers that pump messages

using TNestedPumpTest = TFormFixture;

// "click B" between "begin A" and "end A" shows that the inner pump delivered the new click itself
// and did not leave it for the outer one.
TEST_F(TNestedPumpTest, InputPostedInsideAClickHandlerArrivesInsideIt) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 60, 10, 40, 40, Blue)});
    Control("B")->OnClick = [this](TObject* s) { Note("click", s); };
    Control("A")->OnClick = [this](TObject* s) {
        Note("begin", s);
        PostClick(70, 20);
        Application->ProcessMessages();
        Note("end", s);
    };
    PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"begin A", "click B", "end A"}));
}

// The release waits in the queue while the press is handled, so the pump inside the handler
// processes it before the press has returned. Press and release must still make exactly one click.
TEST_F(TNestedPumpTest, APressHandlerThatPumpsStillGetsOneClick) {
    Build({Graphic("A", 10, 10, 40, 40, Red)});
    TrackPresses(Control("A"));
    // Replaces the handler TrackPresses set, which is why the log has "down A" without a point.
    Control("A")->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int, int) {
        Note("down", s);
        Application->ProcessMessages();
    };
    PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"down A", "up A 10,10", "click A"}));
}

// The click on A posts one on B and pumps, and B's handler deletes A while A's own handler is
// still running. That handler must stay alive to its end, since it goes on to use its captures.
TEST_F(TNestedPumpTest, AClickHandlerOutlivesItsControlDeletedDuringThePump) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 60, 10, 40, 40, Blue)});
    // A weak reference, copied into A's handler, so it can be asked about A after A is gone.
    const TWeak<TControl> a(Control("A"));
    Control("B")->OnClick = [this](TObject*) { delete Control("A"); };
    Control("A")->OnClick = [this, a](TObject*) {
        PostClick(70, 20);
        Application->ProcessMessages();
        FLog.emplace_back(a ? "A still there" : "A gone");
    };
    PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, std::vector<std::string>{"A gone"});
}

TEST_F(TNestedPumpTest, KeysGoToTheForm) {
    std::vector<std::pair<unsigned short, TShiftState>> keys;
    // The key is handed over by reference, so its value is copied into the list at once.
    FForm->OnKeyDown = [&keys](TObject*, unsigned short& key, TShiftState shift) { keys.emplace_back(key, shift); };
    PostKeyDown(VK_F11, ssCtrl);
    PostKeyDown(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(keys, (std::vector<std::pair<unsigned short, TShiftState>>{{VK_F11, ssCtrl}, {VK_ESCAPE, 0}}));
}

TEST_F(TNestedPumpTest, TheFormSeesOnlyTheKeysEverySystemGives) {
    std::vector<unsigned short> keys;
    FForm->OnKeyDown = [&keys](TObject*, unsigned short& key, TShiftState) { keys.push_back(key); };
    // Backspace, Page Up, Home, Delete, the Windows key and a numpad key are dropped on every
    // system; the function keys, letters, digits, Escape, Enter, Space, Tab and arrows come through.
    const std::vector<unsigned short> dropped{0x08, 0x21, 0x24, 0x2E, 0x5B, 0x60};
    // Listed in the order they are posted, as the comparison covers the order too.
    const std::vector<unsigned short> seen{VK_F1,     VK_F24,    'A',      'Z',    '0',     '9',
                                           VK_ESCAPE, VK_RETURN, VK_SPACE, VK_TAB, VK_LEFT, VK_DOWN};
    // The dropped keys go first, so one that got through would stand at the front of the result.
    for (const auto& keySet : {dropped, seen})
        for (unsigned short key : keySet)
            PostKeyDown(key);
    Application->ProcessMessages();
    EXPECT_EQ(keys, seen);
}

// ---------------------------------------------------------------------------------------
// Hints and the cursor

using THintTest = TFormFixture;

TEST_F(THintTest, TheHintIsTheControlsUnderTheMouseUntilAPress) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 60, 10, 40, 40, Green), Graphic("C", 110, 10, 40, 40, Blue),
           Graphic("D", 10, 60, 40, 40, Yellow)});
    // The four controls cover the combinations: text and shown, text of two lines, text but not
    // shown, and shown but without text.
    Control("A")->SetHint("first");
    Control("A")->SetShowHint(true);
    Control("B")->SetHint("second\nline");
    Control("B")->SetShowHint(true);
    Control("C")->SetHint("not shown");
    Control("C")->SetShowHint(false);
    Control("D")->SetShowHint(true); // no text
    struct TStep {
        TPoint At;
        bool Press;
        THint Hint;
    };
    // The area is the control's rectangle in the form: A at 10,10 with a size of 40 gives 10,10 to
    // 50,50. After the press the hint stays away even for a move within A, to 22,22, and returns
    // only when the mouse comes to another control.
    const TStep steps[] = {
        {{20, 20}, false, {"first", {10, 10, 50, 50}}},
        {{25, 25}, false, {"first", {10, 10, 50, 50}}},
        {{70, 20}, false, {"second\nline", {60, 10, 100, 50}}},
        {{120, 20}, false, {}},
        {{20, 70}, false, {}},
        {{180, 120}, false, {}},
        {{20, 20}, false, {"first", {10, 10, 50, 50}}},
        {{20, 20}, true, {}},
        {{22, 22}, false, {}},
        {{70, 20}, false, {"second\nline", {60, 10, 100, 50}}},
    };
    for (const TStep& step : steps) {
        PostMouseMove(step.At.X, step.At.Y);
        if (step.Press) PostMouseDown(step.At.X, step.At.Y);
        Pump();
        EXPECT_EQ(FForm->Input().Hint().Text, step.Hint.Text) << step.At.X << "," << step.At.Y;
        EXPECT_EQ(FForm->Input().Hint().Area, step.Hint.Area) << step.At.X << "," << step.At.Y;
        // Released only after the checks, so they see the state while the button is down. The next
        // step, still on A, shows that the release does not bring the hint back.
        if (step.Press) PostMouseUp(step.At.X, step.At.Y);
    }
}

TEST_F(THintTest, AHintIsShownInTheCodePageOfTheControlsFont) {
    Build({Graphic("A", 10, 10, 40, 40, Red)});
    Control("A")->SetHint("\xcf\xf0\xe8\xe2\xe5\xf2"); // "Привет" in windows-1251
    // Set after the hint's text, so the code page that counts is the font's when the hint is
    // shown, not when the text was given.
    Control("A")->Font()->SetCharset(RUSSIAN_CHARSET);
    Control("A")->SetShowHint(true);
    PostMouseMove(20, 20);
    Pump();
    EXPECT_EQ(FForm->Input().Hint().Text, "\u041f\u0440\u0438\u0432\u0435\u0442");
}

// ---------------------------------------------------------------------------------------
// The keyboard's focus

struct TFocusCase {
    const char* Name;
    // Where the focus rests, hidden, before the keys ("" nowhere).
    const char* Start;
    // Posted together and processed in one pump.
    std::vector<TKey> Keys;
    const char* Focused;
    std::vector<std::string> Log;
    // Whether the focus is visible afterwards. It defaults to true because a focus key shows the
    // focus even when it does not move it.
    bool Shown = true;
};

// Stops in a grid, their tab order not their creation order:
//   A(3) B(1) C(5)        hidden H(0), disabled X(2), plain box N (no stop)
//   D(4) E(6) in panel P: F(7)
class TFocusFixture : public TFormFixture {
protected:
    void SetUp() override {
        TFormFixture::SetUp();
        // H and X have the tab orders 0 and 2, so a walk that failed to skip them would stop there
        // before B or between B and A. F's place counts from the panel: 20,5 in P is 30,105 on the
        // form.
        Build({Graphic("A", 10, 10, 30, 30, Red), Graphic("B", 60, 10, 30, 30, Red), Graphic("C", 110, 10, 30, 30, Red),
               Graphic("D", 10, 60, 30, 30, Red), Graphic("E", 60, 60, 30, 30, Red),
               Hidden(Graphic("H", 160, 60, 9, 9, Red)), Disabled(Graphic("X", 160, 80, 9, 9, Red)),
               Graphic("N", 110, 60, 30, 30, Blue), Windowed("P", 10, 100, 180, 45, Green),
               In(Graphic("F", 20, 5, 30, 30, Red), "P")});
        // N and P are left out and so remain plain controls that Tab passes by.
        const std::pair<const char*, int> stops[] = {{"A", 3}, {"B", 1}, {"C", 5}, {"D", 4},
                                                     {"E", 6}, {"H", 0}, {"X", 2}, {"F", 7}};
        for (const auto& [name, order] : stops) {
            TControl* c = Control(name);
            c->SetTabStop(true);
            c->SetTabOrder(order);
            // The words "focus in" and "focus out" keep these entries apart from the "enter" and
            // "leave" that TrackHover notes for the mouse.
            c->OnEnter = [this](TObject* s) { Note("focus in", s); };
            c->OnExit = [this](TObject* s) { Note("focus out", s); };
            c->OnClick = [this](TObject* s) { Note("click", s); };
        }
    }
    // Sends key presses only, no releases.
    void Press(const std::vector<TKey>& keys) {
        for (const TKey& k : keys)
            PostKeyDown(k.Key, k.Shift);
        Pump();
    }
    // An empty string when the focus is nowhere, as the cases write it.
    std::string Focused() const {
        TControl* c = FForm->Input().FocusControl();
        return c ? NameOf(c) : "";
    }
};

class TFocusTest : public TFocusFixture, public ::testing::WithParamInterface<TFocusCase> {};

TEST_P(TFocusTest, KeysMoveAndUseTheFocus) {
    const TFocusCase& c = GetParam();
    // Sets the focus without showing it, so no "focus in" is logged until the first key.
    if (*c.Start) FForm->Input().SetFocus(Control(c.Start));
    Press(c.Keys);
    EXPECT_EQ(Focused(), c.Focused);
    EXPECT_EQ(FLog, c.Log);
    EXPECT_EQ(FForm->Input().FocusShown(), c.Shown);
}

// The walk is B, A, D, C, E, F by tab order 1, 3, 4, 5, 6, 7. With the focus resting hidden, the
// first Tab or arrow only shows it and the second moves, so {Right, Right} from A takes one step,
// to B. Enter shows and clicks at once. With the focus nowhere, Tab shows and moves in one go.
const TFocusCase FocusCases[] = {
    {"FirstTabFromNowhereGoesToTheFirstStop", "", {Tab}, "B", {"focus in B"}},
    {"FirstTabShowsTheFocusWhereItRests", "D", {Tab}, "D", {"focus in D"}},
    {"TabFollowsTabOrderPastHiddenDisabledAndPlainControls",
     "",
     {Tab, Tab, Tab, Tab},
     "C",
     {"focus in B", "focus out B", "focus in A", "focus out A", "focus in D", "focus out D", "focus in C"}},
    {"TabReachesControlsInsideOthers", "E", {Tab, Tab}, "F", {"focus in E", "focus out E", "focus in F"}},
    {"TabWrapsFromTheLastToTheFirst", "F", {Tab, Tab}, "B", {"focus in F", "focus out F", "focus in B"}},
    {"ShiftTabGoesBackAndWraps", "B", {Tab, BackTab}, "F", {"focus in B", "focus out B", "focus in F"}},
    {"ShiftTabFromNowhereGoesToTheLastStop", "", {BackTab}, "F", {"focus in F"}},
    {"EnterClicksTheFocusedControl", "", {Tab, Enter}, "B", {"focus in B", "click B"}},
    {"SpaceClicksTheFocusedControl",
     "",
     {Tab, Tab, Space},
     "A",
     {"focus in B", "focus out B", "focus in A", "click A"}},
    {"EnterOnAHiddenFocusShowsAndClicksIt", "C", {Enter}, "C", {"focus in C", "click C"}},
    {"EnterWithNoFocusDoesNothingButShowIt", "", {Enter}, "", {}},
    {"RightGoesToTheNearestInTheRow", "A", {Right, Right}, "B", {"focus in A", "focus out A", "focus in B"}},
    {"DownGoesToTheNearestInTheColumn", "B", {Down, Down}, "E", {"focus in B", "focus out B", "focus in E"}},
    {"LeftAndUpComeBack",
     "E",
     {Left, Left, Up, Up},
     "A",
     {"focus in E", "focus out E", "focus in D", "focus out D", "focus in A"}},
    {"NoStopInThatDirectionLeavesTheFocus", "C", {Right, Right, Up}, "C", {"focus in C"}},
    // Arrows stay among the stops of one parent: nothing in the panel lies above F.
    {"ArrowsStayWithinTheParent", "F", {Up, Up, Right}, "F", {"focus in F"}},
    {"CtrlAndAltKeysAreNotTheFocusKeys", "", {{VK_TAB, ssCtrl}, {VK_RETURN, ssAlt}, {VK_DOWN, ssCtrl}}, "", {}, false},
};

INSTANTIATE_TEST_SUITE_P(Framework, TFocusTest, ::testing::ValuesIn(FocusCases), CaseName<TFocusCase>);

class TFocusMouseTest : public TFocusFixture {};

// A stop under the mouse already looks entered, so it gets the focus without OnEnter; a second
// enter would come on top of the one from the mouse.
TEST_F(TFocusMouseTest, TheMouseOverAStopTakesTheFocusWithoutAnEnterFromTheFocus) {
    Press({Tab});
    TrackHover(Control("E"));
    PostMouseMove(70, 70);
    Pump();
    EXPECT_EQ(Focused(), "E");
    // E hears of the mouse only; B hears that the focus left before E hears of the mouse.
    EXPECT_EQ(FLog, (std::vector<std::string>{"focus in B", "focus out B", "enter E"}));
    FLog.clear();
    // E, still under the mouse, keeps the look the mouse gave it: no exit.
    Press({Tab});
    // The walk goes on from E, where the mouse put the focus, and not from B.
    EXPECT_EQ(Focused(), "F");
    EXPECT_EQ(FLog, std::vector<std::string>{"focus in F"});
}

TEST_F(TFocusMouseTest, TheMouseOverAPlainControlLeavesTheFocus) {
    Press({Tab});
    // The point lies on N, which is no tab stop.
    PostMouseMove(120, 70);
    Pump();
    EXPECT_EQ(Focused(), "B");
}

// A press makes the focus invisible without forgetting it. The next Tab therefore shows it on A
// again instead of stepping on to D.
TEST_F(TFocusMouseTest, APressHidesTheFocusWithAnExitAndTheNextKeyShowsItAgainWhereItRests) {
    Press({Tab, Tab});
    // On the panel, where no stop lies.
    PostMouseMove(150, 140);
    PostMouseDown(150, 140);
    PostMouseUp(150, 140);
    Pump();
    EXPECT_FALSE(FForm->Input().FocusShown());
    EXPECT_EQ(FLog, (std::vector<std::string>{"focus in B", "focus out B", "focus in A", "focus out A"}));
    FLog.clear();
    Press({Tab});
    EXPECT_TRUE(FForm->Input().FocusShown());
    EXPECT_EQ(Focused(), "A");
    EXPECT_EQ(FLog, std::vector<std::string>{"focus in A"});
}

// A press normally hides the focus with an exit. Here the mouse is over the focused control
// itself, and an exit would take away the look it should have while the mouse is there.
TEST_F(TFocusMouseTest, AControlUnderTheMouseKeepsTheLookTheMouseGaveIt) {
    Press({Tab});
    TrackHover(Control("B"));
    PostMouseMove(70, 20);
    PostMouseDown(70, 20);
    PostMouseUp(70, 20);
    Pump();
    // No exit while the mouse is over B; its own leave comes when the mouse leaves.
    EXPECT_EQ(FLog, (std::vector<std::string>{"focus in B", "enter B", "click B"}));
    // Bare form surface, away from all the stops.
    PostMouseMove(195, 5);
    Pump();
    EXPECT_EQ(FLog.back(), "leave B");
}

// Compare the case where Enter clicks a hidden focus at once: there SetFocus put it, here the
// mouse did. The user has not seen this focus, so the first Enter only shows it and it takes
// another key to click.
TEST_F(TFocusMouseTest, EnterOnAFocusTheMouseLeftHiddenOnlyShowsIt) {
    PostMouseMove(120, 20);
    Pump();
    ASSERT_EQ(Focused(), "C");
    Press({Enter});
    EXPECT_TRUE(FForm->Input().FocusShown());
    EXPECT_EQ(FLog, std::vector<std::string>{"focus in C"});
    Press({Space});
    EXPECT_EQ(FLog.back(), "click C");
}

// KeyDown is called directly because its last argument marks a repeat. The first Enter clicks B;
// the repeats of Enter and Space do nothing, while the two repeats of Tab step from B to A and on
// to D.
TEST_F(TFocusMouseTest, AHeldKeyClicksOnceAndStepsOnEachRepeat) {
    Press({Tab});
    FForm->Input().KeyDown(VK_RETURN, 0);
    FForm->Input().KeyDown(VK_RETURN, 0, true);
    FForm->Input().KeyDown(VK_SPACE, 0, true);
    FForm->Input().KeyDown(VK_TAB, 0, true);
    FForm->Input().KeyDown(VK_TAB, 0, true);
    EXPECT_EQ(FLog, (std::vector<std::string>{"focus in B", "click B", "focus out B", "focus in A", "focus out A",
                                              "focus in D"}));
}

// B has the lowest tab order among the usable stops and already holds the focus. FocusFirst still
// runs the full exit and enter instead of seeing nothing to do.
TEST_F(TFocusMouseTest, FocusFirstOnTheStopItRestsOnEntersItAgain) {
    Press({Tab});
    FForm->Input().FocusFirst();
    EXPECT_EQ(FLog, (std::vector<std::string>{"focus in B", "focus out B", "focus in B"}));
}

struct TOutlineCase {
    const char* Name;
    // Gets B while B has the focus and its outline shows.
    std::function<void(TControl&)> Change;
};

class TOutlineTest : public TFocusFixture, public ::testing::WithParamInterface<TOutlineCase> {};

TEST_P(TOutlineTest, TheOutlineGoesWhenItsControlMovesHidesOrGoes) {
    Press({Tab});
    // Starts after the Tab, so that only the repaints caused by the change are recorded.
    TInvalidationLog invalidated(*FForm);
    // In the Deleted case B no longer exists after this call, so the checks below must not look it
    // up again.
    GetParam().Change(*Control("B"));
    const std::vector<TRect> changed = invalidated.Take();
    // B's outline, 2 pixels around 60,10 to 90,40, is painted over.
    EXPECT_NE(std::find(changed.begin(), changed.end(), TRect{58, 8, 92, 42}), changed.end());
    // What is painted now matches a full paint: nothing of the old outline is left.
    const auto shot = RenderForm(*FForm);
    // Null when nothing has the focus any more, which the condition below tests first. The pixel
    // 58,20 lies on the left edge of the old halo, so it may have the halo's colour only if a
    // showing control at 60 still has the focus.
    const TControl* b = FForm->Input().FocusControl();
    EXPECT_EQ(shot->Pixel(58, 20), b && b->Left() == 60 && b->Showing() ? FForm->FocusHaloColor : FormColour);
}

INSTANTIATE_TEST_SUITE_P(Framework, TOutlineTest,
                         ::testing::Values(TOutlineCase{"Moved", [](TControl& c) { c.SetLeft(150); }},
                                           TOutlineCase{"Hidden", [](TControl& c) { c.Hide(); }},
                                           TOutlineCase{"Deleted", [](TControl& c) { delete &c; }}),
                         CaseName<TOutlineCase>);

// With A gone its place in the walk is lost as well: the next Tab goes to the first stop, B, and
// not to D, which came after A.
TEST_F(TFocusMouseTest, AFocusedControlThatGoesLeavesNoFocusAndTabStartsAgain) {
    Press({Tab, Tab});
    delete Control("A");
    EXPECT_EQ(FForm->Input().FocusControl(), nullptr);
    Press({Tab});
    EXPECT_EQ(Focused(), "B");
}

TEST_F(TFocusMouseTest, AnExitHandlerThatMovesTheFocusOnWins) {
    // The second Tab is about to move from B to A when this runs. The inner move to D must stand,
    // so the outer one has to notice it and give way instead of finishing with A.
    Control("B")->OnExit = [this](TObject*) { FForm->Input().SetFocus(Control("D")); };
    Press({Tab, Tab});
    EXPECT_EQ(Focused(), "D");
}

TEST_F(TFocusMouseTest, TheOutlineLiesAroundTheFocusedControlInTheFormsColours) {
    FForm->FocusColor = Blue;
    FForm->FocusHaloColor = Yellow;
    // Painted before any key is pressed, hence without an outline; the picture at the end is
    // compared with it.
    const auto before = RenderForm(*FForm);
    Press({Tab});
    // Created after the first Tab, so it records the repaints of the second one only.
    TInvalidationLog invalidated(*FForm);
    const auto shown = RenderForm(*FForm);
    // B is at 60,10 to 90,40: its own pixels untouched, a ring of focus colour one pixel out and
    // of halo colour two pixels out.
    for (int x = 60; x < 90; ++x)
        for (int y = 10; y < 40; ++y)
            ASSERT_EQ(shown->Pixel(x, y), Red) << x << "," << y;
    // Right and bottom edges are exclusive: B's last column is 89 and its last row 39, so x 90 is
    // one pixel out and y 41 is two. The pixel at 57 is three out and belongs to the form again.
    EXPECT_EQ(shown->Pixel(59, 20), Blue);
    EXPECT_EQ(shown->Pixel(90, 39), Blue);
    EXPECT_EQ(shown->Pixel(75, 9), Blue);
    EXPECT_EQ(shown->Pixel(58, 20), Yellow);
    EXPECT_EQ(shown->Pixel(75, 41), Yellow);
    EXPECT_EQ(shown->Pixel(57, 20), FormColour);
    // Moving on repaints where the ring was and where it goes.
    Press({Tab});
    // Each area is the control's rectangle widened by 2: B gives 58,8 to 92,42, and A, at 10,10 to
    // 40,40, gives 8,8 to 42,42.
    const std::vector<TRect> changed = invalidated.Take();
    EXPECT_NE(std::find(changed.begin(), changed.end(), TRect{58, 8, 92, 42}), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), TRect{8, 8, 42, 42}), changed.end());
    // A press hides it: the form looks as before the keyboard was used.
    PostMouseDown(195, 145);
    PostMouseUp(195, 145);
    Pump();
    // Compared over the whole form and not just around A, so a remnant of either outline would be
    // found.
    const auto hidden = RenderForm(*FForm);
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 150; ++y)
            ASSERT_EQ(hidden->Pixel(x, y), before->Pixel(x, y)) << x << "," << y;
}

} // namespace
