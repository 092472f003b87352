// Drawing on a canvas: lines, rectangles and bitmaps, the same on a bitmap and on the window.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"

#include "vcl/controls/Renderer.h"
#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The same drawing on a bitmap's canvas and on the window's canvas while the form paints.
class TSurfaceFixture : public TFormFixture {
protected:
    // Runs the callback directly on the bitmap's canvas, then again from OnPaint while RenderForm
    // paints the form, and returns both pictures with a name for failure messages. The callback
    // should set the pen and brush it needs, as it runs on two different canvases.
    std::vector<std::pair<std::string, std::unique_ptr<TBitmap>>>
    DrawOnBoth(int w, int h, const std::function<void(TCanvas&)>& draw) {
        std::vector<std::pair<std::string, std::unique_ptr<TBitmap>>> out;
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(w, h);
        draw(*bitmap->Canvas());
        out.emplace_back("bitmap", std::move(bitmap));
        FForm->SetBounds(0, 0, w, h);
        // Matches the white of a new bitmap, so that one set of expectations serves both surfaces.
        FForm->SetColor(clWhite);
        FForm->OnPaint = [&](TObject*) { draw(*FForm->Canvas()); };
        out.emplace_back("window", RenderForm(*FForm));
        // The handler holds references to this call's arguments and must not outlive it.
        FForm->OnPaint = nullptr;
        return out;
    }
};

struct TLineCase {
    const char* Name;
    TPoint From;
    TPoint To;
};

class TLineTest : public TSurfaceFixture, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(TLineTest, LineToLeavesOutTheEndPoint) {
    const TLineCase& c = GetParam();
    // Starts outside the picture, so a callback that never ran cannot pass for a pen at the right
    // place.
    TPoint penPos{-1, -1};
    const auto surfaces = DrawOnBoth(16, 14, [&](TCanvas& canvas) {
        canvas.Pen.Color = Red;
        canvas.MoveTo(c.From.X, c.From.Y);
        canvas.LineTo(c.To.X, c.To.Y);
        penPos = canvas.PenPos();
    });
    // The pen moves to the end point even though that pixel is not drawn, so the next line can
    // start there without a gap.
    EXPECT_EQ(penPos.X, c.To.X);
    EXPECT_EQ(penPos.Y, c.To.Y);
    // One pixel for each step along the longer axis, without the end point: Shallow goes 11 across
    // and 4 down and so draws 11 pixels.
    const int length = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        int drawn = 0;
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                if (shot->Pixel(x, y) != Red) continue;
                ++drawn;
                // Together with the count below, this catches a line of the right length that
                // strays outside the box between its two ends.
                EXPECT_TRUE(x >= std::min(c.From.X, c.To.X) && x <= std::max(c.From.X, c.To.X) &&
                            y >= std::min(c.From.Y, c.To.Y) && y <= std::max(c.From.Y, c.To.Y))
                    << x << "," << y;
            }
        EXPECT_EQ(drawn, length);
        EXPECT_EQ(shot->Pixel(c.To.X, c.To.Y), clWhite);
        // With no length the start is also the end point, which has just been checked to be white.
        if (length > 0) {
            EXPECT_EQ(shot->Pixel(c.From.X, c.From.Y), Red);
        }
    }
}

const TLineCase LineCases[] = {
    {"Right", {2, 5}, {9, 5}},    {"Left", {9, 5}, {2, 5}},     {"Down", {5, 1}, {5, 8}},
    {"Up", {5, 8}, {5, 1}},       {"Diagonal", {1, 1}, {7, 7}}, {"BackwardsDiagonal", {9, 2}, {3, 8}},
    {"Shallow", {1, 2}, {12, 6}}, {"Steep", {2, 1}, {5, 12}},   {"NoLength", {4, 4}, {4, 4}},
};

INSTANTIATE_TEST_SUITE_P(Framework, TLineTest, ::testing::ValuesIn(LineCases), CaseName<TLineCase>);

