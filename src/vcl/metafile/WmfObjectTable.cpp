/*
 * Hands out object places, the lowest released one first, then the next unused up to MaxSlots;
 * releasing a place never handed out is refused.
 */
#include "vcl/metafile/WmfObjectTable.h"

#include "vcl/metafile/MetafileData.h"

namespace Metafile {

std::optional<std::uint32_t> TWmfObjectTable::Take() {
    if (!FFree.empty()) {
        const std::uint32_t s = *FFree.begin();
        FFree.erase(FFree.begin());
        return s;
    }
    if (FNext >= MaxSlots) return std::nullopt;
    return FNext++;
}

bool TWmfObjectTable::Release(std::uint32_t slot) {
    if (slot >= FNext) return false;
    FFree.insert(slot);
    return true;
}

} // namespace Metafile
