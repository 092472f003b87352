/*
 * Turns table rows into live controls on a form and records their events as text. The small
 * helpers each take a block by value and return it changed, so they nest, as in
 * ToFront(In(Graphic(...), "Box")). Build creates the controls from the blocks, and the Track
 * methods attach handlers that append to FLog through Note.
 */
#include "FormFixture.h"

#include "vcl/controls/InputDispatcher.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Panel.h"
#include "vcl/graphics/Canvas.h"

// The cast is unchecked, so the sender must really be a TComponent.
std::string NameOf(TObject* sender) {
    return static_cast<TComponent*>(sender)->Name();
}

std::unique_ptr<TBitmap> SolidBitmap(int w, int h, TColor color) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(w, h);
    b->Canvas()->Brush.Color = color;
    b->Canvas()->FillRect({0, 0, w, h});
    return b;
}

TBlock Graphic(const char* name, int l, int t, int w, int h, TColor c) {
    return {name, TKind::Graphic, l, t, w, h, c};
}
TBlock Windowed(const char* name, int l, int t, int w, int h, TColor c) {
    return {name, TKind::Windowed, l, t, w, h, c};
}
TBlock In(TBlock b, const char* parent) {
    b.Parent = parent;
    return b;
}
TBlock Hidden(TBlock b) {
    b.Visible = false;
    return b;
}
TBlock Disabled(TBlock b) {
    b.Enabled = false;
    return b;
}
TBlock ToFront(TBlock b) {
    b.Order = TOrder::Front;
    return b;
}
TBlock ToBack(TBlock b) {
    b.Order = TOrder::Back;
    return b;
}

// The base set-up comes first because the form is created through Application.
void TFormFixture::SetUp() {
    TAppFixture::SetUp();
    Application->CreateForm(FForm);
    FForm->SetName("Form");
    FForm->SetBounds(0, 0, 200, 150);
    FForm->SetColor(FormColour);
    FForm->Show();
}

// The form is not among its own components, so its name is handled apart. A missing name or a
// component that is not a control gives null.
TControl* TFormFixture::Control(const std::string& name) const {
    if (name == "Form") return FForm;
    return dynamic_cast<TControl*>(FForm->FindComponent(name));
}

TControl* TFormFixture::AddBlock(const TBlock& b) {
    TControl* c = nullptr;
    if (b.Kind == TKind::Graphic) {
        auto* label = new TLabel(FForm);
        // With automatic sizing on, a label without text would not keep the bounds set below.
        label->SetAutoSize(false);
        c = label;
    } else {
        auto* panel = new TPanel(FForm);
        panel->SetBevelOuter(bvNone);
        c = panel;
    }
    c->SetName(b.Name);
    // The parent is looked up by name, so its row must come earlier in the table. The form owns
    // nested boxes too, which lets Control find them at any depth.
    c->SetParent(b.Parent.empty() ? FForm : dynamic_cast<TWinControl*>(Control(b.Parent)));
    c->SetBounds(b.Left, b.Top, b.Width, b.Height);
    c->SetColor(b.Color);
    c->SetVisible(b.Visible);
    c->SetEnabled(b.Enabled);
    return c;
}

void TFormFixture::Build(const std::vector<TBlock>& blocks) {
    for (const TBlock& b : blocks)
        AddBlock(b);
    // Ordering waits until all boxes exist, since a box made later would otherwise land above one
    // already brought to front. Requests run in table order: of two siblings marked Front, the
    // later ends on top.
    for (const TBlock& b : blocks) {
        if (b.Order == TOrder::Front) Control(b.Name)->BringToFront();
        if (b.Order == TOrder::Back) Control(b.Name)->SendToBack();
    }
}

void TFormFixture::Note(const std::string& what, TObject* sender) {
    FLog.push_back(what + " " + NameOf(sender));
}

// A press on "Box" at 12, 7 is logged as "down Box 12,7".
void TFormFixture::Note(const std::string& what, TObject* sender, int x, int y) {
    FLog.push_back(what + " " + NameOf(sender) + " " + std::to_string(x) + "," + std::to_string(y));
}

// The handlers capture this fixture and replace those the control had for these events.
void TFormFixture::TrackPresses(TControl* c) {
    c->OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("down", s, x, y); };
    c->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int x, int y) { Note("up", s, x, y); };
    c->OnClick = [this](TObject* s) { Note("click", s); };
}

void TFormFixture::TrackHover(TControl* c) {
    c->OnMouseEnter = [this](TObject* s) { Note("enter", s); };
    c->OnMouseLeave = [this](TObject* s) { Note("leave", s); };
}

TControl* TFormFixture::HoverControl() const {
    return FForm->Input().HoverControl();
}
