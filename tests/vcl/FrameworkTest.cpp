/*
 * Exercises a VCL-like framework with googletest, from component ownership and mouse dispatch
 * through timers on a manual clock to bitmaps, canvases, images and labels. Mouse tests build a
 * form from a table of coloured blocks, attach handlers that append short strings to FLog, post
 * input to Application and compare the log after the queue has been pumped. Timer tests push the
 * clock forward and log name and time of the ticks. Drawing tests read single pixels back from a
 * bitmap or from a rendered form. The parameterised suites take their rows from constant tables,
 * so a new case is usually a new row. Posted input has no effect until messages are processed,
 * which is why post, pump and check come in that order.
 */
#include "../support/MenuFixture.h"

#include "vcl/controls/Form.h"
#include "vcl/controls/Image.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Panel.h"
#include "vcl/core/Timer.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Renderer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// These colours differ from one another and from white, because the drawing tests tell from one
// pixel which block or surface shows there. A new colour has to stay distinct as well.
constexpr TColor FormColour = RGBColor(30, 40, 50);
constexpr TColor Red = RGBColor(200, 0, 0);
constexpr TColor Green = RGBColor(0, 150, 0);
constexpr TColor Blue = RGBColor(0, 0, 220);
constexpr TColor Yellow = RGBColor(230, 220, 0);
constexpr TColor Purple = RGBColor(120, 0, 140);

// googletest appends the returned text to the test's name, as in
// Framework/TStackTest.TopmostControlGetsThePressAndShows/ChildOfPanel. Names must therefore be
// unique within a table and consist of letters, digits or underscores.
template <typename T> std::string CaseName(const ::testing::TestParamInfo<T>& info) {
    return info.param.Name;
}

// The cast is unchecked: the sender must be a live TComponent. A handler that deletes its sender
// has to ask for the name first.
std::string NameOf(TObject* sender) {
    return static_cast<TComponent*>(sender)->Name();
}

// ---- A form with coloured boxes, built from a table.

enum class TKind { Graphic, Windowed };
// Keep leaves a block where creation put it. Front and Back are applied by Build once the whole
// table has been created.
enum class TOrder { Keep, Front, Back };

// One row of a form's layout. Left and Top count from the parent's corner, not the form's, so a
// block at 10,10 in a panel at 20,20 starts at 30,30 on the form. The defaulted members come last
// so that Graphic and Windowed can fill in the first seven by position.
struct TBlock {
    std::string Name;
    TKind Kind;
    int Left, Top, Width, Height;
    TColor Color;
    std::string Parent = {}; // empty: the form
    bool Visible = true;
    bool Enabled = true;
    TOrder Order = TOrder::Keep;
};

// The braces fill TBlock by member order, so moving a member there means changing this function
// and Windowed too.
TBlock Graphic(const char* name, int l, int t, int w, int h, TColor c) {
    return {name, TKind::Graphic, l, t, w, h, c};
}
TBlock Windowed(const char* name, int l, int t, int w, int h, TColor c) {
    return {name, TKind::Windowed, l, t, w, h, c};
}
// This and the modifiers below take the block by value and return the changed copy, so they nest
// inside a table: In(Windowed(...), "P") or Disabled(Graphic(...)).
TBlock In(TBlock b, const char* parent) {
    b.Parent = parent;
    return b;
}
TBlock Hidden(TBlock b) {
    b.Visible = false;
    return b;
}
TBlock Disabled(TBlock b) {
    b.Enabled = false;
    return b;
}
TBlock ToFront(TBlock b) {
    b.Order = TOrder::Front;
    return b;
}
TBlock ToBack(TBlock b) {
    b.Order = TOrder::Back;
    return b;
}

// Gives a test a shown 200 by 150 form, a log, and helpers to fill the one and write to the other.
// The tracking handlers capture this fixture, so they may run only while it is alive.
class TFormFixture : public TAppFixture {
protected:
    // The base set-up runs first, so what it prepares is in place when the form is created. With
    // the form at 0,0, posted mouse positions, control positions and rendered pixels share one
    // coordinate system.
    void SetUp() override {
        TAppFixture::SetUp();
        Application->CreateForm(FForm);
        FForm->SetName("Form");
        FForm->SetBounds(0, 0, 200, 150);
        FForm->SetColor(FormColour);
        FForm->Show();
    }

    // The form is answered separately because FindComponent searches what the form owns, not the
    // form itself. Nested blocks are found too, since the form owns them whatever their parent.
    // The result is null for an unknown name, a deleted control or a component that is not a
    // control.
    TControl* Control(const std::string& name) const {
        if (name == "Form") return FForm;
        return dynamic_cast<TControl*>(FForm->FindComponent(name));
    }

    // A plain coloured box: a label without text, or a panel without bevel. The form owns it.
    TControl* AddBlock(const TBlock& b) {
        TControl* c = nullptr;
        if (b.Kind == TKind::Graphic) {
            auto* label = new TLabel(FForm);
            label->SetAutoSize(false);
            c = label;
        } else {
            auto* panel = new TPanel(FForm);
            panel->SetBevelOuter(bvNone);
            c = panel;
        }
        c->SetName(b.Name);
        // The parent is looked up among the blocks made so far, so a panel must stand before its
        // children in the table. A name that is not found, or belongs to a control that is not
        // windowed, turns into a null parent here.
        c->SetParent(b.Parent.empty() ? FForm : dynamic_cast<TWinControl*>(Control(b.Parent)));
        c->SetBounds(b.Left, b.Top, b.Width, b.Height);
        c->SetColor(b.Color);
        c->SetVisible(b.Visible);
        c->SetEnabled(b.Enabled);
        return c;
    }

    // Works in two passes, because an order is relative to siblings that must exist first. With A
    // marked ToFront and listed before B, raising A at its creation would leave the later B above
    // it again. If several blocks are marked Front, they are raised in table order.
    void Build(const std::vector<TBlock>& blocks) {
        for (const TBlock& b : blocks)
            AddBlock(b);
        for (const TBlock& b : blocks) {
            if (b.Order == TOrder::Front) Control(b.Name)->BringToFront();
            if (b.Order == TOrder::Back) Control(b.Name)->SendToBack();
        }
    }

    // Writes entries such as "click A". The event comes first and one space follows it;
    // ExpectPairs and the deletion test split entries at that space.
    void Note(const std::string& what, TObject* sender) { FLog.push_back(what + " " + NameOf(sender)); }
    // Adds the point as the handler received it, which is relative to the sender: a press at 20,20
    // on a block at 10,10 becomes "down A 10,10".
    void Note(const std::string& what, TObject* sender, int x, int y) {
        FLog.push_back(what + " " + NameOf(sender) + " " + std::to_string(x) + "," + std::to_string(y));
    }

    // Assigns the handlers outright and replaces earlier ones. A test that wants its own handler
    // for one of these events has to set it after this call.
    void TrackPresses(TControl* c) {
        c->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("down", s, x, y); };
        c->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("up", s, x, y); };
        c->OnClick = [this](TObject* s) { Note("click", s); };
    }
    // Logs without positions, since these two events carry none.
    void TrackHover(TControl* c) {
        c->OnMouseEnter = [this](TObject* s) { Note("enter", s); };
        c->OnMouseLeave = [this](TObject* s) { Note("leave", s); };
    }

    // Reads the dispatcher's own idea of the control under the mouse, so that a test can compare
    // it with what the handlers logged.
    TControl* HoverControl() const { return FForm->Input().HoverControl(); }

    // Filled in by CreateForm during set-up and not deleted by this fixture.
    TForm* FForm = nullptr;
    // Grows over the whole test and is compared entry by entry, so an unexpected extra event fails
    // a test just as a lost one does.
    std::vector<std::string> FLog;
};

// ---------------------------------------------------------------------------------------
// Components

// Notes its own deletion, so that the order in which an owner deletes what it owns shows.
class TProbe : public TComponent {
public:
    // The list is held by reference and written to during destruction, so it has to outlive the
    // probe. The tests declare it before the owner.
    TProbe(TComponent* owner, const std::string& name, std::vector<std::string>& deaths)
        : TComponent(owner), FDeaths(deaths) {
        SetName(name);
    }
    // Name() still works here because the TComponent part is destroyed after this body has run.
    ~TProbe() override { FDeaths.push_back(Name()); }

private:
    std::vector<std::string>& FDeaths;
};

