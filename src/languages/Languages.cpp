/*
 * Holds the fixed table of the menu's four languages and looks entries up by code. Other code
 * reaches it through Languages and FindLanguage, and arrays with a value per language follow the
 * same order through TLanguage::Index. An entry's place therefore has to be its code minus one,
 * which is checked at compile time. The table lives as long as the program, so pointers and
 * references into it stay valid.
 */
#include "languages/Languages.h"

#include "pages/PageModel.h"
#include "resources/BuiltInBitmaps.h"
#include "scene/SceneForm.h"

namespace {

// The setting is a pointer to member, so the offer names a field of TPageSettings without holding
// any page's settings. TLanguage keeps only a reference to its offer, so the offers need static
// storage and stand before the table.
constexpr TReaderOffer PolishReaderOffer{&TPageSettings::ReaderOfferPol, "AcrobatReaderPol",
                                         "Czy zainstalować program Acrobat Reader 5.05POL\n"
                                         "pozwalający na przeglądanie i drukowanie plików PDF?",
                                         "Acrobat Reader 5.05POL", "Install\\arce505pol.exe"};

// German and Russian get the English offer.
constexpr TReaderOffer EnglishReaderOffer{&TPageSettings::ReaderOfferEng, "AcrobatReaderEng",
                                          "Install now Acrobat Reader 5.05\nfor viewing and printing pdf's files ?",
                                          "Acrobat Reader 5.05", "Install\\rp505enu.exe"};

// Each Flag is a lambda without captures, which converts to the plain function pointer TLanguage
// declares. It returns a reference to the form's own pointer, so a caller can assign the control
// as well as read it.
constexpr TPerLanguage<TLanguage> LanguageTable = {{
    {.Code = 1,
     .KeySuffix = "Pol",
     .Flag = [](TMenuControls& form) -> TImage*& { return form.PolishFlag; },
     .FlagName = "PolishFlag",
     .FlagBitmap = BuiltInBitmap::FlagPol,
     .FlagKey = "pol",
     .AboutFolder = "page\\pol\\",
     .Charset = DEFAULT_CHARSET,
     .LogoHint = "Kontakt",
     .BackHint = "Wstecz",
     .CloseHint = "Zamknij",
     .SpokenName = "Polski",
     .SpokenLogo = "Kontakt",
     .SpokenBack = "Wstecz",
     .SpokenClose = "Zamknij",
     .PostalAddressOnLogo = false,
     .ReaderOffer = PolishReaderOffer},
    {.Code = 2,
     .KeySuffix = "Eng",
     .Flag = [](TMenuControls& form) -> TImage*& { return form.EnglishFlag; },
     .FlagName = "EnglishFlag",
     .FlagBitmap = BuiltInBitmap::FlagEng,
     .FlagKey = "eng",
     .AboutFolder = "page\\eng\\",
     .Charset = DEFAULT_CHARSET,
     .LogoHint = "Contact Us",
     .BackHint = "Back",
     .CloseHint = "Close",
     .SpokenName = "English",
     .SpokenLogo = "Contact Us",
     .SpokenBack = "Back",
     .SpokenClose = "Close",
     .PostalAddressOnLogo = false,
     .ReaderOffer = EnglishReaderOffer},
    {.Code = 3,
     .KeySuffix = "Dou",
     .Flag = [](TMenuControls& form) -> TImage*& { return form.GermanFlag; },
     .FlagName = "GermanFlag",
     .FlagBitmap = BuiltInBitmap::FlagDou,
     .FlagKey = "dou",
     .AboutFolder = "page\\dou\\",
     .Charset = DEFAULT_CHARSET,
     .LogoHint = "",
     .BackHint = "",
     .CloseHint = "",
     .SpokenName = "Deutsch",
     .SpokenLogo = "Kontakt",
     .SpokenBack = "Zurück",
     .SpokenClose = "Schließen",
     .PostalAddressOnLogo = false,
     .ReaderOffer = EnglishReaderOffer},
    {.Code = 4,
     .KeySuffix = "Rus",
     .Flag = [](TMenuControls& form) -> TImage*& { return form.RussianFlag; },
     .FlagName = "RussianFlag",
     .FlagBitmap = BuiltInBitmap::FlagRus,
     .FlagKey = "rus",
     .AboutFolder = "page\\rus\\",
     .Charset = RUSSIAN_CHARSET,
     .LogoHint = "",
     .BackHint = "",
     .CloseHint = "",
     .SpokenName = "Русский",
     .SpokenLogo = "Контакты",
     .SpokenBack = "Назад",
     .SpokenClose = "Закрыть",
     .PostalAddressOnLogo = true,
     .ReaderOffer = EnglishReaderOffer},
}};

// FindLanguage and TLanguage::Index count on it.
constexpr bool InCodeOrder() {
    // Place 0 must hold code 1, and place 3 code 4.
    for (size_t i = 0; i < LanguageTable.size(); ++i)
        if (LanguageTable[i].Code != int(i) + 1) return false;
    return true;
}
// An entry out of order or with a repeated code stops the build here; otherwise FindLanguage would
// return the wrong language.
static_assert(InCodeOrder());

} // namespace

const TPerLanguage<TLanguage>& Languages() {
    return LanguageTable;
}

const TLanguage* FindLanguage(int code) {
    // The range is checked before the cast, because code 0 would turn into a huge unsigned index.
    if (code < 1 || code > LanguageCount) return nullptr;
    // Code 3 gives place 2, the German entry.
    return &LanguageTable[size_t(code - 1)];
}
