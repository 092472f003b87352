// Clicking items: page requests, launches, the PDF reader offer and the launch feedback gauge.

#include "../support/FakeDesktop.h"
#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "vcl/controls/Renderer.h"
#include "window/MenuWindow.h"

#include "platform/Desktop.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::TAnswer;
using Platform::TShellRequest;

// A question as it was put to the user. The fixture's handler stands in for the message box and
// stores one of these per call, so a test can tell that nothing was asked from an empty list, and
// compare the exact wording otherwise.
struct TQuestion {
    std::string Title;
    std::string Text;
};

class Activation : public TMenuFixture {
protected:
    // The handler runs inside the click that asks. It records the question first, then runs the
    // test's hook, and reads FAnswer last, so a hook could still change the answer.
    void SetUp() override {
        TMenuFixture::SetUp();
        Platform::SetQuestionHandler([this](const std::string& title, const std::string& question) {
            FQuestions.push_back({title, question});
            if (FWhileAsked) FWhileAsked();
            return FAnswer;
        });
    }
    // The handler holds a pointer to this fixture, so it is removed before the base takes the menu
    // down.
    void TearDown() override {
        Platform::SetQuestionHandler({});
        TMenuFixture::TearDown();
    }
    // Looked up afresh on each call, so it gives null once the page has been cleared instead of a
    // stale pointer.
    TItemPicture* Picture() const { return Find<TItemPicture>("Picture1"); }
    TItemTitle* Title() const { return Find<TItemTitle>("Title1"); }
    // Languages count from 1 and the array from 0, so Polish, language 1, is flags[0]. The
    // language must be 1 to 4; ChooseLanguage keeps other values away from here.
    TImage* Flag(int language) const {
        TImage* flags[] = {Window().PolishFlag, Window().EnglishFlag, Window().GermanFlag, Window().RussianFlag};
        return flags[language - 1];
    }
    // By its flag; a language no flag has is set directly.
    void ChooseLanguage(int language) {
        if (language >= 1 && language <= 4)
            Window().LanguageSwitch().FlagClick(Flag(language));
        else
            Window().LanguageSwitch().SetCurrent(language);
    }
    bool GaugeShown() const { return Window().LaunchGauge->Visible(); }
    // No question asked, nothing started, no page requested, no gauge.
    void ExpectNothingStarted() const {
        // The four signs cover each outcome a click can have: a question, a launch, the feedback
        // gauge, or a page change waiting for its timer.
        EXPECT_TRUE(FQuestions.empty());
        EXPECT_TRUE(FShell.Requests.empty());
        EXPECT_FALSE(GaugeShown());
        EXPECT_FALSE(Window().PageChangeTimer->Enabled());
    }
    // Parameters and folder default to empty strings that are present, which is how an item
    // without those keys is launched. The installer is started with both absent, so its expected
    // request is written out in full instead.
    TShellRequest Target(const std::string& verb, const std::string& file, const std::string& parameters = "",
                         const std::string& folder = "") const {
        return {verb, Window().Disc().Folder() + file, parameters, folder};
    }

    TFakeDesktop FDesktop;
    // No is the harmless default: a test that expects an installer has to say Yes itself.
    TAnswer FAnswer = TAnswer::No;
    // Runs while the question is open, to act as a user or a page change would in the meantime.
    // Left empty, it is skipped.
    std::function<void()> FWhileAsked;
    std::vector<TQuestion> FQuestions;
};

// Prints a missing value as absent and an empty one as "", because SameRequest treats them as
// different and a failure message must show which it was.
std::string Describe(const TShellRequest& r) {
    auto optional = [](const std::optional<std::string>& v) { return v ? "\"" + *v + "\"" : std::string("absent"); };
    return "verb \"" + r.Verb + "\" file \"" + r.File + "\" parameters " + optional(r.Parameters) + " folder " +
           optional(r.Directory);
}

::testing::AssertionResult SameRequest(const TShellRequest& actual, const TShellRequest& expected) {
    // The optional fields are compared as optionals: an empty string equals an empty string but
    // not an absent value.
    if (actual.Verb == expected.Verb && actual.File == expected.File && actual.Parameters == expected.Parameters &&
        actual.Directory == expected.Directory)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Describe(actual) << "\n  expected " << Describe(expected);
}

