#pragma once

#include "vcl/Bitmap.h"
#include "vcl/CGauge.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"
#include "vcl/Timer.h"

#include <string>

// The menu's one window: the frame's fixed controls, the page area, the description box and the
// launch feedback gauge, with the window's own handlers and the working methods of the menu.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    std::string ClassName() const override { return "TForm1"; }

    TImage* MenuCloseImg;
    TImage* ImagePol;
    TImage* ImageDou;
    TImage* ImageEng;
    TImage* ImageRus;
    TTimer* TimerLogo;
    TLabel* Label1;
    TLabel* Label2;
    TPanel* Panel1;
    TImage* Image1;
    TImage* MenuLogoImg;
    TImage* MenuBackImg;
    TLabel* MenuCloseLabel;
    TLabel* MenuLogoLabel;
    TLabel* MenuBackLabel;
    TTimer* TimerNewIni;
    TMemo* Memo;
    TPanel* Panel2;
    TCGauge* CGauge1;
    TTimer* TimerProgress;

    // Window handlers.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormPaint(TObject* sender);
    void FormMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void FormKeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void FormClose(TObject* sender, TCloseAction& action);
    void TimerLogoTimer(TObject* sender);

    // Working methods of the pages, the frame and the languages.
    void ApplyLanguage();
    void BuildFrame(const AnsiString& iniPath, bool navigation);
    void BuildPage(const AnsiString& iniPath);
    void ClearPage();

private:
    // Binds a method of this form as an event handler.
    template <typename... A> auto Method(void (TForm1::*m)(A...)) {
        return [this, m](A... a) { (this->*m)(a...); };
    }
};

// Shared state of the menu, for the whole run of the program.
extern TForm1* Form1;
extern AnsiString AppDir;
extern AnsiString ContentsDir;
extern AnsiString MainIniPath;
extern AnsiString NextIniPath;
extern AnsiString AboutPage;
extern AnsiString ReaderOfferPol;
extern AnsiString ReaderOfferEng;
extern int Language;
extern int HoverKey;
extern bool Busy;
extern bool ContentsMissing;
extern TBitmap* Background;

// The disc folder given on the command line; empty when the menu runs from its own folder.
extern AnsiString DiscFolder;

// Publisher settings.
extern const AnsiString WebAddress;
extern const AnsiString ContactAddress;
extern const AnsiString PostalAddressText;

// The path whose folder is the disc: the program itself, or a name inside the disc folder.
AnsiString ProgramLocation(const AnsiString& exeName, const AnsiString& discFolder);
// Puts the shared state back to how a new process starts (for a second menu in one process).
void ResetSharedState();
