/*
 * Serves pictures as clones, so a caller can change what it gets without touching the cached one.
 * A load tries the held pictures first, then an entry whose file version still matches, and at
 * last the file itself. FEntries, FUses and FBytes describe the same set of pictures and must
 * change together, which Keep, Drop and Clear see to.
 */
#include "vcl/graphics/PictureCache.h"

#include "vcl/graphics/Picture.h"

#include <chrono>
#include <utility>

namespace {

// The age is in nanoseconds: 3000 ms becomes 3,000,000,000. A modification time in the future
// gives a negative age and so counts as not settled.
bool Settled(const Platform::TFileVersion& version) {
    const long long now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return now - version.ModifiedNs >= TPictureCache::SettledMs * 1000000;
}

} // namespace

void TPictureCache::Load(TPicture& picture, const std::string& path) {
    if (const TGraphic* held = Held(path)) {
        picture.SetGraphic(held->Clone());
        return;
    }
    Platform::TFileVersion version;
    // The version is taken before the file is read, so a write in between leaves the entry with
    // the older version, and the next load sees the mismatch.
    const bool found = Platform::FileVersionOf(path, version);
    auto entry = FEntries.find(path);
    // A copy past the picture limits raises, as its decoding would.
    if (entry != FEntries.end()) {
        if (found && entry->second.Version == version) {
            // Splicing moves the list node itself, so the iterator stored in Use stays valid.
            FUses.splice(FUses.begin(), FUses, entry->second.Use);
            picture.SetGraphic(entry->second.Graphic->Clone());
            return;
        }
        // The stale entry has to go before Keep, whose emplace would not replace an existing path.
        Drop(entry);
    }
    // Raises, keeping nothing, for what cannot be read, as the picture alone would.
    picture.LoadFromFile(path);
    if (!found || !Settled(version) || !picture.Graphic()) return;
    try {
        Keep(path, version, picture.Graphic()->Clone());
    } catch (const Exception&) {
        // No room for a copy within the picture limits: the picture is shown, not kept.
    }
}

void TPictureCache::Hold(const std::string& path, std::shared_ptr<const TGraphic> graphic) {
    if (graphic)
        FHeld[path] = std::move(graphic);
    else
        FHeld.erase(path);
}

const TGraphic* TPictureCache::Held(const std::string& path) const {
    const auto held = FHeld.find(path);
    return held == FHeld.end() ? nullptr : held->second.get();
}

void TPictureCache::Keep(const std::string& path, const Platform::TFileVersion& version,
                         std::unique_ptr<TGraphic> graphic) {
    const std::size_t bytes = graphic->HeldBytes();
    // This check also ends the loop below: once all entries are dropped FBytes is 0, and the
    // picture fits.
    if (bytes > FLimit) return;
    while (FBytes + bytes > FLimit)
        Drop(FEntries.find(FUses.back()));
    FUses.push_front(path);
    FEntries.emplace(path, TEntry{version, std::move(graphic), bytes, FUses.begin()});
    FBytes += bytes;
}

void TPictureCache::Drop(std::unordered_map<std::string, TEntry>::iterator entry) {
    FBytes -= entry->second.Bytes;
    FUses.erase(entry->second.Use);
    FEntries.erase(entry);
}

void TPictureCache::Clear() {
    FEntries.clear();
    FUses.clear();
    FBytes = 0;
}
