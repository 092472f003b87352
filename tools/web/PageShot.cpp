// A page of the menu taken down for the site: the window shown by the menu's own code, its
// pixels cut into the chrome and the pictures, its texts read from the labels that draw them,
// and what each click asks of the system.

#include "web/PageShot.h"

#include "authoring/MenuRun.h"

#include "frame/FrameButton.h"
#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "vcl/controls/InputDispatcher.h"
#include "vcl/graphics/FontMetrics.h"
#include "vcl/graphics/GraphicsBackend.h"
#include "window/MenuWindow.h"

#include "platform/CodePages.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Web {

namespace {

// A control's box on the window.
Layout::TBox OnWindow(const TControl& control) {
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
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool EmptyBox(const Layout::TBox& box) {
    return box.Width <= 0 || box.Height <= 0;
}

bool Crop(const TPixels& shot, const Layout::TBox& box, int scale, std::string& png) {
    TPixels part(box.Width * scale, box.Height * scale, 0, true);
    for (int y = 0; y < part.Height; ++y)
        std::copy_n(shot.Row(box.Top * scale + y) + std::ptrdiff_t(box.Left) * scale, part.Width, part.Row(y));
    return GraphicsBackend().EncodePng(part, png);
}

// The window as it shows now at each scale, cut to a box.
bool Photograph(Authoring::TMenuRun& menu, const Layout::TBox& box, TShotPicture& picture) {
    for (size_t i = 0; i < std::size(SiteScales); ++i)
        if (!Crop(menu.Shot(SiteScales[i]), box, SiteScales[i], picture.Png[i])) return false;
    return true;
}

TShotFont ShotFont(const TFont& font) {
    TShotFont shot;
    shot.CharacterHeight = font.CharacterHeight();
    shot.Bold = font.Style() & fsBold;
    shot.Italic = font.Style() & fsItalic;
    shot.Underline = font.Style() & fsUnderline;
    shot.StrikeOut = font.Style() & fsStrikeOut;
    shot.Color = font.Color();
    shot.LineHeight = GraphicsBackend().FontMetrics(font).Height;
    return shot;
}

TShotText ShotText(TLabel& label) {
    return {OnWindow(label), label.DrawnLines(), ShotFont(*label.Font())};
}

// Hides controls for a picture and shows them again when it is taken.
class THidden {
public:
    void Hide(TControl& control) {
        if (!control.Visible()) return;
        control.SetVisible(false);
        FControls.push_back(&control);
    }
    void ShowAll() {
        for (TControl* control : FControls)
            control->SetVisible(true);
        FControls.clear();
    }

private:
    std::vector<TControl*> FControls;
};

// What a click on an item starts, as the site can offer it.
TWebTarget ClickTarget(TMenuWindow& window, const TDiscFolders& folders, const TItemPicture& item) {
    const TClickTarget target = window.Activation().Target(item, TClickedPart::Title);
    const std::string written = Platform::SystemText(item.TargetFile(), item.TextEncoding());
    switch (target.Result) {
    case TClickResult::Nothing:
        return {};
    case TClickResult::PageChange:
        return ClassifyTarget(folders, written, target.Page, true);
    case TClickResult::Launch:
    case TClickResult::ReaderQuestion:
        break;
    }
    return ClassifyTarget(folders, written, target.Launch.File, false);
}

// The disc folder's part of a path the menu opens, as the page would name it.
std::string BelowDisc(const std::string& path, const std::string& discFolder) {
    return path.compare(0, discFolder.size(), discFolder) == 0 ? path.substr(discFolder.size()) : path;
}

void Note(TPageShot& shot, const std::string& what, const TWebTarget& target) {
    if (target.Kind == TTargetKind::Refused) shot.Notes.push_back(what + ": not linked, " + target.Why);
}

} // namespace

bool ShootPage(const TDiscFolders& folders, const std::string& disc, const std::string& pagePath, int languageCode,
               TPageShot& shot, std::string& error) {
    Authoring::TMenuRun menu(disc);
    return menu.ShowPage(pagePath, languageCode, error) &&
           ShootShownPage(menu, folders, languageCode, TShotPictures::Taken, shot, error);
}

bool ShootShownPage(Authoring::TMenuRun& menu, const TDiscFolders& folders, int languageCode, TShotPictures taken,
                    TPageShot& shot, std::string& error) {
    TMenuWindow& window = menu.Window();
    const auto photograph = [&](const Layout::TBox& box, TShotPicture& picture) {
        return taken == TShotPictures::Left || Photograph(menu, box, picture);
    };
    const TLanguage& language = *FindLanguage(languageCode);
    shot = {};
    shot.Title = window.Caption().empty() ? std::string("Velmora") : window.Caption();
    shot.PageColor = window.PageArea->Color();
    shot.DescriptionBox = OnWindow(*window.DescriptionBox);
    shot.DescriptionFont = ShotFont(*window.DescriptionBox->Font());
    shot.DescriptionMargin = TMemo::TextMargin;

    std::vector<TItemPicture*> pictures;
    std::vector<TItemPicture*> toolButtons;
    std::map<int, TItemTitle*> titles;
    std::vector<TFreeTextLabel*> texts;
    ForEachItem<TItemPicture>(window, [&](TItemPicture& item) {
        if (Layout::IsPageItem(item.Tag)) pictures.push_back(&item);
        if (item.Tag >= Layout::ToolButtonTag(Layout::FirstToolButton) &&
            item.Tag <= Layout::ToolButtonTag(Layout::LastToolButton) && item.Showing())
            toolButtons.push_back(&item);
    });
    ForEachItem<TItemTitle>(window, [&](TItemTitle& title) { titles[title.Tag] = &title; });
    ForEachItem<TFreeTextLabel>(window, [&](TFreeTextLabel& text) { texts.push_back(&text); });
    std::sort(pictures.begin(), pictures.end(), [](auto* a, auto* b) { return a->Tag < b->Tag; });
    std::sort(texts.begin(), texts.end(), [](auto* a, auto* b) { return a->Tag < b->Tag; });

    // The texts are the site's own; the pictures are cut from the window without them.
    THidden textsHidden;
    for (auto& [tag, title] : titles)
        textsHidden.Hide(*title);
    for (TFreeTextLabel* text : texts)
        textsHidden.Hide(*text);

    const Layout::TBox pageArea = OnWindow(*window.PageArea);
    for (TItemPicture* picture : pictures) {
        TShotItem item;
        item.Number = picture->Tag;
        item.Box = picture->Showing() ? Intersect(OnWindow(*picture), pageArea) : Layout::TBox{};
        if (!EmptyBox(item.Box) && !photograph(item.Box, item.Normal)) {
            error = "cannot encode a picture";
            return false;
        }
        item.Hint = DrawnText(picture->Hint(), language.Charset, picture->TextEncoding());
        shot.Items.push_back(std::move(item));
    }

    // Each item under the pointer in turn: its hover picture, its title's look, its description.
    for (size_t i = 0; i < pictures.size(); ++i) {
        TItemPicture& picture = *pictures[i];
        TShotItem& item = shot.Items[i];
        window.Hover().PictureMouseMove(&picture);
        const TFont& boxFont = *window.DescriptionBox->Font();
        for (const std::string& line : window.DescriptionBox->Lines())
            item.Description.push_back(DrawnText(line, boxFont.Charset(), window.DescriptionBox->TextEncoding()));
        if (const auto title = titles.find(picture.Tag); title != titles.end()) {
            item.HoverTitleFont = ShotFont(*title->second->Font());
            item.HoverTitleLines = title->second->DrawnLines();
        }
        if (picture.PictureState() == TPictureState::Hover && picture.Showing()) {
            item.HoverBox = Intersect(OnWindow(picture), pageArea);
            item.Hover.emplace();
            if (!EmptyBox(item.HoverBox) && !photograph(item.HoverBox, *item.Hover)) {
                error = "cannot encode a picture";
                return false;
            }
        }
        window.Hover().Reset();
    }
    window.Hover().Reset();
    ForEachItem<TItemPicture>(window, [](TItemPicture& item) { item.SetState(0); });

    // The chrome: everything but the page's items and Close, which a site has no use for.
    THidden itemsHidden;
    for (TItemPicture* picture : pictures)
        itemsHidden.Hide(*picture);
    itemsHidden.Hide(*window.CloseFace);
    itemsHidden.Hide(*window.CloseButton);
    if (!photograph({0, 0, Layout::WindowWidth, Layout::WindowHeight}, shot.Chrome)) {
        error = "cannot encode the window";
        return false;
    }
    // The frame's buttons and links under the pointer: another face, another colour.
    std::map<TFrameButtonKind, TShotPicture> frameHovers;
    for (const TFrameButtonKind kind :
         {TFrameButtonKind::WebLink, TFrameButtonKind::MailLink, TFrameButtonKind::Logo, TFrameButtonKind::Back}) {
        TFrameButton& button = window.Frame().Button(kind);
        if (!button.Control().Showing()) continue;
        button.Enter();
        if (!photograph(OnWindow(button.Control()), frameHovers[kind])) {
            error = "cannot encode a picture";
            return false;
        }
        button.Leave();
    }
    if (!photograph(OnWindow(*window.LogoButton), shot.Icon)) {
        error = "cannot encode a picture";
        return false;
    }
    itemsHidden.ShowAll();
    textsHidden.ShowAll();

    for (size_t i = 0; i < pictures.size(); ++i)
        if (const auto title = titles.find(pictures[i]->Tag); title != titles.end() && title->second->Showing())
            shot.Items[i].Title = ShotText(*title->second);
    for (TFreeTextLabel* text : texts)
        if (text->Showing()) shot.Texts.push_back(ShotText(*text));

    // The keyboard's stops in the menu's order, and what the menu tells a screen reader of each.
    const std::vector<TControl*> stops = window.Input().FocusOrder();
    const auto placeOf = [&](const TControl& control) {
        const auto at = std::find(stops.begin(), stops.end(), &control);
        return at == stops.end() ? -1 : int(at - stops.begin());
    };
    for (size_t i = 0; i < pictures.size(); ++i) {
        shot.Items[i].FocusPlace = placeOf(*pictures[i]);
        if (shot.Items[i].FocusPlace >= 0) shot.Items[i].Spoken = window.AccessibleInfo(*pictures[i]);
    }
    shot.FocusColor = window.FocusColor;
    shot.FocusHalo = window.FocusHaloColor;

    // What the clicks start.
    for (size_t i = 0; i < pictures.size(); ++i) {
        shot.Items[i].Target = ClickTarget(window, folders, *pictures[i]);
        Note(shot, "picture " + std::to_string(pictures[i]->Tag), shot.Items[i].Target);
    }
    // The frame's stops, each named as the menu names it to a screen reader.
    const auto frameLink = [&](TControl& control, int flagLanguage, const TWebTarget& target,
                               std::optional<TShotPicture> hover) {
        TShotLink link;
        link.Box = OnWindow(control);
        link.Spoken = window.AccessibleInfo(control);
        link.FocusPlace = placeOf(control);
        link.Hint = DrawnText(control.Hint(), control.Font()->Charset(), control.TextEncoding());
        link.Language = flagLanguage;
        link.Target = target;
        link.Hover = std::move(hover);
        return link;
    };
    for (const TLanguage& flagLanguage : Languages()) {
        TImage* flag = flagLanguage.Flag(window);
        if (flag->Showing()) shot.Links.push_back(frameLink(*flag, flagLanguage.Code, {}, {}));
    }
    for (TItemPicture* button : toolButtons) {
        TShotLink link = frameLink(*button, 0, ClickTarget(window, folders, *button), {});
        Note(shot, "tool button " + std::to_string(button->Tag - Layout::ToolButtonTag(0)), link.Target);
        window.Hover().PictureEnter(button);
        const TFont& boxFont = *window.DescriptionBox->Font();
        for (const std::string& line : window.DescriptionBox->Lines())
            link.Description.push_back(DrawnText(line, boxFont.Charset(), window.DescriptionBox->TextEncoding()));
        window.Hover().Reset();
        if (link.Target.Kind != TTargetKind::None) shot.Links.push_back(std::move(link));
    }
    if (window.BackButton->Showing()) {
        const TClickTarget back = window.Frame().Button(TFrameButtonKind::Back).Target();
        shot.Links.push_back(frameLink(*window.BackButton, 0, ClassifyTarget(folders, "autorun.ini", back.Page, true),
                                       frameHovers[TFrameButtonKind::Back]));
    }
    const std::string discFolder = window.Disc().Folder();
    const struct {
        TFrameButtonKind Kind;
        TLabel* Control;
    } frameLinks[] = {{TFrameButtonKind::Logo, window.LogoButton},
                      {TFrameButtonKind::WebLink, window.WebLink},
                      {TFrameButtonKind::MailLink, window.MailLink}};
    for (const auto& [kind, control] : frameLinks) {
        if (!control->Showing()) continue;
        const TClickTarget target = window.Frame().Button(kind).Target();
        if (target.Result != TClickResult::Launch) continue;
        const std::string& opened = target.Launch.File;
        TShotLink link = frameLink(*control, 0, ClassifyTarget(folders, BelowDisc(opened, discFolder), opened, false),
                                   frameHovers[kind]);
        Note(shot, link.Spoken.Name, link.Target);
        shot.Links.push_back(std::move(link));
    }

    return true;
}

} // namespace Web
