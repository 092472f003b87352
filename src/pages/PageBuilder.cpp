// Building a page's items from its page definition: background, pictures with titles, free texts.

#include "pages/PageBuilder.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "pages/PageLayout.h"
#include "vcl/core/Trace.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include "scene/SceneForm.h"

#include <algorithm>
#include <memory>

void TPageBuilder::Build(TPageModel page) {
    TSceneHooks& hooks = FScene.Hooks();
    if (!hooks.ContentsStillThere()) return;
    const unsigned generation = FGeneration;
    if (Trace::On()) Trace::Mark("page build start " + page.Path);
    const int componentsBefore = FScene.ComponentCount();
    FBusy = true;
    FPage.reset();
    FBuiltIn = FScene.Language();
    FScene.PageArea->SetColor(page.Settings.Color);
    if (page.Settings.Background) MakeBackground(*page.Settings.Background);
    // Number by number, each number's picture before its text; the disc is looked for before
    // every number, whether or not the page gives it.
    auto picture = page.Pictures.begin();
    auto text = page.Texts.begin();
    for (int i = Layout::FirstPageItem; i <= Layout::LastPageItem; ++i) {
        if (!hooks.ContentsStillThere()) {
            FBusy = false;
            return;
        }
        if (picture != page.Pictures.end() && picture->Number == i) {
            MakePictureItem(*picture++, page.Encoding);
            if (!PumpMessages(generation)) return;
        }
        if (text != page.Texts.end() && text->Number == i) {
            MakeFreeText(*text++, page.Encoding);
            if (!PumpMessages(generation)) return;
        }
    }
    FBusy = false;
    FPage = std::move(page);
    if (Trace::On())
        Trace::Mark("page build end, " + std::to_string(FScene.ComponentCount() - componentsBefore) + " items");
}

void TPageBuilder::Clear() {
    // A close that comes in the middle of this takes the page over from here.
    ++FGeneration;
    FBusy = true;
    FPage.reset();
    // Where the walk may start: no component before it is an item, for as long as the one just
    // before it stays in its place (components are only ever added at the end).
    int from = 0;
    TWeak<TComponent> beforeFrom;
    for (;;) {
        FScene.Hooks().HandleMessages();
        if (from > FScene.ComponentCount() || (from > 0 && FScene.Components(from - 1) != beforeFrom.Get())) from = 0;
        TComponent* item = nullptr;
        // The first item left, whatever its class.
        int i = from;
        for (; i < FScene.ComponentCount() && !item; ++i) {
            TComponent* c = FScene.Components(i);
            if (auto* title = AsItem<TItemTitle>(c)) {
                title->OnClick = nullptr;
                item = c;
            } else if (auto* img = AsItem<TItemPicture>(c)) {
                img->OnClick = nullptr;
                img->OnMouseMove = nullptr;
                item = c;
            } else if (auto* text = AsItem<TFreeTextLabel>(c)) {
                text->OnClick = nullptr;
                text->OnMouseMove = nullptr;
                item = c;
            }
        }
        if (!item) break;
        from = i - 1;
        beforeFrom = from > 0 ? FScene.Components(from - 1) : nullptr;
        delete item;
        FScene.Hooks().HandleMessages();
    }
    FBusy = false;
}

bool TPageBuilder::Interrupted(unsigned generation) const {
    return FScene.Hooks().Closed() || FScene.Closing() || generation != FGeneration;
}

bool TPageBuilder::PumpMessages(unsigned generation) {
    FScene.Hooks().HandleMessages();
    return !Interrupted(generation);
}