TEST(ComponentTest, OwnedComponentsStayInCreationOrderAndAreDeletedNewestFirst) {
    std::vector<std::string> deaths;
    auto* owner = new TComponent(nullptr);
    auto* a = new TProbe(owner, "A", deaths);
    auto* b = new TProbe(owner, "B", deaths);
    auto* c = new TProbe(owner, "C", deaths);
    auto* d = new TProbe(owner, "D", deaths);
    ASSERT_EQ(owner->ComponentCount(), 4);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(3), d);
    EXPECT_EQ(c->Owner(), owner);

    // Deleting an owned component directly must take it out of its owner's list. Otherwise the
    // owner would delete it a second time, and the indexes of C and D would not move down to 1 and
    // 2.
    delete b;
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), c);
    EXPECT_EQ(owner->Components(2), d);

    // The weak handle is taken while A lives, and must read as empty once the owner has deleted
    // it.
    const TWeak<TComponent> weakA(a);
    delete owner;
    // B comes first because it was deleted by hand. The owner then works from the back of what is
    // left, A, C, D, which gives D, C, A.
    EXPECT_EQ(deaths, (std::vector<std::string>{"B", "D", "C", "A"}));
    EXPECT_FALSE(weakA);
}

TEST(ComponentTest, FindComponentIgnoresLetterCase) {
    TComponent owner(nullptr);
    auto* image = new TComponent(&owner);
    image->SetName("Image1");
    // Puts a component without a name among the candidates of the lookups below that must find
    // nothing.
    new TComponent(&owner); // unnamed

    for (const char* name : {"Image1", "image1", "IMAGE1", "iMaGe1"})
        EXPECT_EQ(owner.FindComponent(name), image) << name;
    for (const char* name : {"Image", "Image12", ""})
        EXPECT_EQ(owner.FindComponent(name), nullptr) << name;
}

// The names of base classes are refused as well: ClassNameIs compares with the object's own class
// and does not ask whether it derives from the named one.
TEST_F(TAppFixture, ClassNameIsIgnoresLetterCaseButNotTheClass) {
    TLabel label(nullptr);
    for (const char* name : {"TLabel", "tlabel", "TLABEL"})
        EXPECT_TRUE(label.ClassNameIs(name)) << name;
    for (const char* name : {"TLabe", "TLabel1", "TControl", "TGraphicControl"})
        EXPECT_FALSE(label.ClassNameIs(name)) << name;
}

// The name check spans the components of one owner and ignores letter case, in step with
// FindComponent. Two names that differ in case alone would make a lookup ambiguous.
TEST(ComponentTest, ATakenNameIsRefusedUntilItsHolderIsGone) {
    TComponent owner(nullptr);
    TComponent elsewhere(nullptr);
    auto* logo = new TComponent(&owner);
    auto* other = new TComponent(&owner);
    logo->SetName("Logo");
    other->SetName("Other");

    EXPECT_THROW(other->SetName("LOGO"), Exception);
    // A refused name must leave the old one in place, not a half-made change.
    EXPECT_EQ(other->Name(), "Other");
    // A component may change the letter case of its own name.
    EXPECT_NO_THROW(logo->SetName("LOGO"));
    EXPECT_EQ(logo->Name(), "LOGO");
    // Names are unique per owner only.
    auto* stranger = new TComponent(&elsewhere);
    EXPECT_NO_THROW(stranger->SetName("Logo"));

    // The holder has to be gone before the name is asked for again; with its deletion the name
    // becomes free for a sibling.
    delete logo;
    EXPECT_NO_THROW(other->SetName("Logo"));
    EXPECT_EQ(owner.FindComponent("logo"), other);
}

using TControlTreeTest = TFormFixture;

TEST_F(TControlTreeTest, DeletingAControlTakesItOutOfItsOwnerAndParentAndClearsHandles) {
    Build({Windowed("Panel", 10, 10, 100, 100, Green), In(Graphic("Caption", 5, 5, 20, 20, Red), "Panel")});
    auto* panel = dynamic_cast<TWinControl*>(Control("Panel"));
    TControl* caption = Control("Caption");
    const TWeak<TControl> weak(caption);
    // The count is compared with its value before the deletion, so the test does not depend on
    // what else the form may own.
    const int owned = FForm->ComponentCount();
    ASSERT_EQ(panel->ControlCount(), 1);

    delete caption;
    EXPECT_EQ(panel->ControlCount(), 0);
    EXPECT_EQ(FForm->ComponentCount(), owned - 1);
    EXPECT_EQ(FForm->FindComponent("Caption"), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.Get(), nullptr);
}

