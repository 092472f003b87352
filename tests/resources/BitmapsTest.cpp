// The built-in bitmaps: file format, sizes, transparent colours, and a frame whose pieces join
// when the chrome painter stretches their edges.
//
// The files are read and decoded here, without the program's own bitmap loader, so a fault in
// either cannot hide one in the other.

#include "resources/BuiltInBitmaps.h"
#include "vcl/graphics/Bitmap.h"

#include "../support/ReferenceData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TRgb {
    int R = 0, G = 0, B = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TRgb& c) {
        return out << '(' << c.R << ", " << c.G << ", " << c.B << ')';
    }
};

constexpr TRgb White{255, 255, 255};
constexpr TRgb Black{0, 0, 0};
constexpr TRgb LightGrey{192, 192, 192};
constexpr TRgb Magenta{255, 0, 255};
constexpr TRgb FrameColor{175, 185, 207}; // 0xCFB9AF in the form's colour layout

// What the headers say, and the pixels top row first.
struct TBmpFile {
    std::uint32_t FileSize = 0, PixelOffset = 0, HeaderSize = 0, Compression = 0, ImageSize = 0, ColoursUsed = 0;
    std::int32_t Width = 0, Height = 0;
    std::uint16_t Planes = 0, BitCount = 0;
    std::size_t BytesOnDisk = 0;
    std::vector<TRgb> Palette;
    std::vector<TRgb> Pixels;

    TRgb At(int x, int y) const { return Pixels.at(static_cast<std::size_t>(y) * Width + x); }
    TRgb BottomLeft() const { return At(0, Height - 1); }
};

std::uint32_t U32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b.at(at))) | std::uint32_t(std::uint8_t(b.at(at + 1))) << 8 |
           std::uint32_t(std::uint8_t(b.at(at + 2))) << 16 | std::uint32_t(std::uint8_t(b.at(at + 3))) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b.at(at)) | std::uint8_t(b.at(at + 1)) << 8);
}
int Byte(const std::string& b, std::size_t at) {
    return std::uint8_t(b.at(at));
}

std::filesystem::path BitmapPath(int number) {
    return std::filesystem::path(VELMORA_RESOURCE_DIR) / (std::to_string(number) + ".bmp");
}

// Reads the two headers and decodes uncompressed 24-bit and 8-bit rows. Rows are kept in file
// order only when the height says bottom-up; anything else is left undecoded for the format
// test to report.
std::optional<TBmpFile> ReadBmp(int number) {
    std::ifstream in(BitmapPath(number), std::ios::binary);
    if (!in) return std::nullopt;
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    TBmpFile f;
    f.BytesOnDisk = b.size();
    f.FileSize = U32(b, 2);
    f.PixelOffset = U32(b, 10);
    f.HeaderSize = U32(b, 14);
    f.Width = std::int32_t(U32(b, 18));
    f.Height = std::int32_t(U32(b, 22));
    f.Planes = U16(b, 26);
    f.BitCount = U16(b, 28);
    f.Compression = U32(b, 30);
    f.ImageSize = U32(b, 34);
    f.ColoursUsed = U32(b, 46);
    if (f.Compression != 0 || f.Height <= 0 || f.Width <= 0 || (f.BitCount != 24 && f.BitCount != 8)) return f;
    if (f.BitCount == 8) {
        const std::uint32_t count = f.ColoursUsed ? f.ColoursUsed : 256;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = 14 + f.HeaderSize + 4 * i;
            f.Palette.push_back({Byte(b, at + 2), Byte(b, at + 1), Byte(b, at)});
        }
    }
    const std::size_t stride = (std::size_t(f.Width) * f.BitCount / 8 + 3) & ~std::size_t{3};
    for (int y = 0; y < f.Height; ++y) {
        const std::size_t row = f.PixelOffset + std::size_t(f.Height - 1 - y) * stride; // bottom-up
        for (int x = 0; x < f.Width; ++x) {
            if (f.BitCount == 24) {
                const std::size_t at = row + 3 * std::size_t(x);
                f.Pixels.push_back({Byte(b, at + 2), Byte(b, at + 1), Byte(b, at)});
            } else {
                f.Pixels.push_back(f.Palette.at(std::size_t(Byte(b, row + std::size_t(x)))));
            }
        }
    }
    return f;
}

