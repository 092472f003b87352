// The control tree: deleting controls, and which control gets the mouse at a point and shows there.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/Label.h"
#include "vcl/controls/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TControlTreeTest = TFormFixture;

// Caption hangs in two lists at once, the panel's children and the form's components, and a weak
// handle watches it too. Deleting it has to clear all three, along with the lookup by name.
TEST_F(TControlTreeTest, DeletingAControlTakesItOutOfItsOwnerAndParentAndClearsHandles) {
    Build({Windowed("Panel", 10, 10, 100, 100, Green), In(Graphic("Caption", 5, 5, 20, 20, Red), "Panel")});
    auto* panel = dynamic_cast<TWinControl*>(Control("Panel"));
    TControl* caption = Control("Caption");
    // Made before the deletion, since afterwards the raw pointer dangles and only the weak handle
    // may still be asked.
    const TWeak<TControl> weak(caption);
    const int owned = FForm->ComponentCount();
    // Proves the parent link first, so that the 0 below means a removal and not a control that was
    // never there.
    ASSERT_EQ(panel->ControlCount(), 1);

    delete caption;
    EXPECT_EQ(panel->ControlCount(), 0);
    EXPECT_EQ(FForm->ComponentCount(), owned - 1);
    EXPECT_EQ(FForm->FindComponent("Caption"), nullptr);
    EXPECT_FALSE(weak);
    EXPECT_EQ(weak.Get(), nullptr);
}

// Owner and parent part ways here. The label has the panel as both, while Borrowed only sits in
// the panel and belongs to the form, so one goes with the panel and the other outlives it.
TEST_F(TControlTreeTest, DeletingAPanelDeletesWhatItOwnsAndLeavesTheOtherChildrenWithoutParent) {
    Build({Windowed("Panel", 10, 10, 100, 100, Green), In(Graphic("Borrowed", 5, 5, 20, 20, Red), "Panel")});
    auto* panel = dynamic_cast<TWinControl*>(Control("Panel"));
    // The constructor argument sets the owner only; the parent needs its own call.
    auto* owned = new TLabel(panel);
    owned->SetParent(panel);
    const TWeak<TLabel> weakOwned(owned);
    const TWeak<TControl> weakPanel(panel);
    TControl* borrowed = Control("Borrowed");

    delete panel;
    EXPECT_FALSE(weakOwned);
    EXPECT_FALSE(weakPanel);
    // Borrowed must not move up to the form when its parent goes.
    EXPECT_EQ(FForm->ControlCount(), 0);
    // Stops the test here if the control is gone, as the next line reads through the raw pointer.
    ASSERT_EQ(Control("Borrowed"), borrowed);
    EXPECT_EQ(borrowed->Parent(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Stacking: the control that gets the mouse at a point, and the one that shows there.

struct TStackCase {
    // Becomes part of the test's name, so googletest needs it unique within the table and free of
    // spaces and punctuation.
    const char* Name;
    // Built in this order, which decides the stacking within a kind; a parent stands before the
    // blocks placed in it.
    std::vector<TBlock> Blocks;
    TPoint At;            // form coordinates
    std::string Receiver; // name and point in the receiver's own coordinates
    std::string Painted;  // whose colour shows at the point
};

class TStackTest : public TFormFixture, public ::testing::WithParamInterface<TStackCase> {};

// Checks hit testing and painting at one point, since they can differ: a disabled control shows
// but gets no press.
TEST_P(TStackTest, TopmostControlGetsThePressAndShows) {
    const TStackCase& c = GetParam();
    Build(c.Blocks);
    for (const TBlock& b : c.Blocks)
        TrackPresses(Control(b.Name));
    // The form is tracked as well, because it receives a press that no block takes. Comparing the
    // whole log also shows a press that reached two controls.
    TrackPresses(FForm);

    // Only queued here and delivered by the next line. No move goes ahead of it, so the press has
    // to find its control from its own point.
    PostMouseDown(c.At.X, c.At.Y);
    Application->ProcessMessages();
    EXPECT_EQ(FLog, std::vector<std::string>{"down " + c.Receiver});

    // Stays in force when Painted is "Form", a name none of the blocks carries.
    TColor painted = FormColour;
    for (const TBlock& b : c.Blocks)
        if (b.Name == c.Painted) painted = b.Color;
    EXPECT_EQ(RenderForm(*FForm)->Pixel(c.At.X, c.At.Y), painted);
}

// Receiver points are the form point less each parent's and the control's own corner: in
// ChildOfPanel 35 - 20 - 10 gives 5. Windowed controls lie above graphic ones of the same parent
// whatever their order, so moving to the front only counts among controls of the same kind.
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

INSTANTIATE_TEST_SUITE_P(Framework, TStackTest, ::testing::ValuesIn(StackCases), CaseName<TStackCase>);

} // namespace
