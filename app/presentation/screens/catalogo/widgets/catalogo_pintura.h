#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace korvel::ui::catalogo_pintura {

// The painted thumbnail of a catalogue card: the picture when decoded, else the gradient picked from `semilla`
// with the name's initials.
void miniatura(QPainter& p, const QRectF& caja, const QString& nombre, const QString& semilla, const QImage& imagen,
               double radio = 12);
// A small rounded pill of text starting at `x`; returns its width.
double pildora(QPainter& p, double x, double centroY, const QString& texto, const QColor& color, const QColor& fondo);

} // namespace korvel::ui::catalogo_pintura
