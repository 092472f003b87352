#pragma once

// Private to the framework: painting a form into any painter.

#include <QPainter>
#include <QRect>

class TForm;

// Paints the part `clip` (form coordinates) of the form: the form colour, OnPaint, then the
// controls with the classic stacking rules.
void PaintForm(TForm& form, QPainter& painter, const QRect& clip);
