// Pictures in image controls: where they land, automatic size, the canvas, transparency.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/Image.h"
#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// Puts one image control on a form, gives it solid bitmaps and checks both what the control
// reports and what the rendered form shows. The image sits at 20,10, so a point in the control
// appears in a rendering 20 further right and 10 further down. The parameterised tests below build
// on this set-up, each with a table of cases. Their steps change the flags, the picture or the
// bitmap inside it, and the control has to follow whichever comes first.
class TImageFixture : public TFormFixture {
protected:
    void SetUp() override {
        // Runs first, so that the form is ready before the image joins it.
        TFormFixture::SetUp();
        // The form is the owner and deletes the image with itself; the fixture's pointer owns
        // nothing.
        FImage = new TImage(FForm);
        FImage->SetName("Image");
        FImage->SetParent(FForm);
        // Covers 20,10 up to but not including 120,90. The expected numbers in the tables count on
        // this 100 by 80 box.
        FImage->SetBounds(20, 10, 100, 80);
    }
    // The colour has to differ from FormColour, or painted and unpainted pixels could not be told
    // apart.
    void SetPicture(int w, int h, TColor color = Red) { FImage->Picture()->SetGraphic(SolidBitmap(w, h, color)); }
    TImage* FImage = nullptr;
};

struct TDestCase {
    const char* Name;
    int PictureWidth;
    int PictureHeight;
    bool Stretch;
    bool Proportional;
    bool Center;
    // In the control's own coordinates, right and bottom exclusive. It is not cut to the box, so
    // it can start below 0 or end beyond 100 by 80.
    TRect Expected;
};

class TDestRectTest : public TImageFixture, public ::testing::WithParamInterface<TDestCase> {};

// Compares the rectangle the control reports with the pixels really painted, so that the two
// cannot drift apart.
TEST_P(TDestRectTest, PictureLandsWhereTheFlagsSay) {
    const TDestCase& c = GetParam();
    SetPicture(c.PictureWidth, c.PictureHeight);
    FImage->SetStretch(c.Stretch);
    FImage->SetProportional(c.Proportional);
    FImage->SetCenter(c.Center);
    const TRect dest = FImage->DestRect();
    EXPECT_EQ(dest.Left, c.Expected.Left);
    EXPECT_EQ(dest.Top, c.Expected.Top);
    EXPECT_EQ(dest.Right, c.Expected.Right);
    EXPECT_EQ(dest.Bottom, c.Expected.Bottom);

    // The picture is painted there, cut to the control.
    const auto shot = RenderForm(*FForm);
    // Visits each pixel of the box. For OwnSize, 49,39 must be red and 50,39 the form's colour.
    // The assertion ends the test at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(shot->Pixel(20 + x, 10 + y), c.Expected.Contains(x, y) ? Red : FormColour) << x << "," << y;
    // The pixels diagonally outside two corners of the box. In CenterLargerPicture the picture's
    // rectangle reaches over both, so they would turn red without the clipping.
    EXPECT_EQ(shot->Pixel(19, 9), FormColour);
    EXPECT_EQ(shot->Pixel(120, 90), FormColour);
}

