#pragma once

#include "vcl/graphics/Font.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// What a backend makes of a font description (its own font object, its measures), kept by the
// description's face, height, style and character set. A page asks for a handful of fonts
// thousands of times; a page that names many sizes empties the cache now and then.
template <typename T> class TFontCache {
public:
    static constexpr std::size_t Capacity = 32;

    // What `make()` gives for the font, made the first time it is asked for. The reference holds
    // until the next call.
    template <typename Make> const T& Get(const TFont& font, Make&& make) {
        for (const TEntry& e : FEntries)
            if (e.Height == font.Height() && e.Style == font.Style() && e.Charset == font.Charset() &&
                e.Name == font.Name())
                return e.Value;
        if (FEntries.size() >= Capacity) FEntries.clear();
        FEntries.push_back({font.Name(), font.Height(), font.Style(), font.Charset(), make()});
        return FEntries.back().Value;
    }

    std::size_t Size() const { return FEntries.size(); }

private:
    struct TEntry {
        std::string Name;
        int Height;
        TFontStyles Style;
        int Charset;
        T Value;
    };
    std::vector<TEntry> FEntries;
};
