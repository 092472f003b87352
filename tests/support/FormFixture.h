#pragma once

// A form of coloured boxes built from a table, for the framework's tests of controls, input and
// painting.

#include "AppFixture.h"

#include "vcl/controls/Form.h"
#include "vcl/graphics/Bitmap.h"

#include <memory>
#include <string>
#include <vector>

constexpr TColor FormColour = RGBColor(30, 40, 50);
constexpr TColor Red = RGBColor(200, 0, 0);
constexpr TColor Green = RGBColor(0, 150, 0);
constexpr TColor Blue = RGBColor(0, 0, 220);
constexpr TColor Yellow = RGBColor(230, 220, 0);
constexpr TColor Purple = RGBColor(120, 0, 140);

// The name of the component that sent an event.
std::string NameOf(TObject* sender);

// A bitmap of one colour.
std::unique_ptr<TBitmap> SolidBitmap(int w, int h, TColor color);

enum class TKind { Graphic, Windowed };
enum class TOrder { Keep, Front, Back };

// A plain coloured box: a label without text (graphic), or a panel without bevel (windowed).
struct TBlock {
    std::string Name;
    TKind Kind;
    int Left, Top, Width, Height;
    TColor Color;
    std::string Parent = {}; // empty: the form
    bool Visible = true;
    bool Enabled = true;
    TOrder Order = TOrder::Keep;
};

TBlock Graphic(const char* name, int l, int t, int w, int h, TColor c);
TBlock Windowed(const char* name, int l, int t, int w, int h, TColor c);
TBlock In(TBlock b, const char* parent);
TBlock Hidden(TBlock b);
TBlock Disabled(TBlock b);
TBlock ToFront(TBlock b);
TBlock ToBack(TBlock b);

// A shown 200 x 150 form named "Form" in FormColour, on a fresh application.
class TFormFixture : public TAppFixture {
protected:
    void SetUp() override;

    // The form itself for "Form", else the control of that name the form owns.
    TControl* Control(const std::string& name) const;
    // Makes one box; the form owns it.
    TControl* AddBlock(const TBlock& b);
    // Makes the boxes in table order, then brings to front or sends to back as they ask.
    void Build(const std::vector<TBlock>& blocks);

    // Notes "<what> <sender>" or "<what> <sender> <x>,<y>" in FLog.
    void Note(const std::string& what, TObject* sender);
    void Note(const std::string& what, TObject* sender, int x, int y);
    // Notes the control's presses, releases and clicks.
    void TrackPresses(TControl* c);
    // Notes the control's enters and leaves.
    void TrackHover(TControl* c);

    TControl* HoverControl() const;

    TForm* FForm = nullptr;
    std::vector<std::string> FLog;
};