const TBmpFile& Bitmap(int number) {
    static std::map<int, std::optional<TBmpFile>> cache;
    auto it = cache.find(number);
    if (it == cache.end()) it = cache.emplace(number, ReadBmp(number)).first;
    if (!it->second) throw std::runtime_error("cannot read " + BitmapPath(number).string());
    return *it->second;
}

// ---- Every bitmap: format, size, colours.

struct TBitmapCase {
    const char* Name;
    int Number;
    int Width, Height, BitCount;
    std::optional<TRgb> Transparent; // only the frame-button faces are drawn transparently
};

const TBitmapCase BitmapCases[] = {
    {"PolandFlag", 1002, 40, 24, 24, std::nullopt},
    {"UnitedKingdomFlag", 1003, 40, 24, 24, std::nullopt},
    {"GermanyFlag", 1004, 40, 24, 8, std::nullopt},
    {"RussiaFlag", 1005, 40, 24, 24, std::nullopt},
    {"LogoNormal", 2001, 32, 32, 24, White},
    {"LogoHover", 2002, 32, 32, 24, LightGrey},
    {"CloseNormal", 2003, 24, 24, 24, White},
    {"CloseHover", 2004, 24, 24, 24, Black},
    {"BackNormal", 2005, 24, 24, 24, Magenta},
    {"BackHover", 2006, 24, 24, 24, Magenta},
    {"TopLeftCorner", 3001, 32, 48, 24, std::nullopt},
    {"BottomLeftCorner", 3002, 32, 80, 24, std::nullopt},
    {"TopRightCorner", 3003, 48, 48, 24, std::nullopt},
    {"BottomRightCorner", 3004, 32, 80, 24, std::nullopt},
    {"LinkPanelEnd", 3005, 32, 48, 24, std::nullopt},
    {"StripLeftCap", 3006, 4, 32, 24, std::nullopt},
    {"StripRightCap", 3007, 4, 32, 24, std::nullopt},
    {"BackSocket", 3008, 35, 35, 24, std::nullopt},
};

void PrintTo(const TBitmapCase& c, std::ostream* out) {
    *out << c.Name << ' ' << c.Number;
}

class BuiltInBitmap : public testing::TestWithParam<TBitmapCase> {};

TEST_P(BuiltInBitmap, IsAnUncompressedBottomUpBitmapOfItsSize) {
    const TBitmapCase& c = GetParam();
    const std::optional<TBmpFile> read = ReadBmp(c.Number);
    ASSERT_TRUE(read) << "missing or not a bitmap: " << BitmapPath(c.Number);
    const TBmpFile& f = *read;
    EXPECT_EQ(f.HeaderSize, 40u);
    EXPECT_EQ(f.Planes, 1);
    EXPECT_EQ(f.Compression, 0u);
    EXPECT_EQ(f.Width, c.Width);
    EXPECT_EQ(f.Height, c.Height) << "a negative height would be a top-down bitmap";
    EXPECT_EQ(f.BitCount, c.BitCount);
    const std::size_t stride = (std::size_t(c.Width) * c.BitCount / 8 + 3) & ~std::size_t{3};
    const std::size_t palette = c.BitCount == 8 ? 4 * (f.ColoursUsed ? f.ColoursUsed : 256) : 0;
    EXPECT_EQ(f.PixelOffset, 14 + 40 + palette);
    EXPECT_EQ(f.FileSize, f.BytesOnDisk);
    EXPECT_EQ(f.BytesOnDisk, f.PixelOffset + stride * std::size_t(c.Height));
    EXPECT_EQ(f.Pixels.size(), std::size_t(c.Width) * c.Height);
}

