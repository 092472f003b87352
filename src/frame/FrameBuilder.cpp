// Fitting the window frame to a page: language flags, tool buttons, back button, chrome.

#include "shell/CdRunMain.h"

#include "items/UserImg.h"
#include "pages/ItemKeys.h"
#include "shell/Languages.h"
#include "vcl/core/Application.h"
#include "vcl/core/IniFile.h"
#include "vcl/core/Trace.h"

#include "platform/Paths.h"

void TForm1::BuildFrame(const AnsiString& iniPath, bool navigation) {
    if (!Platform::DirectoryExists(ContentsDir)) {
        ContentsMissing = true;
        return;
    }
    const unsigned generation = FPageGeneration;
    const TIniFile ini(iniPath);
    TBitmap scratch;
    Background.SetWidth(640);
    Background.SetHeight(480);
    Memo->Clear();
    HoverKey = 0;
    const bool back = ini.ReadBool("FORM", "back", false);
    ReaderOfferPol = ini.ReadString("FORM", "AcrobatReaderPol", "");
    ReaderOfferEng = ini.ReadString("FORM", "AcrobatReaderEng", "");

    // Flags and tool buttons share one strip counter: flags take 40 pixels a unit, buttons 24.
    int stripUnits = 0;
    for (const TLanguage& language : Languages()) {
        TImage* flag = language.Flag(*this);
        flag->SetVisible(ini.ReadBool("FORM", language.FlagKey, false));
        if (!flag->Visible()) continue;
        flag->SetLeft(StripLeft + 40 * stripUnits);
        flag->SetTop(12);
        ++stripUnits;
        flag->Picture()->Bitmap()->LoadFromResourceID(language.FlagBitmap);
    }

    for (int n = 1; n <= 8; ++n) {
        const std::string section = "TOOLBUTTON" + std::to_string(n);
        if (!ini.SectionExists(section)) continue;
        MakeToolButton(ini, section, n, stripUnits);
        // A close or another page handled meanwhile owns the frame now.
        if (!PumpMessages(generation)) return;
    }

    PaintChrome(stripUnits, back, scratch);
    if (navigation) Invalidate();
    Trace::Mark("frame built");
}

void TForm1::MakeToolButton(const TIniFile& ini, const std::string& section, int number, int& stripUnits) {
    auto* button = new TUserImg(this);
    button->SetParent(this);
    button->SetName("UserImg" + std::to_string(100 + number));
    button->Tag = 100 + number;
    button->OnClick = Method(&TForm1::UserImgClick);
    button->OnEnter = Method(&TForm1::UserImgEnter);
    button->OnExit = Method(&TForm1::UserImgExit);
    button->SetTabOrder(100 + number);
    button->SetShowHint(true);
    button->SetVisible(true);
    button->SetTop(12);
    button->SetLeft(StripLeft + 24 * stripUnits);
    if (ini.ReadInteger(section, "Width", 24) > 24) {
        button->SetWidth(48);
        stripUnits += 2;
    } else {
        button->SetWidth(24);
        stripUnits += 1;
    }
    button->SetHeight(24);
    button->SetCenter(true);
    button->SetTransparent(ini.ReadBool(section, "Transparent", true));
    button->SetProportional(ini.ReadBool(section, "Proportional", false));
    button->SetShowHint(ini.ReadBool(section, "ShowHint", false));
    button->SetStretch(ini.ReadBool(section, "Stretch", false));
    ReadItemKeys(ini, section, *button, ContentsDir);
    button->SetLangue(Language);
}
