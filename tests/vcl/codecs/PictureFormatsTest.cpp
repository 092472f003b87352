/*
 * Writes picture files of known content into a temporary folder, loads them through a TImage and
 * checks what the image then holds or paints. Bitmap, run-length and icon cases are painted onto a
 * bitmap filled with Backdrop, and each pixel is compared with a colour computed from the same
 * description that the file was built from. Broken files must raise an exception and leave the
 * picture loaded before them in place, both as an object and as pixels. The name cases check only
 * the class and size of what was loaded. Each group is a table of named cases feeding one
 * parameterised test, so a new case is normally just a new table row.
 */
#include "vcl/controls/Image.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Picture.h"

#include "../../support/CaseName.h"
#include "../../support/TempFolder.h"
#include "PictureWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace PictureWriter;

// DrawOnBackdrop paints this colour, ExpectPicture looks for it outside the picture, and
// ExpectedIconPixel blends towards it. All three have to use the same value, or transparent icon
// pixels would be compared with the wrong colour.
constexpr TColor Backdrop = RGBColor(3, 250, 7);

// Draws the image's picture at its own size over the backdrop; one pixel of backdrop is left
// around it so that a wrong size shows.
void DrawOnBackdrop(TImage& image, TBitmap& target) {
    target.SetSize(image.Picture()->Width() + 1, image.Picture()->Height() + 1);
    target.Canvas()->Brush.Color = Backdrop;
    // The fill has to come before Paint: later it would cover the picture, and half transparent
    // icon pixels blend with whatever is already on the canvas.
    target.Canvas()->FillRect({0, 0, target.Width(), target.Height()});
    image.Paint(*target.Canvas());
}

std::string Hex(TColor c) {
    std::ostringstream s;
    s << std::hex << c;
    return s.str();
}

// Compares every pixel, within tolerance per channel, and the backdrop right and below.
void ExpectPicture(TImage& image, int width, int height, const std::function<TColor(int, int)>& expected,
                   int tolerance = 0) {
    // The sizes are asserted first because the loops below rely on them. A failed assertion
    // returns from this helper only, so the calling test goes on after it.
    ASSERT_EQ(image.Picture()->Width(), width);
    ASSERT_EQ(image.Picture()->Height(), height);
    TBitmap target;
    DrawOnBackdrop(image, target);
    std::string wrong;
    int count = 0;
    // Both loops include the upper bound. For a 7 by 5 picture they visit 8 by 6 pixels, and
    // column 7 and row 5 must still be backdrop.
    for (int y = 0; y <= height; ++y)
        for (int x = 0; x <= width; ++x) {
            // The range check stands before the call, so expected is never asked for a pixel
            // outside the picture.
            const TColor want = x < width && y < height ? expected(x, y) : Backdrop;
            const TColor got = target.Pixel(x, y);
            const bool close = std::abs(GetRValue(got) - GetRValue(want)) <= tolerance &&
                               std::abs(GetGValue(got) - GetGValue(want)) <= tolerance &&
                               std::abs(GetBValue(got) - GetBValue(want)) <= tolerance;
            // Every wrong pixel is counted, but only the first five are described, which keeps the
            // message short when a whole picture is off.
            if (!close && ++count <= 5)
                wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ") " + Hex(got) + " not " + Hex(want);
        }
    EXPECT_EQ(count, 0) << "wrong pixels:" << wrong;
}