// Owner and parent are different relations. The label made here is owned by the panel and dies
// with it. "Borrowed" has the panel as its parent but the form as its owner, so it survives.
TEST_F(TControlTreeTest, DeletingAPanelDeletesWhatItOwnsAndLeavesTheOtherChildrenWithoutParent) {
    Build({Windowed("Panel", 10, 10, 100, 100, Green), In(Graphic("Borrowed", 5, 5, 20, 20, Red), "Panel")});
    auto* panel = dynamic_cast<TWinControl*>(Control("Panel"));
    auto* owned = new TLabel(panel);
    owned->SetParent(panel);
    const TWeak<TLabel> weakOwned(owned);
    const TWeak<TControl> weakPanel(panel);
    TControl* borrowed = Control("Borrowed");

    delete panel;
    EXPECT_FALSE(weakOwned);
    EXPECT_FALSE(weakPanel);
    // The surviving label must not slip up to the form as a new child: it stays among the form's
    // components, without a parent.
    EXPECT_EQ(FForm->ControlCount(), 0);
    ASSERT_EQ(Control("Borrowed"), borrowed);
    EXPECT_EQ(borrowed->Parent(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Stacking: the control that gets the mouse at a point, and the one that shows there.

struct TStackCase {
    // Doubles as the test's name suffix through CaseName, as in the other case tables.
    const char* Name;
    std::vector<TBlock> Blocks;
    TPoint At;            // form coordinates
    // Compared with the whole log entry after "down ", for instance "B 10,10" for a press at 40,40
    // on a block at 30,30.
    std::string Receiver; // name and point in the receiver's own coordinates
    // Can differ from the receiver, because a disabled control is still painted but does not take
    // the press.
    std::string Painted;  // whose colour shows at the point
};

class TStackTest : public TFormFixture, public ::testing::WithParamInterface<TStackCase> {};

// Checks two separate paths against one table: the dispatcher's search for the receiver, and the
// painting order as seen in the rendered form. They must agree about what is on top.
TEST_P(TStackTest, TopmostControlGetsThePressAndShows) {
    const TStackCase& c = GetParam();
    Build(c.Blocks);
    for (const TBlock& b : c.Blocks)
        TrackPresses(Control(b.Name));
    // The form is tracked too, so a press that misses the blocks is logged instead of vanishing
    // from the test.
    TrackPresses(FForm);

    Application->PostMouseDown(c.At.X, c.At.Y);
    Application->ProcessMessages();
    // The comparison covers the entire log, so a press that also reached the parent or a covered
    // sibling would fail.
    EXPECT_EQ(FLog, std::vector<std::string>{"down " + c.Receiver});

    // Starts with the form's colour; a row whose Painted is "Form" matches no block and keeps it.
    TColor painted = FormColour;
    for (const TBlock& b : c.Blocks)
        if (b.Name == c.Painted) painted = b.Color;
    EXPECT_EQ(RenderForm(*FForm)->Pixel(c.At.X, c.At.Y), painted);
}

// Points are on the form, receivers' points relative to their own corner. In ChildOfPanel, C sits
// at 10,10 inside P at 20,20, so it starts at 30,30 and a press at 35,35 arrives as 5,5. In
// ChildClippedToItsParent, C would reach over 60,60, but P ends before 50, so the form gets the
// press. The rows mixing both kinds fix the rule that a windowed control lies above its graphic
// siblings, whatever the order of creation or a BringToFront.
const TStackCase StackCases[] = {
    {"LaterGraphicOverEarlier",
     {Graphic("A", 10, 10, 50, 50, Red), Graphic("B", 30, 30, 50, 50, Blue)},
     {40, 40},
     "B 10,10",
     "B"},
    {"EarlierGraphicWhereUncovered",
     {Graphic("A", 10, 10, 50, 50, Red), Graphic("B", 30, 30, 50, 50, Blue)},
     {15, 15},
     "A 5,5",
     "A"},
    {"WindowedOverLaterGraphic",
     {Windowed("P", 10, 10, 50, 50, Green), Graphic("G", 30, 30, 50, 50, Red)},
     {40, 40},
     "P 30,30",
     "P"},
    {"LaterWindowedOverEarlier",
     {Windowed("P", 10, 10, 50, 50, Green), Windowed("Q", 30, 30, 50, 50, Yellow)},
     {40, 40},
     "Q 10,10",
     "Q"},
    {"ChildOfPanel",
     {Windowed("P", 20, 20, 100, 80, Green), In(Graphic("C", 10, 10, 30, 20, Red), "P")},
     {35, 35},
     "C 5,5",
     "C"},
    {"PanelAroundItsChild",
     {Windowed("P", 20, 20, 100, 80, Green), In(Graphic("C", 10, 10, 30, 20, Red), "P")},
     {25, 25},
     "P 5,5",
     "P"},
    {"WindowedChildOverEarlierGraphicChild",
     {Windowed("P", 20, 20, 100, 80, Green), In(Windowed("D", 20, 20, 40, 40, Yellow), "P"),
      In(Graphic("C", 10, 10, 40, 40, Red), "P")},
     {45, 45},
     "D 5,5",
     "D"},
    {"GrandchildInNestedPanels",
     {Windowed("P", 10, 10, 100, 100, Green), In(Windowed("Q", 10, 10, 60, 60, Yellow), "P"),
      In(Graphic("C", 5, 5, 20, 20, Red), "Q")},
     {30, 30},
     "C 5,5",
     "C"},
    {"ChildClippedToItsParent",
     {Windowed("P", 10, 10, 40, 40, Green), In(Graphic("C", 30, 30, 40, 40, Red), "P")},
     {60, 60},
     "Form 60,60",
     "Form"},
    {"HiddenControlSkipped",
     {Graphic("A", 10, 10, 50, 50, Red), Hidden(Graphic("B", 30, 30, 50, 50, Blue))},
     {40, 40},
     "A 30,30",
     "A"},
    {"DisabledControlSkippedButShown",
     {Graphic("A", 10, 10, 50, 50, Red), Disabled(Graphic("B", 30, 30, 50, 50, Blue))},
     {40, 40},
     "A 30,30",
     "B"},
    {"DisabledPanelLetsThePressThrough",
     {Graphic("A", 10, 10, 50, 50, Red), Disabled(Windowed("P", 10, 10, 50, 50, Green))},
     {25, 25},
     "A 15,15",
     "P"},
    {"HiddenPanelHidesItsChildren",
     {Hidden(Windowed("P", 10, 10, 60, 60, Green)), In(Graphic("C", 10, 10, 20, 20, Red), "P")},
     {25, 25},
     "Form 25,25",
     "Form"},
    {"UncoveredFormSurface", {Graphic("A", 10, 10, 20, 20, Red)}, {100, 100}, "Form 100,100", "Form"},
    {"GraphicBroughtToFront",
     {ToFront(Graphic("A", 10, 10, 50, 50, Red)), Graphic("B", 30, 30, 50, 50, Blue)},
     {40, 40},
     "A 30,30",
     "A"},
    {"GraphicSentToBack",
     {Graphic("A", 10, 10, 50, 50, Red), ToBack(Graphic("B", 30, 30, 50, 50, Blue))},
     {40, 40},
     "A 30,30",
     "A"},
    {"GraphicBroughtToFrontStaysUnderWindowed",
     {Windowed("P", 10, 10, 50, 50, Green), ToFront(Graphic("G", 30, 30, 50, 50, Red))},
     {40, 40},
     "P 30,30",
     "P"},
};

// Creates one test per row; without this line the TEST_P body above would have no parameters to
// run with.
INSTANTIATE_TEST_SUITE_P(Framework, TStackTest, ::testing::ValuesIn(StackCases), CaseName<TStackCase>);

// ---------------------------------------------------------------------------------------
// Presses, releases and clicks

struct TPressCase {
    const char* Name;
    TPoint Press;
    TMouseButton PressButton;
    TPoint Release;
    TMouseButton ReleaseButton;
    // The complete expected log, in order. A missing "click" entry is as much a part of the
    // expectation as a present one.
    std::vector<std::string> Log;
};

class TClickTest : public TFormFixture, public ::testing::WithParamInterface<TPressCase> {};

// The release goes to the control that got the press, even when the mouse has left it. A click
// follows only if both buttons are the left one and the release point lies on that control.
TEST_P(TClickTest, AClickIsALeftPressAndReleaseOnTheSameControl) {
    const TPressCase& c = GetParam();
    Build({Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green)});
    for (const char* name : {"A", "B", "Form"})
        TrackPresses(Control(name));

    // A move comes before the press and another before the release, so the dispatcher sees the
    // mouse arrive at both points as it would with a real mouse.
    Application->PostMouseMove(c.Press.X, c.Press.Y);
    Application->PostMouseDown(c.Press.X, c.Press.Y, c.PressButton);
    Application->PostMouseMove(c.Release.X, c.Release.Y);
    Application->PostMouseUp(c.Release.X, c.Release.Y, c.ReleaseButton);
    Pump();
    EXPECT_EQ(FLog, c.Log);
}

// A covers 10 to 49 in both directions. Released at 70,20, above B, the mouse still reports to A,
// as 70-10 and 20-10: "up A 60,10", with no click for either. RightPressLeftRelease shows that a
// release with a different button is still delivered but makes no click.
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

// The points visit A, A again, B, the bare form, then A twice more. The second point on the same
// control must add nothing, and a leave must come before the next control's enter.
TEST_F(THoverTest, EnterAndLeaveComeInPairsInOrder) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green)});
    TrackHover(Control("A"));
    TrackHover(Control("B"));

    for (TPoint p : std::vector<TPoint>{{20, 20}, {25, 25}, {70, 20}, {120, 120}, {20, 20}, {21, 21}}) {
        // Delivering one move before posting the next makes the log show the effect of single
        // moves, independent of how several queued ones would be treated.
        Application->PostMouseMove(p.X, p.Y);
        Application->ProcessMessages();
    }
    EXPECT_EQ(HoverControl(), Control("A"));
    // Leave tells the form that the mouse is gone altogether. It must end the hover of A without a
    // further move and clear the hover control, whereas a move onto bare surface makes the form
    // itself the hover control.
    Application->PostInput({TPostedInput::TKind::Leave});
    Application->ProcessMessages();

    EXPECT_EQ(FLog, (std::vector<std::string>{"enter A", "leave A", "enter B", "leave B", "enter A", "leave A"}));
    EXPECT_EQ(HoverControl(), nullptr);
}

// B lies exactly over A, so B is entered first. Once B is hidden, the next move falls through to
// A; once A is disabled as well, the form is left as the hover control. The form is not tracked,
// which is why its own enter does not show in the log.
TEST_F(THoverTest, AControlThatIsHiddenOrDisabledUnderTheMouseIsLeftAtTheNextMove) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 10, 10, 40, 40, Blue)});
    TrackHover(Control("A"));
    TrackHover(Control("B"));
    Application->PostMouseMove(20, 20);
    Pump();
    Control("B")->Hide();
    Application->PostMouseMove(21, 21);
    Pump();
    Control("A")->SetEnabled(false);
    Application->PostMouseMove(22, 22);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"enter B", "leave B", "enter A", "leave A"}));
    EXPECT_EQ(HoverControl(), FForm);
}

// Names the handler that Hook replaces; the case tables below use it to pick the moment at which
// something disruptive happens.
enum class TEvent { Enter, Leave, Move, Down, Up, Click };

