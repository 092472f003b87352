#pragma once

// Private to the framework: replays a decoded metafile onto a painter.

#include "vcl/metafile/MetafileData.h"

#include <QPainter>
#include <QRectF>

namespace Metafile {

// Draws the whole picture scaled into dest (in the painter's coordinates), clipped to it. The
// painter's state is left as it was.
void Play(const TData& data, QPainter& painter, const QRectF& dest);

} // namespace Metafile
