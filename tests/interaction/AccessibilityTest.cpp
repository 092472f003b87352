// What a screen reader is told of the menu: the window and, as its children, the page's items
// and the frame's buttons and links, with roles, names, descriptions, states and the press.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/qt/QtHost.h"
#include "window/MenuWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

#include <string>
#include <vector>

namespace {

// Picture 1 with a title, a description and a document; picture 2 with a hint only; picture 3
// named by its file alone; picture 4 starts nothing (its title is read as text); a free text;
// a tool button; the Polish and English flags; Back. Polish text in windows-1250. The links show
// the built-in publisher's addresses.
const char* const Page =
    "[FORM]\npol=1\neng=1\nback=1\n"
    "[IMAGE1]\nLeft=10\nTop=10\nShellFile=doc.txt\nTitle=Dokument \xb3\xf3\x64\xbf\nTitleEng=Document\n"
    "Text=Pierwszy\\nwiersz\nTextEng=First\\nline\n"
    "[IMAGE2]\nLeft=80\nTop=10\nShellFile=web\\index.htm\nHint=Strona\nHintEng=Web page\n"
    "[IMAGE3]\nLeft=150\nTop=10\nShellFile=setup\\install.exe\n"
    "[IMAGE4]\nLeft=220\nTop=10\nTitle=Obraz\nText=Tylko obraz\n"
    "[TEXT1]\nLeft=300\nTop=200\nText=Witamy\nTextEng=Welcome\n"
    "[TOOLBUTTON1]\nShellFile=tool.exe\nHint=Narz\xea\x64zie\n";

// One child as a screen reader receives it. The defaulted comparison covers role, name and
// description together, so a whole tree can be checked against a list with a single EXPECT_EQ.
struct TNode {
    QAccessible::Role Role;
    std::string Name;
    std::string Description;
    bool operator==(const TNode&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it in failure messages,
// which would otherwise show a TNode as raw bytes. The role appears as its enum number.
void PrintTo(const TNode& n, std::ostream* os) {
    *os << "{" << int(n.Role) << ", \"" << n.Name << "\", \"" << n.Description << "\"}";
}

class Accessibility : public TMenuFixture {
protected:
    // The page definition must be on the disc before the menu starts, because the page is built
    // from it then. A fatal failure in SetUp keeps GoogleTest from running the test body, so the
    // tests use FWindow without checking it again.
    void SetUp() override {
        TMenuFixture::SetUp();
        FDisc.WriteContents("autorun.ini", Page);
        StartMenuWithPage();
        // Qt owns the interface and keeps it in its own cache, so the fixture holds a plain
        // pointer and never deletes it.
        FWindow = QAccessible::queryAccessibleInterface(static_cast<TQtHost*>(Window().Host())->Widget());
        ASSERT_NE(FWindow, nullptr);
    }
    // Goes one level deep and keeps the order of the child indexes, so comparing the result with a
    // list also fails when two children have swapped places.
    std::vector<TNode> Tree() const {
        std::vector<TNode> nodes;
        for (int i = 0; i < FWindow->childCount(); ++i) {
            QAccessibleInterface* c = FWindow->child(i);
            nodes.push_back(
                {c->role(), c->text(QAccessible::Name).toStdString(), c->text(QAccessible::Description).toStdString()});
        }
        return nodes;
    }
    // Compares with the name in the language shown at the moment of the call: after a switch to
    // English, picture 1 is found as "Document" and no longer by its Polish name. The lowest index
    // wins if names repeat, and the result is nullptr if none fits.
    QAccessibleInterface* Child(const std::string& name) const {
        for (int i = 0; i < FWindow->childCount(); ++i)
            if (FWindow->child(i)->text(QAccessible::Name).toStdString() == name) return FWindow->child(i);
        return nullptr;
    }

    QAccessibleInterface* FWindow = nullptr;
};

TEST_F(Accessibility, TheWindowIsNamedAfterTheApplicationAndThePagesFirstText) {
    EXPECT_EQ(FWindow->role(), QAccessible::Window);
    EXPECT_EQ(FWindow->text(QAccessible::Name).toStdString(), "Velmora \u2013 Witamy");
    // FWindow is not queried again after the switch: the interface a screen reader already holds
    // has to give the new name.
    Window().LanguageSwitch().FlagClick(Window().EnglishFlag);
    EXPECT_EQ(FWindow->text(QAccessible::Name).toStdString(), "Velmora \u2013 Welcome");
}

TEST_F(Accessibility, ThePageAndTheFrameAreChildrenInReadingOrderInTheLanguageShown) {
    using Q = QAccessible;
    // The free text comes first although its section follows the pictures. The pictures show where
    // a name comes from: the title, without one the hint, and without either the last part of the
    // file's path, so setup\install.exe gives install.exe. The windows-1250 bytes arrive as
    // Unicode, and the written \n of a description as a real line feed.
    EXPECT_EQ(Tree(), (std::vector<TNode>{{Q::StaticText, "Witamy", ""},
                                          {Q::Button, "Dokument łódż", "Pierwszy\nwiersz"},
                                          {Q::Button, "Strona", ""},
                                          {Q::Button, "install.exe", ""},
                                          {Q::StaticText, "Obraz", "Tylko obraz"},
                                          {Q::Button, "Narzędzie", ""},
                                          {Q::Button, "Polski", ""},
                                          {Q::Button, "English", ""},
                                          {Q::Button, "Kontakt", ""},
                                          {Q::Link, Window().WebLink->Caption(), ""},
                                          {Q::Link, Window().MailLink->Caption(), ""},
                                          {Q::Button, "Wstecz", ""},
                                          {Q::Button, "Zamknij", ""}}));
    Window().LanguageSwitch().FlagClick(Window().EnglishFlag);
    const std::vector<TNode> english = Tree();
    // Fatal, because the lines below index the vector up to 11 and a shorter tree would be read
    // past its end.
    ASSERT_EQ(english.size(), 13u);
    EXPECT_EQ(english[0], (TNode{Q::StaticText, "Welcome", ""}));
    EXPECT_EQ(english[1], (TNode{Q::Button, "Document", "First\nline"}));
    EXPECT_EQ(english[2], (TNode{Q::Button, "Web page", ""}));
    EXPECT_EQ(english[11], (TNode{Q::Button, "Back", ""}));
}

TEST_F(Accessibility, ChildrenKnowTheirParentPlaceAndArea) {
    // Index 1 is picture 1, since the free text takes index 0.
    QAccessibleInterface* first = FWindow->child(1);
    EXPECT_EQ(first->parent(), FWindow);
    EXPECT_EQ(FWindow->indexOfChild(first), 1);
    // The same child every time it is asked for.
    EXPECT_EQ(FWindow->child(1), first);
    const TRect r = Find<TItemPicture>("Picture1")->FormRect();
    const QRect area = first->rect();
    // Only the size is compared, because rect() is in screen coordinates. The position is tested
    // through childAt, which takes screen coordinates too: the centre of the area must lead back
    // to the same child.
    EXPECT_EQ(area.size(), QSize(r.Width(), r.Height()));
    EXPECT_EQ(FWindow->childAt(area.center().x(), area.center().y()), first);
}

TEST_F(Accessibility, PressingAButtonRunsItsClickAndTextHasNoAction) {
    QAccessibleActionInterface* press = Child("Dokument łódż")->actionInterface();
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->actionNames().contains(QAccessibleActionInterface::pressAction()));
    press->doAction(QAccessibleActionInterface::pressAction());
    // Carried out from the event loop, not inside the caller's request.
    EXPECT_TRUE(FShell.Requests.empty());
    // The press was only queued, so its request appears once the waiting events have been handled.
    Pump();
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, Window().Disc().Folder() + "doc.txt");