// The frame-button faces, drawn transparently.
class ButtonFace : public testing::TestWithParam<TBitmapCase> {};

TEST_P(ButtonFace, ShowsItsTransparentColourOnlyOutsideTheDrawing) {
    const TBitmapCase& c = GetParam();
    const TBmpFile& f = Bitmap(c.Number);
    // The bottom-left pixel names the transparent colour; the drawing is round, so all four
    // corners show it and the middle does not.
    EXPECT_EQ(f.BottomLeft(), *c.Transparent);
    EXPECT_EQ(f.At(0, 0), *c.Transparent);
    EXPECT_EQ(f.At(c.Width - 1, 0), *c.Transparent);
    EXPECT_EQ(f.At(c.Width - 1, c.Height - 1), *c.Transparent);
    EXPECT_NE(f.At(c.Width / 2, c.Height / 2), *c.Transparent);
    // Every pixel that is not transparent belongs to one round drawing centred in the face:
    // nothing of the background colour was left as a stray speck away from it.
    const double middle = c.Width / 2.0;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            const double dx = x + 0.5 - middle, dy = y + 0.5 - middle;
            if (dx * dx + dy * dy > (middle + 0.75) * (middle + 0.75)) {
                EXPECT_EQ(f.At(x, y), *c.Transparent) << "at " << x << "," << y;
            }
        }
}

class Flag : public testing::TestWithParam<TBitmapCase> {};

TEST_P(Flag, HasAWhiteBorder) {
    const TBmpFile& f = Bitmap(GetParam().Number);
    for (int x = 0; x < f.Width; ++x) {
        EXPECT_EQ(f.At(x, 0), White) << "top, x " << x;
        EXPECT_EQ(f.At(x, f.Height - 1), White) << "bottom, x " << x;
    }
    for (int y = 0; y < f.Height; ++y) {
        EXPECT_EQ(f.At(0, y), White) << "left, y " << y;
        EXPECT_EQ(f.At(f.Width - 1, y), White) << "right, y " << y;
    }
}

std::string CaseName(const testing::TestParamInfo<TBitmapCase>& info) {
    return std::string(info.param.Name) + "_" + std::to_string(info.param.Number);
}

std::vector<TBitmapCase> CasesWhere(bool (*keep)(const TBitmapCase&)) {
    std::vector<TBitmapCase> kept;
    for (const TBitmapCase& c : BitmapCases)
        if (keep(c)) kept.push_back(c);
    return kept;
}

