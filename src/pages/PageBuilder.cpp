// Building a page's items from its page definition: background, pictures with titles, free texts.

#include "shell/MenuWindow.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"
#include "vcl/core/Application.h"
#include "vcl/core/Trace.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include "platform/Paths.h"

#include <algorithm>
#include <memory>

void TMenuWindow::BuildPage(const TPageModel& page) {
    if (!Platform::DirectoryExists(ContentsDir)) {
        ContentsMissing = true;
        return;
    }
    const unsigned generation = FPageGeneration;
    if (Trace::On()) Trace::Mark("page build start " + page.Path);
    const int componentsBefore = ComponentCount();
    Busy = true;
    PageArea->SetColor(page.Settings.Color);
    if (page.Settings.Background) MakeBackground(*page.Settings.Background);
    // Number by number, each number's picture before its text; the disc is looked for before
    // every number, whether or not the page gives it.
    auto picture = page.Pictures.begin();
    auto text = page.Texts.begin();
    for (int i = Layout::FirstPageItem; i <= Layout::LastPageItem; ++i) {
        if (!Platform::DirectoryExists(ContentsDir)) {
            ContentsMissing = true;
            Busy = false;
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
    Busy = false;
    if (Trace::On()) Trace::Mark("page build end, " + std::to_string(ComponentCount() - componentsBefore) + " items");
}

void TMenuWindow::MakeBackground(const AnsiString& path) {
    TBitmap tile;
    auto* background = new TItemPicture(this);
    background->SetParent(PageArea);
    background->SetName("PageBackground");
    background->SetAlign(alClient);
    background->Tag = Layout::BackgroundTag;
    background->SendToBack();
    try {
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

void TMenuWindow::MakePictureItem(const TPictureItem& item, TTextEncoding encoding) {
    const int number = item.Number;
    auto* img = new TItemPicture(this);
    img->SetParent(PageArea);
    img->SetName(PictureName(number));
    img->Tag = number;
    img->OnClick = Method(&TMenuWindow::PictureClick);
    img->OnMouseMove = Method(&TMenuWindow::PictureMouseMove);
    img->OnEnter = Method(&TMenuWindow::PictureEnter);
    img->OnExit = Method(&TMenuWindow::PictureExit);
    img->SetTabOrder(number);
    img->SetShowHint(true);
    img->SetVisible(true);
    img->SetTop(item.Top);
    img->SetLeft(item.Left);
    img->SetWidth(item.Width);
    img->SetHeight(item.Height);
    img->SetAutoSize(item.AutoSize);
    img->SetCenter(item.Center);
    img->SetTransparent(item.Transparent);
    img->SetProportional(item.Proportional);
    img->SetShowHint(item.ShowHint);
    img->SetStretch(item.Stretch);
    img->SetTextEncoding(encoding);
    img->SetKeys(item.Keys);
    img->SetLanguage(Language);

    auto* title = new TItemTitle(this);
    title->SetParent(PageArea);
    title->SetName(TitleName(number));
    title->Tag = number;
    title->SetLook(TTitleLook::Normal);
    title->Font()->SetStyle(title->Font()->Style() | fsBold);
    title->SetAutoSize(false);
    title->SetAlignment(taCenter);
    title->SetTransparent(true);
    // The title box follows the picture box as it stands after the picture was loaded.
    title->SetBounds(item.TitleLeft + img->Left(), item.TitleTop + img->Top() + img->Height(),
                     item.TitleWidth + img->Width(), item.TitleHeight + Layout::TitleHeight);
    title->OnClick = Method(&TMenuWindow::TitleClick);
    title->OnMouseEnter = Method(&TMenuWindow::TitleMouseEnter);
    title->SetTextEncoding(encoding);
    title->SetCaptions(item.Title.Lang);
    title->SetLanguage(Language);

    if (!img->TargetFile().empty()) {
        img->SetCursor(crHandPoint);
        title->SetCursor(crHandPoint);
    }
}

void TMenuWindow::MakeFreeText(const TFreeText& item, TTextEncoding encoding) {
    const int number = item.Number;
    auto* text = new TFreeTextLabel(this);
    text->SetParent(PageArea);
    text->SetName(FreeTextName(number));
    text->Tag = number;
    text->SetVisible(true);
    text->SetTop(item.Top);
    text->SetLeft(item.Left);
    text->Font()->SetSize(item.Size);
    text->Font()->SetColor(item.Color);
    if (item.Bold) text->Font()->SetStyle(text->Font()->Style() | fsBold);
    if (item.Italic) text->Font()->SetStyle(text->Font()->Style() | fsItalic);
    text->SetAutoSize(true);
    text->SetTransparent(true);
    text->BringToFront();
    text->SetTextEncoding(encoding);
    text->SetCaptions(item.Text.Lang);
    text->SetLanguage(Language);
}