// These texts are compared in full, line breaks included, so a change of wording in the program
// has to be repeated here.
const char* const PolishTitle = "Acrobat Reader 5.05POL";
const char* const PolishQuestion = "Czy zainstalować program Acrobat Reader 5.05POL\n"
                                   "pozwalający na przeglądanie i drukowanie plików PDF?";
const char* const EnglishTitle = "Acrobat Reader 5.05";
const char* const EnglishQuestion = "Install now Acrobat Reader 5.05\nfor viewing and printing pdf's files ?";

// One combination of language, registered viewer, page settings and answer, with the question and
// the launch it must lead to. The offers are the raw values of the two AcrobatReader keys; an
// empty one means that the page does not offer that reader.
struct TOfferCase {
    const char* Name;
    int Language;
    bool Registered;
    const char* PolishOffer;
    const char* EnglishOffer;
    TAnswer Answer;
    char Question;         // 'P' Polish, 'E' English, '-' none
    const char* Installer; // started instead of the document; null: the document opens
};

class ReaderOffer : public Activation, public ::testing::WithParamInterface<TOfferCase> {};

TEST_P(ReaderOffer, AsksOnlyWhenNoViewerIsRegisteredAndThePageAllows) {
    const TOfferCase& c = GetParam();
    // The viewer is registered before the menu starts, so the case holds whether the program looks
    // for it at start-up or at the click.
    if (c.Registered) FDesktop.InstallViewer();
    FDisc.WriteContents("autorun.ini", std::string("[FORM]\nAcrobatReaderPol=") + c.PolishOffer +
                                           "\nAcrobatReaderEng=" + c.EnglishOffer +
                                           "\n[IMAGE1]\nShellFile=doc\\Manual.PDF\nShellOperation=open\n");
    StartMenuWithPage();
    ChooseLanguage(c.Language);
    // Must be set before the click, since the question is asked and answered within it.
    FAnswer = c.Answer;
    Click(Picture());

    if (c.Question == '-') {
        EXPECT_TRUE(FQuestions.empty());
    } else {
        ASSERT_EQ(FQuestions.size(), 1u);
        EXPECT_EQ(FQuestions[0].Title, c.Question == 'P' ? PolishTitle : EnglishTitle);
        EXPECT_EQ(FQuestions[0].Text, c.Question == 'P' ? PolishQuestion : EnglishQuestion);
    }
    // Exactly one request in either branch: the installer takes the place of the document and is
    // not started in addition to it.
    ASSERT_EQ(FShell.Requests.size(), 1u);
    if (c.Installer) {
        EXPECT_TRUE(
            SameRequest(FShell.Requests[0], TShellRequest{"open", Window().Disc().Folder() + c.Installer, {}, {}}));
        // The gauge belongs to opening the document; starting the installer leaves it hidden.
        EXPECT_FALSE(GaugeShown());
    } else {
        EXPECT_TRUE(SameRequest(FShell.Requests[0], Target("open", "doc\\Manual.PDF")));
        EXPECT_TRUE(GaugeShown());
    }
}

const char* const PolishInstaller = "Install\\arce505pol.exe";
const char* const EnglishInstaller = "Install\\rp505enu.exe";

