#pragma once

#include "vcl/graphics/TextLayout.h"

#include <QFont>
#include <QStaticText>

// A line of text laid out by Qt for one font.
class TQtTextLayout : public TTextLayout {
public:
    TQtTextLayout(const QFont& font, const QString& text);
    int Width() const override { return FWidth; }

    QFont Font;
    QStaticText Text;

private:
    int FWidth = 0;
};
