// The window as assistive technology sees it, whatever the system: the children the form names,
// their states, presses and focus requests, and which changes are news to announce.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/AccessibleTree.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A form that names its children and says what each is, as a program's form does.
class TToldForm : public TForm {
public:
    explicit TToldForm(TComponent* owner) : TForm(owner) {}

    // Returned as it stands, order included, so a test changes the tree's children just by
    // assigning Told.
    std::vector<TControl*> AccessibleChildren() override { return Told; }
    // Looked up by name, so a control must have its name before the tree asks about it. An unknown
    // name adds an empty entry to the map instead of failing.
    TAccessibleInfo AccessibleInfo(const TControl& control) override { return Infos[control.Name()]; }
    // The tree reports the reverse: with BusyNow set the form is not available and the tree's
    // Busy() is true.
    bool Available() const override { return !BusyNow; }

    // Plain pointers that own nothing. Once a test deletes a control, its pointer must leave this
    // list before the tree reads the list again.
    std::vector<TControl*> Told;
    std::map<std::string, TAccessibleInfo> Infos;
    bool BusyNow = false;
};

// Gives the tests a shown form captioned "Menu" that names no children yet. Add puts a control on
// the form but not into Told, so a test can also have controls that are no children of the tree.
class AccessibleTree : public TAppFixture {
protected:
    void SetUp() override {
        TAppFixture::SetUp();
        Application->CreateForm(FForm);
        FForm->SetBounds(0, 0, 300, 100);
        FForm->SetCaption("Menu");
        FForm->Show();
    }

    // A control: a tab stop (buttons, links) or not (text), at a place of its own.
    TLabel* Add(const std::string& name, TAccessibleRole role, int left, int tabOrder = 0) {
        // The form is the owner: it frees the label with itself, and Named can find the label
        // through it.
        auto* label = new TLabel(FForm);
        label->SetName(name);
        // An auto-sized label fits itself to its text, which would lose the 40 by 40 box that the
        // tests of places count on.
        label->SetAutoSize(false);
        label->SetParent(FForm);
        label->SetBounds(left, 10, 40, 40);
        label->SetTabStop(role != TAccessibleRole::StaticText);
        label->SetTabOrder(tabOrder);
        // Control A gets the name "A name" and the description "A description". The description
        // cases compare with these exact words, so a change here must be made there too.
        FForm->Infos[name] = {role, name + " name", name + " description"};
        return label;
    }
    // Null when no component has the name or when it is not a control. Callers that dereference
    // the result must have added the control first.
    TControl* Named(const std::string& name) const { return dynamic_cast<TControl*>(FForm->FindComponent(name)); }

    // The tree's news as "change child", the window as "window".
    std::vector<std::string> Said(const std::vector<TAccessibleEvent>& events) const {
        // Renamed and WindowRenamed share a word; the "window" that follows in Said tells them
        // apart. A change missing from this map makes at() throw, so a new kind of change needs an
        // entry here.
        static const std::map<TAccessibleChange, std::string> words{
            {TAccessibleChange::Came, "came"},
            {TAccessibleChange::Went, "went"},
            {TAccessibleChange::Renamed, "renamed"},
            {TAccessibleChange::Redescribed, "redescribed"},
            {TAccessibleChange::Reordered, "reordered"},
            {TAccessibleChange::WindowRenamed, "renamed"},
            {TAccessibleChange::BusyState, "busy"},
            {TAccessibleChange::Focus, "focus"},
            {TAccessibleChange::DescriptionShown, "described"},
        };
        std::vector<std::string> said;
        said.reserve(events.size());
        // An event without a control concerns the window itself.
        for (const TAccessibleEvent& e : events)
            said.push_back(words.at(e.Change) + " " + (e.Control ? e.Control->Name() : std::string("window")));
        return said;
    }

    TToldForm* FForm = nullptr;
};

// ---------------------------------------------------------------------------------------
// What an announcement tells, after a first one of children A (button), B (text), C (link).

struct TAnnounceCase {
    const char* Name;
    // Runs on the form between the two announcements.
    std::function<void(TToldForm&)> Change;
    // The whole second announcement in order, not only the part the change caused.
    std::vector<std::string> Said;
};

void PrintTo(const TAnnounceCase& c, std::ostream* out) {
    *out << c.Name;
}

