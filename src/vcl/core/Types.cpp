/*
 * Resolves system colours, combines rectangles and compares names without regard to letter case.
 */
#include "vcl/core/Types.h"

#include <algorithm>
#include <cctype>

TColor ColorToRGB(TColor c) {
    if ((c & 0xFF000000u) == 0) return c;
    switch (c) {
    case clBtnFace:
        return RGBColor(240, 240, 240);
    case clWindowText:
        return clBlack;
    case clWindow:
        return clWhite;
    default:
        // Other values with a top byte just lose it: 0xFF000010 becomes 0x000010.
        return c & 0xFFFFFFu;
    }
}

TRect TRect::Intersect(const TRect& o) const {
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    // Rectangles that miss each other can give negative extents: 0 to 10 and 20 to 30 give Left
    // 20, Right 10. All zeros are returned instead.
    if (r.IsEmpty()) return {};
    return r;
}

TRect TRect::Union(const TRect& o) const {
    if (o.IsEmpty()) return *this;
    if (IsEmpty()) return o;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
}

bool TObject::ClassNameIs(const std::string& name) const {
    return AnsiCompareText(ClassName(), name) == 0;
}

int AnsiCompareText(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower is undefined for most negative values, and a plain char above 127 may be
        // negative.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When the shared part is equal the shorter text sorts first: "ab" comes before "ABC".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}
