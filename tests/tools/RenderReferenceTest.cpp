// The demo disc's main page as velmora-render gives it at 100, 125, 150 and 200 %, kept in
// tests/data/render for the window tests of the Windows build: the pictures and the areas of the
// form's controls stay what the menu shows today.

#include "../support/CaseName.h"
#include "../support/MenuFixture.h"

#include "authoring/PageRender.h"

#include "items/ItemPicture.h"
#include "vcl/controls/Application.h"
#include "vcl/controls/Label.h"
#include "vcl/controls/Memo.h"
#include "vcl/graphics/Scale.h"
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

// The directory macro expands to a string literal that joins the next one at compile time, so the
// path does not depend on the directory the test runs in.
const std::string DemoDisc = VELMORA_SOURCE_DIR "/examples/demo-disc";
const std::string ReferenceAreas = VELMORA_TEST_DATA_DIR "/render/demo-main-areas.txt";

// The order left, top, right, bottom is also the order in which PictureIsTheRenderOutsideText
// reads the fields back, so the two must change together.
std::string Rect(const TRect& r) {
    return std::to_string(r.Left) + " " + std::to_string(r.Top) + " " + std::to_string(r.Right) + " " +
           std::to_string(r.Bottom);
}

// The mask drops the top byte, so the value prints as exactly six digits and fits the buffer with
// its terminator: 0xFF00000A becomes "00000A".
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
    // With a manual clock the menu's time moves only when Advance is called, so the areas do not
    // depend on how fast the machine runs.
    app->SetClock(std::make_unique<TManualClock>());
    Application->SetExeName(DemoDisc + "/velmora");
    TStartOptions options;
    options.DiscFolder = DemoDisc;
    TMenuWindow* window = nullptr;
    Application->CreateForm(window, options);
    window->Show();
    Application->ManualClock()->Advance(10);
    // Several passes let messages that one pass posts be handled by the next before the controls
    // are measured.
    for (int i = 0; i < 3; ++i)
        Application->ProcessMessages();
    std::ostringstream out;
    for (int i = 0; i < window->ComponentCount(); ++i) {
        const auto* control = dynamic_cast<const TControl*>(window->Components(i));
        if (!control || !control->Showing()) continue;
        // A picture item whose Tag lies outside 1 to 98 gets no picture line; it falls through to
        // the label and memo tests. A label with an empty caption is left out as well.
        if (const auto* item = dynamic_cast<const TItemPicture*>(control); item && item->Tag >= 1 && item->Tag <= 98)
            out << "picture " << item->Tag << " " << Rect(item->FormRect()) << "\n";
        else if (const auto* label = dynamic_cast<const TLabel*>(control); label && !label->Caption().empty())
            out << "text " << Rect(label->FormRect()) << " " << Hex(PixelOf(label->Font()->Color())) << "\n";
        else if (const auto* memo = dynamic_cast<const TMemo*>(control))
            out << (memo->Lines().empty() ? "description " : "text ") << Rect(memo->FormRect()) << " "
                << Hex(PixelOf(memo->Font()->Color())) << "\n";
    }
    app.reset();
    return out.str();
}

// A file that cannot be opened gives an empty string, not an error. Both callers notice: the area
// comparison finds nothing to match, and the picture test stops when it has no text rectangles.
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
    // Blank lines and # lines are dropped, and each kept line gets its newline back, so a missing
    // newline at the end of the file makes no difference.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') committed += line + "\n";
    const std::string now = FormAreas();
    // These two checks keep an empty listing from matching an empty file. The space after the 1
    // stops "picture 12" from counting as picture 1.
    EXPECT_NE(now.find("picture 1 "), std::string::npos);
    EXPECT_NE(now.find("text "), std::string::npos);
    // The listing is compared as one string, so the order of the form's components matters as well
    // as their areas. On failure the message holds the new lines in full.
    EXPECT_EQ(committed, now) << "the lines of " << ReferenceAreas << " are now:\n" << now;
}

struct TReferenceCase {
    const char* Name;
    double Scale;
    const char* File; // in tests/data/render
    // Appended to the command in the failure message, hence the leading space; it is empty at
    // scale 1.
    const char* Option;
};

class RenderReferenceAtScale : public testing::TestWithParam<TReferenceCase> {};

// Text is drawn with the machine's fonts and is left out; every other pixel is the menu's own.
// The Windows build's window test compares its window at each screen scale with these.
TEST_P(RenderReferenceAtScale, PictureIsTheRenderOutsideText) {
    const TReferenceCase& c = GetParam();
    StartRenderer();
    TRenderRequest request;
    request.Disc = DemoDisc;
    request.Scale = c.Scale;
    TPixels render;
    std::string error;
    ASSERT_TRUE(RenderPage(request, render, error)) << error;
    const std::string png = VELMORA_TEST_DATA_DIR "/render/" + std::string(c.File);
    // Both sides must be 32-bit ARGB values for the comparison below. A picture that cannot be
    // loaded has width 0 and fails the size check.
    const QImage committed = QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_ARGB32);
    const TScale scale(c.Scale);
    ASSERT_EQ(committed.width(), render.Width) << png;
    ASSERT_EQ(committed.height(), render.Height);
    ASSERT_EQ(render.Width, scale.Pixel(640));

    std::vector<TRect> text;
    std::istringstream lines(FileText(ReferenceAreas));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        TRect r;
        // Picture lines carry an item number before the rectangle, so their numbers land one field
        // too early in r; only the check on kind keeps them out. The colour at the end of a text
        // line stays unread. Rectangles are stored at scale 1 and scaled here.
        if (fields >> kind >> r.Left >> r.Top >> r.Right >> r.Bottom && kind == "text") text.push_back(scale.Pixels(r));
    }
    ASSERT_FALSE(text.empty());
    int compared = 0, differing = 0;
    for (int y = 0; y < render.Height; ++y)
        for (int x = 0; x < render.Width; ++x) {
            bool inText = false;
            // Right and bottom are exclusive: a rectangle from 10 to 20 masks columns 10 to 19.
            for (const TRect& r : text)
                inText = inText || (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom);
            if (inText) continue;
            ++compared;
            // The whole value is compared, alpha included and without tolerance; each mismatch
            // adds 1.
            differing += std::uint32_t(committed.pixel(x, y)) != render.At(x, y);
        }
    // Keeps the text areas from masking so much that the test proves little: at 640 by 480, more
    // than 245760 of the 307200 pixels must be compared.
    EXPECT_GT(compared, render.Width * render.Height * 8 / 10);
    EXPECT_EQ(differing, 0) << differing << " pixels differ; make it again with\n  build/velmora-render "
                            << "examples/demo-disc -o tests/data/render/" << c.File << c.Option;
}

INSTANTIATE_TEST_SUITE_P(Tools, RenderReferenceAtScale,
                         testing::Values(TReferenceCase{"At100", 1, "demo-main.png", ""},
                                         TReferenceCase{"At125", 1.25, "demo-main@1.25x.png", " --scale 1.25"},
                                         TReferenceCase{"At150", 1.5, "demo-main@1.5x.png", " --scale 1.5"},
                                         TReferenceCase{"At200", 2, "demo-main@2x.png", " --scale 2"}),
                         CaseName<TReferenceCase>);

} // namespace