class Announcement : public AccessibleTree, public testing::WithParamInterface<TAnnounceCase> {};

// The first announcement sets what the tree compares with. The case then changes the form behind
// the tree's back, and the second announcement must hold the differences and nothing else.
TEST_P(Announcement, TellsWhatChangedSinceTheLastOne) {
    TControl* a = Add("A", TAccessibleRole::Button, 10);
    TControl* b = Add("B", TAccessibleRole::StaticText, 60);
    TControl* c = Add("C", TAccessibleRole::Link, 110);
    FForm->Told = {a, b, c};
    TAccessibleTree tree(*FForm);
    // Nothing was announced before, so all three children count as new and their order as changed.
    EXPECT_EQ(Said(tree.Announce()),
              (std::vector<std::string>{"came A", "came B", "came C", "reordered window", "busy window"}));
    GetParam().Change(*FForm);
    EXPECT_EQ(Said(tree.Announce()), GetParam().Said);
}

// "busy window" ends every list, since an announcement repeats the busy state even when nothing
// else changed. Before it the order is fixed: children that went, children that came, the order,
// the window's name.
const TAnnounceCase AnnounceCases[] = {
    {"NothingButTheBusyState", [](TToldForm&) {}, {"busy window"}},
    {"ANameInAnotherLanguage", [](TToldForm& f) { f.Infos["A"].Name = "A in Polish"; }, {"renamed A", "busy window"}},
    {"ADescriptionInAnotherLanguage",
     [](TToldForm& f) { f.Infos["C"].Description = "other"; },
     {"redescribed C", "busy window"}},
    {"TheSameChildrenInAnotherOrder",
     [](TToldForm& f) { std::swap(f.Told[0], f.Told[2]); },
     {"reordered window", "busy window"}},
    {"AChildThatStartsNothingNowIsNoLongerOne",
     [](TToldForm& f) { f.Told.erase(f.Told.begin()); },
     {"went A", "reordered window", "busy window"}},
    {"AnotherPageUnderAnotherName",
     [](TToldForm& f) {
         // Owned by the form but given no parent: being in Told is enough to be announced as a
         // child.
         auto* d = new TLabel(&f);
         d->SetName("D");
         f.Infos["D"] = {TAccessibleRole::Button, "D name", ""};
         // C stays in the list, so it neither went nor came; only its place changed, which the
         // order tells.
         f.Told = {f.Told[2], d};
         f.SetCaption("Menu - page two");
     },
     {"went A", "went B", "came D", "reordered window", "renamed window", "busy window"}},
    // Gone without a word: nothing to tell of it, its place is told by the order.
    {"AControlDeletedMeanwhile",
     [](TToldForm& f) {
         // Told[1] dangles from here until the next line replaces the list, and that line reads
         // only the entries 0 and 2.
         delete f.Told[1];
         f.Told = {f.Told[0], f.Told[2]};
     },
     {"reordered window", "busy window"}},
};

INSTANTIATE_TEST_SUITE_P(Framework, Announcement, testing::ValuesIn(AnnounceCases), CaseName<TAnnounceCase>);

// A control can be reported as going while the form still names it. The tree must then drop it
// from what it has announced, or the next announcement would say "went A" a second time.
TEST_F(AccessibleTree, AControlGoingIsToldOnceAndNotAgainByTheNextAnnouncement) {
    TControl* a = Add("A", TAccessibleRole::Button, 10);
    TControl* b = Add("B", TAccessibleRole::Button, 60);
    FForm->Told = {a, b};
    TAccessibleTree tree(*FForm);
    tree.Announce();
    EXPECT_EQ(Said(tree.ControlGoing(*a)), std::vector<std::string>{"went A"});
    EXPECT_TRUE(tree.ControlGoing(*a).empty());
    // The form catches up with the loss of A. Only the order is news now, because A's going was
    // told above.
    FForm->Told = {b};
    EXPECT_EQ(Said(tree.Announce()), (std::vector<std::string>{"reordered window", "busy window"}));
    // Never announced: nothing to take back.
    TControl* c = Add("C", TAccessibleRole::Button, 110);
    EXPECT_TRUE(tree.ControlGoing(*c).empty());
}

// ---------------------------------------------------------------------------------------
// The focus and the description box

