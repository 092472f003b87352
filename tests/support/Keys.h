#pragma once

// Keys as the window gives them, for tables of key sequences.

#include "vcl/core/Types.h"

struct TKey {
    unsigned short Key;
    TShiftState Shift = 0;
};

inline constexpr TKey Tab{VK_TAB}, BackTab{VK_TAB, ssShift}, Enter{VK_RETURN}, Space{VK_SPACE}, Left{VK_LEFT},
    Right{VK_RIGHT}, Up{VK_UP}, Down{VK_DOWN};