INSTANTIATE_TEST_SUITE_P(Numbers, BuiltInBitmap, testing::ValuesIn(BitmapCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Numbers, ButtonFace,
                         testing::ValuesIn(CasesWhere([](const TBitmapCase& c) { return c.Transparent.has_value(); })),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Numbers, Flag,
                         testing::ValuesIn(CasesWhere([](const TBitmapCase& c) { return c.Number / 1000 == 1; })),
                         CaseName);

// ---- What the pictures show.

enum class TTone { Exact, Reddish, Greenish, Bluish };

struct TPixelCase {
    const char* Name;
    int Number, X, Y;
    TTone Tone;
    TRgb Colour; // for TTone::Exact
};

bool HasTone(const TRgb& c, TTone tone, const TRgb& exact) {
    switch (tone) {
    case TTone::Exact:
        return c == exact;
    case TTone::Reddish:
        return c.R > 150 && c.R > 2 * c.G && c.R > 2 * c.B;
    case TTone::Greenish:
        return c.G > 100 && c.G > c.R + 40 && c.G > c.B + 40;
    case TTone::Bluish:
        return c.B > 80 && c.B > c.R + 50 && c.B > c.G + 30;
    }
    return false;
}

const TPixelCase PixelCases[] = {
    {"PolandWhiteOverRed", 1002, 20, 6, TTone::Exact, White},
    {"PolandRedBelow", 1002, 20, 17, TTone::Reddish, {}},
    {"UnitedKingdomStGeorgesCrossMiddle", 1003, 19, 11, TTone::Reddish, {}},
    {"UnitedKingdomCrossWhiteBorderAbove", 1003, 5, 9, TTone::Exact, White},
    {"UnitedKingdomBlueFieldUpperHoist", 1003, 3, 7, TTone::Bluish, {}},
    {"UnitedKingdomBlueFieldLowerFly", 1003, 36, 16, TTone::Bluish, {}},
    // St Patrick's red lies below the diagonal in the upper hoist and above it in the lower fly.
    {"UnitedKingdomPatrickUpperHoistBelowDiagonal", 1003, 5, 4, TTone::Reddish, {}},
    {"UnitedKingdomPatrickLowerFlyAboveDiagonal", 1003, 34, 19, TTone::Reddish, {}},
    {"GermanyBlackTop", 1004, 20, 3, TTone::Exact, Black},
    {"GermanyRedMiddle", 1004, 20, 12, TTone::Reddish, {}},
    {"GermanyGoldBottom", 1004, 20, 20, TTone::Exact, {255, 206, 0}},
    {"RussiaWhiteTop", 1005, 20, 3, TTone::Exact, White},
    {"RussiaBlueMiddle", 1005, 20, 12, TTone::Bluish, {}},
    {"RussiaRedBottom", 1005, 20, 20, TTone::Reddish, {}},
    {"LogoRedV", 2001, 10, 9, TTone::Reddish, {}},
    {"LogoBlueRing", 2001, 16, 2, TTone::Bluish, {}},
    {"LogoHoverRedV", 2002, 10, 9, TTone::Reddish, {}},
    {"LogoHoverBlueRing", 2002, 16, 2, TTone::Bluish, {}},
    {"CloseRedButton", 2003, 12, 4, TTone::Reddish, {}},
    {"CloseBlackCross", 2003, 11, 11, TTone::Exact, Black},
    {"CloseHoverRedButton", 2004, 12, 4, TTone::Reddish, {}},
    {"CloseHoverWhiteCross", 2004, 11, 11, TTone::Exact, White},
    {"BackGreenButton", 2005, 12, 20, TTone::Greenish, {}},
    {"BackBlackArrowShaft", 2005, 15, 12, TTone::Exact, Black},
    {"BackBlackArrowHead", 2005, 8, 12, TTone::Exact, Black},
    {"BackHoverGreenButton", 2006, 12, 20, TTone::Greenish, {}},
    {"BackHoverWhiteArrowShaft", 2006, 15, 12, TTone::Exact, White},
};

TEST(BuiltInPictures, ShowWhatTheirNumberStandsFor) {
    for (const TPixelCase& c : PixelCases) {
        SCOPED_TRACE(c.Name);
        const TRgb got = Bitmap(c.Number).At(c.X, c.Y);
        EXPECT_TRUE(HasTone(got, c.Tone, c.Colour)) << c.Number << " at " << c.X << "," << c.Y << " is " << got;
    }
}

TEST(BuiltInPictures, GermanFlagUsesAPaletteOfItsThreeColoursAndWhite) {
    const TBmpFile& f = Bitmap(1004);
    ASSERT_FALSE(f.Palette.empty());
    std::vector<TRgb> used;
    for (const TRgb& p : f.Pixels)
        if (std::find(used.begin(), used.end(), p) == used.end()) used.push_back(p);
    EXPECT_EQ(used.size(), 4u);
}

// ---- Frame pieces.

// Where the painter puts each piece in the 640 x 480 window.
struct TPlaced {
    int Number, Left, Top;
};
const TPlaced Corners[] = {{3001, 0, 0}, {3002, 0, 400}, {3003, 592, 0}, {3004, 608, 400}};

struct TFlatCase {
    const char* Name;
    int Number, X, Y;
};

const TFlatCase FlatCases[] = {
    {"TopLeftLinkPanelInside", 3001, 31, 20},
    {"TopLeftBelowTopRim", 3001, 31, 3},
    {"TopLeftLeftBorder", 3001, 5, 47},
    {"BottomLeftLeftBorder", 3002, 5, 0},
    {"BottomLeftUnderDescriptionBox", 3002, 31, 40},
    {"BottomLeftBetweenPageAndTextPanel", 3002, 31, 3},
    {"TopRightButtonBar", 3003, 2, 20},
    {"TopRightRightBorder", 3003, 40, 47},
    {"BottomRightRightBorder", 3004, 25, 0},
    {"BottomRightUnderDescriptionBox", 3004, 0, 40},
    {"LinkPanelEndPanelInside", 3005, 0, 20},
    {"LinkPanelEndButtonBar", 3005, 31, 20},
    {"LinkPanelEndAbovePageEdge", 3005, 31, 42},
    {"StripLeftCapInside", 3006, 3, 16},
    {"StripRightCapInside", 3007, 0, 16},
    {"BackSocketTopLeft", 3008, 0, 0},
    {"BackSocketTopRight", 3008, 34, 0},
    {"BackSocketBottomLeft", 3008, 0, 34},
    {"BackSocketBottomRight", 3008, 34, 34},
};

TEST(FramePieces, FlatPartsAreTheFrameColour) {
    for (const TFlatCase& c : FlatCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Bitmap(c.Number).At(c.X, c.Y), FrameColor) << c.Number << " at " << c.X << "," << c.Y;
    }
}

