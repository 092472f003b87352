// The backends' font cache: one object a font description, made once, and emptied when a page
// names more fonts than it keeps.

#include "vcl/graphics/FontCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TFont FontOf(const std::string& name, int height, TFontStyles style = 0, int charset = DEFAULT_CHARSET) {
    TFont f;
    f.SetName(name);
    f.SetHeight(height);
    f.SetStyle(style);
    f.SetCharset(charset);
    return f;
}

class TFontCacheTest : public ::testing::Test {
protected:
    // What the cache gives for the font, and whether it had to make it.
    int Get(const TFont& font) {
        return FCache.Get(font, [this] { return ++FMade; });
    }
    TFontCache<int> FCache;
    int FMade = 0;
};

TEST_F(TFontCacheTest, EachDescriptionIsMadeOnce) {
    const TFont base = FontOf("Arial", -11);
    EXPECT_EQ(Get(base), 1);
    EXPECT_EQ(Get(FontOf("Arial", -11)), 1);
    // Any of face, height, style and character set makes another font; the colour does not.
    TFont coloured = base;
    coloured.SetColor(clRed);
    EXPECT_EQ(Get(coloured), 1);
    EXPECT_EQ(Get(FontOf("Tahoma", -11)), 2);
    EXPECT_EQ(Get(FontOf("Arial", -12)), 3);
    EXPECT_EQ(Get(FontOf("Arial", -11, fsBold)), 4);
    EXPECT_EQ(Get(FontOf("Arial", -11, 0, RUSSIAN_CHARSET)), 5);
    EXPECT_EQ(Get(base), 1);
    EXPECT_EQ(FMade, 5);
}

TEST_F(TFontCacheTest, AFullCacheStartsAgain) {
    const int capacity = int(TFontCache<int>::Capacity);
    for (int h = 1; h <= capacity; ++h)
        Get(FontOf("Arial", -h));
    EXPECT_EQ(FCache.Size(), size_t(capacity));
    EXPECT_EQ(Get(FontOf("Arial", -1)), 1) << "still kept";
    Get(FontOf("Arial", -(capacity + 1)));
    EXPECT_EQ(FCache.Size(), 1u);
    EXPECT_EQ(Get(FontOf("Arial", -1)), capacity + 2) << "made again";
}

} // namespace
