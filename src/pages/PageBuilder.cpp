// Building a page's items from its page definition: background, pictures with titles, free texts.

#include "shell/CdRunMain.h"

#include "items/UserImg.h"
#include "items/UserLab.h"
#include "items/UserText.h"
#include "pages/ItemKeys.h"
#include "pages/LangValues.h"
#include "pages/PageNumbers.h"
#include "vcl/core/Application.h"
#include "vcl/core/IniFile.h"
#include "vcl/core/Trace.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include "platform/Paths.h"

#include <algorithm>
#include <memory>

void TForm1::BuildPage(const AnsiString& iniPath) {
    if (!Platform::DirectoryExists(ContentsDir)) {
        ContentsMissing = true;
        return;
    }
    const unsigned generation = FPageGeneration;
    if (Trace::On()) Trace::Mark("page build start " + iniPath);
    const int componentsBefore = ComponentCount();
    const TIniFile ini(iniPath);
    Busy = true;
    Panel1->SetColor(TColor(ini.ReadInteger("Form", "bgColor", 0xFFFFFF)));
    if (ini.ValueExists("Form", "bgBitmap")) MakeBackground(ini);
    for (int i = 1; i <= 98; ++i) {
        if (!Platform::DirectoryExists(ContentsDir)) {
            ContentsMissing = true;
            Busy = false;
            return;
        }
        const std::string number = std::to_string(i);
        if (ini.SectionExists("IMAGE" + number)) {
            MakePictureItem(ini, i);
            if (!PumpMessages(generation)) return;
        }
        if (ini.SectionExists("TEXT" + number)) {
            MakeFreeText(ini, i);
            if (!PumpMessages(generation)) return;
        }
    }
    Busy = false;
    if (Trace::On()) Trace::Mark("page build end, " + std::to_string(ComponentCount() - componentsBefore) + " items");
}

void TForm1::MakeBackground(const TIniFile& ini) {
    TBitmap tile;
    const AnsiString name = ini.ReadString("Form", "bgBitmap", "");
    auto* background = new TUserImg(this);
    background->SetParent(Panel1);
    background->SetName("UserImg100");
    background->SetAlign(alClient);
    background->Tag = 100;
    background->SendToBack();
    try {
        tile.LoadFromFile(ContentsDir + Platform::SystemText(name, PageEncoding(ini)));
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

void TForm1::MakePictureItem(const TIniFile& ini, int number) {
    const std::string section = "IMAGE" + std::to_string(number);
    auto* img = new TUserImg(this);
    img->SetParent(Panel1);
    img->SetName("UserImg" + std::to_string(number));
    img->Tag = number;
    img->OnClick = Method(&TForm1::UserImgClick);
    img->OnMouseMove = Method(&TForm1::UserImgMouseMove);
    img->OnEnter = Method(&TForm1::UserImgEnter);
    img->OnExit = Method(&TForm1::UserImgExit);
    img->SetTabOrder(number);
    img->SetShowHint(true);
    img->SetVisible(true);
    img->SetTop(ReadCoordinate(ini, section, "Top", 0));
    img->SetLeft(ReadCoordinate(ini, section, "Left", 0));
    img->SetWidth(ReadCoordinate(ini, section, "Width", 50));
    img->SetHeight(ReadCoordinate(ini, section, "Height", 50));
    img->SetAutoSize(ini.ReadBool(section, "AutoSize", false));
    img->SetCenter(ini.ReadBool(section, "Center", false));
    img->SetTransparent(ini.ReadBool(section, "Transparent", false));
    img->SetProportional(ini.ReadBool(section, "Proportional", false));
    img->SetShowHint(ini.ReadBool(section, "ShowHint", true));
    img->SetStretch(ini.ReadBool(section, "Stretch", false));
    ReadItemKeys(ini, section, *img, ContentsDir);
    img->SetLangue(Language);

    auto* title = new TUserLab(this);
    title->SetParent(Panel1);
    title->SetName("UserLab" + std::to_string(number));
    title->Tag = number;
    title->SetLook(TTitleLook::Normal);
    title->Font()->SetStyle(title->Font()->Style() | fsBold);
    title->SetAutoSize(false);
    title->SetAlignment(taCenter);
    title->SetTransparent(true);
    // The title box follows the picture box as it stands after the picture was loaded.
    title->SetBounds(ReadCoordinate(ini, section, "TitleLeft", 0) + img->Left(),
                     ReadCoordinate(ini, section, "TitleTop", 0) + img->Top() + img->Height(),
                     ReadCoordinate(ini, section, "TitleWidth", 0) + img->Width(),
                     ReadCoordinate(ini, section, "TitleHeight", 0) + 20);
    title->OnClick = Method(&TForm1::UserLabClick);
    title->OnMouseEnter = Method(&TForm1::UserLabMouseEnter);
    title->SetTextEncoding(PageEncoding(ini));
    title->FTitleLang = ReadLangValues(ini, section, "Title", "").Lang;
    title->SetLangue(Language);

    if (!img->FShellFile.empty()) {
        img->SetCursor(crHandPoint);
        title->SetCursor(crHandPoint);
    }
}

void TForm1::MakeFreeText(const TIniFile& ini, int number) {
    const std::string section = "TEXT" + std::to_string(number);
    auto* text = new TUserText(this);
    text->SetParent(Panel1);
    text->SetName("UserText" + std::to_string(number));
    text->Tag = number;
    text->SetVisible(true);
    text->SetTop(ReadCoordinate(ini, section, "Top", 0));
    text->SetLeft(ReadCoordinate(ini, section, "Left", 0));
    text->Font()->SetSize(ReadFontSize(ini, section, "Size", 0));
    text->Font()->SetColor(TColor(ini.ReadInteger(section, "Color", 0)));
    if (ini.ReadBool(section, "Bold", false)) text->Font()->SetStyle(text->Font()->Style() | fsBold);
    if (ini.ReadBool(section, "Italic", false)) text->Font()->SetStyle(text->Font()->Style() | fsItalic);
    text->SetAutoSize(true);
    text->SetTransparent(true);
    text->BringToFront();
    text->SetTextEncoding(PageEncoding(ini));
    text->FTextLang = ReadLangValues(ini, section, "Text", "").Lang;
    text->SetLangue(Language);
}