TEST(FramePieces, CornersAreWhiteExactlyWhereTheWindowRegionCutsThemAway) {
    // The pixels of the window's region as measured on the platform the menu was first written for.
    TReferenceRegion window;
    ASSERT_NO_FATAL_FAILURE(LoadReferenceRegion(WindowRegionFile, window));
    for (const TPlaced& p : Corners) {
        SCOPED_TRACE(p.Number);
        const TBmpFile& f = Bitmap(p.Number);
        int outside = 0;
        for (int y = 0; y < f.Height; ++y)
            for (int x = 0; x < f.Width; ++x) {
                const bool visible = window.Contains(p.Left + x, p.Top + y);
                outside += !visible;
                if (visible) {
                    EXPECT_NE(f.At(x, y), White) << "inside the region at " << x << "," << y;
                } else {
                    EXPECT_EQ(f.At(x, y), White) << "outside the region at " << x << "," << y;
                }
            }
        EXPECT_GT(outside, 0) << "each corner piece holds a rounded corner";
    }
}

// One run of pixels in a piece: Count pixels from (X, Y) in steps of (StepX, StepY).
struct TRun {
    int Number, X, Y, StepX, StepY;
};

// The painter fills a stretched run with copies of one pixel row or column of a piece, and
// other pieces continue it; each case says which pixels must therefore agree.
struct TSeamCase {
    const char* Name;
    TRun Run;
    TRun Source;
    int Count;
};

