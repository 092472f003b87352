#include "vcl/qt/QtTextLayout.h"

#include <QTextLayout>
#include <QTextOption>

TQtTextLayout::TQtTextLayout(const QFont& font, const QString& text) {
    // A label is laid out empty as it is made, often more than once: nothing to shape then.
    if (text.isEmpty()) return;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    // Keeps the shaping of the layout for the glyph runs taken from it.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // One line however long: the width is only an upper bound Qt keeps to when it wraps.
    line.setLineWidth(1 << 22);
    layout.endLayout();
    // The advance as QFontMetrics rounds it, trailing blanks included.
    FWidth = qRound(line.horizontalAdvance());
    Runs = layout.glyphRuns();
}
