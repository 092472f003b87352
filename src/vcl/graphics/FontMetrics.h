#pragma once

// The measures of a font on the screen, in pixels.
struct TFontMetrics {
    int Ascent = 0;
    int Height = 0; // from one line to the next
    // Below the baseline, and above it, where the backend draws these lines.
    int UnderlinePos = 1;
    int StrikeOutPos = 0;
    int LineWidth = 1;
};