// Runs `action` from the handler of `event` on `control`, after noting the event.
void Hook(TControl* control, TEvent event, std::function<void()> action, std::vector<std::string>& log) {
    // The entry is written before the action runs, because the action may delete the sender and
    // its name could not be read afterwards. The action is copied into the handler and so lives as
    // long as it, while the log is held by reference and has to outlive the control.
    auto note = [&log, action](const std::string& what, TObject* s) {
        log.push_back(what + " " + NameOf(s));
        action();
    };
    // Takes the place of the handler already set for this event, so Hook has to come after
    // TrackHover or TrackPresses. Entries from here carry no position: "down A", not "down A
    // 15,15".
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
    // A name that is not yet in the map reads as false, meaning outside, so a leave without an
    // earlier enter fails at once.
    std::map<std::string, bool> inside;
    for (const std::string& entry : log) {
        // Cuts "enter A" into "enter" and "A". Entries with other events are passed over, so the
        // check also works on a mixed log. A control may still be inside at the end: only repeated
        // enters and unmatched leaves fail.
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
    // The control whose handler, for the event in When, processes messages while the hover change
    // is still under way.
    const char* Pumper;
    TEvent When;
};

class THoverPumpTest : public TFormFixture, public ::testing::WithParamInterface<TPumpCase> {};

TEST_P(THoverPumpTest, PairsHoldWhenAHandlerPumpsMessages) {
    const TPumpCase& c = GetParam();
    Build({Graphic("A", 10, 10, 30, 30, Red), Graphic("B", 50, 10, 30, 30, Blue), Graphic("C", 90, 10, 30, 30, Green)});
    for (const char* name : {"A", "B", "C"})
        TrackHover(Control(name));
    // Comes after TrackHover, so this handler both logs the event and pumps.
    Hook(
        Control(c.Pumper), c.When, [] { Application->ProcessMessages(); }, FLog);

    Application->PostMouseMove(20, 20);
    Application->ProcessMessages();
    // These two moves are queued without pumping in between, so the one to C can still be waiting
    // when a handler for the change from A to B pumps. It is then delivered in the middle of that
    // change, and the outer one must not go on as if the mouse were still on B.
    Application->PostMouseMove(60, 20);
    Application->PostMouseMove(100, 20);
    Pump();

    ExpectPairs(FLog);
    ASSERT_FALSE(FLog.empty());
    // Whatever happened to B on the way, the last word must belong to the control the mouse ended
    // on, and the dispatcher must agree with the log.
    EXPECT_EQ(FLog.back(), "enter C");
    EXPECT_EQ(HoverControl(), Control("C"));
}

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
    // May be A itself, the sender of the running event, or B, which the mouse reaches later.
    const char* Victim;
};

class TDeleteInHandlerTest : public TFormFixture, public ::testing::WithParamInterface<TDeleteCase> {};

// Lets a handler of A delete a control in the midst of dispatch, then checks that the deleted
// control gets no further event and that later input still reaches the others.
TEST_P(TDeleteInHandlerTest, TheVictimGetsNothingMoreAndInputGoesOn) {
    const TDeleteCase& c = GetParam();
    Build(
        {Graphic("A", 10, 10, 40, 40, Red), Windowed("B", 60, 10, 40, 40, Green), Graphic("S", 10, 60, 40, 40, Blue)});
    for (const char* name : {"A", "B", "S"}) {
        TrackHover(Control(name));
        TrackPresses(Control(name));
        // Move is not covered by the two trackers, so it gets its own handler; otherwise a move
        // sent to the deleted control would not show.
        Control(name)->OnMouseMove = [this](TObject* s, TShiftState, int, int) { Note("move", s); };
    }
    // A copy of the name, because the control cannot be asked once it is gone.
    const std::string victimName = c.Victim;
    TWeak<TControl> victim(Control(c.Victim));
    // The handler goes on using what it captured after the deletion, as real handlers do.
    Hook(
        Control("A"), c.When,
        [this, victim, victimName]() mutable {
            // The handler can run more than once, as A gets two moves. The weak handle turns empty
            // with the deletion, so a later run finds nothing to delete.
            if (TControl* v = victim.Get()) {
                delete v;
                FLog.push_back("deleted " + victimName);
            }
        },
        FLog);

    // The sequence gives A all six events of TEvent: enter, move, press, release and click, and a
    // leave when the mouse goes to B. So the hooked event occurs in whichever case is running. The
    // last click goes to S, which is not a victim in the table.
    Application->PostMouseMove(20, 20);
    Application->PostMouseMove(25, 25);
    Application->PostMouseDown(25, 25);
    Application->PostMouseUp(25, 25);
    Application->PostMouseMove(70, 20);
    Application->PostClick(70, 20);
    Application->PostMouseMove(120, 120);
    Application->PostClick(20, 70);
    Pump();

    EXPECT_FALSE(victim);
    // The entry marks the moment of the deletion. Events of the victim before it are legitimate,
    // those after it are errors.
    const auto deleted = std::find(FLog.begin(), FLog.end(), "deleted " + victimName);
    ASSERT_NE(deleted, FLog.end());
    for (auto it = deleted + 1; it != FLog.end(); ++it) {
        // Entries may end in a position, so "A 15,15" is cut again at its space, leaving "A" to
        // compare with the victim's name.
        const std::string who = it->substr(it->find(' ') + 1);
        EXPECT_NE(who.substr(0, who.find(' ')), victimName) << *it;
    }
    ASSERT_FALSE(FLog.empty());
    // Shows that the deletion did not leave the dispatcher stuck, for example with the press still
    // held by a control that no longer exists.
    EXPECT_EQ(FLog.back(), "click S");
}

// In LeaveDeletesTheControlEntered the move from A to B first raises A's leave, whose handler
// deletes B. The enter that would come next has lost its target and must be dropped.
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

// The nested call handles the newly posted click completely before it returns, so B's entry lies
// between A's "begin" and "end".
TEST_F(TNestedPumpTest, InputPostedInsideAClickHandlerArrivesInsideIt) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 60, 10, 40, 40, Blue)});
    Control("B")->OnClick = [this](TObject* s) { Note("click", s); };
    Control("A")->OnClick = [this](TObject* s) {
        Note("begin", s);
        Application->PostClick(70, 20);
        Application->ProcessMessages();
        Note("end", s);
    };
    Application->PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"begin A", "click B", "end A"}));
}

TEST_F(TNestedPumpTest, APressHandlerThatPumpsStillGetsOneClick) {
    Build({Graphic("A", 10, 10, 40, 40, Red)});
    TrackPresses(Control("A"));
    // Replaces the tracked press handler. The posted click consists of a press and a release; the
    // pump here delivers the release while the press is still being handled. The click must come
    // once, not a second time when the outer dispatch resumes.
    Control("A")->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int, int) {
        Note("down", s);
        Application->ProcessMessages();
    };
    Application->PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, (std::vector<std::string>{"down A", "up A 10,10", "click A"}));
}

// While A's click handler waits in ProcessMessages, B's handler deletes A. A's handler then
// carries on with its captured values, so the dispatcher must keep the running handler alive
// although the control that held it is gone.
TEST_F(TNestedPumpTest, AClickHandlerOutlivesItsControlDeletedDuringThePump) {
    Build({Graphic("A", 10, 10, 40, 40, Red), Graphic("B", 60, 10, 40, 40, Blue)});
    const TWeak<TControl> a(Control("A"));
    Control("B")->OnClick = [this](TObject*) { delete Control("A"); };
    Control("A")->OnClick = [this, a](TObject*) {
        Application->PostClick(70, 20);
        Application->ProcessMessages();
        FLog.push_back(a ? "A still there" : "A gone");
    };
    Application->PostClick(20, 20);
    Pump();
    EXPECT_EQ(FLog, std::vector<std::string>{"A gone"});
}

TEST_F(TNestedPumpTest, KeysGoToTheForm) {
    std::vector<std::pair<unsigned short, TShiftState>> keys;
    // The key is passed by reference, so its value is copied into the list at once. The second
    // expected entry shows that a key posted without a shift state arrives with 0.
    FForm->OnKeyDown = [&keys](TObject*, unsigned short& key, TShiftState shift) { keys.emplace_back(key, shift); };
    Application->PostKeyDown(VK_F11, ssCtrl);
    Application->PostKeyDown(VK_ESCAPE);
    Application->ProcessMessages();
    EXPECT_EQ(keys, (std::vector<std::pair<unsigned short, TShiftState>>{{VK_F11, ssCtrl}, {VK_ESCAPE, 0}}));
}

// ---------------------------------------------------------------------------------------
// Timers on the manual clock

class TTimerFixture : public TAppFixture {
protected:
    // Makes a repeating timer that logs its ticks. Application is given as the owner, so the tests
    // do not delete it themselves. It counts from its creation without being enabled, which the
    // expected times below depend on. The returned pointer lets a test put in a handler of its
    // own.
    TTimer* MakeTimer(const std::string& name, int interval) {
        auto* t = new TTimer(Application);
        t->SetName(name);
        t->SetInterval(interval);
        t->OnTimer = [this](TObject* s) { Note(s); };
        return t;
    }
    // Records the time the application's clock shows while the handler runs, as in "Fast@30". A
    // clock that jumped straight to the end of an advance would be caught by this.
    void Note(TObject* s) { FLog.push_back(NameOf(s) + "@" + std::to_string(Application->Now())); }
    std::vector<std::string> FLog;
};

