/*
 * Loads metafiles through TPicture or TImage, draws them on a bitmap and compares chosen areas
 * with expected colours. The pictures come from fixture files, from sound files with bytes changed
 * or added, or from single records put on an otherwise empty picture. In the table-driven tests a
 * case supplies the picture and a list of probes; DrawPicture or TImage paints it over a backdrop,
 * and ExpectProbes reads the pixels back. The damage tests also check whether loading is refused
 * and that a refused file leaves the earlier picture in place. One application object, made before
 * the first test and released after the last, serves them all.
 */
#include "vcl/graphics/Metafile.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Image.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

#include "../../support/TestDisc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Text needs the application's fonts.
class TAppEnvironment : public testing::Environment {
public:
    // GoogleTest calls this once before the first test and TearDown once after the last, so the
    // tests share one application.
    void SetUp() override {
        FApp = std::make_unique<TApplication>();
        FApp->Initialize(FArgCount, FArgValues);
    }
    // Released here, while GoogleTest is still running, and not left to the destruction of the
    // environment at some later point.
    void TearDown() override { FApp.reset(); }

private:
    // The arguments are fields and not locals, so they stay valid for as long as the application.
    // They are declared ahead of FApp because members are destroyed in reverse order.
    int FArgCount = 1;
    char FArgName[16] = "velmora-test";
    char* FArgValues[2] = {FArgName, nullptr};
    std::unique_ptr<TApplication> FApp;
};
// Registered while the program's globals are set up, before the tests run. GoogleTest takes
// ownership of the object, so nothing here deletes it.
[[maybe_unused]] testing::Environment* const AppEnvironment = testing::AddGlobalTestEnvironment(new TAppEnvironment);

const std::string Fixtures = std::string(VELMORA_TEST_DATA_DIR) + "/metafiles/";

// Reads in binary mode so that no byte is translated. A file that is missing or empty throws, so a
// test fails with the name and does not go on with an empty string.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(Fixtures + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (s.str().empty()) throw std::runtime_error("missing fixture " + name);
    return s.str();
}

constexpr TColor Backdrop = RGBColor(3, 250, 7);
constexpr TColor Red = RGBColor(255, 0, 0), Green = RGBColor(0, 160, 0), Blue = RGBColor(0, 0, 255);
constexpr TColor Yellow = RGBColor(255, 255, 0), White = RGBColor(255, 255, 255), Black = RGBColor(0, 0, 0);
constexpr TColor DibGreen = RGBColor(0, 255, 0);