struct TRectangleCase {
    const char* Name;
    TColor Pen;
    TColor Brush;
    TBrushStyle Style;
};

class TRectangleTest : public TSurfaceFixture, public ::testing::WithParamInterface<TRectangleCase> {};

TEST_P(TRectangleTest, OutlinesAndFillsUpToButNotIncludingTheFarCorner) {
    const TRectangleCase& c = GetParam();
    // Pen and brush are set in full on each run, since a bitmap's canvas and the window's canvas
    // share no state here.
    const auto surfaces = DrawOnBoth(14, 12, [&](TCanvas& canvas) {
        canvas.Pen.Color = c.Pen;
        canvas.Pen.Width = 1;
        canvas.Brush.Color = c.Brush;
        canvas.Brush.Style = c.Style;
        canvas.Rectangle(3, 2, 11, 9);
    });
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        for (int y = 0; y < shot->Height(); ++y)
            for (int x = 0; x < shot->Width(); ++x) {
                // Rectangle(3, 2, 11, 9) leaves out its right and bottom, so it covers columns 3
                // to 10 and rows 2 to 8.
                const bool inBox = x >= 3 && x <= 10 && y >= 2 && y <= 8;
                const bool onEdge = inBox && (x == 3 || x == 10 || y == 2 || y == 8);
                // A clear brush must leave the white ground inside the outline, although its
                // colour is set to red.
                const TColor inside = c.Style == bsSolid ? c.Brush : clWhite;
                EXPECT_EQ(shot->Pixel(x, y), onEdge ? c.Pen : inBox ? inside : clWhite) << x << "," << y;
            }
    }
}

const TRectangleCase RectangleCases[] = {
    {"PenOfTheBrushColour", Red, Red, bsSolid},
    {"OutlineInThePenColour", Blue, Red, bsSolid},
    {"ClearBrush", Blue, Red, bsClear},
};

INSTANTIATE_TEST_SUITE_P(Framework, TRectangleTest, ::testing::ValuesIn(RectangleCases), CaseName<TRectangleCase>);

struct TDrawCase {
    const char* Name;
    bool Transparent;
};

class TDrawTest : public TSurfaceFixture, public ::testing::WithParamInterface<TDrawCase> {};

TEST_P(TDrawTest, TransparentDrawLeavesOutTheBottomLeftColour) {
    // Yellow with the key colour at the bottom-left corner and once inside.
    auto source = SolidBitmap(4, 3, Yellow);
    source->SetPixel(0, 2, clFuchsia);
    source->SetPixel(2, 1, clFuchsia);
    // Neither the ground nor the key colour, so a picture drawn mirrored would be noticed.
    source->SetPixel(3, 0, Blue);
    source->SetTransparent(GetParam().Transparent);

    const auto surfaces = DrawOnBoth(10, 8, [&](TCanvas& canvas) {
        canvas.Brush.Color = Green;
        // Pixels left out of the drawing show this green and not the white of a new surface.
        canvas.FillRect({0, 0, 10, 8});
        canvas.Draw(3, 2, *source);
    });
    for (const auto& [surface, shot] : surfaces) {
        SCOPED_TRACE(surface);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x) {
                TColor expected = Green;
                // The 4 x 3 source lands at (3, 2), on columns 3 to 6 and rows 2 to 4.
                if (x >= 3 && x < 7 && y >= 2 && y < 5) {
                    const TColor s = source->Pixel(x - 3, y - 2);
                    // The inner key pixel (2, 1) lands at (5, 3): green when transparent, fuchsia
                    // when opaque.
                    expected = GetParam().Transparent && s == clFuchsia ? Green : s;
                }
                EXPECT_EQ(shot->Pixel(x, y), expected) << x << "," << y;
            }
    }
}

const TDrawCase DrawCases[] = {{"Transparent", true}, {"Opaque", false}};

INSTANTIATE_TEST_SUITE_P(Framework, TDrawTest, ::testing::ValuesIn(DrawCases), CaseName<TDrawCase>);

} // namespace
