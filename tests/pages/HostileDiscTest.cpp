// Discs made to hurt: each page still builds, the menu still answers a click, and the pictures
// never hold more than the picture limits allow.

#include "../support/MenuFixture.h"

#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "vcl/codecs/PictureLimits.h"
#include "vcl/controls/Renderer.h"
#include "vcl/core/Pixels.h"
#include "window/MenuWindow.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// A bitmap file header and info header for width x height at 8 or 24 bits, and nothing after it
// but what `rest` adds: pixels that are not there, or a run-length code.
std::string BitmapHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                         const std::string& rest) {
    std::string palette = bits == 8 ? std::string(size_t{256} * 4, '\0') : std::string();
    std::string info(40, '\0');
    auto put32 = [](std::string& s, size_t at, std::uint32_t v) { std::memcpy(&s[at], &v, 4); };
    put32(info, 0, 40);
    put32(info, 4, std::uint32_t(width));
    put32(info, 8, std::uint32_t(height));
    info[12] = 1;
    info[14] = char(bits);
    put32(info, 16, compression);
    std::string file = "BM" + std::string(12, '\0');
    put32(file, 2, std::uint32_t(14 + info.size() + palette.size() + rest.size()));
    put32(file, 10, std::uint32_t(14 + info.size() + palette.size()));
    return file + info + palette + rest;
}

struct THostileCase {
    const char* Name;
    std::function<void(const TTestDisc&)> Write; // the disc's pictures
    std::string Page;                            // Contents/autorun.ini
    int Pictures;                                // items that show a picture; -1: no more than the limits allow
};

class HostileDiscs : public TMenuFixture, public ::testing::WithParamInterface<THostileCase> {};

TEST_P(HostileDiscs, BuildAndStayAnswering) {
    const THostileCase& c = GetParam();
    if (c.Write) c.Write(FDisc);
    FDisc.WriteContents("autorun.ini", c.Page + "[IMAGE98]\nLeft=500\nTop=300\nShellFile=done.txt\n");
    StartMenuWithPage();
    EXPECT_FALSE(Window().PageBuilder().Busy());
    EXPECT_LE(static_cast<long long>(PixelBytesHeld()), PictureLimits::MaxHeldBytes);

    int withPicture = 0;
    for (int i = 1; i <= 97; ++i)
        if (auto* item = Find<TItemPicture>("Picture" + std::to_string(i)); item && item->Picture()->Width() > 0)
            ++withPicture;
    if (c.Pictures >= 0) {
        EXPECT_EQ(withPicture, c.Pictures);
    } else {
        EXPECT_GT(withPicture, 0);
        EXPECT_LT(withPicture, 97);
    }

    // The window paints and answers a click on the last item.
    (void)RenderForm(Window());
    const TRect r = Find<TItemPicture>("Picture98")->FormRect();
    PostClick(r.Left + 1, r.Top + 1);
    Pump();
    ASSERT_FALSE(FShell.Requests.empty());
    EXPECT_EQ(FShell.Requests.back().File, Window().Disc().Folder() + "done.txt");
}

std::string Items(int count, const std::string& keys) {
    std::string page;
    for (int i = 1; i <= count; ++i)
        page += "[IMAGE" + std::to_string(i) + "]\nLeft=" + std::to_string(i % 12 * 50) +
                "\nTop=" + std::to_string(i / 12 * 40) + "\n" + keys;
    return page;
}

INSTANTIATE_TEST_SUITE_P(
    RealDiscs, HostileDiscs,
    ::testing::Values(
        // 30000 x 30000 claimed, rows missing: nothing is allocated for it.
        THostileCase{"HugeBitmapWithoutItsRows",
                     [](const TTestDisc& d) { d.WriteContents("huge.bmp", BitmapHeader(30000, 30000, 24, 0, "x")); },
                     Items(3, "Bitmap=huge.bmp\n"), 0},
        // A valid run-length bitmap of 8192 x 8192 that holds only its end code.
        THostileCase{"TinyRunLengthBitmapClaimingMuch",
                     [](const TTestDisc& d) {
                         d.WriteContents("lie.bmp", BitmapHeader(8192, 8192, 8, 1, std::string("\0\1", 2)));
                     },
                     Items(10, "Bitmap=lie.bmp\n"), 0},
        // 98 pictures of 4 MB each: the first ones fit, the rest go without.
        THostileCase{"MorePicturesThanTheLimitHolds",
                     [](const TTestDisc& d) { d.WriteContents("big.bmp", SolidBmp(1024, 1024, 0x336699)); },
                     Items(97, "Bitmap=big.bmp\nBitmap2=big.bmp\n"), -1},
        // The same from a file written long ago, which is decoded once and copied: each copy
        // keeps to the limits as a decoded picture does.
        THostileCase{"MorePicturesThanTheLimitHoldsFromOneSettledFile",
                     [](const TTestDisc& d) {
                         d.WriteContents("big.bmp", SolidBmp(1024, 1024, 0x336699));
                         std::filesystem::last_write_time(d.Path("Contents/big.bmp"),
                                                          std::filesystem::file_time_type::clock::now() -
                                                              std::chrono::hours(1));
                     },
                     Items(97, "Bitmap=big.bmp\nBitmap2=big.bmp\n"), -1},
        THostileCase{"EveryPictureMissing", nullptr, Items(97, "Bitmap=gone.bmp\nBitmap2=gone2.bmp\n"), 0},
        THostileCase{"LongTitles", nullptr, Items(20, "Title=" + std::string(3000, 'W') + "\n"), 0},
        THostileCase{"ExtremeNumbers", nullptr,
                     "[IMAGE1]\nLeft=2147483647\nTop=-2147483648\nWidth=2147483647\nHeight=-1\nTitle=t\n"
                     "TitleTop=2147483647\nTitleLeft=-2147483648\nTitleWidth=x7FFFFFFF\n[TEXT1]\nText=big\n"
                     "Size=1610612736\n[TEXT2]\nText=small\nSize=-2147483648\nLeft=-2147483648\n",
                     0},
        THostileCase{"OnePixelBackground",
                     [](const TTestDisc& d) { d.WriteContents("dot.bmp", SolidBmp(1, 1, 0x0000FF)); },
                     "[FORM]\nbgBitmap=dot.bmp\n", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HostileDiscs, APageThatLinksToItselfChangesAgainAndAgain) {
    FDisc.WriteContents("autorun.ini", "[IMAGE1]\nShellFile=autorun.ini\nTitle=again\n");
    StartMenuWithPage();
    for (int i = 0; i < 20; ++i) {
        const TRect r = Find<TItemPicture>("Picture1")->FormRect();
        PostClick(r.Left + 1, r.Top + 1);
        Pump();
        Clock().Advance(100);
    }
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"Picture1", "Title1"}));
    EXPECT_FALSE(Window().PageBuilder().Busy());
}

} // namespace
