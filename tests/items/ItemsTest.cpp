// Picture items, titles and free texts on their own: paths, languages and looks.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The item under test carries this tag, so SetState with it means that this item is hovered.
// OtherTag stands for any other item.
constexpr int OwnTag = 5;
constexpr int OtherTag = 9;

// A picture item whose two picture files are written afresh before every step, each time in new
// colours, so the pixel on screen tells which file was loaded and at which step.
class ItemPictures : public TAppFixture {
protected:
    // The item is created after the base class has set up and destroyed before it tears down, so
    // it lives wholly within the base fixture's set-up.
    void SetUp() override {
        TAppFixture::SetUp();
        // No owner is passed, which leaves the unique_ptr as the only one to delete the item.
        FItem = std::make_unique<TItemPicture>(nullptr);
        FItem->Tag = OwnTag;
    }
    void TearDown() override {
        FItem.reset();
        TAppFixture::TearDown();
    }
    std::string Path(const std::string& name) const { return FDisc.Root() + "/" + name; }
    // The generation goes into the blue byte and the kind into the green one: 'N' at generation 1
    // gives 0x30 and 0x40, so 0x304022. Generations up to 7 fit, as 7 gives 0xF0 while 8 would
    // spill out of the byte.
    static TColor Colour(char kind, int generation) {
        return TColor((generation * 0x20 + 0x10) << 16 | (kind == 'N' ? 0x40 : 0x80) << 8 | 0x22);
    }
    // The file names stay the same and only their contents change, so the item cannot notice the
    // rewrite unless it loads again.
    void Repaint(int generation) {
        FDisc.Write("normal.bmp", SolidBmp(4, 4, Colour('N', generation)));
        FDisc.Write("hover.bmp", SolidBmp(4, 4, Colour('H', generation)));
    }
    // The colour on screen, or nothing while the item shows no picture.
    std::optional<TColor> Shown() {
        // A width of 0 means that there is no picture. It is reported as nothing rather than as a
        // colour, so it cannot be mixed up with a black pixel.
        if (FItem->Picture()->Width() == 0) return std::nullopt;
        // One pixel is enough because each file is filled with a single colour.
        return FItem->Picture()->Bitmap()->Pixel(0, 0);
    }
    // All four languages get the same files, so changing the language alters when a file is loaded
    // but not which one. An empty name has to stay empty, since Path would turn it into the path
    // of the disc's root.
    void Names(const std::string& normal, const std::string& hover) {
        TItemKeys keys;
        keys.Normal.Lang.fill(normal.empty() ? "" : Path(normal));
        keys.Hover.Lang.fill(hover.empty() ? "" : Path(hover));
        FItem->SetKeys(keys);
    }

    TTestDisc FDisc;
    std::unique_ptr<TItemPicture> FItem;
};

// Langue makes the step call SetLanguage, State makes it call SetState.
enum class TOp { Langue, State };

// Argument is a language number or a tag, depending on Op. State is the picture state expected
// after the step, which can change even when nothing was loaded.
struct TStep {
    TOp Op;
    int Argument;
    char Loaded; // 'N' the normal file, 'H' the hover file, '-' nothing loaded
    TPictureState State;
};

// An empty Normal or Hover means that the item has no such picture, unlike a name whose file is
// missing.
struct TPictureCase {
    const char* Name;
    const char* Normal;
    const char* Hover;
    std::vector<TStep> Steps;
};

class PictureStates : public ItemPictures, public ::testing::WithParamInterface<TPictureCase> {};

TEST_P(PictureStates, LoadEachPictureOnlyWhenItsStateChanges) {
    Names(GetParam().Normal, GetParam().Hover);
    // The expected colour is carried from step to step. It starts as nothing, because an item
    // shows no picture before its first load.
    std::optional<TColor> expected;
    for (size_t i = 0; i < GetParam().Steps.size(); ++i) {
        const TStep& step = GetParam().Steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        const int generation = int(i) + 1;
        // Both files are repainted before the item acts, so any load in this step brings this
        // step's colours.
        Repaint(generation);
        if (step.Op == TOp::Langue)
            FItem->SetLanguage(step.Argument);
        else
            FItem->SetState(step.Argument);
        // For '-' the old colour stays expected, which exposes a needless reload. In
        // HoverLoadsOnceAndNormalLoadsOnce the third step still expects 0x508022 from the second,
        // and loading again would show 0x708022.
        if (step.Loaded != '-') expected = Colour(step.Loaded, generation);
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(FItem->PictureState(), step.State);
    }
}

