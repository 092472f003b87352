#pragma once

// The numbers the built-in bitmaps are embedded under (generate_bitmaps.py draws them; the build
// lists the same numbers). TBitmap::LoadFromResourceID takes them.
namespace BuiltInBitmap {

// The language flags of the top bar's strip, 40 by 24.
inline constexpr int FlagPol = 1002;
inline constexpr int FlagEng = 1003;
inline constexpr int FlagDou = 1004;
inline constexpr int FlagRus = 1005;

// The frame buttons' faces: at rest and under the mouse.
inline constexpr int LogoFace = 2001;
inline constexpr int LogoFaceHover = 2002;
inline constexpr int CloseFace = 2003;
inline constexpr int CloseFaceHover = 2004;
inline constexpr int BackFace = 2005;
inline constexpr int BackFaceHover = 2006;

// The pieces the frame is painted from; the painter stretches their edge rows and columns.
inline constexpr int TopLeftCorner = 3001;
inline constexpr int BottomLeftCorner = 3002;
inline constexpr int TopRightCorner = 3003;
inline constexpr int BottomRightCorner = 3004;
inline constexpr int LinkPanelEnd = 3005;
inline constexpr int StripLeftCap = 3006;
inline constexpr int StripRightCap = 3007;
inline constexpr int BackSocket = 3008;

} // namespace BuiltInBitmap

// Makes the program's built-in bitmaps known to the framework, so that TBitmap::LoadFromResourceID
// finds them by number. Safe to call more than once.
void RegisterBuiltInBitmaps();
