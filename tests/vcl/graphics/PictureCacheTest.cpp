// Pictures decoded once per file version: what is served again, what is read afresh, and what
// the cache keeps.

#include "../../support/CaseName.h"
#include "../../support/FormFixture.h"
#include "../../support/TempFolder.h"
#include "../../support/TestDisc.h"

#include "vcl/graphics/Bitmap.h"
#include "vcl/graphics/Canvas.h"
#include "vcl/graphics/Icon.h"
#include "vcl/graphics/Metafile.h"
#include "vcl/graphics/Picture.h"
#include "vcl/graphics/PictureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;

// New bytes of the same length under the same time: only a fresh read can tell.
void RewriteKeepingVersion(const std::string& path, const std::string& bytes) {
    const fs::file_time_type time = fs::last_write_time(path);
    ASSERT_EQ(fs::file_size(path), bytes.size());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    fs::last_write_time(path, time);
}

class TPictureCacheTest : public TAppFixture {
protected:
    // A picture file as a disc holds it: written long before it is read.
    std::string WriteSettled(const std::string& name, const std::string& bytes) {
        std::string path = FFolder.Write(name, bytes);
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        return path;
    }
    static TColor Colour(const TPicture& picture) {
        TBitmap target;
        target.SetSize(picture.Width(), picture.Height());
        target.Canvas()->StretchDraw({0, 0, target.Width(), target.Height()}, *picture.Graphic());
        return target.Pixel(0, 0);
    }

    TTempFolder FFolder;
    TPictureCache FCache;
};

TEST_F(TPictureCacheTest, TheSameVersionIsServedWithoutReadingTheFile) {
    const std::string path = WriteSettled("a.bmp", SolidBmp(4, 3, Red));
    TPicture first;
    FCache.Load(first, path);
    RewriteKeepingVersion(path, SolidBmp(4, 3, Blue));
    TPicture second;
    FCache.Load(second, path);
    EXPECT_EQ(Colour(second), Red);
    EXPECT_EQ(FCache.Count(), 1u);
    EXPECT_EQ(FCache.Bytes(), 4u * 3 * 4);
}

TEST_F(TPictureCacheTest, EachLoadIsACopyOfItsOwn) {
    const std::string path = WriteSettled("a.bmp", SolidBmp(4, 3, Red));
    TPicture first;
    FCache.Load(first, path);
    first.Bitmap()->SetPixel(0, 0, Blue);
    TPicture second;
    FCache.Load(second, path);
    EXPECT_EQ(Colour(second), Red);
    EXPECT_NE(first.Graphic(), second.Graphic());
}

struct TChangeCase {
    const char* Name;
    // Changes the file after its first load.
    std::function<void(const std::string& path)> Change;
    // What the second load shows; 0 when it raises and leaves the picture as it was.
    TColor Shown;
};

class TPictureCacheChange : public TPictureCacheTest, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(TPictureCacheChange, IsReadAfresh) {
    const std::string path = WriteSettled("a.bmp", SolidBmp(4, 3, Red));
    TPicture picture;
    FCache.Load(picture, path);
    GetParam().Change(path);
    if (GetParam().Shown == 0) {
        EXPECT_THROW(FCache.Load(picture, path), Exception);
        EXPECT_EQ(Colour(picture), Red) << "the picture shown before stays";
        EXPECT_EQ(FCache.Count(), 0u);
        EXPECT_EQ(FCache.Bytes(), 0u);
    } else {
        FCache.Load(picture, path);
        EXPECT_EQ(Colour(picture), GetParam().Shown);
    }
}

const auto OneNanosecondLater = [](const std::string& path) {
    RewriteKeepingVersion(path, SolidBmp(4, 3, Blue));
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::nanoseconds(1));
};

const TChangeCase ChangeCases[] = {
    {"TimeOneNanosecondLater", OneNanosecondLater, Blue},
    {"SizeChanged",
     [](const std::string& path) {
         const fs::file_time_type time = fs::last_write_time(path);
         std::ofstream(path, std::ios::binary | std::ios::trunc) << SolidBmp(5, 3, Blue);
         fs::last_write_time(path, time);
     },
     Blue},
    {"Removed", [](const std::string& path) { fs::remove(path); }, 0},
    {"BrokenUnderANewTime",
     [](const std::string& path) {
         RewriteKeepingVersion(path, std::string(size_t(fs::file_size(path)), 'x'));
         fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
     },
     0},
};

INSTANTIATE_TEST_SUITE_P(Framework, TPictureCacheChange, ::testing::ValuesIn(ChangeCases), CaseName<TChangeCase>);

TEST_F(TPictureCacheTest, AFileWrittenJustNowIsReadEveryTime) {
    const std::string path = FFolder.Write("fresh.bmp", SolidBmp(4, 3, Red));
    TPicture picture;
    FCache.Load(picture, path);
    EXPECT_EQ(FCache.Count(), 0u);
    RewriteKeepingVersion(path, SolidBmp(4, 3, Blue));
    FCache.Load(picture, path);
    EXPECT_EQ(Colour(picture), Blue);
}

TEST_F(TPictureCacheTest, ClearForgetsEveryPicture) {
    const std::string path = WriteSettled("a.bmp", SolidBmp(4, 3, Red));
    TPicture picture;
    FCache.Load(picture, path);
    FCache.Clear();
    EXPECT_EQ(FCache.Count(), 0u);
    EXPECT_EQ(FCache.Bytes(), 0u);
    RewriteKeepingVersion(path, SolidBmp(4, 3, Blue));
    FCache.Load(picture, path);
    EXPECT_EQ(Colour(picture), Blue);
}