// Compares channel by channel. With a tolerance of 40, (215, 40, 40) still counts as red and (214,
// 0, 0) does not, which leaves room for blended edges and scaling.
bool Near(TColor a, TColor b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A region of the drawn picture and the colour it must show: in every pixel, or (for hatches
// and text) in at least one.
struct TProbe {
    // Right and bottom are left out: {22, 18, 27, 23} is 5 x 5 pixels. The area must lie inside
    // the drawn bitmap.
    TRect Area;
    TColor Color;
    bool Everywhere = true;
};

std::string Hex(TColor c) {
    std::ostringstream s;
    s << std::hex << c;
    return s.str();
}

// Counts the matching pixels of each area and names the first wrong one, going row by row, so that
// a failure tells where to look. An area without pixels would pass as long as Everywhere is set,
// since 0 equals 0.
void ExpectProbes(const TBitmap& target, const std::vector<TProbe>& probes) {
    for (const TProbe& p : probes) {
        int matching = 0, total = 0;
        std::string first;
        for (int y = p.Area.Top; y < p.Area.Bottom; ++y)
            for (int x = p.Area.Left; x < p.Area.Right; ++x) {
                ++total;
                const TColor got = target.Pixel(x, y);
                if (Near(got, p.Color, 40))
                    ++matching;
                else if (first.empty())
                    first = " (" + std::to_string(x) + "," + std::to_string(y) + ") is " + Hex(got);
            }
        if (p.Everywhere)
            EXPECT_EQ(matching, total) << "area " << p.Area.Left << "," << p.Area.Top << " not all " << Hex(p.Color)
                                       << first;
        else
            EXPECT_GT(matching, 0) << "area " << p.Area.Left << "," << p.Area.Top << " has no " << Hex(p.Color);
    }
}

// Draws the picture at its own size on the backdrop.
void DrawPicture(TPicture& picture, TBitmap& target) {
    // One unit of the picture becomes one pixel, so probes are written in the picture's own
    // coordinates. The picture must have been loaded, as its graphic is dereferenced below.
    target.SetSize(picture.Width(), picture.Height());
    target.Canvas()->Brush.Color = Backdrop;
    // Painted first, so that places the picture leaves alone can be told from places it paints
    // white.
    target.Canvas()->FillRect({0, 0, target.Width(), target.Height()});
    target.Canvas()->StretchDraw({0, 0, picture.Width(), picture.Height()}, *picture.Graphic());
}

struct TFixtureCase {
    const char* Name;
    const char* File;
    int Width, Height;
    std::vector<TProbe> Probes;
};

// GoogleTest finds this by the type of its argument and shows the name in messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const TFixtureCase& c, std::ostream* os) {
    *os << c.Name;
}

// Shared by the enhanced and the plain format, which must draw the same shapes. The last two
// entries probe one area twice: a hatch has to show both its colours there, and neither fills it.
const std::vector<TProbe> ShapeProbes = {
    {{22, 18, 27, 23}, Red}, {{66, 22, 71, 27}, Green},        {{22, 50, 27, 55}, Blue},
    {{42, 2, 47, 7}, White}, {{50, 46, 86, 66}, Black, false}, {{50, 46, 86, 66}, Yellow, false},
};

// Four colours in four corners, so that a bitmap drawn upside down or mirrored puts the wrong
// colour in at least two of them.
const std::vector<TProbe> QuadProbes = {
    {{12, 12, 24, 24}, Red},
    {{32, 12, 44, 24}, DibGreen},
    {{12, 32, 24, 44}, Blue},
    {{32, 32, 44, 44}, Yellow},
};

// Copies entries of the two lists above while globals are set up, so those lists must stay defined
// before it in this file.
const std::vector<TFixtureCase> FixtureCases = {
    {"EmfShapesAndHatch", "shapes.emf", 96, 72, ShapeProbes},
    {"EmfClipSaveRestoreAndWorldTransform",
     "transforms.emf",
     96,
     72,
     {{{20, 14, 29, 23}, Red}, {{20, 50, 29, 59}, Red}, {{66, 14, 75, 23}, White}, {{66, 50, 75, 59}, Green}}},
    {"EmfPathPieAndBezier",
     "paths.emf",
     96,
     72,
     {{{30, 14, 35, 19}, Blue},
      {{2, 30, 7, 35}, White},
      {{83, 49, 86, 52}, Red},
      {{64, 62, 70, 66}, White},
      {{8, 48, 48, 72}, Green, false}}},
    {"EmfStretchDibitsAndStretchBlt",
     "dib.emf",
     96,
     72,
     {QuadProbes[0],
      QuadProbes[1],
      QuadProbes[2],
      QuadProbes[3],
      {{60, 44, 70, 54}, Red},
      {{76, 44, 86, 54}, DibGreen},
      {{60, 60, 70, 70}, Blue},
      {{76, 60, 86, 70}, Yellow},
      {{50, 2, 55, 7}, White}}},
    {"EmfUnicodeAndCyrillicText",
     "text.emf",
     96,
     72,
     {{{8, 4, 92, 32}, Black, false}, {{2, 34, 94, 39}, White}, {{8, 40, 92, 70}, Black, false}}},
    {"WmfPlaceableClipart",
     "clipart.wmf",
     96,
     72,
     {ShapeProbes[0],
      ShapeProbes[1],
      ShapeProbes[2],
      ShapeProbes[3],
      {{49, 52, 57, 60}, Black},
      {{62, 52, 74, 60}, White}}},
    {"WmfStretchDibPieAndText",
     "mixed.wmf",
     96,
     72,
     {QuadProbes[0],
      QuadProbes[1],
      QuadProbes[2],
      QuadProbes[3],
      {{83, 49, 86, 52}, Red},
      {{64, 62, 70, 66}, White},
      {{56, 4, 94, 32}, Black, false}}},
    {"WmfPlainSizedByItsWindow", "plain.wmf", 192, 72, {{{40, 30, 50, 40}, Red}, {{140, 30, 150, 40}, Blue}}},
};

class MetafileFixtures : public testing::TestWithParam<TFixtureCase> {};

TEST_P(MetafileFixtures, DrawsEachShapeWhereItBelongs) {
    const TFixtureCase& c = GetParam();
    TPicture picture;
    picture.LoadFromFile(Fixtures + c.File);
    // Makes sure that the loader chose the metafile class. The test stops here if not, because the
    // checks below would be about something else.
    ASSERT_NE(dynamic_cast<TMetafile*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), c.Width);
    EXPECT_EQ(picture.Height(), c.Height);
    TBitmap target;
    DrawPicture(picture, target);
    ExpectProbes(target, c.Probes);
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Metafile, MetafileFixtures, testing::ValuesIn(FixtureCases),
                         [](const testing::TestParamInfo<TFixtureCase>& info) { return std::string(info.param.Name); });

// Pictures that once hurt, each kept as a file: a text escapement of -2^31 the fuzzers found, and
// a clip path reaching near 2^31 that made a region of gigabytes in a tall narrow box. Each loads
// or is refused, and draws without fault in boxes of several shapes (the sanitizer build checks
// the arithmetic).
TEST(Metafile, FuzzFindingsDrawWithoutFault) {
    // Counted so that an empty folder fails at the end instead of passing with nothing drawn.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Fixtures + "findings")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        TPicture picture;
        try {
            // The extension is passed with its dot, as the path gives it.
            picture.LoadFromBytes(ReadFixture("findings/" + entry.path().filename().string()),
                                  entry.path().extension().string());
        } catch (const Exception&) {
            // Being refused is a valid result. An exception of another type is not caught here and
            // fails the test.
            continue;
        }
        // One tall and narrow box, one near the usual shape and one only 3 pixels high, so the
        // scales across and down differ widely.
        for (const TRect box : {TRect{0, 0, 23, 200}, TRect{0, 0, 48, 40}, TRect{0, 0, 200, 3}}) {
            TBitmap target;
            target.SetSize(box.Right, box.Bottom);
            target.Canvas()->StretchDraw(box, *picture.Graphic());
            // Draws at the picture's own size as well, moved off the corner, so the bitmap's edge
            // has to cut off whatever does not fit.
            target.Canvas()->Draw(2, 3, *picture.Graphic());
        }
    }
    EXPECT_GT(files, 0);
}