const TSeamCase SeamCases[] = {
    // Rows 0..3 of the top edge are stretched from 3001's last column over 3005 and the left
    // 16 columns of 3003.
    {"TopEdgeRow0Over3005", {3005, 0, 0, 1, 0}, {3001, 31, 0, 0, 0}, 32},
    {"TopEdgeRow3Over3005", {3005, 0, 3, 1, 0}, {3001, 31, 3, 0, 0}, 32},
    {"TopEdgeRow0Over3003", {3003, 0, 0, 1, 0}, {3001, 31, 0, 0, 0}, 16},
    {"TopEdgeRow2Over3003", {3003, 0, 2, 1, 0}, {3001, 31, 2, 0, 0}, 16},
    // The link panel's upper and lower edges run from 3001 into the slant piece.
    {"LinkPanelUpperEdge", {3005, 0, 4, 0, 1}, {3001, 31, 4, 0, 1}, 4},
    {"LinkPanelLowerEdge", {3005, 0, 42, 0, 1}, {3001, 31, 42, 0, 1}, 6},
    // The left and right borders are stretched down from the top corners' bottom rows and
    // meet the bottom corners' top rows.
    {"LeftBorderMeetsBottomLeft", {3002, 0, 0, 1, 0}, {3001, 0, 47, 1, 0}, 12},
    {"RightBorderMeetsBottomRight", {3004, 19, 0, 1, 0}, {3003, 35, 47, 1, 0}, 12},
    // The bottom band runs from 3002's last column into 3004's first.
    {"BottomBandUpperRows", {3004, 0, 0, 0, 1}, {3002, 31, 0, 0, 1}, 8},
    {"BottomBandLowerRows", {3004, 0, 72, 0, 1}, {3002, 31, 72, 0, 1}, 8},
    // The strip's edges are stretched from the left cap's last column into the right cap.
    {"StripUpperEdge", {3007, 0, 0, 0, 1}, {3006, 3, 0, 0, 1}, 4},
    {"StripLowerEdge", {3007, 0, 28, 0, 1}, {3006, 3, 28, 0, 1}, 4},
};

TEST(FramePieces, StretchedEdgesContinueThePiecesTheyMeet) {
    for (const TSeamCase& c : SeamCases) {
        SCOPED_TRACE(c.Name);
        for (int i = 0; i < c.Count; ++i) {
            const TRgb got = Bitmap(c.Run.Number).At(c.Run.X + i * c.Run.StepX, c.Run.Y + i * c.Run.StepY);
            const TRgb want =
                Bitmap(c.Source.Number).At(c.Source.X + i * c.Source.StepX, c.Source.Y + i * c.Source.StepY);
            EXPECT_EQ(got, want) << "pixel " << i;
        }
    }
}

TEST(FramePieces, StretchedEdgesCarryABevelNotAFlatColour) {
    // The runs the painter repeats along the window hold the frame's cross-section.
    const auto distinct = [](const std::vector<TRgb>& run) {
        std::vector<TRgb> seen;
        for (const TRgb& c : run)
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        return seen.size();
    };
    std::vector<TRgb> leftBorder, rightBorder, topEdge, bottomBand;
    for (int x = 0; x < 12; ++x)
        leftBorder.push_back(Bitmap(3001).At(x, 47));
    for (int x = 35; x < 47; ++x)
        rightBorder.push_back(Bitmap(3003).At(x, 47));
    for (int y = 0; y < 4; ++y)
        topEdge.push_back(Bitmap(3001).At(31, y));
    for (int y = 0; y < 8; ++y)
        bottomBand.push_back(Bitmap(3002).At(31, 72 + y));
    EXPECT_GE(distinct(leftBorder), 5u);
    EXPECT_GE(distinct(rightBorder), 5u);
    EXPECT_GE(distinct(topEdge), 3u);
    EXPECT_GE(distinct(bottomBand), 3u);
}

TEST(ResourceFile, TheProgramCarriesEveryBitmapUnderItsNumber) {
    RegisterBuiltInBitmaps();
    for (const TBitmapCase& c : BitmapCases) {
        SCOPED_TRACE(c.Number);
        TBitmap embedded;
        ASSERT_NO_THROW(embedded.LoadFromResourceID(c.Number));
        const auto& file = Bitmap(c.Number);
        ASSERT_EQ(embedded.Width(), file.Width);
        ASSERT_EQ(embedded.Height(), file.Height);
        for (int y = 0; y < file.Height; ++y)
            for (int x = 0; x < file.Width; ++x) {
                const TRgb p = file.At(x, y);
                ASSERT_EQ(embedded.Pixel(x, y), RGBColor(p.R, p.G, p.B)) << x << "," << y;
            }
    }
}

} // namespace
