#include "vcl/qt/QtTextLayout.h"

#include <QFontMetrics>
#include <QTransform>

TQtTextLayout::TQtTextLayout(const QFont& font, const QString& text) : Font(font), Text(text) {
    Text.setTextFormat(Qt::PlainText);
    Text.prepare(QTransform(), Font);
    FWidth = QFontMetrics(Font).horizontalAdvance(text);
}