struct TStepCase {
    const char* Name;
    int Step;
};

class TTimerOrderTest : public TTimerFixture, public ::testing::WithParamInterface<TStepCase> {};

// However far the clock is moved at a time, the ticks must come in order of their due times and
// see exactly those times. With one step of 200, Fast still has to read 30 in its first tick.
TEST_P(TTimerOrderTest, TicksComeInTimeOrderAtTheirOwnTimes) {
    MakeTimer("Slow", 70);
    MakeTimer("Fast", 30);
    // The last step is shortened so that the total is exactly 200. With a step of 45 the clock
    // stands at 45, 90, 135, 180, and then moves by 20.
    for (int done = 0; done < 200; done += GetParam().Step)
        Clock().Advance(std::min(GetParam().Step, 200 - done));
    EXPECT_EQ(FLog, (std::vector<std::string>{"Fast@30", "Fast@60", "Slow@70", "Fast@90", "Fast@120", "Slow@140",
                                              "Fast@150", "Fast@180"}));
    EXPECT_EQ(Application->Now(), 200);
}

const TStepCase StepCases[] = {{"OneStep", 200}, {"MillisecondSteps", 1}, {"UnevenSteps", 45}};

INSTANTIATE_TEST_SUITE_P(Framework, TTimerOrderTest, ::testing::ValuesIn(StepCases), CaseName<TStepCase>);

struct TRestartCase {
    const char* Name;
    // What is done to a timer of 100 ms when 60 ms of its interval have passed.
    std::function<void(TTimer&)> AtSixty;
    // Both ticks are times on the clock, not distances from the change.
    int FirstTick;
    int SecondTick;
};

class TTimerRestartTest : public TTimerFixture, public ::testing::WithParamInterface<TRestartCase> {};

TEST_P(TTimerRestartTest, ChangesAtSixtyMilliseconds) {
    TTimer* t = MakeTimer("T", 100);
    Clock().Advance(60);
    GetParam().AtSixty(*t);
    // Brings the clock exactly to the second expected tick: for 160 and 260 it advances by 200
    // from 60. A timer that ticked too early or too often would leave extra or different entries.
    Clock().Advance(GetParam().SecondTick - 60);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@" + std::to_string(GetParam().FirstTick),
                                              "T@" + std::to_string(GetParam().SecondTick)}));
}

// A change that sets what is already set keeps the pending tick at 100. A real change starts a
// whole interval from 60: with 50 the ticks fall at 110 and 160, and with 100 at 160 and 260.
// Changing the interval and changing it back is a restart too. In the last row 60+40 also gives
// 100, so the second tick, at 140, is the one that tells it from the old interval.
const TRestartCase RestartCases[] = {
    {"EnablingWhileEnabledKeepsThePendingTick", [](TTimer& t) { t.SetEnabled(true); }, 100, 200},
    {"DisablingAndEnablingRestarts",
     [](TTimer& t) {
         t.SetEnabled(false);
         t.SetEnabled(true);
     },
     160, 260},
    {"SameIntervalKeepsThePendingTick", [](TTimer& t) { t.SetInterval(100); }, 100, 200},
    {"NewIntervalRestarts", [](TTimer& t) { t.SetInterval(50); }, 110, 160},
    {"IntervalChangedAndBackRestarts",
     [](TTimer& t) {
         t.SetInterval(50);
         t.SetInterval(100);
     },
     160, 260},
    {"IntervalChangedWhileDisabled",
     [](TTimer& t) {
         t.SetEnabled(false);
         t.SetInterval(40);
         t.SetEnabled(true);
     },
     100, 140},
};

INSTANTIATE_TEST_SUITE_P(Framework, TTimerRestartTest, ::testing::ValuesIn(RestartCases), CaseName<TRestartCase>);

struct TStopCase {
    const char* Name;
    // Stops the timer that is just ticking; one of the rows does so by deleting it.
    std::function<void(TTimer&)> Stop;
};

class TTimerStopTest : public TTimerFixture, public ::testing::WithParamInterface<TStopCase> {};

TEST_P(TTimerStopTest, StoppingInsideTheHandlerMakesAOneShot) {
    TTimer* t = MakeTimer("T", 100);
    // A second timer, to show that stopping the first from inside its handler does not disturb the
    // others' schedule.
    MakeTimer("Other", 140);
    const TWeak<TTimer> weak(t);
    // The Stop function is copied into the handler, which replaces the one from MakeTimer. In the
    // Delete case the handler still writes "stopped" after its timer is gone, so the handler has
    // to survive the timer that owned it.
    t->OnTimer = [this, stop = GetParam().Stop](TObject* s) {
        Note(s);
        stop(*static_cast<TTimer*>(s));
        FLog.push_back("stopped");
    };
    Clock().Advance(500);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@100", "stopped", "Other@140", "Other@280", "Other@420"}));
    // Empty after the Delete row, which ends there.
    if (TTimer* alive = weak.Get()) {
        // Enabled again, it ticks once more, a whole interval later.
        FLog.clear();
        // Restores the interval, which the IntervalZero row has left at 0. The clock stands at
        // 500, so T is due at 600, while Other goes on with the multiples of 140: 560 and 700. T's
        // handler stops it again, so there is no tick at 700 from T before the clock ends at 750.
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
    // Pumps from inside a tick, while Advance is still at work. At 100, 200 and 300 both timers
    // are due, so the nested call may find the other timer waiting.
    MakeTimer("Pump", 100)->OnTimer = [this](TObject* s) {
        Note(s);
        Application->ProcessMessages();
    };
    MakeTimer("Half", 50);
    Clock().Advance(300);

    // The ticks are sorted by timer name, because which of two timers due at the same moment goes
    // first is left open. What is required is that times do not run backwards and that both timers
    // have their complete list.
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
    // Disabled until the loop runs, so that the timer's start happens inside the loop and not
    // before it.
    timer->SetEnabled(false);
    QEventLoop loop;
    timer->OnTimer = [&](TObject* s) {
        Note(s);
        loop.quit();
    };
    // With a delay of 0 this runs once the loop handles its events, which places the enabling
    // inside loop.exec().
    QTimer::singleShot(0, [&] { timer->SetEnabled(true); });
    // Ends the loop after three seconds if the timer does not fire. The test then fails on the
    // empty log instead of hanging.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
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
        // The key is posted and pumped inside the tick, so it must be logged before "after". The
        // character 'K' has the code 75.
        Application->PostKeyDown('K');
        Application->ProcessMessages();
        FLog.push_back("after");
    };
    Clock().Advance(100);
    EXPECT_EQ(FLog, (std::vector<std::string>{"T@100", "key 75", "after"}));
}

// ---------------------------------------------------------------------------------------
// Bitmaps and canvases

using TBitmapTest = TFormFixture;

// Fills by way of the canvas, so the bitmap's brush keeps this colour afterwards. The rectangle's
// right and bottom are exclusive, so 0,0,w,h covers the whole bitmap. The caller owns the result
// and can hand it on to a picture.
std::unique_ptr<TBitmap> SolidBitmap(int w, int h, TColor color) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas()->Brush.Color = color;
    b->Canvas()->FillRect({0, 0, w, h});
    return b;
}