TEST_F(AccessibleTree, AFocusMoveIsToldForChildrenThatShow) {
    // Three kinds of target: a child that shows, a child that is hidden, and a control on the form
    // that Told leaves out.
    TControl* a = Add("A", TAccessibleRole::Button, 10);
    TControl* hidden = Add("Hidden", TAccessibleRole::Button, 60);
    TControl* other = Add("Other", TAccessibleRole::Button, 110);
    hidden->SetVisible(false);
    FForm->Told = {a, hidden};
    // Announce is never called here, so news of the focus does not depend on an earlier
    // announcement.
    const TAccessibleTree tree(*FForm);
    EXPECT_EQ(Said(tree.FocusMoved(a)), std::vector<std::string>{"focus A"});
    EXPECT_TRUE(tree.FocusMoved(hidden).empty());
    EXPECT_TRUE(tree.FocusMoved(other).empty()) << "not a child";
    EXPECT_TRUE(tree.FocusMoved(nullptr).empty());
}

struct TDescriptionCase {
    const char* Name;
    // The child the box tells of, where the focus is ("" nowhere), and the box's text.
    const char* Child;
    const char* Focus;
    const char* Text;
    // Whether the box's text is news.
    bool Told;
};

void PrintTo(const TDescriptionCase& c, std::ostream* out) {
    *out << c.Name;
}

class DescriptionShown : public AccessibleTree, public testing::WithParamInterface<TDescriptionCase> {};

// A screen reader reads a child's description along with the focus, so the box is silent only when
// it repeats that description for the focused child.
TEST_P(DescriptionShown, IsNewsUnlessTheFocusReadingGaveIt) {
    const TDescriptionCase& c = GetParam();
    FForm->Told = {Add("A", TAccessibleRole::Button, 10), Add("B", TAccessibleRole::Button, 60)};
    Add("Outside", TAccessibleRole::Button, 110);
    // An empty string stands for no focus; the test looks at its first character.
    FForm->Input().SetFocus(*c.Focus ? Named(c.Focus) : nullptr);
    const TAccessibleTree tree(*FForm);
    // Named is dereferenced unchecked, so a case may name only A, B or Outside as its child.
    const std::vector<std::string> said = Said(tree.DescriptionShown(*Named(c.Child), c.Text));
    EXPECT_EQ(said,
              c.Told ? std::vector<std::string>{std::string("described ") + c.Child} : std::vector<std::string>{});
}

// The first two rows differ only in the text: "A description" is what Add stored for A and is not
// repeated, while "A name" differs from it and is told.
const TDescriptionCase DescriptionCases[] = {
    {"OfTheFocusedChildAsItsFocusReadIt", "A", "A", "A description", false},
    {"OfTheFocusedChildOtherThanItsDescription", "A", "A", "A name", true},
    {"OfAChildTheFocusIsNotOn", "B", "A", "B description", true},
    {"WithTheFocusNowhere", "B", "", "B description", true},
    {"OfAControlThatIsNoChild", "Outside", "", "Outside description", false},
    {"EmptyBox", "B", "A", "", false},
};

INSTANTIATE_TEST_SUITE_P(Framework, DescriptionShown, testing::ValuesIn(DescriptionCases), CaseName<TDescriptionCase>);

// ---------------------------------------------------------------------------------------
// States, presses and focus requests

TEST_F(AccessibleTree, StatesFollowTheRoleTheFocusAndTheBusyForm) {
    TControl* button = Add("Button", TAccessibleRole::Button, 10);
    TControl* link = Add("Link", TAccessibleRole::Link, 60, 1);
    TControl* text = Add("Text", TAccessibleRole::StaticText, 110);
    TControl* off = Add("Off", TAccessibleRole::Button, 160);
    // A disabled button loses Focusable as well, whereas the busy form below makes a button
    // unavailable but leaves it focusable.
    off->SetEnabled(false);
    FForm->Told = {button, link, text, off};
    FForm->Input().SetFocus(link);
    const TAccessibleTree tree(*FForm);
    using S = TAccessibleState;
    EXPECT_EQ(tree.State(*button), (S{.Focusable = true}));
    EXPECT_EQ(tree.State(*link), (S{.Focusable = true, .Focused = true, .Linked = true}));
    EXPECT_EQ(tree.State(*text), S{});
    EXPECT_EQ(tree.State(*off), (S{.Unavailable = true}));
    EXPECT_EQ(tree.FocusChild(), link);
    // The same tree object must see this, so states are worked out when asked for and not kept
    // from its creation.
    FForm->BusyNow = true;
    EXPECT_TRUE(tree.Busy());
    EXPECT_EQ(tree.State(*button), (S{.Unavailable = true, .Focusable = true}));
    link->SetVisible(false);
    EXPECT_TRUE(tree.State(*link).Invisible);
    EXPECT_EQ(tree.FocusChild(), nullptr) << "the focus on a hidden child";
}

