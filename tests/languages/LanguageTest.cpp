// Switching the window to another language with the flags.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "window/MenuWindow.h"

namespace {

// Starts the menu on a page whose items differ by language, switches the language by flag clicks
// or by setting the code directly, and compares the captions, hints, files, pictures, character
// sets and hover state that result. The fixture puts the pictures and the page on the disc before
// the menu starts, and its finders look the items up by name at each call. One parameterised suite
// clicks the four flags, another applies codes that none of those flags stands for. The single
// tests cover repeated clicks, hover looks, a page still being built, the busy state and a removed
// Contents folder.
constexpr std::uint32_t Red = 0x0000FF;
constexpr std::uint32_t Green = 0x00FF00;
constexpr std::uint32_t Blue = 0xFF0000;

// One picture with its title, a free text and a tool button, all differing by language, and
// all four flags in the top bar.
const char* const Page = "[FORM]\npol=1\neng=1\ndou=1\nrus=1\n"
                         "[IMAGE1]\nBitmap1=normal.bmp\nBitmapEng1=english.bmp\nBitmap2=hover.bmp\n"
                         "HintPol=wskazowka\nHintEng=tip\nHintDou=Tipp\nHintRus=podskazka\n"
                         "Text=opis\nTextEng=about\n"
                         "ShellFile=pl.pdf\nShellFileEng=en.pdf\nShellFileRus=ru.pdf\n"
                         "TitlePol=Tytul\nTitleEng=\nTitleDou=Titel\nTitleRus=Zagolovok\n"
                         "[TEXT1]\nTextPol=tekst\nTextEng=text\nTextDou=\nTextRus=tekst ru\n"
                         "[TOOLBUTTON1]\nHint=narzedzie\nHintEng=tool\n";

class Languages : public TMenuFixture {
protected:
    // Everything is written before the menu starts, because the page build reads it. The final
    // check makes sure that all four items exist before a test dereferences what the finders
    // return.
    void StartPage() {
        FDisc.WriteContents("normal.bmp", SolidBmp(4, 4, Red));
        FDisc.WriteContents("english.bmp", SolidBmp(4, 4, Green));
        FDisc.WriteContents("hover.bmp", SolidBmp(4, 4, Blue));
        FDisc.WriteContents("autorun.ini", Page);
        StartMenuWithPage();
        ASSERT_TRUE(Picture() && Title() && Text() && Tool());
    }
    // Near the flag's left edge: the tool button shares the strip and may cover its right part.
    void ClickFlag(TControl* flag) {
        const TRect r = flag->FormRect();
        // The click is only posted here and Pump delivers it, so a test can check the result as
        // soon as ClickFlag returns.
        PostClick(r.Left + 4, (r.Top + r.Bottom) / 2);
        Pump();
    }
    // Item names take the number of their section: [IMAGE1] gives Picture1 and Title1, [TEXT1]
    // gives FreeText1, [TOOLBUTTON1] gives ToolButton1.
    TItemPicture* Picture() const { return Find<TItemPicture>("Picture1"); }
    TItemTitle* Title() const { return Find<TItemTitle>("Title1"); }
    TFreeTextLabel* Text() const { return Find<TFreeTextLabel>("FreeText1"); }
    TItemPicture* Tool() const { return Find<TItemPicture>("ToolButton1"); }
    // Each test bitmap is one solid colour, so a single pixel tells which file is shown: red for
    // normal.bmp, green for english.bmp, blue for hover.bmp.
    TColor Shown() const { return Picture()->Picture()->Bitmap()->Pixel(0, 0); }
};

// What one flag must leave behind. The cases fill the fields by position, so a new field has to be
// added at the same place in each case. An empty Title or Text also means that the item is hidden.
struct TSwitchCase {
    const char* Name;
    const char* Flag;
    int Language;
    int Charset;
    const char* LogoHint;
    const char* BackHint;
    const char* CloseHint;
    const char* Title;
    const char* Text;
    const char* Hint;
    const char* Description;
    const char* Target;
    TColor Picture;
    const char* ToolHint;
};

class FlagSwitch : public Languages, public ::testing::WithParamInterface<TSwitchCase> {};

// The menu starts in language 1, so the Polish case would prove little by itself. The stale values
// set before the click make it show that the current language is applied in full again.
TEST_P(FlagSwitch, PushesTheLanguageToEveryItemAndTheFrame) {
    const TSwitchCase& c = GetParam();
    StartPage();
    // Stale values everywhere, so that each one the switch sets is seen.
    Window().Font()->SetCharset(0);
    Window().DescriptionBox->Font()->SetCharset(0);
    Title()->Font()->SetCharset(0);
    Text()->Font()->SetCharset(0);
    for (TControl* button : {Window().LogoButton, Window().BackButton, Window().CloseButton})
        button->SetHint("stale");
    Window().DescriptionBox->Add("stale");
    // No item of the page has number 77. The switch must put the hovered item back to the empty
    // THoveredItem.
    Window().Hover().SetHovered({77, 0});

    ClickFlag(Find<TControl>(c.Flag));

    EXPECT_EQ(Window().LanguageSwitch().Current(), c.Language);
    EXPECT_EQ(Window().Font()->Charset(), c.Charset);
    EXPECT_EQ(Window().DescriptionBox->Font()->Charset(), c.Charset);
    EXPECT_EQ(Title()->Font()->Charset(), c.Charset);
    EXPECT_EQ(Text()->Font()->Charset(), c.Charset);
    EXPECT_EQ(Window().LogoButton->Hint(), c.LogoHint);
    EXPECT_EQ(Window().BackButton->Hint(), c.BackHint);
    EXPECT_EQ(Window().CloseButton->Hint(), c.CloseHint);
    EXPECT_EQ(Title()->Caption(), c.Title);
    // Visibility follows the caption: English has the key TitleEng with no value, so its title is
    // hidden, while the picture beside it stays visible.
    EXPECT_EQ(Title()->Visible(), *c.Title != 0);
    EXPECT_EQ(Text()->Caption(), c.Text);
    EXPECT_EQ(Text()->Visible(), *c.Text != 0);
    EXPECT_TRUE(Picture()->Visible());
    EXPECT_EQ(Picture()->Hint(), c.Hint);
    EXPECT_EQ(Picture()->Description(), c.Description);
    EXPECT_EQ(Picture()->TargetFile(), c.Target);
    EXPECT_EQ(Shown(), c.Picture);
    EXPECT_EQ(Tool()->Hint(), c.ToolHint);
    EXPECT_TRUE(MenuPage().Description().empty());
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
}

// A key that is absent falls back to the one without a language, a key that is present but empty
// does not. German has no TextDou or ShellFileDou in [IMAGE1] and so gets "opis" and "pl.pdf", but
// the empty TextDou in [TEXT1] hides its free text. Only English has a picture of its own, hence
// the single green case. The frame buttons have hints in Polish and English and empty ones in
// German and Russian.
INSTANTIATE_TEST_SUITE_P(
    Flags, FlagSwitch,
    ::testing::Values(TSwitchCase{"Polish", "PolishFlag", 1, DEFAULT_CHARSET, "Kontakt", "Wstecz", "Zamknij", "Tytul",
                                  "tekst", "wskazowka", "opis", "pl.pdf", Red, "narzedzie"},
                      TSwitchCase{"English", "EnglishFlag", 2, DEFAULT_CHARSET, "Contact Us", "Back", "Close", "",
                                  "text", "tip", "about", "en.pdf", Green, "tool"},
                      TSwitchCase{"German", "GermanFlag", 3, DEFAULT_CHARSET, "", "", "", "Titel", "", "Tipp", "opis",
                                  "pl.pdf", Red, "narzedzie"},
                      TSwitchCase{"Russian", "RussianFlag", 4, RUSSIAN_CHARSET, "", "", "", "Zagolovok", "tekst ru",
                                  "podskazka", "opis", "ru.pdf", Red, "narzedzie"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Languages, StartsInPolishWithItsHints) {
    StartPage();
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
    EXPECT_EQ(Window().LogoButton->Hint(), "Kontakt");
    EXPECT_EQ(Window().BackButton->Hint(), "Wstecz");
    EXPECT_EQ(Window().CloseButton->Hint(), "Zamknij");
    EXPECT_EQ(Title()->Caption(), "Tytul");
}

// Hiding must not be final: the empty TitleEng hides the title, and the German caption has to show
// it again.
TEST_F(Languages, TitleHiddenInOneLanguageComesBackInAnother) {
    StartPage();
    ClickFlag(Window().EnglishFlag);
    EXPECT_FALSE(Title()->Visible());
    EXPECT_TRUE(Picture()->Visible());
    ClickFlag(Window().GermanFlag);
    EXPECT_TRUE(Title()->Visible());
    EXPECT_EQ(Title()->Caption(), "Titel");
}

TEST_F(Languages, TheCurrentFlagAppliesItsLanguageAgain) {
    StartPage();
    Window().DescriptionBox->Add("described");
    Window().Hover().SetHovered({1, 1});
    // The same name with a new picture behind it: only a reload shows it.
    FDisc.WriteContents("normal.bmp", SolidBmp(4, 4, Blue));
    ClickFlag(Window().PolishFlag);
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
    EXPECT_TRUE(MenuPage().Description().empty());
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
    EXPECT_EQ(Shown(), TColor(Blue));
}

TEST_F(Languages, SwitchEndsEveryHoverLook) {
    StartPage();
    // The hover handler is called directly, without a mouse message. The two assertions after it
    // make sure the hover look was really on, or the checks after the switch would pass without
    // proving anything.
    Window().Hover().PictureMouseMove(Picture());
    ASSERT_EQ(Shown(), TColor(Blue));
    ASSERT_EQ(Title()->Font()->Color(), clFuchsia);
    ClickFlag(Window().RussianFlag);
    // There is no BitmapRus1 key, so the normal picture is the red one again.
    EXPECT_EQ(Shown(), TColor(Red));
    EXPECT_EQ(Picture()->PictureState(), TPictureState::Normal);
    EXPECT_EQ(Title()->Font()->Color(), clBlue);
    EXPECT_EQ(Title()->Font()->Size(), 10);
    // The title's look is set directly; what SetState recorded stays.
    EXPECT_EQ(Title()->State(), TTitleState::Highlighted);
    EXPECT_TRUE(MenuPage().Description().empty());
    EXPECT_EQ(Window().Hover().Hovered(), THoveredItem{});
}

TEST_F(Languages, FlagClickDuringAPageBuildIsIgnored) {
    // StartPage would not do here, as it returns with the page already built. The click must be
    // waiting in the queue before the clock advances and the build begins.
    FDisc.WriteContents("autorun.ini", Page);
    StartMenu();
    Window().DescriptionBox->Add("kept");
    // The click is delivered by the build's first message pumping.
    const TRect r = Window().EnglishFlag->FormRect();
    PostClick(r.Left + 4, (r.Top + r.Bottom) / 2);
    Clock().Advance(10);
    ASSERT_NE(Title(), nullptr);
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
    EXPECT_EQ(Title()->Caption(), "Tytul");
    EXPECT_EQ(Window().LogoButton->Hint(), "Kontakt");
    EXPECT_EQ(MenuPage().Description(), std::vector<std::string>{"kept"});
    // Not remembered either.
    Pump();
    EXPECT_EQ(Window().LanguageSwitch().Current(), 1);
}

// Language 4 is used because its character set differs from the Polish one, so an unwanted switch
// would show in the font as well. Both ways in are tried while busy, the flag click and a direct
// Apply. The hovered item {1, 1} survives because only a switch that is carried out clears it.
TEST_F(Languages, NothingIsAppliedWhileBusy) {
    StartPage();
    Window().Hover().SetHovered({1, 1});
    Window().PageBuilder().SetBusy(true);
    MenuPage().ClickFlag(4);
    Window().LanguageSwitch().SetCurrent(4);
    Window().LanguageSwitch().Apply();
    Window().PageBuilder().SetBusy(false);
    EXPECT_EQ(Window().Hover().Hovered(), (THoveredItem{1, 1}));
    EXPECT_EQ(Window().Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Title()->Caption(), "Tytul");
    EXPECT_EQ(Window().LogoButton->Hint(), "Kontakt");
}

// A language outside 1..4 comes only from outside the menu. Applying it changes no language's
// value anywhere: the window and the box draw in the default character set again, titles and
// texts only show or hide by the caption they have, and the logo neither opens an about page nor
// shows the postal address.
class OutsideLanguage : public Languages, public ::testing::WithParamInterface<int> {};

TEST_P(OutsideLanguage, KeepsEveryLanguageValue) {
    StartPage();
    // Russian is the one language here with another character set, so the return of the window and
    // the box to DEFAULT_CHARSET can be seen.
    ClickFlag(Window().RussianFlag);
    for (TControl* button : {Window().LogoButton, Window().BackButton, Window().CloseButton})
        button->SetHint("kept");
    // Hidden by hand so that Apply has something to change: the title's caption is not empty, and
    // it must become visible again.
    Title()->SetVisible(false);
    Window().LanguageSwitch().SetCurrent(GetParam());
    Window().LanguageSwitch().Apply();
    EXPECT_EQ(Window().Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(Window().DescriptionBox->Font()->Charset(), DEFAULT_CHARSET);
    for (TControl* button : {Window().LogoButton, Window().BackButton, Window().CloseButton})
        EXPECT_EQ(button->Hint(), "kept") << button->Name();
    EXPECT_EQ(Title()->Caption(), "Zagolovok");
    EXPECT_EQ(Title()->Font()->Charset(), RUSSIAN_CHARSET);
    EXPECT_TRUE(Title()->Visible());
    EXPECT_EQ(Text()->Caption(), "tekst ru");
    EXPECT_EQ(Picture()->Hint(), "podskazka");
    EXPECT_EQ(Picture()->TargetFile(), "ru.pdf");
    EXPECT_EQ(Tool()->Hint(), "narzedzie");
}

// Here the code is only set, not applied. Enter comes first so that the description can be checked
// before the click, which must start no program and show no gauge.
TEST_P(OutsideLanguage, LogoOpensNothingAndShowsNoAddress) {
    StartPage();
    Window().LanguageSwitch().SetCurrent(GetParam());
    Window().Frame().Button(TFrameButtonKind::Logo).Enter();
    EXPECT_TRUE(MenuPage().Description().empty());
    Window().Frame().Button(TFrameButtonKind::Logo).Click();
    EXPECT_TRUE(FShell.Requests.empty());
    EXPECT_FALSE(Window().LaunchGauge->Visible());
}

// The codes just below and just above 1..4, and a negative one. Test names may not contain a minus
// sign, so -1 is called "Negative".
INSTANTIATE_TEST_SUITE_P(Codes, OutsideLanguage, ::testing::Values(0, 5, -1),
                         [](const auto& info) { return info.param < 0 ? "Negative" : std::to_string(info.param); });

// The folder goes only after the page is built. The English text still appears, so captions come
// from values kept since the build and not from reading the page file again.
TEST_F(Languages, FlagsWorkWithoutTheContentsFolder) {
    StartPage();
    FDisc.Remove("Contents");
    ClickFlag(Window().EnglishFlag);
    EXPECT_EQ(Window().LanguageSwitch().Current(), 2);
    EXPECT_EQ(Text()->Caption(), "text");
    EXPECT_EQ(Window().BackButton->Hint(), "Back");
}

} // namespace