// Proportional alone only shrinks; with Stretch it also enlarges, as 10 x 40 becomes 20 x 80. The
// smaller of the two scales counts: 300 x 200 is scaled by a third to 100 x 66.67, and the height
// is cut to 66. Centring halves the space left over, (80 - 50) / 2 = 15, and gives a negative
// start when the picture is larger, (100 - 200) / 2 = -50.
const TDestCase DestCases[] = {
    {"OwnSize", 50, 40, false, false, false, {0, 0, 50, 40}},
    {"OwnSizeOfALargerPicture", 200, 100, false, false, false, {0, 0, 200, 100}},
    {"Stretch", 50, 40, true, false, false, {0, 0, 100, 80}},
    {"StretchALargerPicture", 300, 90, true, false, false, {0, 0, 100, 80}},
    {"ProportionalSmallerPicture", 50, 40, false, true, false, {0, 0, 50, 40}},
    {"ProportionalWiderPicture", 200, 100, false, true, false, {0, 0, 100, 50}},
    {"ProportionalTallerPicture", 100, 200, false, true, false, {0, 0, 40, 80}},
    {"ProportionalPictureOnlyWider", 120, 20, false, true, false, {0, 0, 100, 16}},
    {"ProportionalRoundsDown", 300, 200, false, true, false, {0, 0, 100, 66}},
    {"ProportionalStretchWidePicture", 50, 20, true, true, false, {0, 0, 100, 40}},
    {"ProportionalStretchTallPicture", 10, 40, true, true, false, {0, 0, 20, 80}},
    {"Center", 50, 40, false, false, true, {25, 20, 75, 60}},
    {"CenterLargerPicture", 200, 100, false, false, true, {-50, -10, 150, 90}},
    {"CenterStretch", 50, 40, true, false, true, {0, 0, 100, 80}},
    {"CenterProportionalWiderPicture", 200, 100, false, true, true, {0, 15, 100, 65}},
    {"CenterProportionalStretchTallPicture", 10, 40, true, true, true, {40, 0, 60, 80}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TDestRectTest, ::testing::ValuesIn(DestCases), CaseName<TDestCase>);

struct TAutoSizeCase {
    const char* Name;
    // A function and not plain values, because the order of the steps is what sets the cases
    // apart.
    std::function<void(TImage&)> Steps;
    int Width;
    int Height;
};

class TImageAutoSizeTest : public TImageFixture, public ::testing::WithParamInterface<TAutoSizeCase> {};

TEST_P(TImageAutoSizeTest, TheBoxFollowsThePicture) {
    GetParam().Steps(*FImage);
    EXPECT_EQ(FImage->Width(), GetParam().Width);
    EXPECT_EQ(FImage->Height(), GetParam().Height);
    // The size changes while the top left corner stays where the fixture put it.
    EXPECT_EQ(FImage->Left(), 20);
    EXPECT_EQ(FImage->Top(), 10);
}

// The last two cases mark the limits: without a picture the box shrinks to nothing, and without
// automatic size it keeps the fixture's 100 x 80.
const TAutoSizeCase AutoSizeCases[] = {
    {"PictureThenAutoSize",
     [](TImage& i) {
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         // Has to resize at once from a picture that is already there.
         i.SetAutoSize(true);
     },
     30, 20},
    {"AutoSizeThenPicture",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
     },
     30, 20},
    {"EachNewPicture",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         // Narrower but taller than the first, so the box must shrink one way and grow the other.
         i.Picture()->SetGraphic(SolidBitmap(12, 34, Red));
     },
     12, 34},
    {"PictureResized",
     [](TImage& i) {
         i.SetAutoSize(true);
         i.Picture()->SetGraphic(SolidBitmap(30, 20, Red));
         // Changes the bitmap in place without a new SetGraphic, so the news has to travel from
         // the bitmap through the picture to the control.
         i.Picture()->Bitmap()->SetSize(44, 11);
     },
     44, 11},
    {"NoPicture", [](TImage& i) { i.SetAutoSize(true); }, 0, 0},
    {"Off", [](TImage& i) { i.Picture()->SetGraphic(SolidBitmap(30, 20, Red)); }, 100, 80},
};

INSTANTIATE_TEST_SUITE_P(Framework, TImageAutoSizeTest, ::testing::ValuesIn(AutoSizeCases), CaseName<TAutoSizeCase>);

TEST_F(TImageFixture, CanvasOfAnImageWithoutAPictureIsAWhiteBitmapOfItsSize) {
    // Not the fixture's size, so a bitmap made from an earlier box would show.
    FImage->SetBounds(20, 10, 40, 30);
    // Has to come before the checks on the picture, as asking for the canvas is what creates the
    // bitmap.
    TCanvas* canvas = FImage->Canvas();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(dynamic_cast<TBitmap*>(FImage->Picture()->Graphic()), nullptr);
    EXPECT_EQ(FImage->Picture()->Width(), 40);
    EXPECT_EQ(FImage->Picture()->Height(), 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(canvas->Pixels(x, y), clWhite) << x << "," << y;

    // Lands at 25,16 on the form, 20 + 5 and 10 + 6. The pixel to its left stays white, and 60 is
    // the first column beyond the 40 wide image.
    canvas->SetPixels(5, 6, Blue);
    const auto shot = RenderForm(*FForm);
    EXPECT_EQ(shot->Pixel(25, 16), Blue);
    EXPECT_EQ(shot->Pixel(24, 16), clWhite);
    EXPECT_EQ(shot->Pixel(60, 16), FormColour);
}

struct TTransparentImageCase {
    const char* Name;
    // Transparency has to work whether the flag finds a picture or the picture finds the flag.
    bool FlagBeforePicture;
};

class TTransparentImageTest : public TImageFixture, public ::testing::WithParamInterface<TTransparentImageCase> {};

TEST_P(TTransparentImageTest, ShowsWhatLiesBelowThroughTheKeyColour) {
    auto picture = SolidBitmap(4, 4, Blue);
    // The bottom left pixel, from which VCL bitmaps take their key colour by default.
    picture->SetPixel(0, 3, clFuchsia);
    // A second pixel of that colour inside the picture, to show that the colour is left out and
    // not just one corner.
    picture->SetPixel(1, 1, clFuchsia);
    if (GetParam().FlagBeforePicture) FImage->SetTransparent(true);
    // Hands the bitmap over; the local variable is not to be used afterwards.
    FImage->Picture()->SetGraphic(std::move(picture));
    if (!GetParam().FlagBeforePicture) FImage->SetTransparent(true);

    const auto shot = RenderForm(*FForm);
    EXPECT_EQ(shot->Pixel(21, 11), FormColour);
    EXPECT_EQ(shot->Pixel(20, 13), FormColour);
    EXPECT_EQ(shot->Pixel(22, 11), Blue);
    EXPECT_EQ(shot->Pixel(20, 10), Blue);
}

const TTransparentImageCase TransparentImageCases[] = {{"FlagBeforePicture", true}, {"FlagAfterPicture", false}};

INSTANTIATE_TEST_SUITE_P(Framework, TTransparentImageTest, ::testing::ValuesIn(TransparentImageCases),
                         CaseName<TTransparentImageCase>);

} // namespace
