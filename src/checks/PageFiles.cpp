// Checking one page definition: the files it names, how its items lie, what each language shows.

#include "checks/PageCheck.h"

#include "frame/Publisher.h"
#include "languages/Languages.h"
#include "layout/Layout.h"
#include "pages/PageKeys.h"
#include "pages/PageLayout.h"
#include "pages/PageReader.h"
#include "pages/TargetRule.h"
#include "resources/BuiltInBitmaps.h"
#include "vcl/codecs/PictureLimits.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Picture.h"

#include "platform/Paths.h"
#include "platform/ProgramArguments.h"

#include <algorithm>
#include <cctype>

namespace Authoring {

namespace {

// The extension is compared with its dot, and AnsiCompareText ignores letter case, so "LOGO.BMP"
// matches ".bmp".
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

// A box may touch the right and bottom edges: with left + width equal to the page's width its last
// column is still on the page, and one pixel more is outside.
bool OutsidePage(int left, int top, int width, int height) {
    return left < 0 || top < 0 || left + width > Layout::PageArea.Width || top + height > Layout::PageArea.Height;
}

// The folder itself counts as inside it: "explore" may open the disc folder.
bool InsideFolder(const std::string& folder, const std::string& path) {
    // Asks about a made-up entry "-" below the path instead of the path itself. For the disc
    // folder that entry lies inside it, so the folder passes; an empty answer from PathInside
    // means outside.
    return !Platform::PathInside(folder, Platform::NativePath(path) + "/-").empty();
}

// A name from the root or a drive, which no disc folder can hold.
bool IsAbsoluteName(const std::string& name) {
    // The name must not be empty, because front() needs a character; callers deal with empty
    // values before they get here. "C:picture.bmp" counts as absolute as well, since the drive
    // alone ties it to one machine.
    return name.front() == '\\' || name.front() == '/' ||
           (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':');
}

// Rounds up, so a single byte shows as 1 MB and one and a half megabytes as 2 MB; a picture that
// takes something is not shown as taking nothing.
std::string Megabytes(long long bytes) {
    constexpr long long Megabyte = 1024LL * 1024;
    return std::to_string((bytes + Megabyte - 1) / Megabyte) + " MB";
}

const std::string PageAreaSize =
    "(" + std::to_string(Layout::PageArea.Width) + " x " + std::to_string(Layout::PageArea.Height) + ")";

} // namespace

std::string TPageCheck::ChainKey(const std::string& section, const TPageKey& key, int code) const {
    // The order is the rule: the language's own key, then the base key, then the key it falls back
    // to, if it has one. The first that exists wins and an empty result means none does. The code
    // must belong to a known language, because FindLanguage's result is used unchecked.
    std::vector<std::string> chain = {key.LanguageName(*FindLanguage(code)), key.Name()};
    if (!key.FallsBackTo.empty()) chain.emplace_back(key.FallsBackTo);
    for (const std::string& name : chain)
        if (FIni.ValueExists(section, name)) return name;
    return {};
}

void TPageCheck::CheckFiles(const TIniLayout::TSectionPlace& section, const TPageSection& rule) {
    if (rule.Kind == TSectionKind::Form) {
        static constexpr const TPageKey& Background = PageKeys::Key(PageKeys::Form, "bgBitmap");
        if (FIni.ValueExists(section.Name, Background.Stem)) CheckPicture(section.Name, Background.Name(), true);
        return;
    }
    if (rule.Kind == TSectionKind::Publisher) {
        using PageKeys::Publisher;
        CheckLogo(section.Name, PageKeys::Key(Publisher, "LogoBitmap"), FModel.Publisher.Logo, BuiltInBitmap::LogoFace);
        CheckLogo(section.Name, PageKeys::Key(Publisher, "LogoBitmapHover"), FModel.Publisher.LogoHover,
                  BuiltInBitmap::LogoFaceHover);
        return;
    }
    // The value each language takes of every picture and target key, as the menu's chains give it.
    for (const TLanguage& language : Languages()) {
        for (const TPageKey& key : rule.Keys) {
            // Passes over keys that hold no file name, and those without language forms, whose
            // value does not go through the chain.
            if (key.Forms != TKeyForms::Languages || (key.Type != TKeyType::Picture && key.Type != TKeyType::Target))
                continue;
            const std::string name = ChainKey(section.Name, key, language.Code);
            if (name.empty()) continue;
            if (key.Type == TKeyType::Picture) {
                CheckPicture(section.Name, name, false);
                continue;
            }
            CheckTarget(section.Name, name);
            // Stands outside CheckTarget on purpose. When two languages share one key, CheckTarget
            // returns early for the second, yet that language needs its own entry in FPdfLine for
            // CheckReaderOffers. Zero marks an entry not yet set, so the first such key found is
            // kept. The code is an index into five entries and must stay within 0 to 4.
            if (MayOfferPdfReader(FIni.ReadString(section.Name, name, "")) && FPdfLine[language.Code] == 0)
                FPdfLine[language.Code] = LineOf(section.Name, name);
        }
    }
}

bool TPageCheck::FirstLook(const std::string& section, const std::string& key) {
    // Asking also records the key, so a second question about the same one gets false. Call it
    // once per check, before any finding is added.
    const std::string once = section + "/" + key;
    if (std::find(FCheckedKeys.begin(), FCheckedKeys.end(), once) != FCheckedKeys.end()) return false;
    FCheckedKeys.push_back(once);
    return true;
}

bool TPageCheck::InsideDisc(int line, const std::string& key, const std::string& value, const std::string& path,
                            const char* base) {
    // An absolute name is refused even if the path built from it would land inside the disc
    // folder, because the fault lies in the name as written. The base argument serves that message
    // alone; the other test uses the disc folder.
    const bool absolute = IsAbsoluteName(value);
    if (!absolute && InsideFolder(FAppDir, path)) return true;
    const std::string named = "'" + key + "' names '" + Shown(value) + "'";
    Add(line, TSeverity::Error, "outside-disc",
        absolute ? named + ", an absolute name: the menu takes every name from " + base +
                       ", so the file is found on no other machine"
                 : named + ", which lies outside the disc folder (through '..' or a link that leads out): it is not on "
                           "the disc, and only the machine it was made on may have it");
    return false;
}

void TPageCheck::CheckPicture(const std::string& section, const std::string& key, bool background) {
    if (!FirstLook(section, key)) return;
    const std::string value = FIni.ReadString(section, key, "");
    if (value.empty()) return;
    const int line = LineOf(section, key);
    const std::string path = NamedFile(FContentsDir, value, FModel.Encoding);
    if (!InsideDisc(line, key, value, path, "the Contents folder")) return;
    const std::string named = "'" + key + "' names '" + Shown(value) + "'";
    // The format is judged by the name before the file is looked for, so a .png gets this one
    // error whether or not it exists. A background skips the test, as its loader does not go by
    // the extension.
    if (!background && !HasExtension(value, ".bmp") && !HasExtension(value, ".ico") && !HasExtension(value, ".wmf") &&
        !HasExtension(value, ".emf")) {
        Add(line, TSeverity::Error, "picture-format", named + ": the menu shows only bmp, ico, wmf and emf pictures");
        return;
    }
    if (!Platform::FileExists(path)) {
        Add(line, TSeverity::Error, "missing-file", named + ", which is not on the disc");
        return;
    }
    // A picture that several items show is read once.
    if (const auto known = FHeldBytes.find(path); !background && known != FHeldBytes.end() && known->second >= 0)
        return;
    try {
        // The menu's own loaders: a background is always read as a Windows bitmap.
        if (background) {
            // A background that loads leaves no entry in FHeldBytes, since it went through a
            // different loader from the items' pictures; HeldBytes measures it later if the budget
            // asks.
            TBitmap bitmap;
            bitmap.LoadFromFile(path);
        } else {
            TPicture picture;
            picture.LoadFromFile(path);
            FHeldBytes[path] = picture.Graphic() ? static_cast<long long>(picture.Graphic()->HeldBytes()) : 0;
        }
    } catch (const Exception& e) {
        // Remembered as -1 so the budget leaves the picture out. The shortcut above accepts sizes
        // of 0 or more, so another key naming the same broken file loads it again and gets its own
        // error.
        FHeldBytes[path] = -1;
        Add(line, TSeverity::Error, "unreadable-picture",
            named + ", which the menu cannot read" + (e.Message().empty() ? "" : " (" + e.Message() + ")"));
    }
}

// The menu's own loader decides; whatever it refuses leaves the built-in face on the button.
void TPageCheck::CheckLogo(const std::string& section, const TPageKey& logo, const std::string& path, int builtIn) {
    const std::string key = logo.Name();
    if (!FIni.ValueExists(section, key)) return;
    const std::string value = FIni.ReadString(section, key, "");
    const std::string named = "'" + key + "' names '" + Shown(value) + "'";
    const int line = LineOf(section, key);
    // An empty value goes past this test, which needs at least one character, and is left to the
    // loader's verdict below.
    if (!value.empty() && !InsideDisc(line, key, value, path, "the Contents folder")) return;
    std::shared_ptr<TBitmap> face;
    // The loader's verdict is what counts here; the face it hands back is not used.
    const TLogoLoad load = LoadPublisherLogo(path, builtIn, face);
    RegisterBuiltInBitmaps();
    TBitmap reference;
    // The built-in face is loaded for its measurements, which the wrong-size message quotes as the
    // size the button needs.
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

void TPageCheck::CheckTarget(const std::string& section, const std::string& key) {
    if (!FirstLook(section, key)) return;
    const std::string value = FIni.ReadString(section, key, "");
    if (value.empty()) return;
    const int line = LineOf(section, key);
    // What a click on its title starts: the same file as its picture's, without the reader question.
    TItemKeys keys;
    // The same value goes into the base and every language's place, so resolving for language 0
    // gives this key's target whichever language it belongs to.
    keys.File.Base = value;
    keys.File.Lang.fill(value);
    const TClickTarget target = ResolveTarget(keys, FModel.Encoding, 0, {FAppDir, FContentsDir}, FModel.Settings,
                                              TClickedPart::Title, [] { return true; });
    // A page is checked for lying inside the disc and then queued in FLinks with the line and key
    // that name it. Anything else is a file or folder to open, which must exist.
    if (target.Result == TClickResult::PageChange) {
        // Pages are checked when the walk reaches them; a missing one is reported there.
        if (InsideDisc(line, key, value, target.Page, "the Contents folder")) FLinks.push_back({value, line, key});
        return;
    }
    // A folder is a target too: "explore" opens it.
    const std::string& path = target.Launch.File;
    if (!InsideDisc(line, key, value, path, "the disc folder")) return;
    if (!Platform::FileExists(path) && !Platform::DirectoryExists(path))
        Add(line, TSeverity::Error, "missing-target",
            "'" + key + "' names '" + Shown(value) + "', which is not on the disc");
}

long long TPageCheck::HeldBytes(const std::string& path) {
    const auto known = FHeldBytes.find(path);
    if (known != FHeldBytes.end()) return known->second;
    // Stays -1 if loading throws, and that is stored too, so a broken picture is not tried again
    // from here. Nothing is reported, because CheckPicture has the finding for it. A picture
    // without a graphic holds 0 bytes.
    long long bytes = -1;
    try {
        TPicture picture;
        picture.LoadFromFile(path);
        bytes = picture.Graphic() ? static_cast<long long>(picture.Graphic()->HeldBytes()) : 0;
    } catch (const Exception&) {
    }
    return FHeldBytes[path] = bytes;
}

// The menu builds the top bar's tool buttons, then the tiled background, then the pictures by
// number, each in the language shown; a picture that would take the pixels the pages' pictures
// hold past their limit is not loaded, and its item shows nothing.
void TPageCheck::CheckPictureBudget() {
    using Layout::PageArea;
    static constexpr const TPageKey& Picture = PageKeys::Key(PageKeys::Item, "Bitmap1");
    const bool background = FModel.Settings.Background && HeldBytes(*FModel.Settings.Background) > 0;
    // Kept outside the language loop, so a key that several languages share is reported for the
    // first language in which its picture does not fit, and not again.
    std::vector<int> reported;
    for (const TLanguage& language : Languages()) {
        // The count starts afresh for each language, because the page shows one language at a
        // time.
        long long held = 0;
        const auto take = [&](const std::string& section, const std::string& path) {
            if (path.empty()) return;
            const long long bytes = HeldBytes(path);
            if (bytes <= 0) return;
            // A picture that does not fit adds nothing, so a smaller one after it may still be
            // taken. With a limit of 100, sizes 60, 50 and 30 leave out the 50 and end at 90. The
            // order of the calls below therefore decides which pictures are named.
            if (PictureLimits::Fits(held, bytes)) {
                held += bytes;
                return;
            }
            const std::string key = ChainKey(section, Picture, language.Code);
            const int line = LineOf(section, key);
            if (std::find(reported.begin(), reported.end(), line) != reported.end()) return;
            reported.push_back(line);
            Add(line, TSeverity::Error, "picture-budget",
                "'" + key + "' names '" + Shown(FIni.ReadString(section, key, "")) + "', which takes " +
                    Megabytes(bytes) + " decoded; in " + LanguageName(language) + " the pictures before it take " +
                    Megabytes(held) + " of the " + Megabytes(PictureLimits::MaxHeldBytes) +
                    " the menu holds for a page, so it shows nothing there");
        };
        for (const TToolButton& button : FModel.ToolButtons)
            take("TOOLBUTTON" + std::to_string(button.Number), button.Keys.Normal.Lang[language.Index()]);
        // Counted as a full page area at four bytes a pixel, whatever the size of the tile: an
        // area of 800 x 600 would take 1,920,000 bytes. It is added without a test against the
        // limit and narrows what the pictures after it may take.
        if (background) held += static_cast<long long>(PageArea.Width) * PageArea.Height * 4;
        for (const TPictureItem& item : FModel.Pictures)
            take("IMAGE" + std::to_string(item.Number), item.Keys.Normal.Lang[language.Index()]);
    }
}

void TPageCheck::CheckReaderOffers() {
    std::vector<std::string> done;
    for (const TLanguage& language : Languages()) {
        if (FPdfLine[language.Code] == 0) continue;
        const TReaderOffer& offer = language.ReaderOffer;
        const std::string key = offer.SettingKey;
        // Languages may share one setting key; the first of them with a PDF target carries the
        // finding, and the others would repeat it.
        if (std::find(done.begin(), done.end(), key) != done.end()) continue;
        done.push_back(key);
        if ((FModel.Settings.*offer.Setting).empty()) {
            Add(FPdfLine[language.Code], TSeverity::Warning, "reader",
                "a PDF target in " + LanguageName(language) + ", but [FORM] has no '" + key +
                    "': where no PDF reader is installed, the menu cannot offer one");
        } else if (!Platform::FileExists(FAppDir + offer.Installer)) {
            Add(LineOf("FORM", key), TSeverity::Error, "reader",
                "'" + key + "' offers the reader installer '" + offer.Installer + "', which is not on the disc");
        }
    }
}

void TPageCheck::CheckLayout() {
    using namespace Layout;
    // The strip of the top bar as the frame lays it out: a tool button's unit is narrower than a
    // flag's, while the strip is painted a flag's unit for every unit.
    const TStripLayout strip = LayoutStrip(FModel);
    // The last column the strip paints: a right edge of 300 gives 299. The strip collides when
    // that column reaches the limit, so a socket starting at 300 is clear of it and one starting
    // at 299 is not.
    const auto stripEnd = [](int units) { return PaintedStrip(units).Right() - 1; };
    int stripLine = LineOf("FORM", "back");
    bool stripReported = false;
    const bool back = strip.BackSocket.has_value();
    const int limit = back ? strip.BackSocket->Left : TopRightCorner.Left;
    for (const TStripButton& button : strip.ToolButtons) {
        const std::string section = "TOOLBUTTON" + std::to_string(button.Number);
        if (button.Box.Left < strip.FlagsEnd)
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "[" + section + "] at x " + std::to_string(button.Box.Left) +
                    " lies over the language flags: flags take " + std::to_string(FlagUnit) +
                    " pixels of the strip, tool buttons " + std::to_string(ToolButtonUnit));
        // Picks the line to blame, the first tool button whose units carry the strip to the limit.
        // The finding itself is added once, after the loop; if no button is the cause, it stays on
        // the Back key of [FORM] or on that section's header.
        if (!stripReported && stripEnd(button.UnitsAfter) >= limit) {
            stripLine = SectionLine(section);
            stripReported = true;
        }
    }
    if (strip.Painted && stripEnd(strip.Units) >= limit)
        Add(stripLine, TSeverity::Warning, "layout",
            "the strip of flags and tool buttons (" + std::to_string(strip.Units) + " units, " +
                std::to_string(FlagUnit) + " pixels each) runs to x " + std::to_string(stripEnd(strip.Units)) +
                (back ? ", under the Back button's socket at x " + std::to_string(strip.BackSocket->Left)
                      : ", into the window's top-right corner"));

    for (const TPictureItem& item : FModel.Pictures) {
        const std::string section = "IMAGE" + std::to_string(item.Number);
        // A box that takes its picture's size takes the largest of the languages' pictures.
        std::optional<TPictureSize> largest;
        if (item.AutoSize) {
            for (const std::string& path : item.Keys.Normal.Lang) {
                if (path.empty()) continue;
                // Width and height are taken separately, so pictures of 100 x 40 and 60 x 80 give
                // 100 x 80, a size neither has. A file whose size cannot be decoded is passed
                // over, and if none can, largest stays empty.
                if (const std::optional<TPictureSize> size = DecodedPictureSize(path))
                    largest = TPictureSize{std::max(largest ? largest->Width : 0, size->Width),
                                           std::max(largest ? largest->Height : 0, size->Height)};
            }
        }
        const TBox box = LoadedPictureBox(item.AutoSize, PlacedPictureBox(item), largest);
        // A box without width or height covers no pixels, so its position is not reported.
        if (box.Width > 0 && box.Height > 0 && OutsidePage(box.Left, box.Top, box.Width, box.Height)) {
            std::string message = "[" + section;
            message.append("] box ").append(Box(box.Left, box.Top, box.Width, box.Height));
            message.append(" reaches past the page area ").append(PageAreaSize);
            Add(SectionLine(section), TSeverity::Warning, "layout", message);
        }
        if (std::all_of(item.Title.Lang.begin(), item.Title.Lang.end(), [](const std::string& t) { return t.empty(); }))
            continue;
        // The title is placed from the picture's final box, which is why the box is worked out
        // first, even for an item whose own box draws nothing.
        const TBox title = TitleBox(item, box);
        if (OutsidePage(title.Left, title.Top, title.Width, title.Height))
            Add(SectionLine(section), TSeverity::Warning, "layout",
                "the title of [" + section + "], box " + Box(title.Left, title.Top, title.Width, title.Height) +
                    ", is cut by the page's edge");
    }
    for (const TFreeText& freeText : FModel.Texts) {
        const TFreeTextPlace text = FreeTextPlace(freeText);
        // Tests the starting point alone, not how far the text runs. Columns and rows count from
        // 0, so a start equal to the width or height is already outside.
        if (text.Left < 0 || text.Top < 0 || text.Left >= PageArea.Width || text.Top >= PageArea.Height)
            Add(SectionLine("TEXT" + std::to_string(text.Number)), TSeverity::Warning, "layout",
                "[TEXT" + std::to_string(text.Number) + "] starts at (" + std::to_string(text.Left) + ", " +
                    std::to_string(text.Top) + "), outside the page area " + PageAreaSize);
    }
}

void TPageCheck::CheckLanguages() {
    std::vector<const TLanguage*> shown;
    // Only languages whose flag the page shows can be chosen by a reader of it, so gaps in the
    // others are not reported, and a page without flags has nothing to check.
    for (const TLanguage& language : Languages())
        if (FModel.Settings.Flags[language.Index()]) shown.push_back(&language);
    if (shown.empty()) return;
    // An item that shows something in one language and nothing in a language the page offers.
    auto check = [&](const std::string& section, const TLangValues& values, const char* what, const TPageKey& key) {
        // A value that is empty in every language, such as the title of a picture that has none,
        // is taken as left out on purpose. The test covers hidden languages too: text in one of
        // them alone still makes the gap in a shown one a finding.
        if (std::all_of(values.Lang.begin(), values.Lang.end(), [](const std::string& v) { return v.empty(); })) return;
        for (const TLanguage* language : shown) {
            if (!values.Lang[language->Index()].empty()) continue;
            // The chain may end at a key that exists but is empty, and the finding then points at
            // that key's line; with no key at all it points at the section's header.
            const std::string name = ChainKey(section, key, language->Code);
            Add(name.empty() ? SectionLine(section) : LineOf(section, name), TSeverity::Warning, "language",
                "[" + section + "] has no " + what + " in " + LanguageName(*language) + ", whose flag the page shows");
        }
    };
    static constexpr const TPageKey& FreeText = PageKeys::Key(PageKeys::Text, "Text");
    static constexpr const TPageKey& Picture = PageKeys::Key(PageKeys::Image, "Bitmap1");
    static constexpr const TPageKey& Title = PageKeys::Key(PageKeys::Image, "Title");
    static constexpr const TPageKey& Description = PageKeys::Key(PageKeys::Image, "Text");
    // Number by number, each number's picture before its text, as the findings are ordered.
    auto text = FModel.Texts.begin();
    for (const TPictureItem& item : FModel.Pictures) {
        // Merges two lists that must both be in ascending number order. Pictures 1 and 3 with
        // texts 1, 2 and 4 are checked as IMAGE1, TEXT1, TEXT2, IMAGE3, TEXT4; the strict
        // comparison puts a picture before the text of the same number.
        for (; text != FModel.Texts.end() && text->Number < item.Number; ++text)
            check("TEXT" + std::to_string(text->Number), text->Text, "text", FreeText);
        const std::string image = "IMAGE" + std::to_string(item.Number);
        check(image, item.Keys.Normal, "picture", Picture);
        check(image, item.Title, "title", Title);
        check(image, item.Keys.Description, "description", Description);
    }
    // Takes the texts numbered from the last picture's number on, or the whole list when the page
    // has no pictures.
    for (; text != FModel.Texts.end(); ++text)
        check("TEXT" + std::to_string(text->Number), text->Text, "text", FreeText);
}

} // namespace Authoring
