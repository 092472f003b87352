#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Authoring {

// The known name closest to a written one, letter case ignored.
struct TNearestName {
    // Empty when no candidate is within the limit asked.
    std::string Name;
    // Slips from the written name: letters changed, added, dropped or swapped with a neighbour.
    size_t Distance = 0;
    // No other candidate (by another name) is as near.
    bool Alone = false;
};

// The nearest candidate within `limit` slips. A candidate whose length alone puts it past the
// limit, or past the nearest found so far, is never compared letter by letter, and a comparison
// stops as soon as it passes them: a name of any length costs little more than a short one.
TNearestName NearestWithin(std::string_view name, const std::vector<std::string>& candidates, size_t limit);

// The known name closest to `name` when it is close enough to be a slip of the keyboard (one slip
// in a name of up to four letters, two in a longer one); empty when none is.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

} // namespace Authoring
