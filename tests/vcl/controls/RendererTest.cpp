// Painting a form: its colour at its size, and a panel in its box.

#include "../../support/FormFixture.h"

#include "vcl/controls/Renderer.h"

#include <gtest/gtest.h>

namespace {

using TRenderTest = TFormFixture;

// The 200 by 150 size is the one the fixture gives its form, so this test must change together
// with it.
TEST_F(TRenderTest, AnEmptyFormIsItsColourAtItsSize) {
    const auto shot = RenderForm(*FForm);
    ASSERT_EQ(shot->Width(), 200);
    ASSERT_EQ(shot->Height(), 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(shot->Pixel(x, y), FormColour) << x << "," << y;
}

TEST_F(TRenderTest, APanelFillsItsBoxWithItsColour) {
    Build({Windowed("P", 10, 20, 50, 40, Green)});
    const auto shot = RenderForm(*FForm);
    // The scan takes in five pixels of form around the panel, so a box one pixel too large or too
    // small fails. The right and bottom edges are exclusive: column 59 is panel, column 60 is
    // form.
    for (int y = 15; y < 65; ++y)
        for (int x = 5; x < 65; ++x) {
            const bool inside = x >= 10 && x < 60 && y >= 20 && y < 60;
            ASSERT_EQ(shot->Pixel(x, y), inside ? Green : FormColour) << x << "," << y;
        }
}

} // namespace
