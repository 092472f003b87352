#pragma once

// Private to the metafile decoders: the object table of a Windows metafile.

#include <cstdint>
#include <optional>
#include <set>

namespace Metafile {

// Objects take the lowest free place in the table; records name them by that place.
class TWmfObjectTable {
public:
    std::optional<std::uint32_t> Take();
    bool Release(std::uint32_t slot);
    std::uint32_t Used() const { return FNext; }

private:
    std::set<std::uint32_t> FFree;
    std::uint32_t FNext = 0;
};

} // namespace Metafile
