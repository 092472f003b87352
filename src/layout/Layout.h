#pragma once

// The menu window's fixed geometry and the numbers of a page's items, as typed constants. The
// numbers come from src/layout/Layout.txt, which the bitmap generator reads too.

#include "layout/LayoutData.h"
#include "vcl/core/Types.h"

#include <array>
#include <cstddef>

namespace Layout {

// A box as the data file writes it.
struct TBox {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    constexpr int Right() const { return Left + Width; }
    constexpr int Bottom() const { return Top + Height; }
    constexpr bool operator==(const TBox&) const = default;
};

// Rows or columns of the chrome that repeat the pixel before them.
struct TStretch {
    int X = 0;
    int Y = 0;
    int Count = 0;
    int Length = 0;
};

namespace Detail {
constexpr TBox Box(const std::array<int, 4>& v) {
    return {v[0], v[1], v[2], v[3]};
}
template <std::size_t N> constexpr std::array<TStretch, N / 4> Stretches(const std::array<int, N>& v) {
    static_assert(N % 4 == 0, "a stretch is four numbers");
    std::array<TStretch, N / 4> runs{};
    for (std::size_t i = 0; i < N / 4; ++i)
        runs[i] = {v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]};
    return runs;
}
} // namespace Detail

// The window.
inline constexpr int WindowWidth = LayoutData::Window[0];
inline constexpr int WindowHeight = LayoutData::Window[1];
inline constexpr int WindowEllipse = LayoutData::WindowEllipse[0];
// The colour of the window, the links, the description box and the frame's flat parts.
inline constexpr TColor FrameColor =
    RGBColor(LayoutData::FrameColour[0], LayoutData::FrameColour[1], LayoutData::FrameColour[2]);

// The page area and the frame's fixed controls.
inline constexpr TBox PageArea = Detail::Box(LayoutData::PageArea);
inline constexpr TBox DescriptionBox = Detail::Box(LayoutData::DescriptionBox);
inline constexpr TBox LaunchGauge = Detail::Box(LayoutData::LaunchGauge);
inline constexpr TBox WebLink = Detail::Box(LayoutData::WebLink);
inline constexpr TBox MailLink = Detail::Box(LayoutData::MailLink);
inline constexpr TBox LogoButton = Detail::Box(LayoutData::LogoButton);
inline constexpr TBox BackButton = Detail::Box(LayoutData::BackButton);
inline constexpr TBox CloseButton = Detail::Box(LayoutData::CloseButton);
inline constexpr int FlagWidth = LayoutData::Flag[0];
inline constexpr int FlagHeight = LayoutData::Flag[1];
// The flags' left edges by language code - 1, at FlagsAtRestTop, until a page's frame places them.
inline constexpr std::array<int, 4> FlagsAtRest = LayoutData::FlagsAtRest;
inline constexpr int FlagsAtRestTop = LayoutData::FlagsAtRestTop[0];

// The top bar's strip: the page's flags, then its tool buttons, side by side. A flag takes one
// unit of FlagUnit pixels, a tool button one of ToolButtonUnit, or two when it is wider than that.
inline constexpr int StripLeft = LayoutData::StripLeft[0];
inline constexpr int StripItemTop = LayoutData::StripItemTop[0];
inline constexpr int FlagUnit = LayoutData::FlagUnit[0];
inline constexpr int ToolButtonUnit = LayoutData::ToolButtonUnit[0];
inline constexpr int ToolButtonHeight = LayoutData::ToolButtonHeight[0];
inline constexpr int StripBandTop = LayoutData::StripBand[0];
inline constexpr int StripBandHeight = LayoutData::StripBand[1];
inline constexpr int StripCapWidth = LayoutData::StripCapWidth[0];
inline constexpr int StripEdgeRows = LayoutData::StripEdgeRows[0];

// The chrome painted from the built-in pieces.
inline constexpr TBox TopLeftCorner = Detail::Box(LayoutData::TopLeftCorner);
inline constexpr TBox BottomLeftCorner = Detail::Box(LayoutData::BottomLeftCorner);
inline constexpr TBox TopRightCorner = Detail::Box(LayoutData::TopRightCorner);
inline constexpr TBox BottomRightCorner = Detail::Box(LayoutData::BottomRightCorner);
inline constexpr TBox LinkPanelEnd = Detail::Box(LayoutData::LinkPanelEnd);
inline constexpr TBox BackSocket = Detail::Box(LayoutData::BackSocket);
inline constexpr TBox LinkPanelFill = Detail::Box(LayoutData::LinkPanelFill);
inline constexpr TBox ButtonBarFill = Detail::Box(LayoutData::ButtonBarFill);
inline constexpr TBox DescriptionPanelFill = Detail::Box(LayoutData::DescriptionPanelFill);
inline constexpr auto StretchedRows = Detail::Stretches(LayoutData::StretchedRows);
inline constexpr auto StretchedColumns = Detail::Stretches(LayoutData::StretchedColumns);

// Items. A page's pictures and free texts are numbered FirstPageItem to LastPageItem, and the
// number is the item's tag; tool buttons are numbered FirstToolButton to LastToolButton.
inline constexpr int TitleHeight = LayoutData::TitleHeight[0];
inline constexpr int FirstPageItem = LayoutData::PageItems[0];
inline constexpr int LastPageItem = LayoutData::PageItems[1];
inline constexpr int FirstToolButton = LayoutData::ToolButtons[0];
inline constexpr int LastToolButton = LayoutData::ToolButtons[1];
inline constexpr int BackgroundTag = LayoutData::BackgroundTag[0];
inline constexpr int FrameTabOrder = LayoutData::FrameTabOrder[0];

constexpr int ToolButtonTag(int number) {
    return LayoutData::ToolButtonTagBase[0] + number;
}
constexpr bool IsPageItem(int tag) {
    return tag >= FirstPageItem && tag <= LastPageItem;
}

} // namespace Layout

// Which picture a picture item shows: none before its first language, its normal or its hover one.
enum class TPictureState { None, Normal, Hover };

// A title's look: normal, or highlighted while its picture is hovered.
enum class TTitleLook { Normal, Highlighted };
// The look a title was last put in: None before the first.
enum class TTitleState { None, Normal, Highlighted };

// The font of a title in a look.
struct TTitleStyle {
    TColor Color;
    int Size;
};
constexpr TTitleStyle TitleStyle(TTitleLook look) {
    return look == TTitleLook::Highlighted ? TTitleStyle{clFuchsia, 12} : TTitleStyle{clBlue, 10};
}
