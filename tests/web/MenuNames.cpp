// web_menu_names DISC LANGUAGE [PAGE]: what a screen reader is told of a page of the menu, from the
// menu's own window run off screen: each of the window's accessible children in the order the
// window gives them (TForm::AccessibleChildren, AccessibleInfo, which the Qt backend hands to the
// accessibility bus), one JSON object a line, {"control", "tag", "role", "name",
// "description", "hint"}: the control's name on the form, its tag (the section number of a page's
// item), what the screen reader is told, and the hint under the pointer. PAGE is the page
// definition below Contents ("extras/extras.ini"); without it, the main page. LANGUAGE is 1 to 4.
// The site's browser test holds Chromium's accessibility tree of the same page to this.

#include "authoring/PageRender.h"

#include "languages/Languages.h"
#include "vcl/controls/Accessible.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Control.h"
#include "vcl/core/ManualClock.h"
#include "vcl/graphics/Font.h"
#include "window/MenuWindow.h"

#include "platform/Paths.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* RoleName(TAccessibleRole role) {
    switch (role) {
    case TAccessibleRole::Button:
        return "button";
    case TAccessibleRole::Link:
        return "link";
    case TAccessibleRole::StaticText:
        break;
    }
    return "text";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: web_menu_names DISC LANGUAGE [PAGE]\n";
        return 2;
    }
    std::string disc = argv[1];
    if (disc.back() != '/') disc += '/';
    const int language = std::atoi(argv[2]);
    const std::string page = argc == 4 ? disc + "Contents/" + argv[3] : std::string();

    const TLanguage* shown = FindLanguage(language);
    if (!shown || (!page.empty() && !Platform::FileExists(page))) {
        std::cerr << "web_menu_names: no such language or page\n";
        return 1;
    }
    // The menu's own window on a manual clock, reached as a user gets there: the main page built
    // by the start-up timer's first tick, the language's flag, then the page change a link asks for.
    Authoring::StartRenderer();
    static int argCount = 1;
    TApplication application;
    application.Initialize(argCount, argv);
    application.SetClock(std::make_unique<TManualClock>());
    application.SetExeName(disc + "velmora");
    TStartOptions options;
    options.DiscFolder = disc;
    TMenuWindow* menu = nullptr;
    application.CreateForm(menu, options);
    TMenuWindow& window = *menu;
    window.Show();
    const auto advance = [&](int ms) {
        application.ManualClock()->Advance(ms);
        for (int i = 0; i < 3; ++i)
            application.ProcessMessages();
    };
    advance(10);
    if (language != window.LanguageSwitch().Current()) window.LanguageSwitch().FlagClick(shown->Flag(window));
    if (!page.empty()) {
        window.Navigation().Request(page);
        advance(100);
    }
    for (TControl* control : window.AccessibleChildren()) {
        if (!control->Showing()) continue;
        const TAccessibleInfo info = window.AccessibleInfo(*control);
        std::cout << "{\"control\": " << Json(control->Name()) << ", \"tag\": " << control->Tag
                  << ", \"role\": " << Json(RoleName(info.Role)) << ", \"name\": " << Json(info.Name)
                  << ", \"description\": " << Json(info.Description) << ", \"hint\": "
                  << Json(DrawnText(control->Hint(), control->Font()->Charset(), control->TextEncoding())) << "}\n";
    }
    return 0;
}