// Polish looks at the Polish offer, and languages 2 to 4 look at the English one.
// GermanYesInstallsEnglish has language 3, no viewer, an empty Polish offer and "1" for English:
// the English question appears, and Yes starts the English installer. With the offers the other
// way round, GermanWithoutEnglishOffer opens the document unasked. A registered viewer silences
// the question whatever the page offers, and so do languages 0 and 5, which have neither a flag
// nor an offer.
INSTANTIATE_TEST_SUITE_P(
    Pdf, ReaderOffer,
    ::testing::Values(TOfferCase{"PolishYesInstalls", 1, false, "1", "1", TAnswer::Yes, 'P', PolishInstaller},
                      TOfferCase{"PolishNoOpens", 1, false, "1", "1", TAnswer::No, 'P', nullptr},
                      TOfferCase{"PolishWithoutPolishOffer", 1, false, "", "1", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"PolishWithViewer", 1, true, "1", "1", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"EnglishYesInstalls", 2, false, "", "yes", TAnswer::Yes, 'E', EnglishInstaller},
                      TOfferCase{"EnglishNoOpens", 2, false, "1", "1", TAnswer::No, 'E', nullptr},
                      TOfferCase{"EnglishWithoutEnglishOffer", 2, false, "1", "", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"EnglishWithViewer", 2, true, "1", "1", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"GermanYesInstallsEnglish", 3, false, "", "1", TAnswer::Yes, 'E', EnglishInstaller},
                      TOfferCase{"GermanNoOpens", 3, false, "1", "1", TAnswer::No, 'E', nullptr},
                      TOfferCase{"GermanWithoutEnglishOffer", 3, false, "1", "", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"RussianYesInstallsEnglish", 4, false, "", "1", TAnswer::Yes, 'E', EnglishInstaller},
                      TOfferCase{"RussianNoOpens", 4, false, "", "1", TAnswer::No, 'E', nullptr},
                      TOfferCase{"RussianWithViewer", 4, true, "1", "1", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"ZeroOpensWithoutAsking", 0, false, "1", "1", TAnswer::Yes, '-', nullptr},
                      TOfferCase{"FiveOpensWithoutAsking", 5, false, "1", "1", TAnswer::Yes, '-', nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// Offers are set, no viewer is registered and the answer would be Yes, so a picture with this file
// would ask in each of the four languages. The title must go straight to the document.
TEST_F(Activation, TitleClickOpensAPdfWithoutAsking) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\nAcrobatReaderEng=1\n"
                                       "[IMAGE1]\nShellFile=manual.pdf\nTitle=Manual\n");
    StartMenuWithPage();
    FAnswer = TAnswer::Yes;
    for (int language = 1; language <= 4; ++language) {
        SCOPED_TRACE(language);
        Window().LanguageSwitch().FlagClick(Flag(language));
        // Emptied for each language so that the count below refers to this click alone.
        FShell.Requests.clear();
        Click(Title());
        EXPECT_TRUE(FQuestions.empty());
        ASSERT_EQ(FShell.Requests.size(), 1u);
        EXPECT_TRUE(SameRequest(FShell.Requests[0], Target("", "manual.pdf")));
        EXPECT_TRUE(GaugeShown());
    }
}

// No flag is clicked, so the question comes in Polish, the language the menu starts with. The
// English offer is not set and must not be needed.
TEST_F(Activation, ToolButtonAsksLikeAPicture) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[TOOLBUTTON1]\nShellFile=manual.pdf\n");
    StartMenuWithPage();
    FAnswer = TAnswer::Yes;
    Click(Find<TItemPicture>("ToolButton1"));
    ASSERT_EQ(FQuestions.size(), 1u);
    EXPECT_EQ(FQuestions[0].Title, PolishTitle);
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, Window().Disc().Folder() + PolishInstaller);
}

// The answer stays No, which would normally open the document. Nothing may be launched here
// because the picture that was clicked no longer exists when the question returns, so its fields
// must not be read after that point.
TEST_F(Activation, ItemRemovedWhileTheQuestionIsOpenOpensNothing) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nShellFile=manual.pdf\n");
    StartMenuWithPage();
    // The box leaves the window working: a page change can take the item away meanwhile.
    FWhileAsked = [this] { Window().PageBuilder().Clear(); };
    Click(Picture());
    EXPECT_EQ(FQuestions.size(), 1u);
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_TRUE(FShell.Requests.empty());
}

// While the question is open the menu keeps working; closing the menu then closes the question
// with neither answer, and nothing it offered, nor the document, is started.
struct TCloseCase {
    const char* Name;
    TAnswer Answer; // what the person chose meanwhile
};

class CloseDuringTheQuestion : public Activation, public ::testing::WithParamInterface<TCloseCase> {};

