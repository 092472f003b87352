// The frame's fixed controls: web and mail links, and the logo, back and close buttons.

#include "../support/MenuFixture.h"

#include "frame/Publisher.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "window/MenuWindow.h"

#include <functional>
#include <vector>

namespace {

// The publisher's texts built into the program.
const TPublisher BuiltIn = BuiltInPublisher();
// The three references point into BuiltIn, so they have to stay below it: globals of one source
// file are initialized from top to bottom.
const std::string& WebAddress = BuiltIn.WebAddress.Text;
const std::string& ContactAddress = BuiltIn.ContactAddress.Text;
const std::string& PostalAddressText = BuiltIn.PostalAddressText.Text;

using Platform::TShellRequest;

// A main page with a described picture and the back button, and a second page to come back from.
const char* const MainPage = "[FORM]\nback=1\n"
                             "[IMAGE1]\nText=described\nTitle=main title\nShellFile=second.ini\n";
// The item number differs from the main page's, so the names Picture7 and Title7 tell this page
// from one with Picture1 and Title1.
const char* const SecondPage = "[FORM]\nback=1\n[IMAGE7]\nTitle=second title\n";

// StartPage brings up the menu, Describe puts it in a hovered state, and a test then reads Lines
// and the title's colour to see whether a fixed control undid that state.
class Links : public TMenuFixture {
protected:
    // Both pages have to be on the disc before the menu starts. The final check makes sure that
    // the main page's picture exists before a test hovers or clicks it.
    void StartPage() {
        FDisc.WriteContents("autorun.ini", MainPage);
        FDisc.WriteContents("second.ini", SecondPage);
        StartMenuWithPage();
        ASSERT_NE(Find<TItemPicture>("Picture1"), nullptr);
    }
    TControl* Control(const std::string& name) const { return Find<TControl>(name); }
    // Hovers the page's picture, so that a reset of the description has something to undo.
    void Describe() {
        // Hovering sets two things that the tests look at later: the line "described" in the box
        // and the fuchsia title. Both are asserted here, because a later check for an empty box or
        // a blue title would prove nothing without them.
        MoveTo(Find<TItemPicture>("Picture1"));
        ASSERT_EQ(MenuPage().Description(), std::vector<std::string>{"described"});
        ASSERT_EQ(Find<TItemTitle>("Title1")->Font()->Color(), clFuchsia);
    }
    std::vector<std::string> Lines() const { return MenuPage().Description(); }
};

// Whether the image shows the built-in bitmap, pixel for pixel.
::testing::AssertionResult ShowsFace(TImage* image, int resource) {
    TBitmap face;
    face.LoadFromResourceID(resource);
    const TBitmap* shown = image->Picture()->Bitmap();
    // The size is checked first so that the loops stay inside the shown bitmap. A larger image is
    // accepted, and then only its top left part, as big as the face, is compared.
    if (shown->Width() < face.Width() || shown->Height() < face.Height())
        return ::testing::AssertionFailure() << image->Name() << " is smaller than bitmap " << resource;
    for (int y = 0; y < face.Height(); ++y)
        for (int x = 0; x < face.Width(); ++x)
            if (shown->Pixel(x, y) != face.Pixel(x, y))
                return ::testing::AssertionFailure()
                       << image->Name() << " differs from bitmap " << resource << " at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// One click on a fixed control and the address it should open. Address is a function because the
// folder of the disc is known only once the test's window exists, long after the table of cases is
// built.
struct TLaunchCase {
    const char* Name;
    const char* Control;
    int Language;
    std::function<std::string(TMenuWindow&)> Address;
};

class FixedLaunch : public Links, public ::testing::WithParamInterface<TLaunchCase> {};

TEST_P(FixedLaunch, OpensTheAddressAndShowsTheGauge) {
    StartPage();
    TImage* flags[] = {Window().PolishFlag, Window().EnglishFlag, Window().GermanFlag, Window().RussianFlag};
    // Languages count from 1 and the array from 0, so language 4 picks flags[3], the Russian flag.
    // The order of the array has to follow the language numbers.
    Window().LanguageSwitch().FlagClick(flags[GetParam().Language - 1]);
    Click(Control(GetParam().Control));
    // This has to be an ASSERT, since the next line reads the first request and an empty list has
    // none.
    ASSERT_EQ(FShell.Requests.size(), 1u);
    const TShellRequest& r = FShell.Requests[0];
    EXPECT_EQ(r.Verb, "open");
    EXPECT_EQ(r.File, GetParam().Address(Window()));
    // Parameters and directory have to be absent altogether; an empty string would fail here.
    EXPECT_FALSE(r.Parameters.has_value());
    EXPECT_FALSE(r.Directory.has_value());
    // The launch also shows the gauge, and its bar still stands at 0 because the test has not
    // advanced the clock since the click.
    EXPECT_TRUE(Window().LaunchGauge->Visible());
    EXPECT_EQ(Window().LaunchGaugeBar->PercentDone(), 0);
}

// The web link is tried in two languages and expects the same address in both, while the logo
// opens a different folder for each of the four languages.
INSTANTIATE_TEST_SUITE_P(
    Controls, FixedLaunch,
    ::testing::Values(
        TLaunchCase{"WebSite", "WebLink", 1, [](TMenuWindow&) { return "http://" + WebAddress; }},
        TLaunchCase{"WebSiteInRussian", "WebLink", 4, [](TMenuWindow&) { return "http://" + WebAddress; }},
        TLaunchCase{"Mail", "MailLink", 2, [](TMenuWindow&) { return "mailto:" + ContactAddress + "?subject=temat"; }},
        TLaunchCase{"AboutPolish", "LogoButton", 1,
                    [](TMenuWindow& window) { return window.Disc().Folder() + "page\\pol\\about.htm"; }},
        TLaunchCase{"AboutEnglish", "LogoButton", 2,
                    [](TMenuWindow& window) { return window.Disc().Folder() + "page\\eng\\about.htm"; }},
        TLaunchCase{"AboutGerman", "LogoButton", 3,
                    [](TMenuWindow& window) { return window.Disc().Folder() + "page\\dou\\about.htm"; }},
        TLaunchCase{"AboutRussian", "LogoButton", 4,
                    [](TMenuWindow& window) { return window.Disc().Folder() + "page\\rus\\about.htm"; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The literals are broken after \xF3 because a hex escape swallows all hex digits that follow it,
// and the next letters b, a and d are such digits. The request must carry the converted letters,
// not the page's raw bytes.
TEST_F(Links, AddressesWithLettersOfThePagesCodePageOpenAsTheSystemsText) {
    // windows-1250: "www.próba.pl" and "biuro@łódź.pl".
    FDisc.WriteContents("autorun.ini", "[FORM]\n[Publisher]\nWebAddress=www.pr\xF3"
                                       "ba.pl\n"
                                       "ContactAddress=biuro@\xB3\xF3"
                                       "d\x9F.pl\n");
    StartMenuWithPage();
    Click(Window().WebLink);
    Click(Window().MailLink);
    // Requests are kept in the order of the clicks, so index 0 is the web link and index 1 the
    // mail link.
    ASSERT_EQ(FShell.Requests.size(), 2u);
    EXPECT_EQ(FShell.Requests[0].File, "http://www.próba.pl");
    EXPECT_EQ(FShell.Requests[1].File, "mailto:biuro@łódź.pl?subject=temat");
}

// The folder is removed after the menu has started, so the clicks themselves must not depend on
// it. Only the number of requests is compared here.
TEST_F(Links, LinksWorkWithoutTheContentsFolder) {
    StartPage();
    FDisc.Remove("Contents");
    Click(Window().WebLink);
    Click(Window().LogoButton);
    EXPECT_EQ(FShell.Requests.size(), 2u);
}

// Rest is the colour expected before the mouse comes and after it leaves, Hover the one while it
// is over the link.
struct TLinkCase {
    const char* Name;
    const char* Link;
    TColor Hover;
    TColor Rest;
};

class LinkLooks : public Links, public ::testing::WithParamInterface<TLinkCase> {};

// Entering a link has to replace the picture's description, drop the hovered item and turn its
// title blue again. Leaving restores the link's colour and empties the box.
TEST_P(LinkLooks, ChangeColourAndShowTheirAddressAlone) {
    StartPage();
    auto* link = Find<TLabel>(GetParam().Link);
    EXPECT_EQ(link->Font()->Color(), GetParam().Rest);
    Describe();
    MoveTo(link);
    EXPECT_EQ(link->Font()->Color(), GetParam().Hover);
    EXPECT_EQ(Lines(), std::vector<std::string>{link->Caption()});
    // A default THoveredItem stands for no hovered item.
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
    EXPECT_EQ(Find<TItemTitle>("Title1")->Font()->Color(), clBlue);
    MoveOff();
    EXPECT_EQ(link->Font()->Color(), GetParam().Rest);
    EXPECT_TRUE(Lines().empty());
}

// TColor keeps red in the lowest byte and blue in the third, so 0xBB0000 is a dark blue and 217,
// which is 0xD9, a red.
INSTANTIATE_TEST_SUITE_P(Links, LinkLooks,
                         ::testing::Values(TLinkCase{"Web", "WebLink", clAqua, 0xBB0000},
                                           TLinkCase{"Mail", "MailLink", clFuchsia, 217}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Links, CaptionsAreTheSettings) {
    StartPage();
    EXPECT_EQ(Window().WebLink->Caption(), WebAddress);
    EXPECT_EQ(Window().MailLink->Caption(), ContactAddress);
}

// The mouse goes to Label while the picture changes on a separate control, Image. Normal and Hover
// are the resource numbers of the two bitmaps expected there.
struct TButtonCase {
    const char* Name;
    const char* Label;
    const char* Image;
    int Normal;
    int Hover;
};

class ButtonFaces : public Links, public ::testing::WithParamInterface<TButtonCase> {};

TEST_P(ButtonFaces, HoverFaceOnEnterNormalFaceOnLeaveAndAnEmptyBox) {
    StartPage();
    auto* image = Find<TImage>(GetParam().Image);
    EXPECT_TRUE(ShowsFace(image, GetParam().Normal));
    Describe();
    MoveTo(Control(GetParam().Label));
    EXPECT_TRUE(ShowsFace(image, GetParam().Hover));
    // This also proves that the two bitmaps differ. If they were equal, the check above would pass
    // without any change of face.
    EXPECT_FALSE(ShowsFace(image, GetParam().Normal));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
    EXPECT_EQ(Find<TItemTitle>("Title1")->Font()->Color(), clBlue);
    // Entering has already emptied the box, so a line is put in by hand to see that leaving clears
    // it as well.
    Window().DescriptionBox->Add("left over");
    MoveOff();
    EXPECT_TRUE(ShowsFace(image, GetParam().Normal));
    EXPECT_TRUE(Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonFaces,
                         ::testing::Values(TButtonCase{"Logo", "LogoButton", "LogoFace", 2001, 2002},
                                           TButtonCase{"Close", "CloseButton", "CloseFace", 2003, 2004},
                                           TButtonCase{"Back", "BackButton", "BackFace", 2005, 2006}),
                         [](const auto& info) { return std::string(info.param.Name); });

class PostalAddress : public Links, public ::testing::WithParamInterface<int> {};

// The logo always clears the picture's description, but only language 4 then fills the box with
// the address.
TEST_P(PostalAddress, ShownOnTheLogoInRussianOnly) {
    StartPage();
    TImage* flags[] = {Window().PolishFlag, Window().EnglishFlag, Window().GermanFlag, Window().RussianFlag};
    Window().LanguageSwitch().FlagClick(flags[GetParam() - 1]);
    Describe();
    MoveTo(Window().LogoButton);
    if (GetParam() != 4) {
        EXPECT_TRUE(Lines().empty());
        return;
    }
    ASSERT_EQ(Lines().size(), 3u);
    // The setting separates its lines with a backslash and the letter n, two characters and not a
    // line break. Lines a, b and c must therefore join to a\nb\nc, written just so.
    EXPECT_EQ(Lines()[0] + "\\n" + Lines()[1] + "\\n" + Lines()[2], PostalAddressText);
}

INSTANTIATE_TEST_SUITE_P(Languages, PostalAddress, ::testing::Values(1, 2, 3, 4));

// Multiplying before each addition makes the order of pixels count: 1 then 2 gives 33, but 2 then
// 1 gives 63. Overflow wraps, which is well defined for unsigned numbers. Black pixels add 0, so
// an all-black picture sums to 0 at any size.
std::uint64_t Fingerprint(TImage* image) {
    const TBitmap* b = image->Picture()->Bitmap();
    std::uint64_t sum = 0;
    for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width(); ++x)
            sum = sum * 31 + b->Pixel(x, y);
    return sum;
}

// What the fixed controls can change, taken together.
struct TSnapshot {
    size_t Requests;
    std::vector<std::string> DescriptionBox;
    TColor WebColour, MailColour;
    std::uint64_t Logo, Close, Back;
    AnsiString Next;
    bool NavigationPending;
    bool Gauge;
    // The default comparison covers each field, so a field added later is compared without further
    // work, provided its type has an equality operator.
    bool operator==(const TSnapshot&) const = default;
};

enum class TButtonEvent { Click, Enter, Leave };

// Guarded says whether the handler has to leave the snapshot unchanged while the page builder is
// busy.
struct TGuardCase {
    const char* Name;
    TFrameButtonKind Button;
    TButtonEvent Event;
    bool Guarded;
};

class BusyGuard : public Links, public ::testing::WithParamInterface<TGuardCase> {
protected:
    // A state that every handler changes when it runs: black faces and links, a line in the box.
    void Neutral() {
        for (TImage* image : {Window().LogoFace, Window().CloseFace, Window().BackFace}) {
            TCanvas* canvas = image->Canvas();
            canvas->Brush.Color = clBlack;
            canvas->FillRect(image->ClientRect());
        }
        Window().WebLink->Font()->SetColor(clBlack);
        Window().MailLink->Font()->SetColor(clBlack);
        Window().DescriptionBox->Clear();
        Window().DescriptionBox->Add("described");
        // The earlier requests are dropped, so a click that launches something raises the count
        // from 0 to 1.
        FShell.Requests.clear();
    }
    // The handler is called directly instead of through the mouse, so no other enter or leave
    // event can blur the result.
    void Fire() {
        TFrameButton& button = Window().Frame().Button(GetParam().Button);
        switch (GetParam().Event) {
        case TButtonEvent::Click:
            button.Click();
            break;
        case TButtonEvent::Enter:
            button.Enter();
            break;
        case TButtonEvent::Leave:
            button.Leave();
            break;
        }
    }
    // The values are matched to the fields of TSnapshot by position, so both lists have to keep
    // the same order.
    TSnapshot Snapshot() const {
        return {FShell.Requests.size(),
                MenuPage().Description(),
                Window().WebLink->Font()->Color(),
                Window().MailLink->Font()->Color(),
                Fingerprint(Window().LogoFace),
                Fingerprint(Window().CloseFace),
                Fingerprint(Window().BackFace),
                Window().Navigation().RequestedPage(),
                Window().PageChangeTimer->Enabled(),
                Window().LaunchGauge->Visible()};
    }
};

TEST_P(BusyGuard, GuardedHandlersDoNothingWhileBusy) {
    StartPage();
    Neutral();
    const TSnapshot before = Snapshot();
    Window().PageBuilder().SetBusy(true);
    Fire();
    Window().PageBuilder().SetBusy(false);
    // The test works both ways: a guarded handler must change nothing, and an unguarded one must
    // still change something while busy.
    EXPECT_EQ(Snapshot() == before, GetParam().Guarded);
    // The same handler outside Busy changes what was looked at.
    Neutral();
    Fire();
    // Without this second run, a handler that does nothing at all would pass as guarded.
    EXPECT_FALSE(Snapshot() == before);
}

// The link handlers run even while busy; those of the logo and back button, and the close button's
// hover, do not. The close click is missing here because it ends the program and has its own test,
// CloseWorksWhileAPageIsBuilt.
INSTANTIATE_TEST_SUITE_P(
    Handlers, BusyGuard,
    ::testing::Values(TGuardCase{"WebClick", TFrameButtonKind::WebLink, TButtonEvent::Click, false},
                      TGuardCase{"WebEnter", TFrameButtonKind::WebLink, TButtonEvent::Enter, false},
                      TGuardCase{"WebLeave", TFrameButtonKind::WebLink, TButtonEvent::Leave, false},
                      TGuardCase{"MailClick", TFrameButtonKind::MailLink, TButtonEvent::Click, false},
                      TGuardCase{"MailEnter", TFrameButtonKind::MailLink, TButtonEvent::Enter, false},
                      TGuardCase{"MailLeave", TFrameButtonKind::MailLink, TButtonEvent::Leave, false},
                      TGuardCase{"CloseEnter", TFrameButtonKind::Close, TButtonEvent::Enter, true},
                      TGuardCase{"CloseLeave", TFrameButtonKind::Close, TButtonEvent::Leave, true},
                      TGuardCase{"LogoClick", TFrameButtonKind::Logo, TButtonEvent::Click, true},
                      TGuardCase{"LogoEnter", TFrameButtonKind::Logo, TButtonEvent::Enter, true},
                      TGuardCase{"LogoLeave", TFrameButtonKind::Logo, TButtonEvent::Leave, true},
                      TGuardCase{"BackClick", TFrameButtonKind::Back, TButtonEvent::Click, true},
                      TGuardCase{"BackEnter", TFrameButtonKind::Back, TButtonEvent::Enter, true},
                      TGuardCase{"BackLeave", TFrameButtonKind::Back, TButtonEvent::Leave, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// While busy the link still colours itself and adds its address, but the reset is skipped: the old
// line stays above the new one and the title keeps its fuchsia.
TEST_F(Links, LinkEnteredWhileBusyAddsItsAddressWithoutClearing) {
    StartPage();
    Describe();
    Window().PageBuilder().SetBusy(true);
    MoveTo(Window().WebLink);
    Window().PageBuilder().SetBusy(false);
    EXPECT_EQ(Window().WebLink->Font()->Color(), clAqua);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"described", WebAddress}));
    EXPECT_EQ(Find<TItemTitle>("Title1")->Font()->Color(), clFuchsia);
}

// The press only records the main page and starts the timer. The second page's items stay until
// the clock moves on, and no step reaches the shell.
TEST_F(Links, BackRequestsTheMainPageOnTheNavigationTick) {
    StartPage();
    Click(Find<TItemPicture>("Picture1"));
    Clock().Advance(100);
    ASSERT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));

    MenuPage().PressBack();
    EXPECT_EQ(Window().Navigation().RequestedPage(), Window().Disc().MainPage());
    EXPECT_TRUE(Window().PageChangeTimer->Enabled());
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));
    EXPECT_TRUE(FShell.Requests.empty());
    Clock().Advance(100);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1"}));
}

TEST_F(Links, BackClickWhileBusyIsNotRemembered) {
    StartPage();
    Click(Find<TItemPicture>("Picture1"));
    Clock().Advance(100);
    // This is the page requested by the picture's click. A press of the back button that is
    // ignored must leave it in place.
    const AnsiString second = Window().Navigation().RequestedPage();
    Window().PageBuilder().SetBusy(true);
    MenuPage().PressBack();
    Window().PageBuilder().SetBusy(false);
    EXPECT_FALSE(Window().PageChangeTimer->Enabled());
    EXPECT_EQ(Window().Navigation().RequestedPage(), second);
    // The wait is five times the 100 that was enough for the page change above, so a press that
    // was merely postponed would show up here.
    Clock().Advance(500);
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture7", "Title7"}));
}

TEST_F(Links, CloseWorksWhileAPageIsBuilt) {
    std::string page;
    // Twenty sections give the build enough items to be still at work when the click arrives.
    for (int i = 1; i <= 20; ++i)
        page += "[IMAGE" + std::to_string(i) + "]\nTitle=t\n";
    FDisc.WriteContents("autorun.ini", page);
    StartMenu();
    // Delivered by the build's first message pumping, while Busy is set.
    const TRect r = Window().CloseButton->FormRect();
    // The click is queued at the middle of the button and not handled at once, so it waits for the
    // build to pump messages.
    PostClick((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Clock().Advance(10);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Window().Visible());
}

} // namespace
