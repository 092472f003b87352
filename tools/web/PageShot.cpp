// A page of the menu taken down for the site: the page's scene drawn in layers, each picture cut
// from them, its texts read from the labels that draw them, and what each click asks of the
// system from the click rule.

#include "web/PageShot.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "pages/PageLayout.h"
#include "pages/PageReader.h"
#include "pages/TargetRule.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"

#include "platform/CodePages.h"
#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

namespace Web {

namespace {

// A control's box on the window.
Layout::TBox OnWindow(const TControl& control) {
    // Adds up the places of the parents but stops before the topmost one, whose own place is not
    // on the window. A control at 10,5 in a panel at 100,50 gives 110,55 wherever the form itself
    // stands.
    Layout::TBox box{control.Left(), control.Top(), control.Width(), control.Height()};
    for (const TControl* parent = control.Parent(); parent && parent->Parent(); parent = parent->Parent()) {
        box.Left += parent->Left();
        box.Top += parent->Top();
    }
    return box;
}

Layout::TBox Intersect(const Layout::TBox& a, const Layout::TBox& b) {
    const int left = std::max(a.Left, b.Left);
    const int top = std::max(a.Top, b.Top);
    const int right = std::min(a.Right(), b.Right());
    const int bottom = std::min(a.Bottom(), b.Bottom());
    // Boxes that merely touch count as apart and give an empty box, which EmptyBox recognises.
    // {0,0,100,50} and {80,10,100,100} share {80,10,20,40}.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool EmptyBox(const Layout::TBox& box) {
    return box.Width <= 0 || box.Height <= 0;
}

// Cuts a box given in the menu's pixels from a picture drawn at `scale` and encodes it. The box
// must lie within the picture, as nothing is clipped here; items' boxes come already cut to the
// page area.
bool Crop(const TPixels& shot, const Layout::TBox& box, int scale, std::string& png) {
    // A box that covers the whole picture, like the chrome's, is encoded directly without a copy.
    if (box.Left == 0 && box.Top == 0 && box.Width * scale == shot.Width && box.Height * scale == shot.Height)
        return GraphicsBackend().EncodePng(shot, png);
    // Row 0 of the part comes from row Top * scale and column Left * scale: a box at 10,20 drawn
    // at scale 2 starts at column 20 of row 40.
    TPixels part(box.Width * scale, box.Height * scale, 0, true);
    for (int y = 0; y < part.Height; ++y)
        std::copy_n(shot.Row(box.Top * scale + y) + std::ptrdiff_t(box.Left) * scale, part.Width, part.Row(y));
    return GraphicsBackend().EncodePng(part, png);
}

TShotFont ShotFont(const TFont& font) {
    TShotFont shot;
    shot.CharacterHeight = font.CharacterHeight();
    shot.Bold = font.Style() & fsBold;
    shot.Italic = font.Style() & fsItalic;
    shot.Underline = font.Style() & fsUnderline;
    shot.StrikeOut = font.Style() & fsStrikeOut;
    shot.Color = font.Color();
    // The line height comes from the backend's metrics of this font, not from the character
    // height.
    shot.LineHeight = GraphicsBackend().FontMetrics(font).Height;
    return shot;
}

// Reads the label in its present state, so a text at rest has to be taken while nothing is
// highlighted.
TShotText ShotText(TLabel& label) {
    return {OnWindow(label), label.DrawnLines(), ShotFont(*label.Font())};
}

// The disc folder's part of a path the menu opens, as the page would name it.
std::string BelowDisc(const std::string& path, const std::string& discFolder) {
    // With the folder "/cd/", "/cd/docs/a.pdf" becomes "docs/a.pdf". A path that doesn't begin
    // with the folder, such as a web address, comes back unchanged.
    return path.compare(0, discFolder.size(), discFolder) == 0 ? path.substr(discFolder.size()) : path;
}

void Note(TPageShot& shot, const std::string& what, const TWebTarget& target) {
    // Only a refused target is worth a note; an item that leads nowhere passes silently.
    if (target.Kind == TTargetKind::Refused) shot.Notes.push_back(what + ": not linked, " + target.Why);
}

// The scene's pictures at the site's scales: each layer drawn once, each hover in its own box.
class TScenePictures {
public:
    // With `taken` false both Cut and Draw succeed at once and leave the pictures empty, so a shot
    // without pictures goes through the same steps as a full one.
    TScenePictures(const TPageScene& scene, bool taken) : FScene(scene), FTaken(taken) {}

