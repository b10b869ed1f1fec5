/*
 * Reads a menu from a text file and draws it as an image or as a PDF page. `lineasDeMenu` yields
 * the trimmed, non-blank lines; `imagenDeMenu` and `pdfDeMenu` each open a painter on their own
 * target and pass it to `dibujar`, so both share one layout at different line heights.
 */
#include "tools/menu_muestra/menu_muestra.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace korvel::tools {

namespace {

bool esProducto(const QString& linea) {
    return linea.contains(QLatin1Char('$'));
}

// Draws the lines into `area`: headings bold, products with the price at the right edge.
void dibujar(QPainter& p, const QStringList& lineas, const QRectF& area, qreal alto) {
    QFont titulo(QStringLiteral("DejaVu Sans"));
    titulo.setPixelSize(static_cast<int>(alto * 0.75));
    titulo.setBold(true);
    QFont texto(QStringLiteral("DejaVu Sans"));
    texto.setPixelSize(static_cast<int>(alto * 0.6));
    qreal y = area.top();
    for (const QString& linea : lineas) {
        const QRectF renglon(area.left(), y, area.width(), alto);
        if (esProducto(linea)) {
            // Splits at the last "$", so "Combo $2 off $50" puts "Combo $2 off" at the left and
            // "$50" at the right.
            const qsizetype signo = linea.lastIndexOf(QLatin1Char('$'));
            p.setFont(texto);
            p.drawText(renglon, Qt::AlignLeft | Qt::AlignVCenter, linea.left(signo).trimmed());
            p.drawText(renglon, Qt::AlignRight | Qt::AlignVCenter, linea.mid(signo).trimmed());
        } else {
            // The gap goes above the heading, which so takes 1.4 line heights in all;
            // `imagenDeMenu` sizes its image by that figure.
            y += alto * 0.4;
            p.setFont(titulo);
            p.drawText(QRectF(area.left(), y, area.width(), alto), Qt::AlignLeft | Qt::AlignVCenter, linea);
        }
        y += alto;
    }
}

} // namespace

QStringList lineasDeMenu(const QString& archivoTexto) {
    QFile archivo(archivoTexto);
    QStringList lineas;
    // A file that can't be opened gives an empty list, the same as a blank one.
    if (archivo.open(QIODevice::ReadOnly)) {
        for (const QString& linea : QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'))) {
            if (!linea.trimmed().isEmpty()) {
                lineas << linea.trimmed();
            }
        }
    }
    return lineas;
}

QImage imagenDeMenu(const QStringList& lineas) {
    constexpr int kAncho = 900;
    constexpr int kAlto = 56;
    // Room for the tallest case, every line a heading, plus 40 pixels above and below: 10 lines
    // give 80 + 10 * 56 * 14 / 10 = 864.
    QImage imagen(kAncho, 80 + static_cast<int>(lineas.size()) * kAlto * 14 / 10, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::black);
    dibujar(p, lineas, QRectF(60, 40, kAncho - 120, imagen.height() - 80), kAlto);
    return imagen;
}

bool pdfDeMenu(const QStringList& lineas, const QString& destino) {
    QPdfWriter pdf(destino);
    // At 72 dpi a painter unit is one point, so the sizes below are in points.
    pdf.setResolution(72);
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    QPainter p;
    if (!p.begin(&pdf)) {
        return false;
    }
    p.setPen(Qt::black);
    // No new page is ever started: 26 products take 676 of the 700 points, and headings take 36.4
    // each.
    dibujar(p, lineas, QRectF(50, 50, 500, 700), 26);
    return p.end();
}

} // namespace korvel::tools
