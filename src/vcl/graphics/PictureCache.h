#pragma once

#include "platform/Paths.h"
#include "vcl/graphics/Graphic.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

class TPicture;

// Pictures decoded once per file version: a file is read again only when its size or the time it
// was last written has changed since. Hovering swaps an item's two pictures without decoding
// either, and a page that shows the same button many times decodes it once. A file written less
// than SettledMs ago is read every time: file systems keep times in steps of up to two seconds, so
// it could be written again without its time telling. What it keeps is pixels like any picture's
// (the picture limits count them) and stays under its own limit, the picture used longest ago
// going first.
class TPictureCache {
public:
    static constexpr std::size_t DefaultLimit = std::size_t{32} * 1024 * 1024;
    static constexpr long long SettledMs = 3000;

    explicit TPictureCache(std::size_t limitBytes = DefaultLimit) : FLimit(limitBytes) {}
    TPictureCache(const TPictureCache&) = delete;
    TPictureCache& operator=(const TPictureCache&) = delete;

    // What TPicture::LoadFromFile does, from the decoded picture when this version of the file
    // has been decoded before: raises Exception for a missing file or one it cannot read, the
    // picture then unchanged.
    void Load(TPicture& picture, const std::string& path);
    // Forgets every picture decoded: a file may have changed without its size or time telling.
    // The pictures held stay.
    void Clear();

    // Holds a picture under a name: a load of that name gives a copy of it, whatever lies on disc
    // there (an author's picture not saved yet). Null lets the name go back to its file.
    void Hold(const std::string& path, std::shared_ptr<const TGraphic> graphic);
    // The picture held under the name; null when none is.
    const TGraphic* Held(const std::string& path) const;

    // What the pictures kept take, by their HeldBytes.
    std::size_t Bytes() const { return FBytes; }
    std::size_t Count() const { return FEntries.size(); }

private:
    struct TEntry {
        Platform::TFileVersion Version;
        std::unique_ptr<TGraphic> Graphic;
        std::size_t Bytes = 0;
        std::list<std::string>::iterator Use; // in FUses
    };
    void Keep(const std::string& path, const Platform::TFileVersion& version, std::unique_ptr<TGraphic> graphic);
    void Drop(std::unordered_map<std::string, TEntry>::iterator entry);

    std::size_t FLimit;
    std::size_t FBytes = 0;
    std::unordered_map<std::string, TEntry> FEntries;
    std::unordered_map<std::string, std::shared_ptr<const TGraphic>> FHeld;
    // Paths, the one used last first.
    std::list<std::string> FUses;
};
