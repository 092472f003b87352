#include "checks/NearestName.h"

#include "pages/PageKeys.h"

#include <algorithm>
#include <cctype>

namespace Authoring {

namespace {

char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

// Letters changed, added, dropped or swapped with a neighbour, letter case ignored; limit + 1 as
// soon as the distance is sure to pass limit. Three rows of the distance table are kept.
size_t Distance(std::string_view a, std::string_view b, size_t limit) {
    const size_t n = a.size(), m = b.size();
    if ((n > m ? n - m : m - n) > limit) return limit + 1;
    std::vector<size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (size_t j = 0; j <= m; ++j)
        previous[j] = j;
    for (size_t i = 1; i <= n; ++i) {
        current[0] = i;
        size_t rowBest = current[0];
        for (size_t j = 1; j <= m; ++j) {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                current[j] = std::min(current[j], before[j - 2] + 1);
            rowBest = std::min(rowBest, current[j]);
        }
        // A row's least value never falls in the rows below it but by a swap, which the row above
        // carries: both rows past the limit settle it.
        if (rowBest > limit && *std::min_element(previous.begin(), previous.end()) > limit) return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

} // namespace

TNearestName NearestWithin(std::string_view name, const std::vector<std::string>& candidates, size_t limit) {
    TNearestName nearest;
    for (const std::string& candidate : candidates) {
        // Past the nearest so far nothing matters; as near as it, only that it is not alone.
        const size_t bound = nearest.Name.empty() ? limit : nearest.Distance;
        const size_t distance = Distance(name, candidate, bound);
        if (distance > bound) continue;
        if (nearest.Name.empty() || distance < nearest.Distance) {
            nearest = {candidate, distance, true};
        } else if (!PageKeys::SameName(candidate, nearest.Name)) {
            nearest.Alone = false;
        }
    }
    return nearest;
}

std::string NearestName(std::string_view name, const std::vector<std::string>& candidates) {
    // One slip in a short name, two in a longer one.
    return NearestWithin(name, candidates, name.size() <= 4 ? 1 : 2).Name;
}

} // namespace Authoring