// A picture held under a name stands for its file, even one not there, until it is let go; a
// clear keeps it.
TEST_F(TPictureCacheTest, APictureHeldStandsForItsFileUntilLetGo) {
    const std::string path = WriteSettled("a.bmp", SolidBmp(4, 3, Red));
    const std::string missing = FFolder.Path("gone.bmp");
    auto held = std::make_shared<TBitmap>();
    held->SetSize(2, 2);
    held->SetPixel(0, 0, Blue);
    FCache.Hold(path, held);
    FCache.Hold(missing, held);
    FCache.Clear();
    for (const std::string& name : {path, missing}) {
        TPicture picture;
        FCache.Load(picture, name);
        EXPECT_EQ(picture.Width(), 2) << name;
        EXPECT_EQ(Colour(picture), Blue) << name;
        // A copy: the one held stays as it was.
        picture.Bitmap()->SetPixel(0, 0, Red);
    }
    EXPECT_EQ(held->Pixel(0, 0), Blue);
    FCache.Hold(path, nullptr);
    FCache.Hold(missing, nullptr);
    TPicture file;
    FCache.Load(file, path);
    EXPECT_EQ(Colour(file), Red);
    TPicture none;
    EXPECT_THROW(FCache.Load(none, missing), Exception);
}

TEST_F(TPictureCacheTest, KeepsWithinItsLimitForgettingThePictureUsedLongestAgo) {
    constexpr std::size_t OnePicture = std::size_t{4} * 4 * 4;
    TPictureCache cache(2 * OnePicture);
    const std::string a = WriteSettled("a.bmp", SolidBmp(4, 4, Red));
    const std::string b = WriteSettled("b.bmp", SolidBmp(4, 4, Red));
    const std::string c = WriteSettled("c.bmp", SolidBmp(4, 4, Red));
    TPicture picture;
    for (const std::string& path : {a, b, a, c})
        cache.Load(picture, path);
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_EQ(cache.Bytes(), 2 * OnePicture);
    // b went: it alone is read again.
    for (const std::string& path : {a, b, c})
        RewriteKeepingVersion(path, SolidBmp(4, 4, Blue));
    for (const auto& [path, shown] : {std::pair{a, Red}, std::pair{c, Red}, std::pair{b, Blue}}) {
        cache.Load(picture, path);
        EXPECT_EQ(Colour(picture), shown) << path;
    }
    // One bigger than the limit is shown and not kept.
    const std::string big = WriteSettled("big.bmp", SolidBmp(8, 8, Red));
    cache.Load(picture, big);
    EXPECT_EQ(picture.Width(), 8);
    EXPECT_EQ(cache.Bytes(), 2 * OnePicture);
}

// A 4 x 4 icon of one colour: one 32-bit image and its mask.
std::string SolidIco(std::uint32_t bgra) {
    TBmpInfo info;
    info.Width = 4;
    info.Height = 8; // the image and its mask
    info.Bits = 32;
    std::string image = BmpInfoHeader(info);
    for (int i = 0; i < 16; ++i)
        for (int shift = 0; shift < 32; shift += 8)
            image += char((bgra >> shift) & 0xFF);
    image += std::string(std::size_t{4} * 4, '\0'); // mask rows, 4 bytes each
    std::string ico("\0\0\1\0\1\0", 6);
    const auto le32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    ico += std::string("\4\4\0\0\1\0\x20\0", 8) + le32(std::uint32_t(image.size())) + le32(22);
    return ico + image;
}

std::string DataFile(const std::string& relative) {
    std::ifstream in(std::string(VELMORA_TEST_DATA_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct TKindCase {
    const char* Name;
    const char* File;
    std::function<std::string()> Bytes;
    const char* ClassName;
};

class TPictureCacheKind : public TPictureCacheTest, public ::testing::WithParamInterface<TKindCase> {};

TEST_P(TPictureCacheKind, ComesBackAsDecoded) {
    const std::string bytes = GetParam().Bytes();
    ASSERT_FALSE(bytes.empty());
    const std::string path = WriteSettled(GetParam().File, bytes);
    TPicture direct;
    direct.LoadFromFile(path);
    TPicture first;
    FCache.Load(first, path);
    RewriteKeepingVersion(path, std::string(bytes.size(), 'x'));
    TPicture second;
    FCache.Load(second, path);
    ASSERT_TRUE(second.Graphic()->ClassNameIs(GetParam().ClassName));
    EXPECT_EQ(second.Width(), direct.Width());
    EXPECT_EQ(second.Height(), direct.Height());
    TBitmap want;
    TBitmap got;
    for (auto [picture, target] : {std::pair{&direct, &want}, std::pair{&second, &got}}) {
        target->SetSize(direct.Width(), direct.Height());
        target->Canvas()->StretchDraw({0, 0, direct.Width(), direct.Height()}, *picture->Graphic());
    }
    EXPECT_TRUE(want.Pixels().Data == got.Pixels().Data);
    EXPECT_EQ(FCache.Bytes(), second.Graphic()->HeldBytes());
}

const TKindCase KindCases[] = {
    {"Bitmap", "a.bmp", [] { return SolidBmp(6, 5, Red); }, "TBitmap"},
    {"Icon", "a.ico", [] { return SolidIco(0xFF00FF00); }, "TIcon"},
    {"EnhancedMetafile", "a.emf", [] { return DataFile("metafiles/shapes.emf"); }, "TMetafile"},
    {"Metafile", "a.wmf", [] { return DataFile("metafiles/clipart.wmf"); }, "TMetafile"},
};

INSTANTIATE_TEST_SUITE_P(Framework, TPictureCacheKind, ::testing::ValuesIn(KindCases), CaseName<TKindCase>);

} // namespace