TEST_F(TBitmapTest, WidthThenHeightGivesAWhiteBitmap) {
    TBitmap b;
    b.SetWidth(7);
    // With one dimension set and the other still 0 there are no pixels yet. Code that sets width
    // and height one after the other passes through this state.
    EXPECT_TRUE(b.Empty());
    b.SetHeight(5);
    ASSERT_EQ(b.Width(), 7);
    ASSERT_EQ(b.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(b.Pixel(x, y), clWhite) << x << "," << y;
}

struct TResizeCase {
    const char* Name;
    int Width;
    int Height;
};

class TResizeTest : public TBitmapTest, public ::testing::WithParamInterface<TResizeCase> {};

TEST_P(TResizeTest, KeepsTheOverlappingPixelsAndWhitensTheRest) {
    // Gives a different colour to each of the 20 pixels, none of them white: x*40 reaches 160 and
    // y*50 reaches 150. A shifted or mixed-up row after the resize is thus visible.
    auto colourAt = [](int x, int y) { return RGBColor(x * 40, y * 50, 99); };
    TBitmap b;
    b.SetSize(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            b.SetPixel(x, y, colourAt(x, y));

    // The two changes are separate, so WiderAndLower goes from 5x4 through 8x4 to 8x2. The pixels
    // have to survive both steps.
    b.SetWidth(GetParam().Width);
    b.SetHeight(GetParam().Height);
    ASSERT_EQ(b.Width(), GetParam().Width);
    ASSERT_EQ(b.Height(), GetParam().Height);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            EXPECT_EQ(b.Pixel(x, y), x < 5 && y < 4 ? colourAt(x, y) : clWhite) << x << "," << y;
}

const TResizeCase ResizeCases[] = {
    {"Grow", 8, 6}, {"Shrink", 3, 2}, {"WiderAndLower", 8, 2}, {"NarrowerAndTaller", 2, 7}};

INSTANTIATE_TEST_SUITE_P(Framework, TResizeTest, ::testing::ValuesIn(ResizeCases), CaseName<TResizeCase>);

TEST_F(TBitmapTest, PixelsReadBackWhatWasDrawn) {
    TBitmap b;
    b.SetSize(6, 4);
    TCanvas& c = *b.Canvas();
    // Writes alternate between the canvas and the bitmap, and the reads below cross over, so the
    // two must work on the same pixels without one holding back changes from the other.
    c.SetPixels(2, 1, RGBColor(1, 2, 3));
    b.SetPixel(4, 3, RGBColor(250, 128, 7));
    c.Brush.Color = Purple;
    // Covers columns 0 and 1 and rows 2 and 3. Pixel 1,3 is the last one inside, and 2,3 the first
    // one to the right that must stay white.
    c.FillRect({0, 2, 2, 4});
    EXPECT_EQ(c.Pixels(2, 1), RGBColor(1, 2, 3));
    EXPECT_EQ(b.Pixel(2, 1), RGBColor(1, 2, 3));
    EXPECT_EQ(c.Pixels(4, 3), RGBColor(250, 128, 7));
    EXPECT_EQ(c.Pixels(1, 3), Purple);
    EXPECT_EQ(c.Pixels(2, 3), clWhite);
}

// The same drawing on a bitmap's canvas and on the window's canvas while the form paints.
class TSurfaceFixture : public TFormFixture {
protected:
    // Runs the same drawing twice, first on a fresh bitmap and then in the form's OnPaint during a
    // render, and returns both results with a label for failure messages. Since the function runs
    // twice, what it writes to captured variables is from the window run at the end.
    std::vector<std::pair<std::string, std::unique_ptr<TBitmap>>>
    DrawOnBoth(int w, int h, const std::function<void(TCanvas&)>& draw) {
        std::vector<std::pair<std::string, std::unique_ptr<TBitmap>>> out;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(w, h);
        draw(*bitmap->Canvas());
        out.emplace_back("bitmap", std::move(bitmap));
        // The form takes the bitmap's size and its white background, so that one set of
        // expectations fits both results.
        FForm->SetBounds(0, 0, w, h);
        FForm->SetColor(clWhite);
        FForm->OnPaint = [&](TObject*) { draw(*FForm->Canvas()); };
        out.emplace_back("window", RenderForm(*FForm));
        // The handler refers to this function's parameters, so it must be gone before they are; a
        // later paint would otherwise call through dead references.
        FForm->OnPaint = nullptr;
        return out;
    }
};

struct TLineCase {
    const char* Name;
    TPoint From;
    TPoint To;
};

class TLineTest : public TSurfaceFixture, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(TLineTest, LineToLeavesOutTheEndPoint) {
    const TLineCase& c = GetParam();
    // Starts at a point that no row uses as its end, so a pen position that was not written cannot
    // pass. The value checked is the one from the window run.
    TPoint penPos{-1, -1};
    const auto surfaces = DrawOnBoth(16, 14, [&](TCanvas& canvas) {
        canvas.Pen.Color = Red;
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        penPos = canvas.PenPos();
    });
    EXPECT_EQ(penPos.X, c.To.X);
    EXPECT_EQ(penPos.Y, c.To.Y);
    // A line covers one pixel for each step along its longer direction, the end point left out.
    // From 1,2 to 12,6 that is max(11, 4), so 11 pixels.
    const int length = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        int drawn = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                // Compares with the exact pen colour, so a smoothed line with blended pixels would
                // come up short in the count.
                if (shot->Pixel(x, y) != Red) continue;
                ++drawn;
                EXPECT_TRUE(x >= std::min(c.From.X, c.To.X) && x <= std::max(c.From.X, c.To.X) &&
                            y >= std::min(c.From.Y, c.To.Y) && y <= std::max(c.From.Y, c.To.Y))
                    << x << "," << y;
            }
        EXPECT_EQ(drawn, length);
        EXPECT_EQ(shot->Pixel(c.To.X, c.To.Y), clWhite);
        // A line without length draws nothing. Its start is also its end and has just been checked
        // to be white.
        if (length > 0) {
            EXPECT_EQ(shot->Pixel(c.From.X, c.From.Y), Red);
        }
    }
}

// Includes both directions of the same line, because leaving out the end point gives different
// pixels each way: rightwards 9,5 stays white, leftwards 2,5 does.
const TLineCase LineCases[] = {
    {"Right", {2, 5}, {9, 5}},    {"Left", {9, 5}, {2, 5}},     {"Down", {5, 1}, {5, 8}},
    {"Up", {5, 8}, {5, 1}},       {"Diagonal", {1, 1}, {7, 7}}, {"BackwardsDiagonal", {9, 2}, {3, 8}},
    {"Shallow", {1, 2}, {12, 6}}, {"Steep", {2, 1}, {5, 12}},   {"NoLength", {4, 4}, {4, 4}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TLineTest, ::testing::ValuesIn(LineCases), CaseName<TLineCase>);

struct TRectangleCase {
    const char* Name;
    TColor Pen;
    TColor Brush;
    TBrushStyle Style;
};

class TRectangleTest : public TSurfaceFixture, public ::testing::WithParamInterface<TRectangleCase> {};

TEST_P(TRectangleTest, OutlinesAndFillsUpToButNotIncludingTheFarCorner) {
    const TRectangleCase& c = GetParam();
    const auto surfaces = DrawOnBoth(14, 12, [&](TCanvas& canvas) {
        canvas.Pen.Color = c.Pen;
        canvas.Pen.Width = 1;
        canvas.Brush.Color = c.Brush;
        canvas.Brush.Style = c.Style;
        // The far corner is exclusive: the box covers columns 3 to 10 and rows 2 to 8. The one
        // pixel wide pen lies inside that area.
        canvas.Rectangle(3, 2, 11, 9);
    });
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                const bool inBox = x >= 3 && x <= 10 && y >= 2 && y <= 8;
                const bool onEdge = inBox && (x == 3 || x == 10 || y == 2 || y == 8);
                // With a clear brush the interior keeps the white background, although the brush
                // still has a colour set.
                const TColor inside = c.Style == bsSolid ? c.Brush : clWhite;
                EXPECT_EQ(shot->Pixel(x, y), onEdge ? c.Pen : inBox ? inside : clWhite) << x << "," << y;
            }
    }
}

// In the first row pen and brush have the same colour, so the result must be one solid box without
// a gap between outline and filling.
const TRectangleCase RectangleCases[] = {
    {"PenOfTheBrushColour", Red, Red, bsSolid},
    {"OutlineInThePenColour", Blue, Red, bsSolid},
    {"ClearBrush", Blue, Red, bsClear},
};

INSTANTIATE_TEST_SUITE_P(Framework, TRectangleTest, ::testing::ValuesIn(RectangleCases), CaseName<TRectangleCase>);

struct TDrawCase {
    const char* Name;
    bool Transparent;
};

class TDrawTest : public TSurfaceFixture, public ::testing::WithParamInterface<TDrawCase> {};

