#include "vcl/core/Pixels.h"

#include <atomic>

namespace {
// One thread draws and decodes; pixels drawn may be encoded and let go on another.
std::atomic<std::size_t> Held = 0;
} // namespace

std::size_t PixelBytesHeld() {
    return Held;
}

void PixelCount::Add(std::size_t bytes) {
    Held += bytes;
}
void PixelCount::Remove(std::size_t bytes) {
    Held -= bytes;
}
