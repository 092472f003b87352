// The menu's fixed controls, declared as a table in the order they are made: a later one lies
// over an earlier one. Each kind is set up the one way its controls need.

#include "scene/SceneForm.h"

#include "languages/Languages.h"

#include <type_traits>
#include <variant>

namespace {

// Selects the set-up a row gets in MakeFixedControls. Kinds may share a control class: Link and
// ButtonArea are both TLabel, yet differ in look and use.
enum class TFixedKind { Face, Flag, Link, ButtonArea, PageArea, PageCover, DescriptionBox, Gauge, GaugeBar };

// Names a field of TMenuControls that holds a T pointer, so a row can say where its control is
// stored without having a form at hand.
template <typename T> using TField = T* TMenuControls::*;

// One control to make. The rows use designated initializers, which must follow the order of the
// fields here.
struct TFixedControl {
    TFixedKind Kind;
    // A flag's language code.
    int Language = 0;
    // The component's name; a flag takes its language's.
    const char* Name;
    // Relative to the control's parent, which is the form except for the page cover and the gauge
    // bar.
    Layout::TBox Box;
    // The alternative held must match the class that the row's kind creates; otherwise std::get
    // throws while the controls are being made.
    std::variant<TField<TImage>, TField<TLabel>, TField<TPanel>, TField<TMemo>, TField<TCGauge>> Field;
    // A link's caption and font.
    const char* Caption = nullptr;
    // Read for links only, like the caption; the description box has its font set in its own case.
    int FontHeight = 0;
    TColor FontColor = 0;
};

// Language codes start at 1 and the array at 0, so code 3 takes FlagsAtRest[2].
constexpr Layout::TBox FlagAtRest(int code) {
    return {Layout::FlagsAtRest[size_t(code - 1)], Layout::FlagsAtRestTop, Layout::FlagWidth, Layout::FlagHeight};
}

// Starts at 0, 0 because the cover is a child of the page area, not of the form.
constexpr Layout::TBox PageCoverBox{0, 0, Layout::PageArea.Width, Layout::PageArea.Height};

using K = TFixedKind;
using W = TMenuControls;
using S = TSceneForm;

// Keep a parent's row ahead of its child's: PageCover reads the PageArea field and LaunchGaugeBar
// reads LaunchGauge, both filled by earlier rows. CloseButton, LogoButton and BackButton have the
// same boxes as their faces and must come after them to lie on top.
const TFixedControl FixedControls[] = {
    {.Kind = K::Face, .Name = "CloseFace", .Box = Layout::CloseButton, .Field = &W::CloseFace},
    {.Kind = K::Flag, .Language = 1, .Name = nullptr, .Box = FlagAtRest(1), .Field = &W::PolishFlag},
    {.Kind = K::Flag, .Language = 3, .Name = nullptr, .Box = FlagAtRest(3), .Field = &W::GermanFlag},
    {.Kind = K::Flag, .Language = 2, .Name = nullptr, .Box = FlagAtRest(2), .Field = &W::EnglishFlag},
    {.Kind = K::Flag, .Language = 4, .Name = nullptr, .Box = FlagAtRest(4), .Field = &W::RussianFlag},
    {.Kind = K::Link,
     .Name = "WebLink",
     .Box = Layout::WebLink,
     .Field = &W::WebLink,
     .Caption = "www",
     .FontHeight = -16,
     .FontColor = S::WebLinkColor},
    {.Kind = K::Link,
     .Name = "MailLink",
     .Box = Layout::MailLink,
     .Field = &W::MailLink,
     .Caption = "mail",
     .FontHeight = -13,
     .FontColor = S::MailLinkColor},
    {.Kind = K::Face, .Name = "LogoFace", .Box = Layout::LogoButton, .Field = &W::LogoFace},
    {.Kind = K::Face, .Name = "BackFace", .Box = Layout::BackButton, .Field = &W::BackFace},
    {.Kind = K::ButtonArea, .Name = "CloseButton", .Box = Layout::CloseButton, .Field = &W::CloseButton},
    {.Kind = K::ButtonArea, .Name = "LogoButton", .Box = Layout::LogoButton, .Field = &W::LogoButton},
    {.Kind = K::ButtonArea, .Name = "BackButton", .Box = Layout::BackButton, .Field = &W::BackButton},
    {.Kind = K::PageArea, .Name = "PageArea", .Box = Layout::PageArea, .Field = &W::PageArea},
    {.Kind = K::PageCover, .Name = "PageCover", .Box = PageCoverBox, .Field = &W::PageCover},
    {.Kind = K::DescriptionBox, .Name = "DescriptionBox", .Box = Layout::DescriptionBox, .Field = &W::DescriptionBox},
    {.Kind = K::Gauge, .Name = "LaunchGauge", .Box = Layout::LaunchGauge, .Field = &W::LaunchGauge},
    {.Kind = K::GaugeBar, .Name = "LaunchGaugeBar", .Box = {}, .Field = &W::LaunchGaugeBar},
};

// Parents are set before this is called, so the box is taken in the parent's coordinates.
void Place(TControl* control, const Layout::TBox& box) {
    control->SetBounds(box.Left, box.Top, box.Width, box.Height);
}

// Links and the description box share one typeface and charset; height, style and colour are what
// differ.
void SetFont(TFont& font, int height, TFontStyles style, TColor color) {
    font.SetName("MS Sans Serif");
    font.SetHeight(height);
    font.SetStyle(style);
    font.SetColor(color);
    font.SetCharset(DEFAULT_CHARSET);
}

} // namespace

