#pragma once

#include "platform/CodePages.h"

#include <cstdint>
#include <functional>
#include <string>

// Basic value types of the component framework. Colours use the classic 0x00BBGGRR layout:
// the low byte is red.

using AnsiString = std::string;
// Where a control's strings came from decides how their bytes read: 8-bit (the font's
// character set) or UTF-8.
using Platform::TTextEncoding;
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr int GetRValue(TColor c) {
    return int(c & 0xFF);
}
constexpr int GetGValue(TColor c) {
    return int((c >> 8) & 0xFF);
}
constexpr int GetBValue(TColor c) {
    return int((c >> 16) & 0xFF);
}

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clSilver = 0xC0C0C0;
// System colours carry the top byte 0xFF; they resolve to the classic desktop scheme.
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clWindow = 0xFF000005;
TColor ColorToRGB(TColor c);

struct TPoint {
    int X = 0;
    int Y = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TRect Intersect(const TRect& o) const;
    // The rectangle around both; an empty one adds nothing.
    TRect Union(const TRect& o) const;
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    TRect Inflate(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    bool operator==(const TRect&) const = default;
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TMouseButton::mbLeft;
using TMouseButton::mbMiddle;
using TMouseButton::mbRight;

// Shift state bits, as a set.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;
constexpr TShiftState ssLeft = 8;
constexpr TShiftState ssRight = 16;
constexpr TShiftState ssMiddle = 32;

enum class TCursor { crDefault, crArrow, crHandPoint };
using TCursor::crArrow;
using TCursor::crDefault;
using TCursor::crHandPoint;

enum class TAlign { alNone, alClient };
using TAlign::alClient;
using TAlign::alNone;

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };
using TAlignment::taCenter;
using TAlignment::taLeftJustify;
using TAlignment::taRightJustify;

enum class TBevelCut { bvNone, bvLowered, bvRaised };
using TBevelCut::bvLowered;
using TBevelCut::bvNone;
using TBevelCut::bvRaised;

enum class TBorderStyle { bsNone, bsSingle };

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

constexpr int DEFAULT_CHARSET = 1;
constexpr int RUSSIAN_CHARSET = 204;
constexpr int EASTEUROPE_CHARSET = 238;

constexpr unsigned short VK_F1 = 0x70;
constexpr unsigned short VK_F11 = 0x7A;
constexpr unsigned short VK_F24 = 0x87;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_TAB = 0x09;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;

class TObject;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TObject* sender, unsigned short& key, TShiftState shift)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;

// The base of every framework object; gives the run-time class name.
class TObject {
public:
    virtual ~TObject() = default;
    virtual std::string ClassName() const { return "TObject"; }
    // Letter case ignored, as the classic library compares class names.
    bool ClassNameIs(const std::string& name) const;
};

// Errors raised inside the framework (a picture that cannot be read, …).
class Exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    virtual ~Exception() = default;
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

// Letter case ignored; 0 when equal.
int AnsiCompareText(const std::string& a, const std::string& b);