// Picture 1 asks its question, and inside it picture 2 is clicked, time passes and the menu is
// closed. Picture 2 must name a file that is not a PDF: a second question would call the same hook
// again from within itself.
TEST_P(CloseDuringTheQuestion, StartsNothingAndEndsTheMenu) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nShellFile=manual.pdf\n"
                                       "[IMAGE2]\nLeft=100\nShellFile=notes.txt\n");
    StartMenuWithPage();
    FAnswer = GetParam().Answer;
    // Starts at a value the gauge does not reach, so a hook that never ran shows up as a failure.
    int progressUnderTheQuestion = -1;
    FWhileAsked = [&] {
        Click(Find<TItemPicture>("Picture2"));
        // Two steps of 200 ms, hence the progress of 2 expected below. It proves that timers run
        // while the question is open.
        Clock().Advance(400);
        progressUnderTheQuestion = Window().LaunchGaugeBar->Progress();
        MenuPage().PressClose();
    };
    Click(Picture());
    EXPECT_EQ(progressUnderTheQuestion, 2);
    // The one request is the click made under the question. A second would be the installer or the
    // PDF, started after the menu had been closed.
    ASSERT_EQ(FShell.Requests.size(), 1u);
    EXPECT_EQ(FShell.Requests[0].File, Window().Disc().Folder() + "notes.txt");
    EXPECT_TRUE(Application->Terminated());
}

// With Yes the installer would normally follow and with No the document. Closing the menu has to
// stop both, so the expected result is the same.
INSTANTIATE_TEST_SUITE_P(Answers, CloseDuringTheQuestion,
                         ::testing::Values(TCloseCase{"Yes", TAnswer::Yes}, TCloseCase{"No", TAnswer::No}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pictures and titles share the launch rules, so the suites below run each case through both. They
// differ in the reader offer, which is tested on its own above.
enum class TClickOn { Picture, Title };

// Page tells whether the target counts as a page definition, to be shown in the menu, or as a file
// for the shell.
struct TTargetCase {
    const char* Name;
    const char* Target;
    bool Page;
};

class Targets : public Activation, public ::testing::WithParamInterface<std::tuple<TClickOn, TTargetCase>> {};

TEST_P(Targets, PageDefinitionsAreRequestedAndEverythingElseLaunched) {
    const TTargetCase& c = std::get<1>(GetParam());
    FDisc.WriteContents("autorun.ini",
                        std::string("[IMAGE1]\nTitle=t\nShellOperation=open\nShellFile=") + c.Target + "\n");
    StartMenuWithPage();
    // The cast gives the two branches a common type; a picture pointer and a title pointer have no
    // conversion between them.
    Click(std::get<0>(GetParam()) == TClickOn::Picture ? static_cast<TControl*>(Picture()) : Title());
    if (c.Page) {
        // A page is looked up in the contents folder, while a launched file is relative to the
        // disc's own folder. The name keeps its capitals as written on the page.
        EXPECT_EQ(Window().Navigation().RequestedPage(), Window().Disc().ContentsFolder() + c.Target);
        // The click just records the page and starts the timer. The clock is not advanced, so the
        // change itself does not take place here and the request can still be read.
        EXPECT_TRUE(Window().PageChangeTimer->Enabled());
        EXPECT_TRUE(FShell.Requests.empty());
        EXPECT_FALSE(GaugeShown());
    } else {
        EXPECT_EQ(Window().Navigation().RequestedPage(), "");
        EXPECT_FALSE(Window().PageChangeTimer->Enabled());
        ASSERT_EQ(FShell.Requests.size(), 1u);
        EXPECT_TRUE(SameRequest(FShell.Requests[0], Target("open", c.Target)));
        EXPECT_TRUE(GaugeShown());
    }
}

// The decision rests on the last extension, without regard to case. "NEXT.INI" and "sub\Page.iNi"
// are pages, while "setup.ini.txt" ends in .txt and is launched. In "pages.ini\readme" the dot
// belongs to the folder, so the file has no extension and is launched as well. Seven targets, each
// by picture and by title, make 14 runs.
INSTANTIATE_TEST_SUITE_P(Extensions, Targets,
                         ::testing::Combine(::testing::Values(TClickOn::Picture, TClickOn::Title),
                                            ::testing::Values(TTargetCase{"Small", "next.ini", true},
                                                              TTargetCase{"Capitals", "NEXT.INI", true},
                                                              TTargetCase{"MixedInAFolder", "sub\\Page.iNi", true},
                                                              TTargetCase{"NoExtension", "readme", false},
                                                              TTargetCase{"DotInTheFolderName", "pages.ini\\readme",
                                                                          false},
                                                              TTargetCase{"IniNotLast", "setup.ini.txt", false},
                                                              TTargetCase{"Document", "doc\\index.htm", false})),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == TClickOn::Picture ? "Picture" : "Title") +
                                    std::get<1>(info.param).Name;
                         });

