// The demo disc's main page as velmora-render gives it, kept in tests/data/render for the window
// test of the Windows build: the picture and the areas of the form's controls stay what the
// menu shows today.

#include "../support/MenuFixture.h"

#include "authoring/PageRender.h"

#include "items/ItemPicture.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "window/MenuWindow.h"

#include "platform/RoundRectRegion.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Authoring;

namespace {

const std::string DemoDisc = VELMORA_SOURCE_DIR "/examples/demo-disc";
// Picture and areas belong together: the "text" lines of the areas file say which pixels of the
// picture are left out of the comparison.
const std::string ReferencePng = VELMORA_TEST_DATA_DIR "/render/demo-main.png";
const std::string ReferenceAreas = VELMORA_TEST_DATA_DIR "/render/demo-main-areas.txt";

// Left, top, right, bottom: the order in which PictureIsTheRenderOutsideText reads the numbers
// back.
std::string Rect(const TRect& r) {
    return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
           std::to_string(r.Bottom);
}

// The mask drops the alpha byte, so there are six digits and the terminator fits in the buffer.
// 0xFF0000FF gives "0000FF"; unmasked it would be cut to "FF0000F".
std::string Hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", unsigned(rgb & 0xFFFFFF));
    return text;
}

// The form's own controls on the main page, one a line: each picture item with its number, each
// control that shows text with the colour of its text, and the description box while empty.
std::string FormAreas() {
    auto app = std::make_unique<TApplication>();
    app->Initialize(TestArgCount, TestArgValues);
    // Set before the form is created, so the form starts on a clock that is moved by hand and the
    // result does not depend on how fast the machine is.
    app->SetClock(std::make_unique<TManualClock>());
    DiscFolder = DemoDisc;
    Application->SetExeName(DemoDisc + "/velmora");
    TMenuWindow* window = nullptr;
    Application->CreateForm(window);
    window->Show();
    Application->ManualClock()->Advance(10);
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
    std::ostringstream out;
    // Lines come out in the order of the form's components, so a change in that order shows up as
    // a difference from the kept file, even when no control has moved.
    for (int i = 0; i < window->ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(window->Components(i));
        if (!control || !control->Showing()) continue;
        // Tags 1 to 98 are the numbers of the [IMAGE] sections; an item picture with another tag
        // gets no "picture" line.
        if (const auto* item = dynamic_cast<const TItemPicture*>(control); item && item->Tag >= 1 && item->Tag <= 98)
            out << "picture " << item->Tag << " " << Rect(item->FormRect()) << "\n";
        else if (const auto* label = dynamic_cast<const TLabel*>(control); label && !label->Caption().empty())
            out << "text " << Rect(label->FormRect()) << " " << Hex(PixelOf(label->Font()->Color())) << "\n";
        else if (const auto* memo = dynamic_cast<const TMemo*>(control))
            out << (memo->Lines().empty() ? "description " : "text ") << Rect(memo->FormRect()) << " "
                << Hex(PixelOf(memo->Font()->Color())) << "\n";
    }
    app.reset();
    // A global that would otherwise still point to the demo disc in the next test of the same
    // process.
    DiscFolder.clear();
    return out.str();
}

// A file that cannot be opened gives an empty string, which then fails the comparison of areas or
// the check that text areas were found.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(RenderReference, AreasAreTheFormsControls) {
    StartRenderer();
    std::string committed;
    std::istringstream lines(FileText(ReferenceAreas));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') committed += line + "\n";
    const std::string now = FormAreas();
    // Guards against an empty result: without a form on show, an empty file would equal an empty
    // list.
    EXPECT_NE(now.find("picture 1 "), std::string::npos);
    EXPECT_NE(now.find("text "), std::string::npos);
    EXPECT_EQ(committed, now) << "the lines of " << ReferenceAreas << " are now:\n" << now;
}

// Text is drawn with the machine's fonts and is left out; every other pixel is the menu's own.
TEST(RenderReference, PictureIsTheRenderOutsideText) {
    StartRenderer();
    TRenderRequest request;
    request.Disc = DemoDisc;
    TPixels render;
    std::string error;
    ASSERT_TRUE(RenderPage(request, render, error)) << error;
    // Brought to the 32-bit layout that the render's pixels have, so that whole values can be
    // compared. A picture that fails to load has width 0 and stops at the next line.
    const QImage committed = QImage(QString::fromStdString(ReferencePng)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(committed.width(), render.Width) << ReferencePng;
    ASSERT_EQ(committed.height(), render.Height);

    std::vector<TRect> text;
    std::istringstream lines(FileText(ReferenceAreas));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        TRect r;
        // The colour at the end of a line is not read. A "picture" line also has enough numbers to
        // parse, with its item number landing in Left, and is dropped by its kind.
        if (fields >> kind >> r.Left >> r.Top >> r.Right >> r.Bottom && kind == "text") text.push_back(r);
    }
    // Without areas, the pixels of the text would be compared as well and would differ with the
    // machine's fonts.
    ASSERT_FALSE(text.empty());
    int compared = 0, differing = 0;
    for (int y = 0; y < render.Height; ++y)
        for (int x = 0; x < render.Width; ++x) {
            bool inText = false;
            // Right and bottom lie just outside the area, so an area from 10 to 20 covers the
            // columns 10 to 19.
            for (const TRect& r : text)
                inText = inText || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
            if (inText) continue;
            ++compared;
            // Adds 1 for each pixel that differs. Alpha is compared too, so the transparent
            // corners have to match.
            differing += std::uint32_t(committed.pixel(x, y)) != render.At(x, y);
        }
    // A page of 640 x 480 has 307200 pixels, so the text areas may hide fewer than 67200 of them.
    // Oversized areas could otherwise hide a change.
    EXPECT_GT(compared, 600 * 400);
    EXPECT_EQ(differing, 0) << differing << " pixels differ; make it again with\n  build/velmora-render "
                            << "examples/demo-disc -o tests/data/render/demo-main.png";
}

} // namespace
