#pragma once

// The pages the benchmarks build and draw.

#include <string>

// A page of `items` pictures with titles and as many free texts, four flags and eight tool
// buttons; the large page has 98.
inline std::string LargePage(const char* title, int items = 98) {
    std::string ini = "[FORM]\npol=1\neng=1\ndou=1\nrus=1\nback=1\nbgBitmap=tile.bmp\n";
    for (int n = 1; n <= 8; ++n)
        ini += "[TOOLBUTTON" + std::to_string(n) + "]\nBitmap=btn.bmp\nHint=b\n";
    for (int i = 1; i <= items; ++i) {
        const std::string n = std::to_string(i);
        const std::string left = std::to_string((i % 14) * 44);
        ini.append("[IMAGE").append(n).append("]\nLeft=").append(left);
        ini.append("\nTop=").append(std::to_string((i / 14) * 50)).append("\nWidth=40\nHeight=30");
        ini.append("\nBitmap1=pic.bmp\nBitmap2=hover.bmp\nTitle=").append(title).append(" ").append(n);
        ini.append("\nText=Description of item ").append(n).append("\\nsecond line");
        ini.append("\nShellFile=doc").append(n).append(".pdf\n");
        ini.append("[TEXT")
            .append(n)
            .append("]\nText=")
            .append(title)
            .append(" text ")
            .append(n)
            .append("\nLeft=")
            .append(left);
        ini.append("\nTop=").append(std::to_string(340 - i % 7)).append("\n");
    }
    return ini;
}