struct TLaunchCase {
    const char* Name;
    // Whole lines of the page definition, placed directly under [IMAGE1], so each needs its own
    // line end.
    const char* Keys;
    TShellRequest Expected; // file relative to the program folder
};

class Launch : public Activation, public ::testing::WithParamInterface<std::tuple<TClickOn, TLaunchCase>> {};

TEST_P(Launch, HandsTheItemsFieldsToTheShellAsStored) {
    const TLaunchCase& c = std::get<1>(GetParam());
    FDisc.WriteContents("autorun.ini", std::string("[IMAGE1]\nTitle=t\n") + c.Keys);
    StartMenuWithPage();
    Click(std::get<0>(GetParam()) == TClickOn::Picture ? static_cast<TControl*>(Picture()) : Title());
    ASSERT_EQ(FShell.Requests.size(), 1u);
    // The disc folder is known only once the fixture runs, so the case holds a relative file and a
    // copy is completed here.
    TShellRequest expected = c.Expected;
    expected.File = Window().Disc().Folder() + expected.File;
    EXPECT_TRUE(SameRequest(FShell.Requests[0], expected));
}

// A missing key and an empty key give the same request, with empty strings and not absent values.
// The working folder is passed on as written: "Install\Tools" is not joined to the disc folder,
// although the file beside it is, and "C:\Temp" stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Fields, Launch,
    ::testing::Combine(
        ::testing::Values(TClickOn::Picture, TClickOn::Title),
        ::testing::Values(TLaunchCase{"OnlyTheFile", "ShellFile=setup.exe\n", {"", "setup.exe", "", ""}},
                          TLaunchCase{"EmptyKeys",
                                      "ShellFile=setup.exe\nShellOperation=\nShellParameters=\nShellDirectory=\n",
                                      {"", "setup.exe", "", ""}},
                          TLaunchCase{"Everything",
                                      "ShellFile=Install\\setup.exe\nShellOperation=print\n"
                                      "ShellParameters=/s \"a b\"\nShellDirectory=Install\\Tools\n",
                                      {"print", "Install\\setup.exe", "/s \"a b\"", "Install\\Tools"}},
                          TLaunchCase{"AbsoluteFolderUnchanged",
                                      "ShellFile=a.txt\nShellDirectory=C:\\Temp\n",
                                      {"", "a.txt", "", "C:\\Temp"}})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param) == TClickOn::Picture ? "Picture" : "Title") +
               std::get<1>(info.param).Name;
    });

// The item has a file for English alone and no language is chosen, so in the language shown at the
// start there is nothing to open. Both the picture and its title are tried.
TEST_F(Activation, ItemWithoutTargetDoesNothing) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nTitle=t\nShellFileEng=english.pdf\n");
    StartMenuWithPage();
    Click(Picture());
    Click(Title());
    ExpectNothingStarted();
}

// The two items cover both ways a click can go: a.pdf would ask or launch, and b.ini would request
// a page. The checks come after busy has ended, so a click that was merely put off would not be
// noticed unless it took effect at once.
TEST_F(Activation, ClicksWhileBusyAreIgnored) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nTitle=t\nShellFile=a.pdf\n"
                                       "[IMAGE2]\nLeft=100\nTitle=u\nShellFile=b.ini\n");
    StartMenuWithPage();
    Window().PageBuilder().SetBusy(true);
    Click(Picture());
    Click(Title());
    Click(Find<TItemPicture>("Picture2"));
    Click(Find<TItemTitle>("Title2"));
    Window().PageBuilder().SetBusy(false);
    ExpectNothingStarted();
}

