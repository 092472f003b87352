// Every box a page shows, from its model, its languages and its pictures' sizes.

#include "pages/PageLayout.h"

#include "vcl/graphics/Picture.h"

std::optional<TPictureSize> DecodedPictureSize(const std::string& path) {
    try {
        TPicture picture;
        picture.LoadFromFile(path);
        return TPictureSize{picture.Width(), picture.Height()};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

const std::string& LanguageValue(const TLangValues& values, int code, const std::string& current) {
    const TLanguage* language = FindLanguage(code);
    return language ? values.Lang[language->Index()] : current;
}

Layout::TBox PlacedPictureBox(const TPictureItem& item) {
    // Taking the picture's size while no picture is up shrinks the box to nothing.
    if (item.AutoSize) return {item.Left, item.Top, 0, 0};
    return {item.Left, item.Top, item.Width, item.Height};
}

Layout::TBox LoadedPictureBox(bool takesPictureSize, const Layout::TBox& before,
                              const std::optional<TPictureSize>& loaded) {
    // A picture without pixels leaves the box as it was.
    if (!takesPictureSize || !loaded || loaded->Width <= 0 || loaded->Height <= 0) return before;
    return {before.Left, before.Top, loaded->Width, loaded->Height};
}

Layout::TBox TitleBox(const TPictureItem& item, const Layout::TBox& picture) {
    return {item.TitleLeft + picture.Left, item.TitleTop + picture.Top + picture.Height,
            item.TitleWidth + picture.Width, item.TitleHeight + Layout::TitleHeight};
}

TFreeTextPlace FreeTextPlace(const TFreeText& text) {
    return {text.Number, text.Left, text.Top};
}

Layout::TBox PaintedStrip(int units) {
    using namespace Layout;
    return {StripLeft - StripCapWidth, StripBandTop, FlagUnit * units + 2 * StripCapWidth, StripBandHeight};
}

TStripLayout LayoutStrip(const TPageModel& page) {
    using namespace Layout;
    TStripLayout strip;
    // Flags and tool buttons share one counter; a flag's unit is wider than a button's.
    for (const TLanguage& language : Languages()) {
        if (!page.Settings.Flags[language.Index()]) continue;
        strip.Flags[language.Index()] = TBox{StripLeft + FlagUnit * strip.Units, StripItemTop, FlagWidth, FlagHeight};
        ++strip.Units;
    }
    strip.FlagsEnd = StripLeft + FlagUnit * strip.Units;
    for (const TToolButton& button : page.ToolButtons) {
        const int units = button.Wide ? 2 : 1;
        const TBox box{StripLeft + ToolButtonUnit * strip.Units, StripItemTop, ToolButtonUnit * units,
                       ToolButtonHeight};
        strip.Units += units;
        strip.ToolButtons.push_back({button.Number, box, strip.Units});
    }
    if (strip.Units != 0) strip.Painted = PaintedStrip(strip.Units);
    if (page.Settings.Back) strip.BackSocket = BackSocket;
    return strip;
}

TPageBoxes LayoutPage(const TPageModel& page, const TPageState& state, const TPictureSizes& sizes) {
    TPageBoxes boxes;
    const auto loadedSize = [&](const std::string& path) -> std::optional<TPictureSize> {
        if (path.empty()) return std::nullopt;
        return sizes(path);
    };
    for (const TPictureItem& item : page.Pictures) {
        // The build: the picture of the language built in, then the title under the box it left.
        const TItemKeys& keys = item.Keys;
        const std::string& built = LanguageValue(keys.Normal, state.BuiltIn, keys.Normal.Base);
        Layout::TBox picture = LoadedPictureBox(item.AutoSize, PlacedPictureBox(item), loadedSize(built));
        const Layout::TBox title = TitleBox(item, picture);
        // The switch: the new language's picture, if it loads, over the one built with.
        const std::string& normal = LanguageValue(keys.Normal, state.Shown, built);
        picture = LoadedPictureBox(item.AutoSize, picture, loadedSize(normal));
        if (item.Number == state.Hovered) {
            const std::string& hover =
                LanguageValue(keys.Hover, state.Shown, LanguageValue(keys.Hover, state.BuiltIn, keys.Hover.Base));
            if (!normal.empty() && !hover.empty())
                picture = LoadedPictureBox(item.AutoSize, picture, loadedSize(hover));
        }
        boxes.Pictures.push_back({item.Number, picture, title});
    }
    for (const TFreeText& text : page.Texts)
        boxes.Texts.push_back(FreeTextPlace(text));
    boxes.Strip = LayoutStrip(page);
    return boxes;
}
