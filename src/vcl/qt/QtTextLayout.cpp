#include "vcl/qt/QtTextLayout.h"

#include <QFontMetrics>
#include <QTransform>

TQtTextLayout::TQtTextLayout(const QFont& font, const QString& text) : Font(font), Text(text) {
    Text.setTextFormat(Qt::PlainText);
    // A label is laid out empty as it is made, often more than once: nothing to shape then.
    if (text.isEmpty()) return;
    Text.prepare(QTransform(), Font);
    FWidth = QFontMetrics(Font).horizontalAdvance(text);
}