    // A box of a layer as it shows now.
    bool Cut(const Layout::TBox& box, TSceneLayer layer, TShotPicture& picture) {
        if (!FTaken) return true;
        // A layer is drawn at its first Cut and kept, so later cuts show the scene as it was then.
        // Whoever cuts a layer first must do so while the scene is at rest.
        auto& drawn = FDrawn[size_t(layer)];
        for (size_t i = 0; i < std::size(SiteScales); ++i) {
            // A width of 0 marks a picture not drawn yet.
            if (drawn[i].Width == 0) drawn[i] = FScene.Render(SiteScales[i], layer);
            if (!Crop(drawn[i], box, SiteScales[i], picture.Png[i])) return false;
        }
        return true;
    }
    // A box as it shows now, drawn alone: what changed since the layers were drawn.
    bool Draw(const Layout::TBox& box, TSceneLayer layer, TShotPicture& picture) const {
        // Nothing is kept here: each call draws the scene in its present state, which is what a
        // hover look needs.
        if (!FTaken) return true;
        for (size_t i = 0; i < std::size(SiteScales); ++i)
            if (!GraphicsBackend().EncodePng(FScene.RenderBox(SiteScales[i], box, layer), picture.Png[i])) return false;
        return true;
    }

private:
    // The scene must outlive this object; Shoot declares it first.
    const TPageScene& FScene;
    bool FTaken;
    // One slot for each layer and scale, the layer's own value being the index: a further layer
    // needs the 3 raised.
    std::array<std::array<TPixels, std::size(SiteScales)>, 3> FDrawn;
};

// A box of the page area, on the window.
Layout::TBox PageAreaOnWindow(Layout::TBox box) {
    box.Left += Layout::PageArea.Left;
    box.Top += Layout::PageArea.Top;
    return box;
}

// A description as the description box shows it, line by line, UTF-8.
std::vector<std::string> DescriptionLines(const AnsiString& text, const TMemo& box, TTextEncoding encoding) {
    // The menu's own hover code splits the text, so the lines break where the box breaks them;
    // each is then converted with the charset of the box's font.
    std::vector<std::string> lines;
    for (const AnsiString& line : THover::DescriptionLines(text))
        lines.push_back(DrawnText(line, box.Font()->Charset(), encoding));
    return lines;
}

// A picture's resolved name is kept when it names nothing or a file of the disc; one that leads
// out of the disc (through "..", a link or an absolute name) is taken out, and the note says so.
void KeepOnDisc(const TDiscFolders& folders, const std::string& what, std::string& name,
                std::vector<std::string>& notes) {
    if (name.empty()) return;
    const std::string path = Platform::NativePath(name);
    std::error_code ec;
    // A file that isn't there can't be published, so its name stays. The error_code form doesn't
    // throw: a path that can't be examined counts as absent here.
    if (!std::filesystem::exists(path, ec)) return;
    std::string below;
    if (TDiscFolders::Below(folders.Root(), path, below)) return;
    // The note is made before the name is cleared, since it quotes it.
    notes.push_back(what + ": the picture " + Platform::ShownFileName(name) + " lies outside the disc, not shown");
    name.clear();
}

void KeepOnDisc(const TDiscFolders& folders, const std::string& what, TLangValues& names,
                std::vector<std::string>& notes) {
    // The base name and each language's are judged separately, so one outside the disc doesn't
    // cost the others.
    KeepOnDisc(folders, what, names.Base, notes);
    for (std::string& name : names.Lang)
        KeepOnDisc(folders, what, name, notes);
}

// The page with only the disc's own pictures: the site publishes nothing from outside it.
TPageModel OnDiscOnly(TPageModel page, const TDiscFolders& folders, std::vector<std::string>& notes) {
    // `page` is a copy of its own, edited and handed back. This has to happen before a scene is
    // built from the page, so that the scene gets no name that was taken out.
    for (TPictureItem& item : page.Pictures) {
        KeepOnDisc(folders, "picture " + std::to_string(item.Number), item.Keys.Normal, notes);
        KeepOnDisc(folders, "picture " + std::to_string(item.Number), item.Keys.Hover, notes);
    }
    for (TToolButton& button : page.ToolButtons) {
        KeepOnDisc(folders, "tool button " + std::to_string(button.Number), button.Keys.Normal, notes);
        KeepOnDisc(folders, "tool button " + std::to_string(button.Number), button.Keys.Hover, notes);
    }
    // The background is optional; without one there is no name to examine.
    if (page.Settings.Background) KeepOnDisc(folders, "the background", *page.Settings.Background, notes);
    KeepOnDisc(folders, "the logo", page.Publisher.Logo, notes);
    KeepOnDisc(folders, "the logo", page.Publisher.LogoHover, notes);
    return page;
}

} // namespace

// Reads the main page once and keeps it, because its publisher supplies the frame of every page
// shot.
TPageShooter::TPageShooter(const TDiscFolders& folders, const std::string& disc) : FFolders(folders) {
    // The disc must be located before the next line asks it for the main page and the Contents
    // folder.
    FDisc.Locate({}, Platform::AbsoluteFolder(disc));
    FMainPage = OnDiscOnly(ReadPage(FDisc.MainPage(), FDisc.ContentsFolder()), FFolders, FMainNotes);
    // Made from the filtered page, so a logo from outside the disc is already gone from the frame.
    FPublisher = MakePublisher(FMainPage.Publisher, FMainPage.Encoding);
}

// Takes the main page when `pagePath` is empty, else the page defined in that file. On failure it
// returns false with the reason in `error`, and `shot` may be partly filled.
bool TPageShooter::Shoot(const std::string& pagePath, int language, TPageShot& shot, std::string& error) const {
    // The overload below uses the found language without a check of its own, so an unknown number
    // has to be stopped here.
    if (!FindLanguage(language)) {
        error = "the language must be 1 to 4";
        return false;
    }
    TSceneState state;
    state.Shown = language;
    if (pagePath.empty()) {
        if (!Shoot(FMainPage, state, TShotPictures::Taken, shot, error)) return false;
        // Added after the shot, not before, because the inner Shoot empties `shot` first. The
        // notes on left-out pictures go ahead of those on links.
        shot.Notes.insert(shot.Notes.begin(), FMainNotes.begin(), FMainNotes.end());
        return true;
    }
    if (!Platform::FileExists(pagePath)) {
        error = "no page definition " + pagePath;
        return false;
    }
    // Set for a page read from its own file; the main page above is shot with the state's default.
    // The layout below gets this value beside the shown language.
    state.BuiltIn = language;
    std::vector<std::string> notes;
    const TPageModel page = OnDiscOnly(ReadPage(pagePath, FDisc.ContentsFolder()), FFolders, notes);
    if (!Shoot(page, state, TShotPictures::Taken, shot, error)) return false;
    shot.Notes.insert(shot.Notes.begin(), notes.begin(), notes.end());
    return true;
}

// Builds the scene and takes it down in a fixed order: boxes and pictures at rest, each item
// highlighted and put back, the chrome with the frame's hover looks, then texts, keyboard stops
// and targets. The order matters, because a layer is kept from its first cut and the labels are
// read in the state they are in.
bool TPageShooter::Shoot(const TPageModel& page, const TSceneState& state, TShotPictures taken, TPageShot& shot,
                         std::string& error) const {
    const TPageScene scene(page, FPublisher, state);
    TSceneForm& form = scene.Form();
    TScenePictures pictures(scene, taken == TShotPictures::Taken);
    const TLanguage& language = *FindLanguage(state.Shown);
    const TTargetFolders targetFolders{FDisc.Folder(), FDisc.ContentsFolder()};
    // Sets the error and gives false, so that a failing step can return it in one expression.
    const auto failed = [&](const char* what) {
        error = std::string("cannot encode ") + what;
        return false;
    };
    // Whatever the caller's shot held, notes included, is dropped here.
    shot = {};
    shot.Title = form.Caption().empty() ? std::string(TSceneForm::MenuName) : form.Caption();
    shot.PageColor = form.PageArea->Color();
    shot.DescriptionBox = OnWindow(*form.DescriptionBox);
    shot.DescriptionFont = ShotFont(*form.DescriptionBox->Font());
    shot.DescriptionMargin = TMemo::TextMargin;

    // These pointers refer to controls of the scene's form, so they are good as long as `scene`
    // lives.
    std::vector<TItemPicture*> items;
    std::vector<TItemPicture*> toolButtons;
    std::map<int, TItemTitle*> titles;
    std::vector<TFreeTextLabel*> texts;
    ForEachItem<TItemPicture>(form, [&](TItemPicture& item) {
        if (Layout::IsPageItem(item.Tag)) items.push_back(&item);
        // Unlike page items, which are collected hidden or not, a tool button counts only while it
        // shows.
        if (item.Tag >= Layout::ToolButtonTag(Layout::FirstToolButton) &&
            item.Tag <= Layout::ToolButtonTag(Layout::LastToolButton) && item.Showing())
            toolButtons.push_back(&item);
    });
    // A title carries the same Tag as its picture, which is how the two are matched further down.
    ForEachItem<TItemTitle>(form, [&](TItemTitle& title) { titles[title.Tag] = &title; });
    ForEachItem<TFreeTextLabel>(form, [&](TFreeTextLabel& text) { texts.push_back(&text); });
    // Sorted by number, and shot.Items is filled in this order: from here on items[i] and
    // shot.Items[i] are the same item, and the loops below rely on it. Neither list may be
    // reordered or filtered in between.
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->Tag < b->Tag; });
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->Tag < b->Tag; });

    // Every box from the page's layout: at rest, and each item under the pointer.
    // Each picture's size is looked for once: every item's hover asks for the whole page's.
    std::map<std::string, std::optional<TPictureSize>> known;
    // The answer is kept whatever it is, so a picture whose size can't be told isn't looked for
    // again either.
    const auto sizes = [&](const std::string& path) {
        const auto found = known.find(path);
        return found != known.end() ? found->second : known.emplace(path, form.PictureSize(path)).first->second;
    };
    // Lays out the whole page again with `hovered` under the pointer, as the hover picture may
    // have another size or place. The box is cut to the page area; a number the layout doesn't
    // hold gives an empty one.
    const auto boxOf = [&](int number, int hovered) -> Layout::TBox {
        const TPageBoxes boxes = LayoutPage(page, {state.BuiltIn, state.Shown, hovered}, sizes);
        for (const TPictureBoxes& item : boxes.Pictures)
            if (item.Number == number) return Intersect(PageAreaOnWindow(item.Picture), Layout::PageArea);
        return {};
    };
    // The 0 stands for no item under the pointer.
    const TPageBoxes atRest = LayoutPage(page, {state.BuiltIn, state.Shown, 0}, sizes);
    const TMemo& box = *form.DescriptionBox;
    // This loop makes the first cut of the layer without texts, so it must finish before any item
    // is highlighted.
    for (TItemPicture* picture : items) {
        TShotItem item;
        item.Number = picture->Tag;
        for (const TPictureBoxes& placed : atRest.Pictures)
            if (placed.Number == item.Number) item.Box = Intersect(PageAreaOnWindow(placed.Picture), Layout::PageArea);
        if (!EmptyBox(item.Box) && !pictures.Cut(item.Box, TSceneLayer::WithoutTexts, item.Normal))
            return failed("a picture");
        item.Hint = DrawnText(picture->Hint(), language.Charset, picture->TextEncoding());
        item.Description = DescriptionLines(picture->Description(), box, picture->TextEncoding());
        shot.Items.push_back(std::move(item));
    }

    // Each item under the pointer in turn: its hover picture in its own box, its title's look.
    for (size_t i = 0; i < items.size(); ++i) {
        // Highlighting works by telling a control which item is under the pointer: its own number
        // lights it up, 0 puts it back.
        TItemPicture& picture = *items[i];
        TShotItem& item = shot.Items[i];
        picture.SetState(picture.Tag);
        if (const auto title = titles.find(picture.Tag); title != titles.end()) {
            title->second->SetState(picture.Tag);
            // Font and lines are read between the two SetState calls, while the title has its
            // highlighted look.
            item.HoverTitleFont = ShotFont(*title->second->Font());
            item.HoverTitleLines = title->second->DrawnLines();
            title->second->SetState(0);
        }
        // An item without a hover look doesn't reach this state, and its Hover stays unset.
        if (picture.PictureState() == TPictureState::Hover) {
            item.HoverBox = boxOf(picture.Tag, picture.Tag);
            item.Hover.emplace();
            if (!EmptyBox(item.HoverBox) && !pictures.Draw(item.HoverBox, TSceneLayer::WithoutTexts, *item.Hover))
                return failed("a picture");
        }
        // Put back before the next item: where two items overlap, this one would otherwise appear
        // highlighted in the other's picture.
        picture.SetState(0);
    }

    // The chrome, and the frame's buttons and links under the pointer: another face, another colour.
    if (!pictures.Cut({0, 0, Layout::WindowWidth, Layout::WindowHeight}, TSceneLayer::Chrome, shot.Chrome))
        return failed("the window");
    // Filled for the controls that show; the links built at the end take their hover pictures from
    // here by kind.
    std::map<TFrameButtonKind, TShotPicture> frameHovers;
    const std::pair<TFrameButtonKind, TLabel*> frameControls[] = {{TFrameButtonKind::WebLink, form.WebLink},
                                                                  {TFrameButtonKind::MailLink, form.MailLink},
                                                                  {TFrameButtonKind::Logo, form.LogoButton},
                                                                  {TFrameButtonKind::Back, form.BackButton}};
    for (const auto& [kind, control] : frameControls) {
        if (!control->Showing()) continue;
        form.Frame().ShowButtonLook(kind, TButtonLook::Hover);
        const bool drawn = pictures.Draw(OnWindow(*control), TSceneLayer::Chrome, frameHovers[kind]);
        // The look is put back before the result is examined, so that it is restored on failure
        // too and the next control is drawn with this one at rest.
        form.Frame().ShowButtonLook(kind, TButtonLook::Rest);
        if (!drawn) return failed("a picture");
    }
    // Comes from the chrome layer kept above, so the logo is at rest although its hover look has
    // been drawn since.
    if (!pictures.Cut(OnWindow(*form.LogoButton), TSceneLayer::Chrome, shot.Icon)) return failed("a picture");

    // All titles are back at rest by now. A hidden title leaves the item's Title unset, and the
    // page then falls back on the hint.
    for (size_t i = 0; i < items.size(); ++i)
        if (const auto title = titles.find(items[i]->Tag); title != titles.end() && title->second->Showing())
            shot.Items[i].Title = ShotText(*title->second);
    for (TFreeTextLabel* text : texts)
        if (text->Showing()) shot.Texts.push_back(ShotText(*text));

    // The keyboard's stops in the menu's order, and what the menu tells a screen reader of each.
    const std::vector<TControl*> stops = form.Input().FocusOrder();
    // The position in the focus order, from 0: the third stop gives 2. A control the keyboard
    // doesn't reach gives -1, and an item with -1 gets no spoken name.
    const auto placeOf = [&](const TControl& control) {
        const auto at = std::find(stops.begin(), stops.end(), &control);
        return at == stops.end() ? -1 : int(at - stops.begin());
    };
    for (size_t i = 0; i < items.size(); ++i) {
        shot.Items[i].FocusPlace = placeOf(*items[i]);
        if (shot.Items[i].FocusPlace >= 0) shot.Items[i].Spoken = form.AccessibleInfo(*items[i]);
    }
    shot.FocusColor = form.FocusColor;
    shot.FocusHalo = form.FocusHaloColor;

    // What the clicks start, by the click rule.
    const auto clickTarget = [&](const TItemPicture& item) -> TWebTarget {
        // Asks the menu's own rule what a click on the title would do in the shown language,
        // without doing it.
        const TClickTarget target = ResolveTarget(item.Keys(), item.TextEncoding(), state.Shown, targetFolders,
                                                  form.Frame().PageSettings(), TClickedPart::Title, nullptr);
        // The target as the page's author wrote it, handed on beside the resolved one.
        const std::string written = Platform::SystemText(item.TargetFile(), item.TextEncoding());
        switch (target.Result) {
        case TClickResult::Nothing:
            return {};
        case TClickResult::PageChange:
            return ClassifyTarget(FFolders, written, target.Page, true);
        // A launch that the menu would precede with a question is treated like a plain one: both
        // lead to the file itself.
        case TClickResult::Launch:
        case TClickResult::ReaderQuestion:
            break;
        }
        return ClassifyTarget(FFolders, written, target.Launch.File, false);
    };
    for (size_t i = 0; i < items.size(); ++i) {
        shot.Items[i].Target = clickTarget(*items[i]);
        // `items` and shot.Items run side by side, so the note bears the number of the item that
        // gets the target.
        Note(shot, "picture " + std::to_string(items[i]->Tag), shot.Items[i].Target);
    }
    // The frame's stops, each named as the menu names it to a screen reader.
    const auto frameLink = [&](TControl& control, int flagLanguage, const TWebTarget& target,
                               std::optional<TShotPicture> hover) {
        TShotLink link;
        link.Box = OnWindow(control);
        link.Spoken = form.AccessibleInfo(control);
        link.FocusPlace = placeOf(control);
        link.Hint = DrawnText(control.Hint(), control.Font()->Charset(), control.TextEncoding());
        link.Language = flagLanguage;
        link.Target = target;
        link.Hover = std::move(hover);
        return link;
    };
    for (const TLanguage& flagLanguage : Languages()) {
        TImage* flag = flagLanguage.Flag(form);
        // A flag is given an empty target: its language code is enough, as the page writer links
        // it to the same page in that language.
        if (flag->Showing()) shot.Links.push_back(frameLink(*flag, flagLanguage.Code, {}, {}));
    }
    for (TItemPicture* button : toolButtons) {
        // The target is worked out as for an item, since a tool button is the same kind of
        // control.
        TShotLink link = frameLink(*button, 0, clickTarget(*button), {});
        // The difference of the two tags is the button's number, the one the page's definition
        // uses in the other notes.
        Note(shot, "tool button " + std::to_string(button->Tag - Layout::ToolButtonTag(0)), link.Target);
        // Under the pointer a tool button tells its description, else its hint.
        link.Description = DescriptionLines(button->Description().empty() ? button->Hint() : button->Description(), box,
                                            button->TextEncoding());
        // A button that does nothing is dropped here. A refused one stays in the list, already
        // noted above, and is left to the page writer, which skips a link without a place.
        if (link.Target.Kind != TTargetKind::None) shot.Links.push_back(std::move(link));
    }
    if (form.BackButton->Showing()) {
        // Back leads to the main page, so it is classified as a page and not as a file to open.
        const TClickTarget back = ResolveBack(FDisc.MainPage());
        shot.Links.push_back(frameLink(*form.BackButton, 0, ClassifyTarget(FFolders, "autorun.ini", back.Page, true),
                                       frameHovers[TFrameButtonKind::Back]));
    }
    const TPublisher& publisher = form.Frame().Publisher();
    // All three targets are resolved up front, even for a control that is hidden; the loop below
    // then picks out those that count.
    const struct {
        TFrameButtonKind Kind;
        TLabel* Control;
        TClickTarget Target;
    } frameLinks[] = {{TFrameButtonKind::Logo, form.LogoButton, ResolveLogo(state.Shown, targetFolders)},
                      {TFrameButtonKind::WebLink, form.WebLink,
                       ResolveWebLink(publisher.WebAddress.Text, publisher.WebAddress.Encoding)},
                      {TFrameButtonKind::MailLink, form.MailLink,
                       ResolveMailLink(publisher.ContactAddress.Text, publisher.ContactAddress.Encoding)}};
    for (const auto& [kind, control, target] : frameLinks) {
        // A control is linked when it shows and its rule ends in something to open; an address or
        // logo target that gives nothing leaves no link.
        if (!control->Showing() || target.Result != TClickResult::Launch) continue;
        // Refers into `frameLinks`, which lasts until the method returns.
        const std::string& opened = target.Launch.File;
        TShotLink link = frameLink(
            *control, 0, ClassifyTarget(FFolders, BelowDisc(opened, FDisc.Folder()), opened, false), frameHovers[kind]);
        // The note goes by the name a screen reader hears, as these controls have no number.
        Note(shot, link.Spoken.Name, link.Target);
        shot.Links.push_back(std::move(link));
    }
    return true;
}

} // namespace Web