// Goes through the table once, from top to bottom. For each row the case creates the control,
// `keep` stores it in the row's field, and the rest of the case sets it up. Nothing here deletes
// an earlier control or clears a field, so a second call would make a second set and point the
// fields at it.
void TSceneForm::MakeFixedControls() {
    for (const TFixedControl& row : FixedControls) {
        // Finds the field type from the pointer passed in: a new TImage looks for a
        // TField<TImage>, as the CloseFace row holds. It returns the same pointer, so creating and
        // storing fit on one line.
        auto keep = [&](auto* control) {
            this->*std::get<TField<std::remove_pointer_t<decltype(control)>>>(row.Field) = control;
            return control;
        };
        switch (row.Kind) {
        case K::Face: {
            auto* face = keep(new TImage(this));
            face->SetParent(this);
            Place(face, row.Box);
            face->SetName(row.Name);
            face->SetCenter(true);
            face->SetTransparent(true);
            break;
        }
        case K::Flag: {
            // The result is used without a test, so a flag row's code must be one that
            // FindLanguage knows.
            const TLanguage& language = *FindLanguage(row.Language);
            auto* flag = keep(new TImage(this));
            flag->SetParent(this);
            Place(flag, row.Box);
            flag->SetName(language.FlagName);
            // Ties the flag to its language, since the row's own name is null and the code is not
            // kept elsewhere on the control.
            flag->Tag = language.Code;
            flag->SetProportional(true);
            // Flags start hidden, and nothing in this function shows them.
            flag->SetVisible(false);
            flag->SetShowHint(false);
            flag->SetParentShowHint(false);
            break;
        }
        case K::Link: {
            auto* link = keep(new TLabel(this));
            link->SetParent(this);
            // Switched off before the box and caption are set, so that the label keeps the table's
            // size rather than fitting its text.
            link->SetAutoSize(false);
            Place(link, row.Box);
            link->SetCaption(row.Caption);
            link->SetAlignment(taCenter);
            link->SetColor(FrameColor);
            SetFont(*link->Font(), row.FontHeight, fsBold | fsUnderline, row.FontColor);
            link->SetCursor(crHandPoint);
            link->SetName(row.Name);
            break;
        }
        case K::ButtonArea: {
            auto* area = keep(new TLabel(this));
            area->SetParent(this);
            area->SetAutoSize(false);
            Place(area, row.Box);
            // Lets the face with the same box show through from underneath.
            area->SetTransparent(true);
            area->SetShowHint(true);
            area->SetName(row.Name);
            break;
        }
        // Both are plain panels without a bevel that serve as parents for a later row. They differ
        // at the end: the page area is white and visible, the gauge stays hidden, and its bar with
        // it.
        case K::PageArea:
        case K::Gauge: {
            auto* panel = keep(new TPanel(this));
            panel->SetName(row.Name);
            panel->SetParent(this);
            Place(panel, row.Box);
            panel->SetBevelOuter(bvNone);
            if (row.Kind == K::PageArea)
                panel->SetColor(clWhite);
            else
                panel->SetVisible(false);
            break;
        }
        case K::PageCover: {
            auto* cover = keep(new TImage(this));
            // The field was filled by the PageArea row; with that row moved below this one, the
            // cover would get no valid parent.
            cover->SetParent(PageArea);
            Place(cover, row.Box);
            cover->SetName(row.Name);
            cover->SetAlign(alClient);
            cover->SetCenter(true);
            cover->SetTransparent(true);
            break;
        }
        case K::DescriptionBox: {
            auto* box = keep(new TMemo(this));
            box->SetName(row.Name);
            box->SetParent(this);
            Place(box, row.Box);
            // Read-only, borderless, outside the tab order and in the frame's colour, the memo
            // looks like text on the frame rather than a field to type in.
            box->ReadOnly = true;
            box->WordWrap = false;
            box->SetTabStop(false);
            box->BorderStyle = TBorderStyle::bsNone;
            box->SetColor(FrameColor);
            SetFont(*box->Font(), -13, fsBold, 0x3C0000);
            break;
        }
        case K::GaugeBar: {
            auto* bar = keep(new TCGauge(this));
            bar->SetName(row.Name);
            bar->SetParent(LaunchGauge);
            // Fills the gauge panel, which is why the row's box is empty and Place is not called.
            bar->SetAlign(alClient);
            bar->SetForeColor(clBlue);
            bar->SetProgress(10);
            break;
        }
        }
    }
}