TEST_F(Activation, ClicksWithoutTheContentsFolderAreRememberedUntilItIsBack) {
    FDisc.WriteContents("autorun.ini", "[FORM]\nAcrobatReaderPol=1\n[IMAGE1]\nTitle=t\nShellFile=a.pdf\n"
                                       "[IMAGE2]\nLeft=100\nTitle=u\nShellFile=b.ini\n");
    StartMenuWithPage();
    FDisc.Remove("Contents");
    // The type is spelled out because the list mixes pictures and titles, from which no common
    // type could be deduced.
    for (const TControl* item : std::initializer_list<const TControl*>{
             Picture(), Title(), Find<TItemPicture>("Picture2"), Find<TItemTitle>("Title2")}) {
        // Cleared before each click, so that each item has to notice the missing folder by itself
        // and does not profit from the one before.
        Window().Disc().SetContentsMissing(false);
        Click(item);
        EXPECT_TRUE(Window().Disc().ContentsMissing()) << item->Name();
    }
    // Also shows that the clicks made no page request, although two of the items lead to b.ini.
    ExpectNothingStarted();

    FDisc.MakeFolder("Contents");
    // The title is used because it opens a PDF without a question, even with the Polish offer set.
    // The folder is back but empty, which is enough to clear the flag.
    Click(Title());
    EXPECT_FALSE(Window().Disc().ContentsMissing());
    // One request for this click; the four clicks made while the folder was missing are not made
    // up for.
    EXPECT_EQ(FShell.Requests.size(), 1u);
}

TEST_F(Activation, GaugeFillsInFiveStepsAndDisappearsAtTheSixth) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFile=a.txt\n");
    StartMenuWithPage();
    Click(Picture());
    const int expected[] = {0, 20, 40, 60, 80, 100};
    // Each round looks first and then moves the clock on by one step. The bar is full at 1000 ms
    // and still visible; the sixth step, at 1200 ms, hides it and stops the timer.
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step * 200);
        EXPECT_TRUE(GaugeShown());
        EXPECT_TRUE(Window().LaunchGaugeTimer->Enabled());
        EXPECT_EQ(Window().LaunchGaugeBar->PercentDone(), expected[step]);
        if (step == 2) {
            // The bar covers two fifths of the field inside the border.
            const std::unique_ptr<TBitmap> shot = RenderForm(Window());
            const TRect gauge = Window().LaunchGaugeBar->FormRect();
            // Halfway down the bar, clear of its upper and lower border.
            const int y = (gauge.Top + gauge.Bottom) / 2;
            EXPECT_EQ(shot->Pixel(gauge.Left + 5, y), clBlue);
            // The border takes one pixel on each side, and two fifths of the rest are filled at 40
            // percent. For a width of 102 that is 100 * 2 / 5 = 40, and the pixel looked at is 36
            // from the left, just short of the end of the fill. The last check looks near the
            // right edge, which must still be white.
            EXPECT_EQ(shot->Pixel(gauge.Left + (gauge.Width() - 2) * 2 / 5 - 4, y), clBlue);
            EXPECT_EQ(shot->Pixel(gauge.Right - 6, y), clWhite);
        }
        Clock().Advance(200);
    }
    EXPECT_FALSE(GaugeShown());
    EXPECT_FALSE(Window().LaunchGaugeTimer->Enabled());
    // Five more step lengths, to show that the gauge does not come back once it is done.
    Clock().Advance(1000);
    EXPECT_FALSE(GaugeShown());
}

TEST_F(Activation, SecondClickStartsTheGaugeAgainOnTheSameRhythm) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFile=a.txt\n");
    StartMenuWithPage();
    Click(Picture());
    // Steps have come at 200, 400 and 600 ms, which makes 60 percent, and the next is due at 800.
    // Stopping between two steps is what lets the test tell a timer that keeps running from one
    // that is restarted.
    Clock().Advance(700);
    ASSERT_EQ(Window().LaunchGaugeBar->PercentDone(), 60);
    Click(Picture());
    EXPECT_EQ(Window().LaunchGaugeBar->PercentDone(), 0);
    // The running timer is not restarted: the next step comes 100 ms later, then every 200 ms.
    Clock().Advance(100);
    const int expected[] = {20, 40, 60, 80, 100};
    // The second click came at 700 ms, so these values appear at 800, 1000, 1200, 1400 and 1600
    // ms, and the gauge is gone at 1800. A restarted timer would still show 0 at the first check.
    for (int percent : expected) {
        EXPECT_TRUE(GaugeShown()) << percent;
        EXPECT_EQ(Window().LaunchGaugeBar->PercentDone(), percent);
        Clock().Advance(200);
    }
    EXPECT_FALSE(GaugeShown());
    // The second click opens the file again, even though the gauge of the first was still showing.
    EXPECT_EQ(FShell.Requests.size(), 2u);
}

} // namespace