TEST_F(AccessibleTree, APressClicksAndAFocusRequestFocusesOnlyWhatCanActNow) {
    TControl* button = Add("Button", TAccessibleRole::Button, 10);
    TControl* text = Add("Text", TAccessibleRole::StaticText, 60);
    TControl* off = Add("Off", TAccessibleRole::Button, 110);
    off->SetEnabled(false);
    FForm->Told = {button, text, off};
    std::vector<std::string> clicks;
    // The text and the disabled button get a handler too, so that a press wrongly let through
    // would show in clicks.
    for (TControl* c : FForm->Told)
        c->OnClick = [&clicks](TObject* s) { clicks.push_back(static_cast<TComponent*>(s)->Name()); };
    const TAccessibleTree tree(*FForm);

    // The button could act otherwise; the same calls succeed below once the form is free, so the
    // busy form alone is what refuses them.
    FForm->BusyNow = true;
    EXPECT_FALSE(tree.Press(*button));
    EXPECT_FALSE(tree.Focus(*button));
    FForm->BusyNow = false;
    EXPECT_FALSE(tree.Press(*text));
    EXPECT_FALSE(tree.Press(*off));
    // A refusal must also have no effect: no click, and no focus moved.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(FForm->Input().FocusControl(), nullptr);

    EXPECT_TRUE(tree.Press(*button));
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
    EXPECT_TRUE(tree.Focus(*button));
    EXPECT_EQ(FForm->Input().FocusControl(), button);
}

// Middle covers 60 to 100 across and Over 70 to 110, so the point 80,20 lies in both. Over comes
// later in Told and wins until it is hidden.
TEST_F(AccessibleTree, PlacesAreFoundAmongTheChildrenThatShow) {
    TControl* left = Add("Left", TAccessibleRole::Button, 10);
    TControl* middle = Add("Middle", TAccessibleRole::Button, 60);
    TControl* over = Add("Over", TAccessibleRole::StaticText, 70);
    TControl* right = Add("Right", TAccessibleRole::Button, 200);
    TControl* notTold = Add("NotTold", TAccessibleRole::Button, 250);
    FForm->Told = {left, middle, over, right};
    const TAccessibleTree tree(*FForm);
    EXPECT_EQ(TAccessibleTree::IndexOf(tree.Children(), right), 3);
    EXPECT_EQ(TAccessibleTree::IndexOf(tree.Children(), notTold), -1);
    // The last child lies on top.
    EXPECT_EQ(tree.ChildAt({80, 20}), over);
    over->SetVisible(false);
    EXPECT_EQ(tree.ChildAt({80, 20}), middle);
    // NotTold covers this point, but only children count.
    EXPECT_EQ(tree.ChildAt({260, 20}), nullptr);
    // The last two arguments are the direction, across and down. Over is hidden by now, so the
    // step right from Middle lands on Right.
    EXPECT_EQ(tree.Neighbour(*left, 1, 0), middle);
    EXPECT_EQ(tree.Neighbour(*middle, 1, 0), right);
    EXPECT_EQ(tree.Neighbour(*middle, -1, 0), left);
    EXPECT_EQ(tree.Neighbour(*left, -1, 0), nullptr);
    // The children all stand at the same height, so there is nothing below.
    EXPECT_EQ(tree.Neighbour(*left, 0, 1), nullptr);
}

TEST_F(AccessibleTree, TheWindowIsNamedByItsCaptionElseTheApplication) {
    // Made before the caption changes, so the name must be read from the form at each call.
    const TAccessibleTree tree(*FForm);
    EXPECT_EQ(tree.WindowName(), "Menu");
    FForm->SetCaption("");
    EXPECT_EQ(tree.WindowName(), Application->Title());
}

} // namespace
