#pragma once

#include "vcl/graphics/TextLayout.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>

// A line of text laid out by Qt for one font: shaped once, drawn as its glyph runs.
class TQtTextLayout : public TTextLayout {
public:
    TQtTextLayout(const QFont& font, const QString& text);
    int Width() const override { return FWidth; }

    // Placed from the line's top-left corner.
    QList<QGlyphRun> Runs;

private:
    int FWidth = 0;
};