TEST(Metafile, ExtensionInAnyLetterCase) {
    TTestDisc dir;
    TPicture picture;
    // The same TPicture is loaded twice, so the second load also has to replace the first graphic.
    picture.LoadFromFile(dir.Write("CLIPART.WMF", ReadFixture("clipart.wmf")));
    EXPECT_EQ(picture.Width(), 96);
    picture.LoadFromFile(dir.Write("Shapes.Emf", ReadFixture("shapes.emf")));
    EXPECT_EQ(picture.Graphic()->ClassName(), "TMetafile");
}

// Display flags: the picture in a box of another size.
struct TFlagsCase {
    const char* Name;
    // The size given to the image before the picture is loaded; AutoSize may change it afterwards.
    int BoxWidth, BoxHeight;
    bool AutoSize, Stretch, Proportional, Center;
    TRect Expected; // where the picture lands
    std::vector<TProbe> Probes;
};

void PrintTo(const TFlagsCase& c, std::ostream* os) {
    *os << c.Name;
}

// The picture is 96 x 72. In a box of 48 x 48 the smaller scale is 48 / 96, giving 48 x 36. In 192
// x 192 it is 192 / 96 = 2, giving 192 x 144, and centring leaves (192 - 144) / 2 = 24 above and
// below. Plain stretching scales each axis by itself: twice as wide and half as high in 192 x 36.
const std::vector<TFlagsCase> FlagsCases = {
    {"AutoSizeTakesThePictureSize", 10, 10, true, false, false, false, {0, 0, 96, 72}, {{{22, 18, 27, 23}, Red}}},
    {"ProportionalShrinksToFit",
     48,
     48,
     false,
     false,
     true,
     false,
     {0, 0, 48, 36},
     {{{6, 6, 18, 14}, Red}, {{32, 14, 38, 18}, Green}, {{4, 40, 44, 47}, Backdrop}}},
    {"ProportionalStretchCentred",
     192,
     192,
     false,
     true,
     true,
     true,
     {0, 24, 192, 168},
     {{{20, 45, 76, 85}, Red}, {{4, 4, 188, 20}, Backdrop}}},
    {"StretchFillsTheBox", 192, 36, false, true, false, false, {0, 0, 192, 36}, {{{20, 6, 76, 14}, Red}}},
};

class MetafileDisplayFlags : public testing::TestWithParam<TFlagsCase> {};

