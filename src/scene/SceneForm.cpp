// The menu's form with its frame and a page: made, switched to a language, outlined.

#include "scene/SceneForm.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/Outline.h"
#include "items/PageItems.h"
#include "languages/Languages.h"
#include "resources/BuiltInBitmaps.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

// Sets up a form that shows one page inside a fixed frame, and repaints it in layers. The
// constructor makes the fixed controls first, because the tab order, colours and paint handlers
// set after that use them. Painting then has two stages: the frame's background goes underneath,
// and the outline and selection go over everything else. The language, outline and selection are
// kept as plain fields. Changing the outline or selection only requests a repaint, while a stored
// language reaches the controls through ApplyLanguage.
TSceneForm::TSceneForm(TComponent* owner, TSceneHooks& hooks) : TForm(owner), FHooks(hooks) {
    RegisterBuiltInBitmaps();
    SetBounds(0, 0, Layout::WindowWidth, Layout::WindowHeight);
    BorderStyle = TBorderStyle::bsNone;
    SetColor(clBtnFace);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    Font()->SetCharset(DEFAULT_CHARSET);
    MakeFixedControls();

    // The keyboard's order: the page's pictures by section number and the tool buttons (their
    // tags, 1 to 108), then the flags, the logo, the links, Back and Close.
    int order = Layout::FrameTabOrder;
    for (const TLanguage& language : Languages()) {
        language.Flag(*this)->SetTabStop(true);
        language.Flag(*this)->SetTabOrder(order++);
    }
    // Numbering carries on from the flags: after four of them the logo button gets FrameTabOrder +
    // 4.
    for (TControl* c : FrameStops()) {
        c->SetTabStop(true);
        c->SetTabOrder(order++);
    }
    FocusColor = 0x3C0000;
    FocusHaloColor = FrameColor;
    SetColor(FrameColor);
    WebLink->SetColor(FrameColor);
    MailLink->SetColor(FrameColor);
    DescriptionBox->SetColor(FrameColor);
    OnPaint = [this](TObject*) {
        if (!FHooks.Closed()) Canvas()->Draw(0, 0, FFrame.Background());
    };
    OnPaintOver = [this](TObject*) { PaintOver(); };
}

TSceneForm::~TSceneForm() = default;

// The list's order is the tab order the constructor hands out, so moving an entry changes keyboard
// navigation.
std::vector<TControl*> TSceneForm::FrameStops() const {
    return {LogoButton, WebLink, MailLink, BackButton, CloseButton};
}

// Works from the stored FLanguage, so SetLanguage has to come first.
void TSceneForm::ApplyLanguage() {
    ForEachItem<TItemPicture>(*this, [&](TItemPicture& picture) { picture.SetLanguage(FLanguage); });
    // Every title also goes back to its normal look.
    ForEachItem<TItemTitle>(*this, [&](TItemTitle& title) {
        title.SetLook(TTitleLook::Normal);
        title.SetLanguage(FLanguage);
    });
    ForEachItem<TFreeTextLabel>(*this, [&](TFreeTextLabel& text) { text.SetLanguage(FLanguage); });
    // A language outside the table draws in the default character set and keeps the hints.
    const TLanguage* language = FindLanguage(FLanguage);
    const int charset = language ? language->Charset : DEFAULT_CHARSET;
    Font()->SetCharset(charset);
    DescriptionBox->Font()->SetCharset(charset);
    if (!language) return;
    LogoButton->SetHint(language->LogoHint);
    BackButton->SetHint(language->BackHint);
    CloseButton->SetHint(language->CloseHint);
}

void TSceneForm::ShowOutline() {
    FOutline = true;
    Invalidate();
}

void TSceneForm::ShowSelection(int number) {
    // Selecting the same item again costs no repaint.
    if (number == FSelected) return;
    FSelected = number;
    Invalidate();
}

// Loads through the form's picture cache; a load that throws Exception becomes an empty result, so
// one unreadable picture does not stop the layout.
std::optional<TPictureSize> TSceneForm::PictureSize(const std::string& path) {
    TPicture picture;
    try {
        FPictures.Load(picture, path);
    } catch (const Exception&) {
        return std::nullopt;
    }
    return TPictureSize{picture.Width(), picture.Height()};
}

void TSceneForm::PaintOver() {
    const std::optional<TPageModel>& page = FPageBuilder.Page();
    // The page is dereferenced below, so its absence must end the paint here; with no outline and
    // selection 0 the layout is skipped too.
    if (FHooks.Closed() || !page || (!FOutline && FSelected == 0)) return;
    TPageState state{FPageBuilder.BuiltIn(), FLanguage, 0};
    ForEachItem<TItemPicture>(*this, [&](const TItemPicture& picture) {
        if (Layout::IsPageItem(picture.Tag) && picture.PictureState() == TPictureState::Hover)
            state.Hovered = picture.Tag;
    });
    // Laid out afresh on each paint, and shared by both drawings so that their boxes agree.
    const TPageBoxes boxes = LayoutPage(*page, state, [this](const std::string& path) { return PictureSize(path); });
    if (FOutline) PaintOutline(*page, state, boxes, *Canvas());
    if (FSelected != 0) PaintSelection(*page, boxes, FSelected, *Canvas());
}