    QAccessibleInterface* text = Child("Obraz");
    // Both ways of offering nothing are accepted: no action interface, or one with an empty list
    // of actions.
    EXPECT_TRUE(!text->actionInterface() || text->actionInterface()->actionNames().isEmpty());

    FShell.Requests.clear();
    Child("English")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Pump();
    EXPECT_EQ(Window().LanguageSwitch().Current(), 2);
}

TEST_F(Accessibility, StatesFollowTheFocusAndTheMenusWork) {
    QAccessibleInterface* first = Child("Dokument łódż");
    QAccessibleInterface* second = Child("Strona");
    EXPECT_TRUE(first->state().focusable);
    // Picture 1 has the focus as soon as the page is up, before any key is pressed.
    EXPECT_TRUE(first->state().focused);
    EXPECT_FALSE(Child("Obraz")->state().focusable);
    PostKeyDown(VK_TAB);
    PostKeyDown(VK_TAB);
    Pump();
    EXPECT_FALSE(first->state().focused);
    EXPECT_TRUE(second->state().focused);
    EXPECT_EQ(FWindow->focusChild(), second);
    second->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    // Both focus requests are made before the events are pumped, and the later one decides where
    // the focus ends.
    first->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    Pump();
    EXPECT_TRUE(first->state().focused);
    // While a page is built or torn down nothing can be used.
    Window().PageBuilder().SetBusy(true);
    EXPECT_TRUE(first->state().disabled);
    EXPECT_TRUE(FWindow->state().busy);
    Window().PageBuilder().SetBusy(false);
    EXPECT_FALSE(first->state().disabled);
}

TEST_F(Accessibility, APageChangeReplacesTheChildrenAndTheOldOnesGoInvalid) {
    FDisc.WriteContents("second.ini", "[FORM]\n[IMAGE5]\nShellFile=x.txt\nTitle=Next\n[TEXT1]\nText=Second page\n");
    QAccessibleInterface* old = Child("Dokument łódż");
    ASSERT_TRUE(old->isValid());
    // Taken while the child still exists. After the page change the pointer may dangle, so the old
    // child is looked up by its id and never through the pointer.
    const QAccessible::Id oldId = QAccessible::uniqueId(old);
    auto* first = Find<TItemPicture>("Picture1");
    TItemKeys keys = first->Keys();
    // Points picture 1 at the other page, both in the general value and in each of the four
    // language values, so the target does not depend on the language shown. The other keys stay as
    // they were read.
    keys.File = {"second.ini", {"second.ini", "second.ini", "second.ini", "second.ini"}};
    first->SetKeys(keys);
    Find<TItemPicture>("Picture1")->Click();
    // The click does not change the page at once: the test clock has to move on first, and Pump
    // then delivers the events left over from the change.
    Clock().Advance(100);
    Pump();
    EXPECT_EQ(FWindow->text(QAccessible::Name).toStdString(), "Velmora \u2013 Second page");
    ASSERT_NE(Child("Next"), nullptr);
    EXPECT_TRUE(Child("Next")->state().focused);
    EXPECT_EQ(Child("Dokument łódż"), nullptr);
    // The old child is let go once the window is asked again.
    EXPECT_EQ(QAccessible::accessibleInterface(oldId), nullptr);
}

TEST_F(Accessibility, NothingIsPressedWhileTheMenuIsBusy) {
    QAccessibleActionInterface* close = Child("Zamknij")->actionInterface();
    Window().PageBuilder().SetBusy(true);
    close->doAction(QAccessibleActionInterface::pressAction());
    Pump();
    EXPECT_FALSE(Application->Terminated());
    Window().PageBuilder().SetBusy(false);
    // The same press on the same interface now closes the menu, which shows that the first one was
    // stopped by the busy state and not by a button that does nothing.
    close->doAction(QAccessibleActionInterface::pressAction());
    Pump();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(Accessibility, TheChildrenGoWithTheWindow) {
    // Ids are kept instead of pointers, because they can still be looked up after the interfaces
    // are gone. The list must not be empty, or the loop at the end would check nothing.
    std::vector<QAccessible::Id> ids;
    ids.reserve(size_t(FWindow->childCount()));
    for (int i = 0; i < FWindow->childCount(); ++i)
        ids.push_back(QAccessible::uniqueId(FWindow->child(i)));
    ASSERT_FALSE(ids.empty());
    // Destroys the application and its window, so FWindow and the children must not be touched
    // from here on.
    FApp.reset();
    for (QAccessible::Id id : ids)
        EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