TEST_P(MetafileDisplayFlags, PlaceAndScaleThePicture) {
    const TFlagsCase& c = GetParam();
    TImage image(nullptr);
    image.SetBounds(0, 0, c.BoxWidth, c.BoxHeight);
    // The flags are set before the picture is there, so loading it has to apply them.
    image.SetAutoSize(c.AutoSize);
    image.SetStretch(c.Stretch);
    image.SetProportional(c.Proportional);
    image.SetCenter(c.Center);
    image.SetTransparent(true); // no effect on metafiles
    image.Picture()->LoadFromFile(Fixtures + "clipart.wmf");
    const TRect dest = image.DestRect();
    EXPECT_EQ(dest.Left, c.Expected.Left);
    EXPECT_EQ(dest.Top, c.Expected.Top);
    EXPECT_EQ(dest.Right, c.Expected.Right);
    EXPECT_EQ(dest.Bottom, c.Expected.Bottom);
    TBitmap target;
    // Taken from the image and not from the case: with AutoSize the 10 x 10 box has grown to 96 x
    // 72 by now.
    target.SetSize(image.Width(), image.Height());
    target.Canvas()->Brush.Color = Backdrop;
    target.Canvas()->FillRect({0, 0, target.Width(), target.Height()});
    // Painted straight on the bitmap's canvas without a form, so the probes count from the image's
    // own corner.
    image.Paint(*target.Canvas());
    ExpectProbes(target, c.Probes);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileDisplayFlags, testing::ValuesIn(FlagsCases),
                         [](const testing::TestParamInfo<TFlagsCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------------------
// Damaged files: the picture is refused, or drawn in part, and nothing worse happens.

std::uint32_t U32(const std::string& s, size_t at) {
    // Copied byte by byte because a field in a string need not be aligned for a 32-bit read. The
    // bytes are taken in the machine's order, which has to be little-endian to match the files.
    // The caller makes sure that four bytes follow the offset.
    std::uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}
void PutU32(std::string& s, size_t at, std::uint32_t v) {
    // Overwrites four bytes in place; the string keeps its length, so the offsets of later records
    // stay valid.
    std::memcpy(s.data() + at, &v, 4);
}
std::string Le32(std::uint32_t v) {
    // Takes the value's bytes as they lie in memory, so the result is little-endian only on a
    // little-endian machine. The length is given because the bytes often contain zeros: Le32(5) is
    // 05 00 00 00.
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string Le16(std::uint16_t v) {
    return std::string(reinterpret_cast<const char*>(&v), 2);
}

// Offset of the n-th record (0 = header) of an enhanced metafile.
size_t EmfRecord(const std::string& emf, int n) {
    // A record holds its type in the first four bytes and its size in bytes in the next four, so
    // adding up sizes leads to the next record. EmfRecord(emf, 1) is therefore the size of the
    // header. The file must be sound and have that many records, as the end is not checked.
    size_t at = 0;
    for (int i = 0; i < n; ++i)
        at += U32(emf, at + 4);
    return at;
}
// The same file with bytes put in before its end-of-file record.
std::string EmfInsert(const std::string& emf, const std::string& records) {
    // Walks to the record of type 14, the end of the file. The new records come after the
    // fixture's own, so whatever the fixture draws is already on the picture when they are played.
    // Give it a sound file: a record size of zero would keep the loop in place. The totals in the
    // header are not adjusted.
    size_t at = 0;
    while (U32(emf, at) != 14)
        at += U32(emf, at + 4);
    return emf.substr(0, at) + records + emf.substr(at);
}
std::string WmfInsert(const std::string& wmf, const std::string& records) {
    // The closing record is three 16-bit words, 6 bytes, so the new records go in right before it.
    return wmf.substr(0, wmf.size() - 6) + records + wmf.substr(wmf.size() - 6);
}
// The size counts the 8 bytes of type and size too: a body of 4 bytes gives a record of 12. The
// body is not padded, so callers keep its length a multiple of four.
std::string EmfRecordOf(std::uint32_t type, const std::string& body) {
    return Le32(type) + Le32(std::uint32_t(8 + body.size())) + body;
}

// ---------------------------------------------------------------------------------------
// Records drawn alone on an empty 96 x 72 picture, one unit to a pixel: each must put its shape
// where its arguments say.

std::string LeF32(float v) {
    // Same bytes as in memory, for the fields that hold angles and transforms as floating point.
    return std::string(reinterpret_cast<const char*>(&v), 4);
}
std::string EmfOf(const std::string& records) {
    // Keeps the header and the closing record of a real file and replaces what lies between. The
    // picture's size comes from that header, hence 96 x 72.
    const std::string emf = ReadFixture("shapes.emf");
    size_t eof = 0;
    while (U32(emf, eof) != 14)
        eof += U32(emf, eof + 4);
    return emf.substr(0, EmfRecord(emf, 1)) + records + emf.substr(eof);
}
// Here the size counts 16-bit words, with 3 for the size and the function: one argument makes 4
// words, or 8 bytes. Arguments are stored last one first, so a rectangle is written bottom, right,
// top, left.
std::string WmfRecordOf(std::uint16_t function, const std::vector<std::uint16_t>& words) {
    std::string r = Le32(std::uint32_t(3 + words.size())) + Le16(function);
    for (std::uint16_t w : words)
        r += Le16(w);
    return r;
}
// A plain file, sized by its window.
std::string WmfOf(const std::string& records) {
    // Without a placeable header the window gives the size. Its extent is written height first:
    // 72, then 96.
    const std::string window = WmfRecordOf(0x020B, {0, 0}) + WmfRecordOf(0x020C, {72, 96});
    // The first 18 bytes are the fixture's header; its own records are dropped.
    return ReadFixture("plain.wmf").substr(0, 18) + window + records + WmfRecordOf(0, {});
}

// Makes a solid red brush as object 2, selects it, then selects a stock object, marked by the high
// bit, so that no outline is drawn. The colour has red in its lowest byte: 0x0000FF.
const std::string EmfRedBrushNoPen = EmfRecordOf(39, Le32(2) + Le32(0) + Le32(0x0000FF) + Le32(0)) +
                                     EmfRecordOf(37, Le32(2)) + EmfRecordOf(37, Le32(0x80000008));
// The pen is object 1, so it can stand beside the brush above. It is 5 wide: a line along y = 20
// covers rows 18 to 22.
const std::string EmfRedPen =
    EmfRecordOf(38, Le32(1) + Le32(0) + Le32(5) + Le32(0) + Le32(0x0000FF)) + EmfRecordOf(37, Le32(1));
// Places 0 and 1 of the table.
const std::string WmfRedBrushNoPen = WmfRecordOf(0x02FC, {0, 0x00FF, 0, 0}) + WmfRecordOf(0x012D, {0}) +
                                     WmfRecordOf(0x02FA, {5, 0, 0, 0, 0}) + WmfRecordOf(0x012D, {1});

struct TRecordCase {
    const char* Name;
    // A function and not a string, so the bytes are built when the case runs. A missing fixture
    // then fails that one test and not the start of the whole program.
    std::function<std::string()> Make;
    // Without a dot, as the test puts "picture." in front of it.
    const char* Extension;
    std::vector<TProbe> Probes;
};

void PrintTo(const TRecordCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<TRecordCase> RecordCases = {
    {"EmfPolyPolylineDrawsEachFigureOpen",
     [] {
         // Two level lines, from (8, 20) to (88, 20) and from (8, 50) to (88, 50), in 16-bit
         // coordinates.
         const std::string points = Le16(8) + Le16(20) + Le16(88) + Le16(20) + Le16(8) + Le16(50) + Le16(88) + Le16(50);
         // The counts say two figures, four points in all, two in each. If the figures were
         // joined, the stroke from (88, 20) to (8, 50) would cross the area between them, which
         // must stay backdrop.
         return EmfOf(EmfRedPen +
                      EmfRecordOf(90, std::string(16, '\0') + Le32(2) + Le32(4) + Le32(2) + Le32(2) + points));
     },
     "emf",
     {{{20, 19, 76, 22}, Red}, {{20, 49, 76, 52}, Red}, {{20, 28, 76, 42}, Backdrop}}},
    {"EmfAngleArcSweepsFromItsStartAngle",
     [] {
         // Centre (48, 40), radius 24, from 0 degrees through 180. Angles run anticlockwise, so
         // the arc passes over the top at y = 40 - 24 = 16, and the lower half stays empty.
         const std::string arc = Le32(48) + Le32(40) + Le32(24) + LeF32(0) + LeF32(180);
         // The current point is first set to (72, 40), which is where the arc starts, 48 + 24. The
         // line that joins the two then has no length and adds no stroke of its own.
         return EmfOf(EmfRedPen + EmfRecordOf(27, Le32(72) + Le32(40)) + EmfRecordOf(41, arc));
     },
     "emf",
     {{{44, 14, 53, 19}, Red, false}, {{30, 48, 66, 70}, Backdrop}}},
    {"EmfWorldTransformMovesWhatFollows",
     [] {
         // A matrix that scales by 1 and shifts by 40 to the right. The square from 0 to 24 must
         // land on 40 to 64 and leave its old place empty.
         const std::string move = LeF32(1) + LeF32(0) + LeF32(0) + LeF32(1) + LeF32(40) + LeF32(0) + Le32(2);
         return EmfOf(EmfRedBrushNoPen + EmfRecordOf(36, move) +
                      EmfRecordOf(43, Le32(0) + Le32(0) + Le32(24) + Le32(24)));
     },
     "emf",
     {{{44, 4, 60, 20}, Red}, {{4, 4, 20, 20}, Backdrop}}},
    {"EmfRoundRectKeepsItsCornersRound",
     [] {
         // The box is 8 to 88 by 8 to 64 with corners of radius 20. Pixel (10, 10) lies about 25
         // from the corner's centre at (28, 28), so it must stay backdrop.
         return EmfOf(EmfRedBrushNoPen +
                      EmfRecordOf(44, Le32(8) + Le32(8) + Le32(88) + Le32(64) + Le32(40) + Le32(40)));
     },
     "emf",
     {{{30, 20, 66, 52}, Red}, {{8, 8, 11, 11}, Backdrop}, {{85, 61, 88, 64}, Backdrop}}},
    {"EmfPathSelectedAsClipCutsWhatFollows",
     [] {
         // The rectangle is recorded between the start and the end of a path and then becomes the
         // clip. Only the left 48 columns of the full-size rectangle drawn next may show.
         const std::string path = EmfRecordOf(59, "") + EmfRecordOf(43, Le32(0) + Le32(0) + Le32(48) + Le32(72)) +
                                  EmfRecordOf(60, "") + EmfRecordOf(67, Le32(5));
         return EmfOf(path + EmfRedBrushNoPen + EmfRecordOf(43, Le32(0) + Le32(0) + Le32(96) + Le32(72)));
     },
     "emf",
     {{{4, 4, 44, 68}, Red}, {{52, 4, 92, 68}, Backdrop}}},
    {"WmfPatBltFillsWithTheBrush",
     [] {
         // The raster operation comes first, in two halves, then height 20, width 30, top 10 and
         // left 10: columns 10 to 39 and rows 10 to 29.
         return WmfOf(WmfRedBrushNoPen + WmfRecordOf(0x061D, {0x0021, 0x00F0, 20, 30, 10, 10}));
     },
     "wmf",
     {{{12, 12, 38, 28}, Red}, {{44, 34, 92, 70}, Backdrop}}},
    {"WmfRoundRectKeepsItsCornersRound",
     [] {
         // The same shape as in the enhanced case, with its arguments in reverse, so the probes
         // are the same too.
         return WmfOf(WmfRedBrushNoPen + WmfRecordOf(0x061C, {40, 40, 64, 88, 8, 8}));
     },
     "wmf",
     {{{30, 20, 66, 52}, Red}, {{8, 8, 11, 11}, Backdrop}, {{85, 61, 88, 64}, Backdrop}}},
    {"WmfScaledWindowShrinksWhatFollows",
     [] {
         // Each pair is divisor, then factor, with the vertical pair first. The width doubles from
         // 96 to 192 units, so 96 units now fill only 48 pixels, while the height stays.
         return WmfOf(WmfRedBrushNoPen + WmfRecordOf(0x0410, {1, 1, 1, 2}) + WmfRecordOf(0x041B, {72, 96, 0, 0}));
     },
     "wmf",
     {{{4, 4, 44, 68}, Red}, {{52, 4, 92, 68}, Backdrop}}},
    {"WmfSetPixelColoursOnePixel",
     [] {
         // The colour takes two words, then come y = 30 and x = 50. The areas on both sides make
         // sure that nothing but this pixel is coloured.
         return WmfOf(WmfRecordOf(0x041F, {0x00FF, 0, 30, 50}));
     },
     "wmf",
     {{{50, 30, 51, 31}, Red}, {{46, 26, 50, 34}, Backdrop}, {{51, 26, 55, 34}, Backdrop}}},
};

class MetafileRecords : public testing::TestWithParam<TRecordCase> {};

TEST_P(MetafileRecords, DrawWhereTheirArgumentsSay) {
    const TRecordCase& c = GetParam();
    TTestDisc dir;
    TPicture picture;
    picture.LoadFromFile(dir.Write(std::string("picture.") + c.Extension, c.Make()));
    // Holds for both formats: one has its size from the header, the other from the window that
    // WmfOf writes.
    EXPECT_EQ(picture.Width(), 96);
    EXPECT_EQ(picture.Height(), 72);
    TBitmap target;
    DrawPicture(picture, target);
    ExpectProbes(target, c.Probes);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileRecords, testing::ValuesIn(RecordCases),
                         [](const testing::TestParamInfo<TRecordCase>& info) { return std::string(info.param.Name); });

// Refused means that loading must throw, Drawn that it must succeed. Either accepts both, and the
// picture is drawn only if it loaded.
enum class TOutcome { Refused, Drawn, Either };

struct TBrokenCase {
    const char* Name;
    std::function<std::string()> Make;
    const char* Extension;
    TOutcome Outcome;
    std::vector<TProbe> Probes; // what must still show when drawn
};

void PrintTo(const TBrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

const std::vector<TBrokenCase> BrokenCases = {
    {"EmptyFile", [] { return std::string(); }, "emf", TOutcome::Refused, {}},
    {"NotAMetafile", [] { return std::string(200, 'x'); }, "wmf", TOutcome::Refused, {}},
    {"EmfHeaderCutShort", [] { return ReadFixture("shapes.emf").substr(0, 60); }, "emf", TOutcome::Refused, {}},
    {"EmfCutInsideARecord",
     [] {
         const std::string emf = ReadFixture("shapes.emf");
         // Record 9 keeps its type, its size and two more bytes. The records before it are whole
         // and must still draw.
         return emf.substr(0, EmfRecord(emf, 9) + 10);
     },
     "emf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"EmfRecordSizeZero",
     [] {
         std::string emf = ReadFixture("shapes.emf");
         // A reader that simply adds the size would stay on this record for ever. Playing has to
         // end here: the red shape is already drawn, and the green one, which comes later, stays
         // white.
         PutU32(emf, EmfRecord(emf, 9) + 4, 0);
         return emf;
     },
     "emf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}, {{66, 22, 71, 27}, White}}},
    {"EmfRecordSizePastTheFile",
     [] {
         std::string emf = ReadFixture("shapes.emf");
         // Added to the record's offset, this goes beyond what a signed 32-bit number holds, so a
         // check written as a sum could wrap round and pass.
         PutU32(emf, EmfRecord(emf, 9) + 4, 0x7FFFFFF0);
         return emf;
     },
     "emf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"EmfRecordSizeNotAMultipleOfFour",
     [] {
         std::string emf = ReadFixture("shapes.emf");
         // One byte too long, so the next record would be read from an odd place. Nothing is
         // probed: it only has to load and draw.
         PutU32(emf, EmfRecord(emf, 9) + 4, U32(emf, EmfRecord(emf, 9) + 4) + 1);
         return emf;
     },
     "emf",
     TOutcome::Drawn,
     {}},
    {"EmfAbsurdFrame",
     [] {
         std::string emf = ReadFixture("shapes.emf");
         PutU32(emf, 24 + 8, 0x7FFFFFFF); // frame right
         return emf;
     },
     "emf",
     TOutcome::Refused,
     {}},
    {"EmfAbsurdExtents",
     [] {
         std::string emf = ReadFixture("transforms.emf");
         std::string r = EmfRecordOf(8, Le32(8));                   // map mode anisotropic
         r += EmfRecordOf(9, Le32(1) + Le32(0xFFFFFFFF));           // window extent 1 x -1
         r += EmfRecordOf(11, Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF)); // viewport extent huge
         r += EmfRecordOf(43, Le32(0) + Le32(0) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF));
         r += EmfRecordOf(9, Le32(0) + Le32(0)); // window extent 0
         // From -2^31 to 2^31 - 1 the box is 2^32 - 1 wide, which a signed 32-bit subtraction
         // cannot hold.
         r += EmfRecordOf(42, Le32(0x80000000) + Le32(0x80000000) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF));
         return EmfInsert(emf, r);
     },
     "emf",
     TOutcome::Drawn,
     {}},
    {"EmfAbsurdObjectIndexes",
     [] {
         std::string r = EmfRecordOf(39, Le32(0xFFFFFFF0) + Le32(0) + Le32(0xFF) + Le32(0)); // brush at 4 billion
         r += EmfRecordOf(37, Le32(0x7FFFFFFF));                                             // select it
         r += EmfRecordOf(37, Le32(60000));      // a place in the table that was never filled
         r += EmfRecordOf(37, Le32(0x8000FFFF)); // an unknown stock object
         r += EmfRecordOf(40, Le32(0x12345678)); // delete
         // Draws after the useless selections, so whatever brush and pen are then current really
         // get used.
         r += EmfRecordOf(43, Le32(60) + Le32(2) + Le32(80) + Le32(6));
         return EmfInsert(ReadFixture("shapes.emf"), r);
     },
     "emf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"EmfHugeCountsInSmallRecords",
     [] {
         // At 4 bytes a point, 0x40000001 points make 2^32 + 4 bytes, which shrinks to 4 in 32
         // bits and would seem to fit the 12 bytes that are there.
         std::string r = EmfRecordOf(86, std::string(16, '\0') + Le32(0x40000001) + std::string(12, '\0'));
         // The same trap for a list of figures: 0x40000000 counts of 4 bytes come to exactly 2^32,
         // which is 0 in 32 bits.
         r += EmfRecordOf(91, std::string(16, '\0') + Le32(0x40000000) + Le32(0x40000000) + Le32(3) +
                                  std::string(12, '\0'));
         r += EmfRecordOf(84, std::string(20, '\0') + Le32(0x40000000) + Le32(0x40000000) + Le32(76) + Le32(0) +
                                  std::string(20, '\0'));
         return EmfInsert(ReadFixture("shapes.emf"), r);
     },
     "emf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"EmfTextUnderAnExtremeStretch", // found by fuzzing: Qt's glyph cache failed on such text
     [] {
         const std::string emf = ReadFixture("text.emf");
         size_t at = 0;
         // Finds the fixture's first text record, to be played again under other scales.
         while (U32(emf, at) != 84)
             at += U32(emf, at + 4);
         // One window unit becomes 2000 pixels across, while 2000 units share a single pixel down.
         std::string r = EmfRecordOf(17, Le32(8));   // anisotropic
         r += EmfRecordOf(9, Le32(1) + Le32(2000));  // window extent
         r += EmfRecordOf(11, Le32(2000) + Le32(1)); // viewport extent
         r += emf.substr(at, U32(emf, at + 4));      // the text again
         // Now 1000 pixels a unit across and 1 down: letters of normal height, but enormously
         // wide.
         r += EmfRecordOf(9, Le32(2) + Le32(1)) + emf.substr(at, U32(emf, at + 4));
         return EmfInsert(emf, r);
     },
     "emf",
     TOutcome::Drawn,
     {{{8, 4, 92, 32}, Black, false}}},
    {"EmfHugePolygon",
     [] {
         std::string points;
         // Unlike the cases above, the count is true and all 800,000 bytes of points are present.
         // The load lies in the number of edges, not in a false size.
         const std::uint32_t n = 200000;
         for (std::uint32_t i = 0; i < n; ++i)
             points += Le16(std::uint16_t(i % 96)) + Le16(std::uint16_t(i % 72));
         return EmfInsert(ReadFixture("shapes.emf"), EmfRecordOf(86, std::string(16, '\0') + Le32(n) + points));
     },
     "emf",
     TOutcome::Drawn,
     {}},
    {"EmfBitmapLargerThanItsBytes",
     [] {
         std::string emf = ReadFixture("dib.emf");
         size_t at = 0;
         while (U32(emf, at) != 81)
             at += U32(emf, at + 4);
         // The record tells where its bitmap header starts, counted from the start of the record.
         const std::uint32_t offBmi = U32(emf, at + 48);
         // Claims 900 million pixels while the bytes stay as they were. The other bitmap in the
         // file must still show.
         PutU32(emf, at + offBmi + 4, 30000); // width
         PutU32(emf, at + offBmi + 8, 30000); // height
         return emf;
     },
     "emf",
     TOutcome::Drawn,
     {{{60, 44, 70, 54}, Red}}},
    {"EmfDeepSaveAndRestore",
     [] {
         std::string r;
         for (int i = 0; i < 20000; ++i)
             r += EmfRecordOf(33, "");
         r += EmfRecordOf(34, Le32(50000)); // a level deeper than any saved
         // 0xFFFFFFFF is -1, one level back each time, so these undo the 20000 saves one by one.
         for (int i = 0; i < 20000; ++i)
             r += EmfRecordOf(34, Le32(0xFFFFFFFF));
         // This is -2^31, which has no positive counterpart in 32 bits, so turning it into a
         // number of levels needs care.
         r += EmfRecordOf(34, Le32(0x80000000));
         return EmfInsert(ReadFixture("shapes.emf"), r);
     },
     "emf", TOutcome::Drawn, ShapeProbes},
    {"WmfDeepSaveAndRestore",
     [] {
         std::string r;
         for (int i = 0; i < 20000; ++i)
             r += Le32(3) + Le16(0x001E);
         r += Le32(4) + Le16(0x0127) + Le16(1); // back to the first level in one go
         return WmfInsert(ReadFixture("clipart.wmf"), r);
     },
     "wmf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"WmfPolygonCountLargerThanItsRecord",
     [] { return WmfInsert(ReadFixture("clipart.wmf"), Le32(5) + Le16(0x0324) + Le16(0xFFFF) + Le16(1) + Le16(2)); },
     "wmf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"WmfRecordSizeZero",
     [] {
         std::string wmf = ReadFixture("clipart.wmf");
         PutU32(wmf, 40, 0); // the first record after the headers
         return wmf;
     },
     "wmf",
     TOutcome::Drawn,
     {}},
    {"WmfRecordSizePastTheFile",
     [] { return WmfInsert(ReadFixture("clipart.wmf"), Le32(0x7FFFFFFF) + Le16(0x041B)); },
     "wmf",
     TOutcome::Drawn,
     {{{22, 18, 27, 23}, Red}}},
    {"WmfAbsurdObjectIndexesAndExtents",
     [] {
         std::string r = Le32(4) + Le16(0x012D) + Le16(0xFFFF);               // select a missing object
         r += Le32(4) + Le16(0x01F0) + Le16(0xFFF0);                          // delete one
         r += Le32(5) + Le16(0x020C) + Le16(0) + Le16(0);                     // window extent 0
         r += Le32(7) + Le16(0x0410) + Le16(0) + Le16(1) + Le16(0) + Le16(1); // scale by 1/0
         // Right and bottom are 32767, left and top -32768: a width of 65535, too much for signed
         // 16 bits.
         r += Le32(7) + Le16(0x041B) + Le16(0x7FFF) + Le16(0x7FFF) + Le16(0x8000) + Le16(0x8000);
         return WmfInsert(ReadFixture("clipart.wmf"), r);
     },
     "wmf",
     TOutcome::Drawn,
     {{{0, 0, 96, 72}, Black}}}, // the last rectangle, in the black brush, covers everything
    {"WmfBitmapLargerThanItsBytes",
     [] {
         std::string wmf = ReadFixture("mixed.wmf");
         // Looks for a bitmap header by its first two fields, its own size of 40 and a width of 2.
         // The length 8 is needed because the text contains zero bytes.
         const size_t dib = wmf.find(std::string("\x28\0\0\0\x02\0\0\0", 8));
         PutU32(wmf, dib + 4, 0x7FFF0000);
         return wmf;
     },
     "wmf",
     TOutcome::Drawn,
     {{{83, 49, 86, 52}, Red}}},
    {"WmfBitmapMirroredIntoASliver", // found by fuzzing: Qt's raster engine failed on it
     [] {
         std::string wmf = ReadFixture("mixed.wmf");
         // The records start after 40 bytes of headers. Sizes are in 16-bit words and are doubled
         // to step on; the function stands after the 4-byte size.
         size_t at = 40;
         while (wmf.compare(at + 4, 2, Le16(0x0F43)) != 0)
             at += 2 * size_t(U32(wmf, at));
         std::string record = wmf.substr(at, 2 * size_t(U32(wmf, at)));
         // 0xFFFF is -1 here: the destination is 3839 wide and one row high, drawn upwards.
         const std::string fields = Le16(514) + Le16(2) + Le16(0xFFFF) + Le16(0xFFFF) // source h, w, y, x
                                    + Le16(0xFFFF) + Le16(3839) + Le16(8) + Le16(8);  // destination h, w, y, x
         // The fields start after the size, the function and 6 bytes of leading arguments. They
         // replace as many bytes as they have, so the record's size stays right.
         record.replace(12, fields.size(), fields);
         return WmfInsert(wmf, record);
     },
     "wmf",
     TOutcome::Drawn,
     {{{83, 49, 86, 52}, Red}}},
    {"WmfPlaceableWithoutSize",
     [] {
         std::string wmf = ReadFixture("clipart.wmf");
         // Two 16-bit fields lie side by side, so one 32-bit write clears both.
         PutU32(wmf, 10, 0); // right and bottom of the bounds
         return wmf;
     },
     "wmf",
     TOutcome::Refused,
     {}},
    {"WmfHeadersOnly", [] { return ReadFixture("clipart.wmf").substr(0, 40); }, "wmf", TOutcome::Either, {}},
};

class MetafileDamage : public testing::TestWithParam<TBrokenCase> {};

TEST_P(MetafileDamage, RefusedOrDrawnInPart) {
    const TBrokenCase& c = GetParam();
    TTestDisc dir;
    const std::string path = dir.Write(std::string("broken.") + c.Extension, c.Make());
    TPicture picture;
    // A sound picture goes in first. It is 192 wide, so a refused file that had already changed
    // the picture would be noticed.
    picture.LoadFromFile(Fixtures + "plain.wmf");
    bool loaded = true;
    try {
        picture.LoadFromFile(path);
    } catch (const Exception&) {
        // Only the library's own exception counts as a refusal; another type fails the test.
        loaded = false;
    }
    if (c.Outcome == TOutcome::Refused) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(picture.Width(), 192) << "the picture shown before stays";
        return;
    }
    if (c.Outcome == TOutcome::Drawn) {
        ASSERT_TRUE(loaded);
    }
    // Reached without a picture only by cases that allow either outcome. Drawing now would show
    // the earlier picture.
    if (!loaded) return;
    TBitmap target;
    DrawPicture(picture, target);
    ExpectProbes(target, c.Probes);
}

INSTANTIATE_TEST_SUITE_P(Metafile, MetafileDamage, testing::ValuesIn(BrokenCases),
                         [](const testing::TestParamInfo<TBrokenCase>& info) { return std::string(info.param.Name); });

} // namespace