void TPageBuilder::MakeBackground(const AnsiString& path) {
    TBitmap tile;
    auto* background = new TItemPicture(&FScene, &FScene.Pictures());
    background->SetParent(FScene.PageArea);
    background->SetName("PageBackground");
    background->SetAlign(alClient);
    background->Tag = Layout::BackgroundTag;
    background->SendToBack();
    try {
        // A background held in memory stands for its file.
        if (const auto* held = dynamic_cast<const TBitmap*>(FScene.Pictures().Held(path)))
            tile.Assign(*held);
        else
            tile.LoadFromFile(path);
        // A bitmap without pixels cannot be tiled: the steps would not advance.
        if (tile.Width() <= 0 || tile.Height() <= 0) return;
        // Tiled into a bitmap of its own and handed over once, so that the item hears of one
        // change however small the tile: one band of tiles, then its rows repeated downwards.
        auto tiled = std::make_unique<TBitmap>();
        tiled->SetSize(background->Width(), background->Height());
        for (int x = 0; x < tiled->Width(); x += tile.Width())
            tiled->Canvas()->Draw(x, 0, tile);
        TPixels& pixels = tiled->Pixels();
        for (int y = tile.Height(); y < pixels.Height; ++y)
            std::copy_n(pixels.Row(y - tile.Height()), pixels.Width, pixels.Row(y));
        background->Picture()->SetGraphic(std::move(tiled));
    } catch (const Exception&) {
        // No such file or not a bitmap: the page colour shows through what was tiled so far.
    }
}

void TPageBuilder::MakePictureItem(const TPictureItem& item, TTextEncoding encoding) {
    const int number = item.Number;
    auto* img = new TItemPicture(&FScene, &FScene.Pictures());
    img->SetParent(FScene.PageArea);
    img->SetName(PictureName(number));
    img->Tag = number;
    FScene.Hooks().BindPicture(*img);
    img->SetTabOrder(number);
    img->SetShowHint(true);
    img->SetVisible(true);
    const Layout::TBox placed = PlacedPictureBox(item);
    img->SetBounds(placed.Left, placed.Top, placed.Width, placed.Height);
    img->SetTakesPictureSize(item.AutoSize);
    img->SetCenter(item.Center);
    img->SetTransparent(item.Transparent);
    img->SetProportional(item.Proportional);
    img->SetShowHint(item.ShowHint);
    img->SetStretch(item.Stretch);
    img->SetTextEncoding(encoding);
    img->SetKeys(item.Keys);
    // The picture as it loads sizes a box that takes its picture's size; the title goes under it.
    img->SetLanguage(FScene.Language());
    const Layout::TBox box{img->Left(), img->Top(), img->Width(), img->Height()};

    auto* title = new TItemTitle(&FScene);
    // Its box is the item's: the text is laid out once, when first drawn.
    title->SetAutoSize(false);
    title->SetParent(FScene.PageArea);
    title->SetName(TitleName(number));
    title->Tag = number;
    title->SetLook(TTitleLook::Normal);
    title->Font()->SetStyle(title->Font()->Style() | fsBold);
    title->SetAlignment(taCenter);
    title->SetTransparent(true);
    const Layout::TBox titleBox = TitleBox(item, box);
    title->SetBounds(titleBox.Left, titleBox.Top, titleBox.Width, titleBox.Height);
    FScene.Hooks().BindTitle(*title);
    title->SetTextEncoding(encoding);
    title->SetCaptions(item.Title.Lang);
    title->SetLanguage(FScene.Language());

    if (!img->TargetFile().empty()) {
        img->SetCursor(crHandPoint);
        title->SetCursor(crHandPoint);
    }
}

void TPageBuilder::MakeFreeText(const TFreeText& item, TTextEncoding encoding) {
    const int number = item.Number;
    auto* text = new TFreeTextLabel(&FScene);
    // Sized to its text once, when the text and its font are all set.
    text->SetAutoSize(false);
    text->SetParent(FScene.PageArea);
    text->SetName(FreeTextName(number));
    text->Tag = number;
    text->SetVisible(true);
    const TFreeTextPlace place = FreeTextPlace(item);
    text->SetBounds(place.Left, place.Top, text->Width(), text->Height());
    text->Font()->SetSize(item.Size);
    text->Font()->SetColor(item.Color);
    if (item.Bold) text->Font()->SetStyle(text->Font()->Style() | fsBold);
    if (item.Italic) text->Font()->SetStyle(text->Font()->Style() | fsItalic);
    text->SetTransparent(true);
    text->BringToFront();
    text->SetTextEncoding(encoding);
    text->SetCaptions(item.Text.Lang);
    text->SetLanguage(FScene.Language());
    text->SetAutoSize(true);
}
