// Checking one page definition: the files it names, how its items lie, what each language shows.

#include "authoring/PageCheck.h"

#include "pages/ItemKeys.h"
#include "pages/LangValues.h"
#include "pages/PageNumbers.h"
#include "resources/BuiltInBitmaps.h"
#include "shell/Languages.h"
#include "shell/Publisher.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

#include "platform/Paths.h"

#include <algorithm>

namespace Authoring {

namespace {

// The page area (Panel1) and the top bar's strip, in the form's pixels.
constexpr int PageWidth = 615;
constexpr int PageHeight = 352;
constexpr int StripLeft = 250;
constexpr int FlagUnit = 40;
constexpr int ButtonUnit = 24;
// The strip must end before one of these two: the Back socket when the page has a Back button,
// else the corner.
constexpr int BackSocketLeft = 561;
constexpr int CloseCornerLeft = 592;

// The extension is given with its dot, and case does not matter: "A.BMP" matches ".bmp".
bool HasExtension(const std::string& file, const char* ext) {
    return AnsiCompareText(Platform::ExtractFileExt(file), ext) == 0;
}

std::string LanguageName(const TLanguage& language) {
    return "language " + std::to_string(language.Code) + " (" + language.FlagKey + ")";
}

std::string Box(int left, int top, int width, int height) {
    return "(" + std::to_string(left) + ", " + std::to_string(top) + ", " + std::to_string(width) + " x " +
           std::to_string(height) + ")";
}

// An edge lying exactly on the limit still fits: left 565 with width 50 ends at 615 and is inside,
// left 566 is not.
bool OutsidePage(int left, int top, int width, int height) {
    return left < 0 || top < 0 || left + width > PageWidth || top + height > PageHeight;
}

} // namespace

// Finds the key a language's value comes from: the stem with the language's suffix and the tail,
// then without the suffix, then, for a picture base, the bare stem. For "Bitmap" and "1" the last
// two are "Bitmap1" and "Bitmap". A key that is present but empty ends the search; with none
// present the result is empty. The code must be one FindLanguage knows, as its result is used
// unchecked.
std::string TPageCheck::ChainKey(const std::string& section, const std::string& stem, const std::string& tail, int code,
                                 bool pictureBase) const {
    std::vector<std::string> chain = {stem + FindLanguage(code)->KeySuffix + tail, stem + tail};
    if (pictureBase) chain.push_back(stem);
    for (const std::string& key : chain)
        if (FIni.ValueExists(section, key)) return key;
    return {};
}

// Sends each kind of section to its own checks. Sections that are not form, publisher or text are
// checked once per language, for pictures and targets.
void TPageCheck::CheckFiles(const TIniLayout::TSectionPlace& section, const TSectionRule& rule) {
    if (rule.Kind == TSectionKind::Form) {
        if (FIni.ValueExists(section.Name, "bgBitmap")) CheckPicture(section.Name, "bgBitmap", true);
        return;
    }
    if (rule.Kind == TSectionKind::Publisher) {
        CheckLogo(section.Name, PublisherKeys::LogoBitmap, BuiltInBitmap::LogoFace);
        CheckLogo(section.Name, PublisherKeys::LogoBitmapHover, BuiltInBitmap::LogoFaceHover);
        return;
    }
    if (rule.Kind == TSectionKind::Text) return;
    for (const TLanguage& language : Languages()) {
        // Only picture 1 may fall back to the bare "Bitmap". Languages that share a key come to it
        // repeatedly, and CheckPicture lets it through once.
        for (const char* tail : {"1", "2"}) {
            const std::string key = ChainKey(section.Name, "Bitmap", tail, language.Code, tail[0] == '1');
            if (!key.empty()) CheckPicture(section.Name, key, false);
        }
        const std::string target = ChainKey(section.Name, "ShellFile", "", language.Code, false);
        if (target.empty()) continue;
        CheckTarget(section.Name, target);
        // Keeps the line of the first PDF target found in each language, with 0 for none.
        // CheckReaderOffers reads these lines, so it has to run after the sections have been
        // through here.
        if (HasExtension(FIni.ReadString(section.Name, target, ""), ".pdf") && FPdfLine[language.Code] == 0)
            FPdfLine[language.Code] = LineOf(section.Name, target);
    }
}

// Reports at most one fault per key, testing in turn the format, the file's presence and whether
// it loads. The section and key are noted before the value is read, so a second call returns at
// once.
void TPageCheck::CheckPicture(const std::string& section, const std::string& key, bool background) {
    const std::string once = section + "/" + key;
    if (std::find(FCheckedKeys.begin(), FCheckedKeys.end(), once) != FCheckedKeys.end()) return;
    FCheckedKeys.push_back(once);
    const std::string value = FIni.ReadString(section, key, "");
    if (value.empty()) return;
    const int line = LineOf(section, key);
    // Picture names are relative to Contents and are converted from the page's encoding to the
    // system's before the file is looked up.
    const std::string path = FContentsDir + Platform::SystemText(value, PageEncoding(FIni));
    const std::string named = "'" + key + "' names '" + Shown(value) + "'";
    // The format is judged by the extension alone, before the disc is asked, so a missing jpg is
    // reported as a wrong format. A background skips this test, since it is read as a bitmap
    // whatever its name.
    if (!background && !HasExtension(value, ".bmp") && !HasExtension(value, ".ico") && !HasExtension(value, ".wmf") &&
        !HasExtension(value, ".emf")) {
        Add(line, TSeverity::Error, "picture-format", named + ": the menu shows only bmp, ico, wmf and emf pictures");
        return;
    }
    if (!Platform::FileExists(path)) {
        Add(line, TSeverity::Error, "missing-file", named + ", which is not on the disc");
        return;
    }
    try {
        // The menu's own loaders: a background is always read as a Windows bitmap.
        if (background) {
            TBitmap bitmap;
            bitmap.LoadFromFile(path);
        } else {
            TPicture picture;
            picture.LoadFromFile(path);
        }
    } catch (const Exception& e) {
        Add(line, TSeverity::Error, "unreadable-picture",
            named + ", which the menu cannot read" + (e.Message().empty() ? "" : " (" + e.Message() + ")"));
    }
}

// The menu's own loader decides; whatever it refuses leaves the built-in face on the button.
void TPageCheck::CheckLogo(const std::string& section, const char* key, int builtIn) {
    // A page without the key has nothing to check.
    if (!FIni.ValueExists(section, key)) return;
    std::shared_ptr<TBitmap> face;
    // Only the outcome matters here; the loaded face is dropped when the method returns.
    const TLogoLoad load = LoadPublisherLogo(FIni, FContentsDir, key, builtIn, face);
    const std::string value = FIni.ReadString(section, key, "");
    const std::string named = "'" + std::string(key) + "' names '" + Shown(value) + "'";
    const int line = LineOf(section, key);
    // The built-in face is loaded only to tell its size in the message about a wrong size.
    TBitmap reference;
    reference.LoadFromResourceID(builtIn);
    const std::string size = std::to_string(reference.Width()) + " x " + std::to_string(reference.Height());
    switch (load) {
    case TLogoLoad::Absent:
    case TLogoLoad::Loaded:
        return;
    case TLogoLoad::Missing:
        Add(line, TSeverity::Error, "missing-file", named + ", which is not on the disc; the built-in face is shown");
        return;
    case TLogoLoad::Unreadable:
        Add(line, TSeverity::Error, "unreadable-picture",
            named + ", which the menu cannot read as a Windows bitmap; the built-in face is shown");
        return;
    case TLogoLoad::WrongSize:
        Add(line, TSeverity::Error, "logo-size",
            named + ", which is not " + size + " pixels as the logo button needs; the built-in face is shown");
        return;
    }
}

// Handles what a "ShellFile" key names: a page is queued in FLinks for the walk, anything else
// must exist as a file or folder below the disc folder, not below Contents as pictures do. It
// shares the list of checked keys with CheckPicture, so a target that several languages fall back
// to is queued or reported once.
void TPageCheck::CheckTarget(const std::string& section, const std::string& key) {
    const std::string once = section + "/" + key;
    if (std::find(FCheckedKeys.begin(), FCheckedKeys.end(), once) != FCheckedKeys.end()) return;
    FCheckedKeys.push_back(once);
    const std::string value = FIni.ReadString(section, key, "");
    if (value.empty()) return;
    const int line = LineOf(section, key);
    if (HasExtension(value, ".ini")) {
        // Pages are checked when the walk reaches them; a missing one is reported there.
        FLinks.push_back({value, line, key});
        return;
    }
    // A folder is a target too: "explore" opens it.
    const std::string path = FAppDir + Platform::SystemText(value, PageEncoding(FIni));
    if (!Platform::FileExists(path) && !Platform::DirectoryExists(path))
        Add(line, TSeverity::Error, "missing-target",
            "'" + key + "' names '" + Shown(value) + "', which is not on the disc");
}

// Looks at the languages for which CheckFiles noted a PDF target and asks whether the page can
// offer a reader there. A missing or empty key is a warning at the PDF target's line; a key that
// is set while the installer is not on the disc is an error at the key's own line.
void TPageCheck::CheckReaderOffers() {
    std::vector<std::string> done;
    for (const TLanguage& language : Languages()) {
        if (FPdfLine[language.Code] == 0) continue;
        const TReaderOffer& offer = language.ReaderOffer;
        const std::string key = offer.Allowed == &TMenuState::ReaderOfferPol ? "AcrobatReaderPol" : "AcrobatReaderEng";
        // Several languages may share a reader key. It is judged once, for the first of them with
        // a PDF target, and the message names that language.
        if (std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        if (FIni.ReadString("FORM", key, "").empty()) {
            Add(FPdfLine[language.Code], TSeverity::Warning, "reader",
                "a PDF target in " + LanguageName(language) + ", but [FORM] has no '" + key +
                    "': where no PDF reader is installed, the menu cannot offer one");
        } else if (!Platform::FileExists(FAppDir + offer.Installer)) {
            Add(LineOf("FORM", key), TSeverity::Error, "reader",
                "'" + key + "' offers the reader installer '" + offer.Installer + "', which is not on the disc");
        }
    }
}

// Works out by arithmetic where the strip, pictures, titles and texts would lie, and warns of
// overlaps and of parts outside their area. Nothing is drawn; picture files are opened only to
// learn their size.
void TPageCheck::CheckLayout() {
    // The strip of the top bar: flags first, 40 pixels a unit; tool buttons after them on the same
    // counter, 24 pixels a unit.
    int flags = 0;
    for (const TLanguage& language : Languages())
        if (FIni.ReadBool("FORM", language.FlagKey, false)) ++flags;
    // Counts on from the flags: each tool button adds one unit, or two when it is wide.
    int units = flags;
    int stripLine = LineOf("FORM", "back");
    bool stripReported = false;
    const bool back = FIni.ReadBool("FORM", "back", false);
    const int limit = back ? BackSocketLeft : CloseCornerLeft;
    for (int n = 1; n <= 8; ++n) {
        const std::string section = "TOOLBUTTON" + std::to_string(n);
        // Gaps in the numbering are allowed; a missing section takes no space.
        if (!FIni.SectionExists(section)) continue;
        // With three flags the first button lies at 250 + 24 * 3 = 322, while the flags run to 250
        // + 40 * 3 = 370, so it is reported. The button at unit 5 starts at 370 and is clear of
        // them.
        const int left = StripLeft + ButtonUnit * units;
        if (left < StripLeft + FlagUnit * flags)
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "[" + section + "] at x " + std::to_string(left) +
                    " lies over the language flags: flags take 40 pixels of the strip, tool buttons 24");
        units += FIni.ReadInteger(section, "Width", 24) > 24 ? 2 : 1;
        // Remembers the first button that takes the strip to its limit, so that the warning after
        // the loop points at it. At 7 units the strip ends at 253 + 280 = 533; 8 units reach 573,
        // past the Back socket at 561, while without Back it takes 9 units, 613, to pass 592.
        if (!stripReported && StripLeft + 3 + FlagUnit * units >= limit) {
            stripLine = SectionLine(section);
            stripReported = true;
        }
    }
    if (units > 0 && StripLeft + 3 + FlagUnit * units >= limit)
        Add(stripLine, TSeverity::Warning, "layout",
            "the strip of flags and tool buttons (" + std::to_string(units) + " units, 40 pixels each) runs to x " +
                std::to_string(StripLeft + 3 + FlagUnit * units) +
                (back ? ", under the Back button's socket at x 561" : ", into the window's top-right corner"));

    for (int i = 1; i <= 98; ++i) {
        const std::string section = "IMAGE" + std::to_string(i);
        if (!FIni.SectionExists(section)) continue;
        const int left = ReadCoordinate(FIni, section, "Left", 0), top = ReadCoordinate(FIni, section, "Top", 0);
        int width = ReadCoordinate(FIni, section, "Width", 50), height = ReadCoordinate(FIni, section, "Height", 50);
        // The stated width and height give way to the picture's size here. This has to come before
        // both the box and the title are judged, as the title's place is counted from the box.
        if (FIni.ReadBool(section, "AutoSize", false)) {
            // The box takes the size of the normal picture; the largest of the languages counts.
            width = height = 0;
            const TLangValues pictures = ReadLangPictures(FIni, section, 1);
            for (const std::string& name : pictures.Lang) {
                if (name.empty()) continue;
                // A picture that cannot be loaded adds nothing to the size and is no finding here;
                // CheckPicture is where such files are reported.
                try {
                    TPicture picture;
                    picture.LoadFromFile(FContentsDir + Platform::SystemText(name, PageEncoding(FIni)));
                    width = std::max(width, picture.Width());
                    height = std::max(height, picture.Height());
                } catch (const Exception&) {
                }
            }
        }
        // A box without size, as when no picture of an AutoSize item could be read, is not judged.
        if (width > 0 && height > 0 && OutsidePage(left, top, width, height))
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "[" + section + "] box " + Box(left, top, width, height) + " reaches past the page area (615 x 352)");
        // An item without a title in any language is done here, so checks that concern the picture
        // have to stand above this line.
        const TLangValues titles = ReadLangValues(FIni, section, "Title", "");
        if (std::all_of(titles.Lang.begin(), titles.Lang.end(), [](const std::string& t) { return t.empty(); }))
            continue;
        // The title's keys are offsets from the box, not places on the page: the title starts at
        // the box's lower edge, is as wide as the box and 20 high. A box at (100, 50) of 50 x 50
        // without title keys gives a title at (100, 100) of 50 x 20.
        const int titleLeft = ReadCoordinate(FIni, section, "TitleLeft", 0) + left;
        const int titleTop = ReadCoordinate(FIni, section, "TitleTop", 0) + top + height;
        const int titleWidth = ReadCoordinate(FIni, section, "TitleWidth", 0) + width;
        const int titleHeight = ReadCoordinate(FIni, section, "TitleHeight", 0) + 20;
        if (OutsidePage(titleLeft, titleTop, titleWidth, titleHeight))
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "the title of [" + section + "], box " + Box(titleLeft, titleTop, titleWidth, titleHeight) +
                    ", is cut by the page's edge");
    }
    for (int i = 1; i <= 98; ++i) {
        const std::string section = "TEXT" + std::to_string(i);
        if (!FIni.SectionExists(section)) continue;
        const int left = ReadCoordinate(FIni, section, "Left", 0), top = ReadCoordinate(FIni, section, "Top", 0);
        // Only the starting point of a text is judged, not its extent: left 614 is still inside,
        // 615 is not.
        if (left < 0 || top < 0 || left >= PageWidth || top >= PageHeight)
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "[" + section + "] starts at (" + std::to_string(left) + ", " + std::to_string(top) +
                    "), outside the page area (615 x 352)");
    }
}

