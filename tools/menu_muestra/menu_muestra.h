#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace korvel::tools {

// A printed menu as the demo and the tests use it: headings and "Name $price" lines, drawn black on white.
// Lines come from a text file (localplatform/demo/menus/*.txt), one per line; a line with "$" is a product.
QStringList lineasDeMenu(const QString& archivoTexto);
QImage imagenDeMenu(const QStringList& lineas);
// A one-page PDF with the lines as real text (its text layer is what a reader finds).
bool pdfDeMenu(const QStringList& lineas, const QString& destino);

} // namespace korvel::tools
