/*
 * Keeps a metafile as a decoded, read-only drawing that the painter replays into a box; until a
 * load succeeds there is none, the size is 0 by 0 and drawing does nothing.
 */
#include "vcl/graphics/Metafile.h"

#include "vcl/graphics/Painter.h"
#include "vcl/metafile/MetafileDecoder.h"

#include "platform/Paths.h"

namespace {
constexpr size_t MaxMetafileBytes = size_t{64} * 1024 * 1024;
}

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

int TMetafile::Width() const {
    return FData ? FData->Width : 0;
}
int TMetafile::Height() const {
    return FData ? FData->Height : 0;
}
bool TMetafile::Enhanced() const {
    return FData && FData->Enhanced;
}

void TMetafile::LoadFromFile(const std::string& fileName) {
    std::string bytes;
    if (!Platform::ReadFileBytes(fileName, bytes, MaxMetafileBytes)) throw Exception("Cannot open " + fileName);
    LoadFromBytes(bytes);
}

void TMetafile::LoadFromBytes(const std::string& bytes) {
    // An enhanced metafile starts with its header record, type 1, and carries its signature at 40.
    const bool enhanced = bytes.size() >= 44 && bytes.compare(0, 4, std::string("\x01\0\0\0", 4)) == 0 &&
                          bytes.compare(40, 4, " EMF") == 0;
    // The new drawing is complete before FData is replaced, so a decoder that throws leaves the
    // drawing, its byte count and listeners untouched.
    FData = std::make_shared<const Metafile::TData>(enhanced ? Metafile::DecodeEmf(bytes) : Metafile::DecodeWmf(bytes));
    FFileBytes = bytes.size();
    Changed();
}

std::unique_ptr<TGraphic> TMetafile::Clone() const {
    auto copy = std::make_unique<TMetafile>();
    copy->SetTransparent(Transparent());
    // Only the pointer is copied. A later load into either metafile replaces its own pointer, and
    // the other keeps the old drawing.
    copy->FData = FData;
    copy->FFileBytes = FFileBytes;
    return copy;
}

void TMetafile::DrawTo(TPainter& painter, const TRect& dest) const {
    if (!FData || dest.IsEmpty()) return;
    painter.DrawMetafile(*FData, dest);
}