// Compares what each item shows across the languages whose flags the page offers.
void TPageCheck::CheckLanguages() {
    std::vector<const TLanguage*> shown;
    for (const TLanguage& language : Languages())
        if (FIni.ReadBool("FORM", language.FlagKey, false)) shown.push_back(&language);
    // Without flags the page offers no choice of language, so there is nothing to compare.
    if (shown.empty()) return;
    // An item that shows something in one language and nothing in a language the page offers.
    auto check = [&](const std::string& section, const TLangValues& values, const char* what, const char* stem,
                     const char* tail) {
        // An item empty in every language is taken as having no such part. The test covers all
        // languages, not only those offered, so a title given only in a language without a flag
        // still leads to warnings for those with one.
        if (std::all_of(values.Lang.begin(), values.Lang.end(), [](const std::string& v) { return v.empty(); })) return;
        for (const TLanguage* language : shown) {
            if (!values.Lang[language->Index()].empty()) continue;
            // An empty value can come from a key that is present but empty, and the warning then
            // points at that key's line; with no key at all it points at the section. Only tail
            // "1", used for pictures, lets the bare stem count.
            const std::string key = ChainKey(section, stem, tail, language->Code, std::string(tail) == "1");
            Add(key.empty() ? SectionLine(section) : LineOf(section, key), TSeverity::Warning, "language",
                "[" + section + "] has no " + what + " in " + LanguageName(*language) + ", whose flag the page shows");
        }
    };
    for (int i = 1; i <= 98; ++i) {
        const std::string image = "IMAGE" + std::to_string(i);
        if (FIni.SectionExists(image)) {
            // Only picture 1 is compared; a missing picture 2 gives no warning here.
            check(image, ReadLangPictures(FIni, image, 1), "picture", "Bitmap", "1");
            check(image, ReadLangValues(FIni, image, "Title", ""), "title", "Title", "");
            check(image, ReadLangValues(FIni, image, "Text", ""), "description", "Text", "");
        }
        const std::string text = "TEXT" + std::to_string(i);
        if (FIni.SectionExists(text)) check(text, ReadLangValues(FIni, text, "Text", ""), "text", "Text", "");
    }
}

} // namespace Authoring
