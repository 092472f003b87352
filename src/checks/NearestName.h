#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Authoring {

// The known name closest to `name` when it is close enough to be a slip of the keyboard; empty
// when none is. Letter case is ignored.
std::string NearestName(std::string_view name, const std::vector<std::string>& candidates);

} // namespace Authoring