// The state follows the request and not the success of the load: a missing hover file still leads
// to Hover, and a repeated call keeps it. A language outside 1 to 4 reloads the normal picture and
// ends the hover look.
INSTANTIATE_TEST_SUITE_P(Items, PictureStates,
                         ::testing::Values(TPictureCase{"StateBeforeFirstLanguageDoesNothing",
                                                        "normal.bmp",
                                                        "hover.bmp",
                                                        {{TOp::State, OwnTag, '-', TPictureState::None},
                                                         {TOp::State, OtherTag, '-', TPictureState::None},
                                                         {TOp::Langue, 1, 'N', TPictureState::Normal}}},
                                           TPictureCase{"HoverLoadsOnceAndNormalLoadsOnce",
                                                        "normal.bmp",
                                                        "hover.bmp",
                                                        {{TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::State, OwnTag, 'H', TPictureState::Hover},
                                                         {TOp::State, OwnTag, '-', TPictureState::Hover},
                                                         {TOp::State, OtherTag, 'N', TPictureState::Normal},
                                                         {TOp::State, OtherTag, '-', TPictureState::Normal}}},
                                           TPictureCase{"LanguageEndsTheHoverLook",
                                                        "normal.bmp",
                                                        "hover.bmp",
                                                        {{TOp::Langue, 2, 'N', TPictureState::Normal},
                                                         {TOp::State, OwnTag, 'H', TPictureState::Hover},
                                                         {TOp::Langue, 3, 'N', TPictureState::Normal}}},
                                           TPictureCase{"LanguageReloadsTheNormalPicture",
                                                        "normal.bmp",
                                                        "hover.bmp",
                                                        {{TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::Langue, 4, 'N', TPictureState::Normal}}},
                                           TPictureCase{"NoHoverNameNeverChanges",
                                                        "normal.bmp",
                                                        "",
                                                        {{TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::State, OwnTag, '-', TPictureState::Normal},
                                                         {TOp::State, OtherTag, '-', TPictureState::Normal}}},
                                           TPictureCase{"NoNamesStillCountAsNormal",
                                                        "",
                                                        "",
                                                        {{TOp::Langue, 1, '-', TPictureState::Normal},
                                                         {TOp::State, OwnTag, '-', TPictureState::Normal}}},
                                           TPictureCase{"HoverThatFailsKeepsTheNormalPicture",
                                                        "normal.bmp",
                                                        "missing.bmp",
                                                        {{TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::State, OwnTag, '-', TPictureState::Hover},
                                                         {TOp::State, OwnTag, '-', TPictureState::Hover},
                                                         {TOp::State, OtherTag, 'N', TPictureState::Normal}}},
                                           TPictureCase{"LanguageOutsideTheRangeReloadsTheCurrentPicture",
                                                        "normal.bmp",
                                                        "hover.bmp",
                                                        {{TOp::Langue, 1, 'N', TPictureState::Normal},
                                                         {TOp::State, OwnTag, 'H', TPictureState::Hover},
                                                         {TOp::Langue, 0, 'N', TPictureState::Normal},
                                                         {TOp::Langue, 5, 'N', TPictureState::Normal},
                                                         {TOp::Langue, -1, 'N', TPictureState::Normal}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Empty Bytes mean that no file is written under this name, as for the missing file and the
// folder.
struct TBadFile {
    const char* Name;
    const char* File;
    std::string Bytes;
};

class FailedLoads : public ItemPictures, public ::testing::WithParamInterface<TBadFile> {};

// The bad file serves as the hover picture of language 1 and the normal picture of language 2, so
// both ways of loading are seen to fail while the first good picture stays on screen.
TEST_P(FailedLoads, LeaveThePictureShownBefore) {
    Repaint(1);
    if (!GetParam().Bytes.empty()) FDisc.Write(GetParam().File, GetParam().Bytes);
    // The folder is made for each case but matters only for the one that names it, where a path
    // exists and yet cannot be read as a file.
    FDisc.MakeFolder("folder.bmp");
    TItemKeys keys;
    keys.Normal.Lang = {Path("normal.bmp"), Path(GetParam().File), "", ""};
    keys.Hover.Lang = {Path(GetParam().File), Path("hover.bmp"), "", ""};
    FItem->SetKeys(keys);
    FItem->SetLanguage(1);
    EXPECT_EQ(Shown(), Colour('N', 1));
    FItem->SetState(OwnTag);
    EXPECT_EQ(Shown(), Colour('N', 1));
    // The failed load still counts as a change of state, though the normal picture is the one on
    // screen.
    EXPECT_EQ(FItem->PictureState(), TPictureState::Hover);
    FItem->SetLanguage(2);
    EXPECT_EQ(Shown(), Colour('N', 1));
    EXPECT_EQ(FItem->PictureState(), TPictureState::Normal);
    // The item already reports the new language's file name, although the pixels still come from
    // the old one.
    EXPECT_EQ(FItem->NormalPicture(), Path(GetParam().File));
}

// NoDecoder and NoExtension hold a valid bitmap and still have to fail, so the extension decides
// and not the contents. BrokenData is the opposite, a proper extension on bytes that are no
// bitmap.
INSTANTIATE_TEST_SUITE_P(Files, FailedLoads,
                         ::testing::Values(TBadFile{"Missing", "gone.bmp", ""},
                                           TBadFile{"NoDecoder", "picture.png", SolidBmp(4, 4, 0x0000FF)},
                                           TBadFile{"BrokenData", "broken.bmp", "BM not really a bitmap"},
                                           TBadFile{"Folder", "folder.bmp", ""},
                                           TBadFile{"NoExtension", "picture", SolidBmp(4, 4, 0x0000FF)}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The keys hold four values per language for the pictures, hint, description and file, and a
// single one for the operation, parameters and directory. Each value names its language, so a
// mix-up shows at once.
TEST_F(ItemPictures, SetLangueTakesTheLanguagesValuesAndKeepsTheShared) {
    TItemKeys keys;
    keys.Normal.Lang = {"n1", "n2", "n3", "n4"};
    keys.Hover.Lang = {"h1", "h2", "h3", "h4"};
    keys.Hint = {"base", {"hint1", "hint2", "hint3", "hint4"}};
    keys.Description.Lang = {"d1", "d2", "d3", "d4"};
    keys.File.Lang = {"f1", "f2", "f3", "f4"};
    keys.Operation = "print";
    keys.Parameters = "-x";
    keys.Directory = "dir";
    FItem->SetKeys(keys);
    FItem->SetLanguage(2);
    EXPECT_EQ(FItem->NormalPicture(), "n2");
    EXPECT_EQ(FItem->HoverPicture(), "h2");
    EXPECT_EQ(FItem->Hint(), "hint2");
    EXPECT_EQ(FItem->Description(), "d2");
    EXPECT_EQ(FItem->TargetFile(), "f2");
    // Taking over a language's hint must not overwrite the base text kept in the keys.
    EXPECT_EQ(FItem->Keys().Hint.Base, "base");
    EXPECT_EQ(FItem->Operation(), "print");
    EXPECT_EQ(FItem->Parameters(), "-x");
    EXPECT_EQ(FItem->Directory(), "dir");
    // 0 and 5 lie just outside the range of 1 to 4, the others further away. The values of
    // language 2 have to survive all of them.
    for (int outside : {0, 5, 256, -3}) {
        FItem->SetLanguage(outside);
        EXPECT_EQ(FItem->NormalPicture(), "n2") << outside;
        EXPECT_EQ(FItem->Hint(), "hint2") << outside;
        EXPECT_EQ(FItem->Description(), "d2") << outside;
        EXPECT_EQ(FItem->TargetFile(), "f2") << outside;
    }
    // A valid language after the refused ones shows that the item still switches.
    FItem->SetLanguage(4);
    EXPECT_EQ(FItem->HoverPicture(), "h4");
    EXPECT_EQ(FItem->TargetFile(), "f4");
}

TEST_F(ItemPictures, DrawingOnAnItemWithoutNamesSurvivesLanguagesAndStates) {
    // The size comes first, because asking an empty image for its canvas creates a bitmap as large
    // as the control. At 6 by 6 the pixel at 1,1 exists.
    FItem->SetBounds(0, 0, 6, 6);
    (void)FItem->Canvas();
    // This pixel is the marker: if a language or state change cleared or replaced the bitmap, it
    // would be gone at the end.
    FItem->Picture()->Bitmap()->SetPixel(1, 1, 0x123456);
    FItem->Tag = 100;
    FItem->SetLanguage(3);
    // The first call uses the item's own tag and the second a foreign one. Without a hover name
    // neither may load anything or leave the normal state.
    FItem->SetState(100);
    FItem->SetState(7);
    EXPECT_EQ(FItem->Picture()->Bitmap()->Pixel(1, 1), TColor(0x123456));
    EXPECT_EQ(FItem->PictureState(), TPictureState::Normal);
}

class TitleLooks : public TAppFixture {};

// Unlike the pictures, which load only on a change of state, a title sets its colour and size
// again on each call. The doubled first row checks this, since its state does not change the
// second time.
TEST_F(TitleLooks, SetStateAppliesTheLookEveryTime) {
    TItemTitle title(nullptr);
    title.Tag = OwnTag;
    EXPECT_EQ(title.State(), TTitleState::None);
    struct TLook {
        int Tag;
        TColor Color;
        int Size;
        TTitleState Highlight;
    };
    const TLook looks[] = {{OwnTag, clFuchsia, 12, TTitleState::Highlighted},
                           {OwnTag, clFuchsia, 12, TTitleState::Highlighted},
                           {OtherTag, clBlue, 10, TTitleState::Normal},
                           {0, clBlue, 10, TTitleState::Normal},
                           {OwnTag, clFuchsia, 12, TTitleState::Highlighted}};
    for (const TLook& look : looks) {
        // Something else changed the font meanwhile: the look is applied anyway.
        title.Font()->SetColor(clBlack);
        // Size 30 and black belong to neither look, so a call that skipped the font would be
        // noticed.
        title.Font()->SetSize(30);
        title.SetState(look.Tag);
        EXPECT_EQ(title.Font()->Color(), look.Color) << look.Tag;
        EXPECT_EQ(title.Font()->Size(), look.Size) << look.Tag;
        EXPECT_EQ(title.State(), look.Highlight) << look.Tag;
    }
}

// Titles and free texts switch their captions the same way.
enum class TLabelKind { Title, Text };

// Before is the caption the label holds when the language is set. The last three fields are what
// it must show afterwards.
struct TCaptionCase {
    const char* Name;
    const char* Before;
    int Language;
    const char* Caption;
    int Charset;
    bool Visible;
};

class Captions : public TAppFixture, public ::testing::WithParamInterface<std::tuple<TLabelKind, TCaptionCase>> {
protected:
    // Character set 0 and the wrong visibility for its caption, so that every change is seen.
    std::unique_ptr<TLabel> MakeLabel(const std::array<AnsiString, 4>& captions, const std::string& caption) {
        // The captions are set through the concrete class, since the two kinds share only TLabel
        // here. The current caption follows afterwards and is the one a refused language has to
        // keep.
        std::unique_ptr<TLabel> label;
        if (std::get<0>(GetParam()) == TLabelKind::Title) {
            auto title = std::make_unique<TItemTitle>(nullptr);
            title->SetCaptions(captions);
            label = std::move(title);
        } else {
            auto text = std::make_unique<TFreeTextLabel>(nullptr);
            text->SetCaptions(captions);
            label = std::move(text);
        }
        label->SetCaption(caption);
        label->Font()->SetCharset(0);
        // A label with text starts hidden and an empty one visible, the reverse of the rule under
        // test, so a call that left the visibility alone would fail.
        label->SetVisible(caption.empty());
        return label;
    }
    // MakeLabel creates only the two kinds, so whatever is not a title can be cast to a free text
    // without a check.
    void SetLanguage(TLabel& label, int language) {
        if (auto* title = dynamic_cast<TItemTitle*>(&label))
            title->SetLanguage(language);
        else
            static_cast<TFreeTextLabel&>(label).SetLanguage(language);
    }
};

// The label starts with charset 0, so the expected charset is reached only if the call really set
// it, and a 0 afterwards means that it was left alone.
TEST_P(Captions, FollowTheLanguageAndShowOnlyWhenNotEmpty) {
    const TCaptionCase& c = std::get<1>(GetParam());
    std::unique_ptr<TLabel> label = MakeLabel({"Tytuł", "", "Titel", "Заголовок"}, c.Before);
    SetLanguage(*label, c.Language);
    EXPECT_EQ(label->Caption(), c.Caption);
    EXPECT_EQ(label->Font()->Charset(), c.Charset);
    EXPECT_EQ(label->Visible(), c.Visible);
}

// Two kinds with seven cases each make fourteen tests. For the languages 0, 5 and -1 the caption
// and charset stay as they were, but the visibility is still corrected: "x" appears and the empty
// caption disappears.
INSTANTIATE_TEST_SUITE_P(
    Languages, Captions,
    ::testing::Combine(::testing::Values(TLabelKind::Title, TLabelKind::Text),
                       ::testing::Values(TCaptionCase{"Polish", "x", 1, "Tytuł", DEFAULT_CHARSET, true},
                                         TCaptionCase{"EnglishEmpty", "x", 2, "", DEFAULT_CHARSET, false},
                                         TCaptionCase{"German", "", 3, "Titel", DEFAULT_CHARSET, true},
                                         TCaptionCase{"Russian", "x", 4, "Заголовок", RUSSIAN_CHARSET, true},
                                         TCaptionCase{"ZeroShowsAKeptCaption", "x", 0, "x", 0, true},
                                         TCaptionCase{"FiveHidesAKeptEmptyCaption", "", 5, "", 0, false},
                                         TCaptionCase{"Negative", "x", -1, "x", 0, true})),
    [](const auto& info) {
        // The kind comes before the case name, as in TitlePolish and TextPolish, because test
        // names within a suite have to be unique.
        return std::string(std::get<0>(info.param) == TLabelKind::Title ? "Title" : "Text") +
               std::get<1>(info.param).Name;
    });

// Russian is set anew before each of the other languages, so each of them has to undo its charset
// by itself.
TEST_F(TitleLooks, CharsetReturnsToDefaultAfterRussian) {
    TItemTitle title(nullptr);
    title.SetCaptions({"p", "e", "d", "r"});
    for (int back : {1, 2, 3}) {
        title.SetLanguage(4);
        EXPECT_EQ(title.Font()->Charset(), RUSSIAN_CHARSET);
        title.SetLanguage(back);
        EXPECT_EQ(title.Font()->Charset(), DEFAULT_CHARSET) << back;
    }
}

// A hover picture may be a metafile: the item shows it and goes back to its bitmap.
class ItemMetafile : public TAppFixture {};

TEST_F(ItemMetafile, HoverPictureIsAMetafile) {
    // The metafile's colour is compared with a tolerance of 40 per channel, because its drawing
    // need not hit pure red. The channel values become int before the subtraction, so a negative
    // difference is handled by abs.
    const auto near = [](TColor a, TColor b) {
        return std::abs(GetRValue(a) - GetRValue(b)) <= 40 && std::abs(GetGValue(a) - GetGValue(b)) <= 40 &&
               std::abs(GetBValue(a) - GetBValue(b)) <= 40;
    };
    std::ifstream clipart(std::string(VELMORA_TEST_DATA_DIR) + "/metafiles/clipart.wmf", std::ios::binary);
    std::ostringstream bytes;
    bytes << clipart.rdbuf();
    // A file that could not be opened leaves the text empty, and the test stops here instead of
    // failing later on the picture.
    ASSERT_FALSE(bytes.str().empty());
    TTestDisc dir;
    TItemPicture item(nullptr);
    // The item, its bitmap and the target in paint all measure 96 by 72, so a point in one is the
    // same point in the others.
    item.SetBounds(0, 0, 96, 72);
    item.Tag = 7;
    TItemKeys keys;
    // Only the first language is filled, which is why the test sets language 1. Write hands back
    // the path that the key needs.
    keys.Normal.Lang[0] = dir.Write("normal.bmp", SolidBmp(96, 72, 0x00FF0000)); // blue
    keys.Hover.Lang[0] = dir.Write("hover.wmf", bytes.str());
    item.SetKeys(keys);
    item.SetLanguage(1);
    // Each call paints onto a fresh bitmap, so nothing from an earlier picture can remain. The
    // point 24,20 is where the clipart is expected to be red.
    auto paint = [&] {
        TBitmap target;
        target.SetSize(96, 72);
        item.Paint(*target.Canvas());
        return target.Pixel(24, 20);
    };
    EXPECT_EQ(paint(), RGBColor(0, 0, 255));
    // 7 is the item's own tag and loads the metafile; 8 below is foreign and brings the bitmap
    // back, whose blue has to match exactly.
    item.SetState(7);
    EXPECT_EQ(item.Picture()->Graphic()->ClassName(), "TMetafile");
    EXPECT_TRUE(near(paint(), RGBColor(255, 0, 0)));
    item.SetState(8);
    EXPECT_EQ(paint(), RGBColor(0, 0, 255));
}

} // namespace