TEST_P(TDrawTest, TransparentDrawLeavesOutTheBottomLeftColour) {
    // Yellow with the key colour at the bottom-left corner and once inside.
    auto source = SolidBitmap(4, 3, Yellow);
    // In a bitmap three rows high, 0,2 is the bottom-left pixel, the one whose colour counts as
    // transparent. The pixel at 2,1 shows that the same colour is left out elsewhere too.
    source->SetPixel(0, 2, clFuchsia);
    source->SetPixel(2, 1, clFuchsia);
    source->SetPixel(3, 0, Blue);
    source->SetTransparent(GetParam().Transparent);

    const auto surfaces = DrawOnBoth(10, 8, [&](TCanvas& canvas) {
        canvas.Brush.Color = Green;
        canvas.FillRect({0, 0, 10, 8});
        // The 4x3 source lands on columns 3 to 6 and rows 2 to 4. Its inner key pixel at 2,1 falls
        // on 5,3 and shows green when transparent, fuchsia when opaque.
        canvas.Draw(3, 2, *source);
    });
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                TColor expected = Green;
                if (x >= 3 && x < 7 && y >= 2 && y < 5) {
                    const TColor s = source->Pixel(x - 3, y - 2);
                    expected = GetParam().Transparent && s == clFuchsia ? Green : s;
                }
                EXPECT_EQ(shot->Pixel(x, y), expected) << x << "," << y;
            }
    }
}

const TDrawCase DrawCases[] = {{"Transparent", true}, {"Opaque", false}};

INSTANTIATE_TEST_SUITE_P(Framework, TDrawTest, ::testing::ValuesIn(DrawCases), CaseName<TDrawCase>);

TEST_F(TBitmapTest, ATransparentBitmapRedrawnAfterCanvasChangesShowsTheChanges) {
    auto source = SolidBitmap(3, 3, Yellow);
    source->SetPixel(0, 2, clFuchsia);
    source->SetTransparent(true);
    auto target = SolidBitmap(3, 3, Green);
    // This first draw matters: anything the bitmap might keep from it for transparent drawing
    // would be out of date after the changes below.
    target->Canvas()->Draw(0, 0, *source);
    ASSERT_EQ(target->Pixel(0, 0), Yellow);

    // Drawn through the canvas, not pixel by pixel.
    source->Canvas()->Brush.Color = Blue;
    source->Canvas()->FillRect({0, 0, 2, 1});
    source->Canvas()->SetPixels(2, 2, clFuchsia);
    target->Canvas()->Brush.Color = Green;
    // Repaints the target, so that a pixel left out by the second draw shows green. Without this,
    // 2,2 would still hold the yellow of the first draw.
    target->Canvas()->FillRect({0, 0, 3, 3});
    target->Canvas()->Draw(0, 0, *source);
    EXPECT_EQ(target->Pixel(0, 0), Blue);
    EXPECT_EQ(target->Pixel(1, 0), Blue);
    EXPECT_EQ(target->Pixel(2, 0), Yellow);
    EXPECT_EQ(target->Pixel(2, 2), Green);
    EXPECT_EQ(target->Pixel(0, 2), Green);
}

// ---------------------------------------------------------------------------------------
// Pictures in image controls

class TImageFixture : public TFormFixture {
protected:
    // Adds an image control at 20,10 with a box of 100 by 80. A point x,y in the image is
    // therefore found at 20+x,10+y in the rendered form.
    void SetUp() override {
        TFormFixture::SetUp();
        FImage = new TImage(FForm);
        FImage->SetName("Image");
        FImage->SetParent(FForm);
        FImage->SetBounds(20, 10, 100, 80);
    }
    // The picture takes over the bitmap made here.
    void SetPicture(int w, int h, TColor color = Red) { FImage->Picture()->SetGraphic(SolidBitmap(w, h, color)); }
    TImage* FImage = nullptr;
};

struct TDestCase {
    const char* Name;
    int PictureWidth;
    int PictureHeight;
    bool Stretch;
    bool Proportional;
    bool Center;
    // In the control's own coordinates. It is not cut to the box, so it may be negative or larger
    // than 100 by 80.
    TRect Expected;
};

class TDestRectTest : public TImageFixture, public ::testing::WithParamInterface<TDestCase> {};

// Checks the computed rectangle first and then the pixels, so that painting cannot drift away from
// what DestRect reports.
TEST_P(TDestRectTest, PictureLandsWhereTheFlagsSay) {
    const TDestCase& c = GetParam();
    SetPicture(c.PictureWidth, c.PictureHeight);
    FImage->SetStretch(c.Stretch);
    FImage->SetProportional(c.Proportional);
    FImage->SetCenter(c.Center);
    const TRect dest = FImage->DestRect();
    EXPECT_EQ(dest.Left, c.Expected.Left);
    EXPECT_EQ(dest.Top, c.Expected.Top);
    EXPECT_EQ(dest.Right, c.Expected.Right);
    EXPECT_EQ(dest.Bottom, c.Expected.Bottom);

    // The picture is painted there, cut to the control.
    const auto shot = RenderForm(*FForm);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(shot->Pixel(20 + x, 10 + y), c.Expected.Contains(x, y) ? Red : FormColour) << x << "," << y;
    // One pixel outside the box at its top-left and bottom-right corners. A larger picture would
    // spill over the latter if painting were not clipped.
    EXPECT_EQ(shot->Pixel(19, 9), FormColour);
    EXPECT_EQ(shot->Pixel(120, 90), FormColour);
}

// The box is 100x80. Proportional alone shrinks but does not enlarge: 200x100 becomes 100x50,
// while 50x40 stays. Together with Stretch it also enlarges, so 10x40 grows to 20x80. Results are
// rounded down: 300x200 gives a height of 200*100/300, which is 66. Center puts half the
// difference on both sides, so a 200x100 picture starts at (100-200)/2 and (80-100)/2, that is
// -50,-10.
const TDestCase DestCases[] = {
    {"OwnSize", 50, 40, false, false, false, {0, 0, 50, 40}},
    {"OwnSizeOfALargerPicture", 200, 100, false, false, false, {0, 0, 200, 100}},
    {"Stretch", 50, 40, true, false, false, {0, 0, 100, 80}},
    {"StretchALargerPicture", 300, 90, true, false, false, {0, 0, 100, 80}},
    {"ProportionalSmallerPicture", 50, 40, false, true, false, {0, 0, 50, 40}},
    {"ProportionalWiderPicture", 200, 100, false, true, false, {0, 0, 100, 50}},
    {"ProportionalTallerPicture", 100, 200, false, true, false, {0, 0, 40, 80}},
    {"ProportionalPictureOnlyWider", 120, 20, false, true, false, {0, 0, 100, 16}},
    {"ProportionalRoundsDown", 300, 200, false, true, false, {0, 0, 100, 66}},
    {"ProportionalStretchWidePicture", 50, 20, true, true, false, {0, 0, 100, 40}},
    {"ProportionalStretchTallPicture", 10, 40, true, true, false, {0, 0, 20, 80}},
    {"Center", 50, 40, false, false, true, {25, 20, 75, 60}},
    {"CenterLargerPicture", 200, 100, false, false, true, {-50, -10, 150, 90}},
    {"CenterStretch", 50, 40, true, false, true, {0, 0, 100, 80}},
    {"CenterProportionalWiderPicture", 200, 100, false, true, true, {0, 15, 100, 65}},
    {"CenterProportionalStretchTallPicture", 10, 40, true, true, true, {40, 0, 60, 80}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TDestRectTest, ::testing::ValuesIn(DestCases), CaseName<TDestCase>);

struct TAutoSizeCase {
    const char* Name;
    // The calls made on the image, in an order that is itself part of the case.
    std::function<void(TImage&)> Steps;
    int Width;
    int Height;
};

class TImageAutoSizeTest : public TImageFixture, public ::testing::WithParamInterface<TAutoSizeCase> {};

// The size follows the picture, but the top-left corner has to stay where it was.
TEST_P(TImageAutoSizeTest, TheBoxFollowsThePicture) {
    GetParam().Steps(*FImage);
    EXPECT_EQ(FImage->Width(), GetParam().Width);
    EXPECT_EQ(FImage->Height(), GetParam().Height);
    EXPECT_EQ(FImage->Left(), 20);
    EXPECT_EQ(FImage->Top(), 10);
}

// Switching AutoSize on must take up the picture already there, and later pictures must be
// followed as they arrive. Without a picture the box shrinks to 0x0; with AutoSize off it keeps
// its 100x80.
const TAutoSizeCase AutoSizeCases[] = {
    {"PictureThenAutoSize",
     [](TImage& i) {
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         i.SetAutoSize(true);
     },
     30, 20},
    {"AutoSizeThenPicture",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
     },
     30, 20},
    {"EachNewPicture",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         i.Picture()->SetGraphic(SolidBitmap(12, 34, Red));
     },
     12, 34},
    {"PictureResized",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         // Changes the bitmap in place, without a new SetGraphic. The control can follow only if
         // the change in size is passed on from the bitmap to the image.
         i.Picture()->Bitmap()->SetSize(44, 11);
     },
     44, 11},
    {"NoPicture", [](TImage& i) { i.SetAutoSize(true); }, 0, 0},
    {"Off", [](TImage& i) { i.Picture()->SetGraphic(SolidBitmap(30, 20, Red)); }, 100, 80},
};