struct TBmpCase {
    const char* Name;
    TBmpForm Form;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the same namespace
// as the struct. Without it a failing case would be shown as raw bytes. The other case types
// follow the same pattern.
void PrintTo(const TBmpCase& c, std::ostream* os) {
    *os << c.Name;
}

// Fields left out keep the defaults of TBmpForm, and designated fields must be in the order in
// which the struct declares them. Masks are given as red, green, blue: with {0xF800, 0x07E0,
// 0x001F} the pixel value 0xF800 is pure red, while the RedLow case has red in the lowest byte.
const std::vector<TBmpCase> BmpCases = {
    {"Bits1", {.Bits = 1}},
    {"Bits1CoreHeader", {.Header = THeader::Core, .Bits = 1}},
    {"Bits4ShortPalette", {.Bits = 4, .PaletteSize = 11}},
    {"Bits4CoreHeader", {.Header = THeader::Core, .Bits = 4}},
    {"Bits4V4Header", {.Header = THeader::V4, .Bits = 4, .PaletteSize = 11}},
    {"Bits8ShortPalette", {.Bits = 8, .PaletteSize = 35}},
    {"Bits8FullPalette", {.Bits = 8}},
    {"Bits8CoreHeader", {.Header = THeader::Core, .Bits = 8}},
    {"Bits8TopDown", {.Bits = 8, .PaletteSize = 35, .TopDown = true}},
    {"Bits8GapBeforePixels", {.Bits = 8, .PaletteSize = 35, .Gap = 10}},
    {"Rle8", {.Bits = 8, .Compression = BiRle8, .PaletteSize = 16, .Rows = RunRows}},
    {"Rle8JumpsAndEndsOfRows", {.Bits = 8, .Compression = BiRle8, .PaletteSize = 16, .Rows = HoleRows}},
    {"Rle8WithoutEndMark", {.Bits = 8, .Compression = BiRle8, .PaletteSize = 16, .Rows = RunRows, .NoEndMark = true}},
    {"Rle4", {.Bits = 4, .Compression = BiRle4, .Rows = RunRows}},
    {"Rle4JumpsAndEndsOfRows", {.Bits = 4, .Compression = BiRle4, .PaletteSize = 15, .Rows = HoleRows}},
    {"Bits16Rgb555", {.Bits = 16}},
    {"Bits16Rgb555TopDown", {.Bits = 16, .TopDown = true}},
    {"Bits16Bitfields565", {.Bits = 16, .Compression = BiBitfields, .Masks = {0xF800, 0x07E0, 0x001F}}},
    {"Bits16Bitfields565V5Header",
     {.Header = THeader::V5, .Bits = 16, .Compression = BiBitfields, .Masks = {0xF800, 0x07E0, 0x001F}}},
    {"Bits24", {.Bits = 24}},
    {"Bits24CoreHeader", {.Header = THeader::Core, .Bits = 24}},
    {"Bits24TopDown", {.Bits = 24, .TopDown = true}},
    {"Bits24V4Header", {.Header = THeader::V4, .Bits = 24}},
    {"Bits24V5Header", {.Header = THeader::V5, .Bits = 24}},
    {"Bits24GapBeforePixels", {.Bits = 24, .Gap = 3}},
    {"Bits32AlphaIgnored", {.Bits = 32}},
    {"Bits32TopDown", {.Bits = 32, .TopDown = true}},
    {"Bits32Bitfields", {.Bits = 32, .Compression = BiBitfields, .Masks = {0xFF0000, 0xFF00, 0xFF}}},
    {"Bits32BitfieldsRedLow52Header",
     {.Header = THeader::Info52, .Bits = 32, .Compression = BiBitfields, .Masks = {0xFF, 0xFF00, 0xFF0000}}},
    {"Bits32Bitfields56Header",
     {.Header = THeader::Info56, .Bits = 32, .Compression = BiBitfields, .Masks = {0xFF00, 0xFF, 0xFF0000}}},
    {"Bits32BitfieldsV5Header",
     {.Header = THeader::V5, .Bits = 32, .Compression = BiBitfields, .Masks = {0xFF0000, 0xFF00, 0xFF}}},
};

class BitmapForms : public testing::TestWithParam<TBmpCase> {};

TEST_P(BitmapForms, LoadsEveryPixel) {
    const TBmpForm& form = GetParam().Form;
    TTempFolder dir;
    TImage image(nullptr);
    image.Picture()->LoadFromFile(dir.Write("picture.bmp", WriteBmp(form)));
    // The cast gives null both for no graphic at all and for a graphic of another class, so this
    // one check covers both.
    ASSERT_NE(dynamic_cast<TBitmap*>(image.Picture()->Graphic()), nullptr);
    ExpectPicture(image, W, H, [&](int x, int y) { return ExpectedBmpPixel(form, x, y); });
}

// The last argument makes the test name from the case. GoogleTest needs these names to be unique
// within the suite and to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bmp, BitmapForms, testing::ValuesIn(BmpCases), CaseName<TBmpCase>);

// Run-length data written by hand, for what the writer's encoder never writes.

struct TRleStreamCase {
    const char* Name;
    std::string Stream;
    std::vector<std::string> Rows; // expected indices, top row first
};

void PrintTo(const TRleStreamCase& c, std::ostream* os) {
    *os << c.Name;
}

// Streams contain zero bytes, so each string is built with an explicit length that must be updated
// along with its bytes. Rows are stored bottom first. In the first case 09 01 is a run of nine
// ones cut to seven, 00 00 ends the row, 00 09 starts nine literal indices, also cut to seven and
// followed by a padding byte, and 00 01 ends the bitmap, leaving the upper three rows at index 0.
// The second case has no end mark, just five runs that each end their row.
const std::vector<TRleStreamCase> RleStreamCases = {
    {"RunsPastTheRightEdgeAreCut",
     std::string("\x09\x01\0\0\0\x09\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\1", 18),
     {"0000000", "0000000", "0000000", "1234567", "1111111"}},
    {"EndOfRowAfterTheLastRowEndsTheBitmap",
     std::string("\x07\x02\0\0\x07\x03\0\0\x07\x04\0\0\x07\x05\0\0\x07\x06\0\0", 20),
     {"6666666", "5555555", "4444444", "3333333", "2222222"}},
};

class RleStreams : public testing::TestWithParam<TRleStreamCase> {};

TEST_P(RleStreams, LoadEveryPixel) {
    // This form is never written to a file. It only tells ExpectedBmpPixel which palette index
    // belongs at each pixel, while the file itself comes from Rle8With.
    const TBmpForm expected{.Bits = 8, .Rows = GetParam().Rows};
    TTempFolder dir;
    TImage image(nullptr);
    image.Picture()->LoadFromFile(dir.Write("picture.bmp", Rle8With(GetParam().Stream)));
    ExpectPicture(image, W, H, [&](int x, int y) { return ExpectedBmpPixel(expected, x, y); });
}

INSTANTIATE_TEST_SUITE_P(Bmp, RleStreams, testing::ValuesIn(RleStreamCases), CaseName<TRleStreamCase>);

// ---------------------------------------------------------------------------------------
// Icon files.

TColor ExpectedIconPixel(const TIconEntry& e, int x, int y) {
    const TColor c = IconColor(e, x, y);
    const int a = IconAlpha(e, x, y);
    // Blends one channel by alpha and rounds to the nearest integer. Alpha 0 gives exactly bg and
    // 255 exactly fg. With fg 255, bg 3 and alpha 128 the sum is 32640 + 381 + 127 = 33148, and
    // dividing by 255 gives 129.
    auto mix = [&](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
    return RGBColor(mix(GetRValue(c), GetRValue(Backdrop)), mix(GetGValue(c), GetGValue(Backdrop)),
                    mix(GetBValue(c), GetBValue(Backdrop)));
}

struct TIconCase {
    const char* Name;
    std::vector<TIconEntry> Entries;
    size_t Shown; // the entry expected on screen
    bool TransparentSet = false;
};

void PrintTo(const TIconCase& c, std::ostream* os) {
    *os << c.Name;
}

// The last four cases pin down how one of several images is chosen. A 32x32 image wins even over
// 48x48; without one, size counts before depth, so 48x48 at 4 bits beats 24x24 at 32 bits; among
// several 32x32 images the deepest wins. Those three share one size, so only their pixels can show
// which was taken. An icon directory stores a side of 256 as 0 in its one-byte field, so the last
// case also fails if that 0 is read literally.
const std::vector<TIconCase> IconCases = {
    {"Bits1", {{.Bits = 1}}, 0},
    {"Bits4", {{.Bits = 4}}, 0},
    {"Bits8", {{.Bits = 8}}, 0},
    {"Bits24", {{.Bits = 24}}, 0},
    {"Bits32Alpha", {{.Bits = 32}}, 0},
    {"Bits32ZeroAlphaUsesMask", {{.Bits = 32, .Kind = TIconKind::DibMaskOnly}}, 0},
    {"Png", {{.Bits = 32, .Kind = TIconKind::Png}}, 0},
    {"TransparentFlagChangesNothing", {{.Bits = 24}}, 0, true},
    {"Prefers32x32",
     {{.Width = 16, .Height = 16, .Seed = 1},
      {.Width = 48, .Height = 48, .Seed = 2},
      {.Width = 32, .Height = 32, .Seed = 3}},
     2},
    {"Without32x32TheLargest",
     {{.Width = 16, .Height = 16, .Seed = 1},
      {.Width = 48, .Height = 48, .Bits = 4, .Seed = 2},
      {.Width = 24, .Height = 24, .Bits = 32, .Seed = 3}},
     1},
    {"Two32x32TheDeeper",
     {{.Width = 32, .Height = 32, .Bits = 4, .Seed = 1},
      {.Width = 32, .Height = 32, .Bits = 32, .Seed = 2},
      {.Width = 32, .Height = 32, .Bits = 8, .Seed = 3}},
     1},
    {"Png256IsLargest",
     {{.Width = 48, .Height = 48, .Bits = 32, .Seed = 1},
      {.Width = 256, .Height = 256, .Bits = 32, .Kind = TIconKind::Png, .Seed = 2},
      {.Width = 16, .Height = 16, .Seed = 3}},
     1},
};

class IconForms : public testing::TestWithParam<TIconCase> {};

TEST_P(IconForms, ShowsTheChosenImageWithItsTransparency) {
    const TIconCase& c = GetParam();
    TTempFolder dir;
    TImage image(nullptr);
    // The flag is set on the image before loading and on the graphic after it, since the graphic
    // exists only then. The expected pixels do not depend on the flag, so setting it must change
    // nothing.
    image.SetTransparent(c.TransparentSet);
    image.Picture()->LoadFromFile(dir.Write("picture.ico", WriteIco(c.Entries)));
    ASSERT_NE(dynamic_cast<TIcon*>(image.Picture()->Graphic()), nullptr);
    image.Picture()->Graphic()->SetTransparent(c.TransparentSet);
    const TIconEntry& e = c.Entries[c.Shown];
    // Half transparency is blended by the painter, which may round either way.
    ExpectPicture(
        image, e.Width, e.Height, [&](int x, int y) { return ExpectedIconPixel(e, x, y); }, 1);
}

INSTANTIATE_TEST_SUITE_P(Ico, IconForms, testing::ValuesIn(IconCases), CaseName<TIconCase>);

// ---------------------------------------------------------------------------------------
// Files that cannot be shown: an exception, and the picture shown before stays.

std::string Bmp24() {
    return WriteBmp({.Bits = 24});
}

// Overwrites four bytes in little-endian order, as BMP and ICO fields are stored: 40000 becomes 40
// 9C 00 00, and -7, passed as unsigned, becomes F9 FF FF FF. The position is not checked, so pos +
// 3 must lie inside the data. A two-byte field is written together with the two bytes after it.
std::string Patched(std::string bytes, size_t pos, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[pos + i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// Removes bytes from the end. The number dropped must not exceed the size, because the unsigned
// subtraction would wrap and the whole string would come back.
std::string Cut(const std::string& bytes, size_t dropped) {
    return bytes.substr(0, bytes.size() - dropped);
}

// The file is made when Make is called inside the test, not when the table is built, because each
// test has a folder of its own.
struct TBrokenCase {
    const char* Name;
    std::function<std::string(const TTempFolder&)> Make; // gives the path to load
};

// The lambda captures copies of fileName and bytes, since it outlives the temporaries passed in.
// For name only the pointer is kept, so it should be a string literal.
TBrokenCase File(const char* name, const std::string& fileName, const std::function<std::string()>& bytes) {
    return {name, [fileName, bytes](const TTempFolder& dir) { return dir.Write(fileName, bytes()); }};
}

void PrintTo(const TBrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

// Offsets count from the start of the file. In a bitmap, 10 holds the pixel offset, 14 the header
// size, 18 the width, 22 the height, 28 the depth and 30 the compression; the file header takes 14
// bytes and the info header 40. In an icon, a 6-byte header is followed by 16 bytes per entry, so
// a single image starts at 22. The 20000 by 20000 case needs 400,000,000 bytes at one byte per
// pixel, above 268,435,456. Height 0x80000000 is the lowest 32-bit integer, which has no positive
// counterpart.
const std::vector<TBrokenCase> BrokenCases = {
    File("EmptyFile", "e.bmp", [] { return std::string(); }),
    File("NotABitmap", "gif.bmp", [] { return std::string("GIF89a\x07\0\x05\0", 10); }),
    File("FileHeaderCut", "h.bmp", [] { return Bmp24().substr(0, 10); }),
    File("InfoHeaderCut", "h.bmp", [] { return Bmp24().substr(0, 30); }),
    File("PaletteCut", "p.bmp", [] { return WriteBmp({.Bits = 8}).substr(0, 14 + 40 + 100); }),
    File("PixelsCut", "p.bmp", [] { return Cut(Bmp24(), 10); }),
    File("ZeroWidth", "z.bmp", [] { return Patched(Bmp24(), 18, 0); }),
    File("ZeroHeight", "z.bmp", [] { return Patched(Bmp24(), 22, 0); }),
    File("NegativeWidth", "n.bmp", [] { return Patched(Bmp24(), 18, std::uint32_t(-7)); }),
    File("WidthPastLimit", "w.bmp", [] { return Patched(Bmp24(), 18, 40000); }),
    File("TopDownHeightPastLimit", "t.bmp", [] { return Patched(Bmp24(), 22, std::uint32_t(-40000)); }),
    File("MoreThan256MiB", "m.bmp",
         [] { return Patched(Patched(Rle8With(std::string("\0\1", 2)), 18, 20000), 22, 20000); }),
    File("LowestHeight", "l.bmp", [] { return Patched(Bmp24(), 22, 0x80000000u); }),
    File("PixelOffsetPastEnd", "o.bmp", [] { return Patched(Bmp24(), 10, 100000); }),
    File("PixelOffsetInsideHeader", "o.bmp", [] { return Patched(Bmp24(), 10, 20); }),
    File("UnknownHeaderSize", "u.bmp", [] { return Patched(Bmp24(), 14, 20); }),
    File("UnsupportedDepth", "d.bmp", [] { return Patched(Bmp24(), 28, 3); }),
    File("UnsupportedCompression", "c.bmp", [] { return Patched(Bmp24(), 30, 4); }),
    File("BitfieldsOn24Bits", "b.bmp", [] { return Patched(Bmp24(), 30, BiBitfields); }),
    File("BitfieldsMaskWithGaps", "g.bmp",
         [] {
             // The red mask has bits 8 to 11 and 16 to 23 set but not 12 to 15. Green fills
             // exactly that gap, so the masks do not overlap and the gap is the only reason to
             // refuse the file.
             return WriteBmp({.Bits = 32, .Compression = BiBitfields, .Masks = {0xFF0F00, 0xF000, 0xFF}});
         }),
    File("PaletteIndexPastPalette", "i.bmp",
         [] {
             std::string bytes = WriteBmp({.Bits = 8, .PaletteSize = 35});
             // The pixels start after both headers and 35 palette entries of four bytes, at 194,
             // so this changes the third pixel of the first stored row. Valid indices run from 0
             // to 34, which makes 35 the first one past the palette.
             bytes[14 + 40 + 35 * 4 + 2] = 35;
             return bytes;
         }),
    File("Rle8IndexPastPalette", "i.bmp",
         [] { return WriteBmp({.Bits = 8, .Compression = BiRle8, .PaletteSize = 14, .Rows = RunRows}); }),
    File("Rle4OnEightBits", "r.bmp", [] { return Patched(Rle8With(std::string("\0\1", 2)), 30, BiRle4); }),
    File("RleTopDown", "r.bmp",
         [] { return Patched(Rle8With(std::string("\x07\x01\0\1", 4)), 22, std::uint32_t(-5)); }),
    File("RleJumpPastLastRow", "r.bmp", [] { return Rle8With(std::string("\0\2\0\5\0\1", 6)); }),
    File("RleJumpCut", "r.bmp", [] { return Rle8With(std::string("\x03\x01\0\2\1", 5)); }),
    File("RleLiteralRunCut", "r.bmp", [] { return Rle8With(std::string("\0\7\1\2\3", 5)); }),
    File("RleStreamCutMidRow", "r.bmp",
         [] { return Cut(WriteBmp({.Bits = 8, .Compression = BiRle8, .PaletteSize = 16, .Rows = RunRows}), 6); }),
    File("RleWithoutPixels", "r.bmp", [] { return Rle8With(""); }),
    File("TextExtension", "picture.txt", [] { return Bmp24(); }),
    File("NoExtension", "picture", [] { return Bmp24(); }),
    File("WindowsMetafile", "picture.wmf", [] { return std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'); }),
    File("EnhancedMetafile", "picture.EMF", [] { return std::string("\1\0\0\0", 4) + std::string(80, '\0'); }),
    File("IconEmptyFile", "e.ico", [] { return std::string(); }),
    File("IconOfNoImages", "n.ico", [] { return std::string("\0\0\1\0\0\0", 6); }),
    File("IconDirectoryCut", "d.ico",
         [] {
             // Two entries need 6 + 2 * 16 = 38 bytes of directory, so 20 bytes end inside the
             // first entry.
             return WriteIco({{}, {}}).substr(0, 20);
         }),
    File("IconImagePastEnd", "p.ico", [] { return Cut(WriteIco({{}}), 1); }),
    File("IconImageHeaderBroken", "h.ico", [] { return Patched(WriteIco({{}}), 6 + 16, 7); }),
    File("IconImageTooLarge", "t.ico", [] { return Patched(WriteIco({{.Bits = 24}}), 6 + 16 + 4, 40000); }),
    File("IconMaskMissing", "m.ico",
         [] {
             // Drops the mask and shortens the entry to match, so only the mask is missing.
             std::string bytes = WriteIco({{.Bits = 24}});
             // Mask rows hold one bit per pixel and are padded to four bytes, so a row of 7 pixels
             // takes 4 bytes and five rows take 20.
             const std::uint32_t maskBytes = 4 * H;
             // The entry's byte count sits 8 bytes into the entry. It is computed from the full
             // size, so this has to happen before the cut.
             bytes = Patched(bytes, 6 + 8, std::uint32_t(bytes.size() - 22 - maskBytes));
             return Cut(bytes, maskBytes);
         }),
    File("IconPngBroken", "p.ico",
         [] {
             std::string bytes = WriteIco({{.Bits = 32, .Kind = TIconKind::Png}});
             // The PNG starts at 22 and the damage 30 bytes into it, inside the checksum of its
             // first chunk. The signature, width and height stay intact, so the data is still
             // recognised as PNG and fails later.
             for (size_t i = 6 + 16 + 30; i < bytes.size(); ++i)
                 bytes[i] = char(i * 31);
             return bytes;
         }),
    File("IconPngHuge", "p.ico",
         [] {
             std::string bytes = WriteIco({{.Bits = 32, .Kind = TIconKind::Png}});
             // PNG stores its width with the high byte first, 16 bytes into the data, so this
             // single byte is enough to make it huge.
             bytes[6 + 16 + 16] = 0x7F; // width 2 billion, before any check of the rest
             return bytes;
         }),
    File("BitmapNamedIco", "b.ico", [] { return Bmp24(); }),
    {"Folder",
     [](const TTempFolder& dir) {
         // The path exists and has a known extension, so neither a check for existence nor one of
         // the name is enough to refuse it.
         dir.MakeFolder("folder.bmp");
         return dir.Path("folder.bmp");
     }},
    {"MissingFile", [](const TTempFolder& dir) { return dir.Path("missing.bmp"); }},
    {"MissingIcon", [](const TTempFolder& dir) { return dir.Path("missing.ico"); }},
};

class BrokenFiles : public testing::TestWithParam<TBrokenCase> {};

TEST_P(BrokenFiles, RaiseAndKeepThePreviousPicture) {
    TTempFolder dir;
    TImage image(nullptr);
    const TBmpForm shown{.Bits = 24};
    image.Picture()->LoadFromFile(dir.Write("shown.bmp", WriteBmp(shown)));
    // Kept for comparing addresses only and never dereferenced, as a failed load might have freed
    // the object.
    const TGraphic* before = image.Picture()->Graphic();
    // The file is made outside EXPECT_THROW, so an exception while preparing it cannot pass for
    // the expected one.
    const std::string path = GetParam().Make(dir);
    EXPECT_THROW(image.Picture()->LoadFromFile(path), Exception);
    EXPECT_EQ(image.Picture()->Graphic(), before);
    // An unchanged address does not rule out that the failed load wrote into the old graphic, so
    // its pixels are compared too.
    ExpectPicture(image, W, H, [&](int x, int y) { return ExpectedBmpPixel(shown, x, y); });
}

INSTANTIATE_TEST_SUITE_P(Picture, BrokenFiles, testing::ValuesIn(BrokenCases), CaseName<TBrokenCase>);

// ---------------------------------------------------------------------------------------
// Names: the extension in any letter case, and names resolved as page definitions write them.

struct TNameCase {
    const char* Name;
    const char* Stored; // relative to the folder, with '/'
    const char* Loaded; // relative to the folder, as written
    const char* ClassName;
};

void PrintTo(const TNameCase& c, std::ostream* os) {
    *os << c.Name;
}

// The last case differs from the stored name in the case of both folder and file and in the
// separator. On a case-sensitive file system it loads only if every part is matched without regard
// to case and the backslash is taken as a separator.
const std::vector<TNameCase> NameCases = {
    {"UpperCaseBmp", "Photo.BMP", "Photo.BMP", "TBitmap"},
    {"MixedCaseIco", "Logo.Ico", "Logo.Ico", "TIcon"},
    {"OtherLetterCaseAndBackslashes", "Pics/Photo.bmp", "PICS\\photo.BMP", "TBitmap"},
};

class PictureNames : public testing::TestWithParam<TNameCase> {};

TEST_P(PictureNames, LoadByExtension) {
    const TNameCase& c = GetParam();
    // Converting to std::string compares the text; two const char pointers would compare
    // addresses.
    const bool icon = std::string(c.ClassName) == "TIcon";
    TTempFolder dir;
    dir.Write(c.Stored, icon ? WriteIco({{.Bits = 24}}) : WriteBmp({.Bits = 24}));
    TImage image(nullptr);
    image.Picture()->LoadFromFile(dir.Path(c.Loaded));
    ASSERT_NE(image.Picture()->Graphic(), nullptr);
    EXPECT_EQ(image.Picture()->Graphic()->ClassName(), c.ClassName);
    // Both writers are called without a size here, so their default of W by H is expected for the
    // bitmap and the icon alike.
    EXPECT_EQ(image.Picture()->Width(), W);
    EXPECT_EQ(image.Picture()->Height(), H);
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureNames, testing::ValuesIn(NameCases), CaseName<TNameCase>);

} // namespace
