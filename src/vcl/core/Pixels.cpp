#include "vcl/core/Pixels.h"

namespace {
// One thread draws and decodes, so a plain count serves.
std::size_t Held = 0;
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