INSTANTIATE_TEST_SUITE_P(Framework, TImageAutoSizeTest, ::testing::ValuesIn(AutoSizeCases), CaseName<TAutoSizeCase>);

TEST_F(TImageFixture, CanvasOfAnImageWithoutAPictureIsAWhiteBitmapOfItsSize) {
    FImage->SetBounds(20, 10, 40, 30);
    // Asking for the canvas is what creates the picture: a bitmap with the size the control has at
    // that moment, here 40x30.
    TCanvas* canvas = FImage->Canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(dynamic_cast<TBitmap*>(FImage->Picture()->Graphic()), nullptr);
    EXPECT_EQ(FImage->Picture()->Width(), 40);
    EXPECT_EQ(FImage->Picture()->Height(), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(canvas->Pixels(x, y), clWhite) << x << "," << y;

    // Drawing on this canvas must show at the next render. Point 5,6 in the image is 25,16 on the
    // form, and column 60 is the first one past the image's right edge.
    canvas->SetPixels(5, 6, Blue);
    const auto shot = RenderForm(*FForm);
    EXPECT_EQ(shot->Pixel(25, 16), Blue);
    EXPECT_EQ(shot->Pixel(24, 16), clWhite);
    EXPECT_EQ(shot->Pixel(60, 16), FormColour);
}

struct TTransparentImageCase {
    const char* Name;
    // The flag belongs to the image control but concerns the picture, so it must work both for a
    // picture that is already there and for one that comes later.
    bool FlagBeforePicture;
};

class TTransparentImageTest : public TImageFixture, public ::testing::WithParamInterface<TTransparentImageCase> {};

TEST_P(TTransparentImageTest, ShowsWhatLiesBelowThroughTheKeyColour) {
    auto picture = SolidBitmap(4, 4, Blue);
    // 0,3 is the bottom-left pixel of the 4x4 picture and sets the key colour; 1,1 repeats it
    // inside. On the form they are 20,13 and 21,11, where the form's own colour has to come
    // through.
    picture->SetPixel(0, 3, clFuchsia);
    picture->SetPixel(1, 1, clFuchsia);
    if (GetParam().FlagBeforePicture) FImage->SetTransparent(true);
    FImage->Picture()->SetGraphic(std::move(picture));
    if (!GetParam().FlagBeforePicture) FImage->SetTransparent(true);

    const auto shot = RenderForm(*FForm);
    EXPECT_EQ(shot->Pixel(21, 11), FormColour);
    EXPECT_EQ(shot->Pixel(20, 13), FormColour);
    EXPECT_EQ(shot->Pixel(22, 11), Blue);
    EXPECT_EQ(shot->Pixel(20, 10), Blue);
}

const TTransparentImageCase TransparentImageCases[] = {{"FlagBeforePicture", true}, {"FlagAfterPicture", false}};

INSTANTIATE_TEST_SUITE_P(Framework, TTransparentImageTest, ::testing::ValuesIn(TransparentImageCases),
                         CaseName<TTransparentImageCase>);

// ---------------------------------------------------------------------------------------
// Painting the form

using TRenderTest = TFormFixture;

TEST_F(TRenderTest, AnEmptyFormIsItsColourAtItsSize) {
    const auto shot = RenderForm(*FForm);
    ASSERT_EQ(shot->Width(), 200);
    ASSERT_EQ(shot->Height(), 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(shot->Pixel(x, y), FormColour) << x << "," << y;
}

TEST_F(TRenderTest, APanelFillsItsBoxWithItsColour) {
    Build({Windowed("P", 10, 20, 50, 40, Green)});
    const auto shot = RenderForm(*FForm);
    // Scans five pixels beyond the panel on its four sides, so a box painted too large is caught
    // as well as one too small.
    for (int y = 15; y < 65; ++y)
        for (int x = 5; x < 65; ++x) {
            const bool inside = x >= 10 && x < 60 && y >= 20 && y < 60;
            ASSERT_EQ(shot->Pixel(x, y), inside ? Green : FormColour) << x << "," << y;
        }
}

struct TLabelPaintCase {
    const char* Name;
    bool Transparent;
    TColor Background; // what the label's empty area shows
};

class TLabelPaintTest : public TFormFixture, public ::testing::WithParamInterface<TLabelPaintCase> {};

TEST_P(TLabelPaintTest, ATransparentLabelPaintsOnlyItsText) {
    // Made before the label, so it lies beneath it and shows wherever the label leaves its area
    // unpainted.
    Build({Graphic("Below", 0, 0, 200, 60, Red)});
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 100, 30);
    // Set in both cases. When the label is transparent, this colour must not turn up anywhere in
    // its box.
    label->SetColor(Green);
    label->Font()->SetColor(clBlack);
    label->SetCaption("WWW");
    label->SetTransparent(GetParam().Transparent);

    const auto shot = RenderForm(*FForm);
    int text = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 110; ++x) {
            const TColor p = shot->Pixel(x, y);
            // Counts whatever is neither background as text. That includes blended edge pixels, so
            // the check does not depend on how the font is smoothed.
            if (p != Red && p != Green) ++text;
            if (GetParam().Transparent) {
                ASSERT_NE(p, Green) << x << "," << y;
            }
        }
    EXPECT_GT(text, 0);
    // A point near the label's bottom-right corner, which the short caption is expected to leave
    // free. The point after it, at column 115, lies past the label's right edge at 110 and must be
    // untouched.
    EXPECT_EQ(shot->Pixel(105, 35), GetParam().Background);
    EXPECT_EQ(shot->Pixel(115, 35), Red);
}

const TLabelPaintCase LabelPaintCases[] = {{"Transparent", true, Red}, {"Opaque", false, Green}};

INSTANTIATE_TEST_SUITE_P(Framework, TLabelPaintTest, ::testing::ValuesIn(LabelPaintCases), CaseName<TLabelPaintCase>);

// ---------------------------------------------------------------------------------------
// Label captions

struct TCaptionCase {
    const char* Name;
    const char* Caption;
    // The text after the ampersand rules have been applied, which is what the label's size must be
    // based on.
    const char* Shown;
};

class TCaptionTest : public TFormFixture, public ::testing::WithParamInterface<TCaptionCase> {};

// Measures the expected text independently on a canvas and compares it with the label's size.
// AutoSize is not set here, so the test depends on a new label having it switched on.
TEST_P(TCaptionTest, AnAutoSizedLabelMeasuresTheTextAsShown) {
    auto* label = new TLabel(FForm);
    label->SetParent(FForm);
    label->SetCaption(GetParam().Caption);
    TBitmap scratch;
    // The bitmap is there merely to provide a canvas for measuring; its size has no influence on
    // the text's.
    scratch.SetSize(1, 1);
    TCanvas& canvas = *scratch.Canvas();
    // The label's font is copied, because sizes measured in two different fonts could not be
    // compared.
    canvas.Font.Assign(*label->Font());
    EXPECT_EQ(label->Width(), canvas.TextWidth(GetParam().Shown));
    EXPECT_EQ(label->Height(), canvas.TextHeight(GetParam().Shown));
}

// A single ampersand disappears and marks the character after it, while a doubled one stands for a
// visible ampersand. Reading goes from left to right: in "&&&X" the first two give "&" and the
// third belongs to the X, so "&X" is shown.
const TCaptionCase CaptionCases[] = {
    {"Plain", "File", "File"},
    {"LeadingAccelerator", "&File", "File"},
    {"InnerAccelerator", "Fi&le", "File"},
    {"DoubledAmpersand", "A&&B", "A&B"},
    {"SingleAmpersand", "A&B", "AB"},
    {"DoubledThenAccelerator", "&&&X", "&X"},
};

INSTANTIATE_TEST_SUITE_P(Framework, TCaptionTest, ::testing::ValuesIn(CaptionCases), CaseName<TCaptionCase>);

} // namespace
