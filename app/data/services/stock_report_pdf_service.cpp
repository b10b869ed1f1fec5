/*
 * Lays out the restocking report and turns it into PDF bytes or repaints it on a printer.
 * generatePdf opens an in-memory PDF writer and hands it to pintar; the lambda from
 * documentoImpresion calls the same pintar with the print device. pintar asks Maquetador for the
 * body as blocks of known height, splits them into pages and paints them between header and
 * footer. Heights are computed apart from the drawing, so a height formula and the code that
 * paints the same part must change together.
 */
#include "app/data/services/stock_report_pdf_service.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/nombre_archivo.h"
#include "app/data/services/pdf_paginas.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cmath>
#include <stdexcept>

namespace korvel::data {

using domain::StockReportItem;
using pdf::Bloque;
using pdf::Letras;
using pdf::texto;

namespace {

// The document's own colours (paper, not screen).
const QColor kAcento(0x1E, 0x3A, 0x8A);
const QColor kTexto(0x0F, 0x17, 0x2A);
const QColor kSecundario(0x64, 0x74, 0x8B);
const QColor kRegla(0xE2, 0xE8, 0xF0);
// Text and background pairs for the stock pill in fila; the red and amber text colours also mark
// the matching count cards in the header.
const QColor kAgotadoTexto(0xDC, 0x26, 0x26);
const QColor kAgotadoFondo(0xFE, 0xE2, 0xE2);
const QColor kPocoTexto(0xD9, 0x77, 0x06);
const QColor kPocoFondo(0xFE, 0xF3, 0xC7);
const QColor kBienTexto(0x16, 0xA3, 0x4A);
const QColor kBienFondo(0xDC, 0xFC, 0xE7);
const QColor kVariante(0x02, 0x84, 0xC7);
const QColor kCaja(0xF1, 0xF5, 0xF9);
const QColor kTarjeta(0xF8, 0xFA, 0xFC);
const QColor kBordeCaja(0xCB, 0xD5, 0xE1);
const QColor kBordeCheck(0x94, 0xA3, 0xB8);

// Lengths here are in points. Letter is 612 wide, so this margin leaves 556 for the content.
constexpr double kMargen = 28.0;
// Space above and below the content of a table row, so it enters each row height twice.
constexpr double kRelleno = 6.0;
constexpr double kColNumero = 24.0;
constexpr double kColListo = 32.0;
// Shares of the width between the "#" and LISTO columns. Only their ratio matters, because
// columnas divides by their sum, but how many there are is tied to the eight edges it returns and
// the seven titles in cuerpo.
constexpr std::array<double, 5> kPesos = {3.8, 1.8, 2.0, 1.6, 2.0};

// Spacing widens the text but not the line, so heights measured on the unspaced font still hold.
QFont espaciada(QFont f, double espacio) {
    f.setLetterSpacing(QFont::AbsoluteSpacing, espacio);
    return f;
}

QString items(qsizetype n) {
    return QString::number(n) + QStringLiteral(" ítems");
}

// An item marked agotado prints 0 whatever its stock value holds. Otherwise decimals are cut, not
// rounded: 2.9 prints "2".
QString textoInsignia(const StockReportItem& item) {
    if (item.agotado) {
        return QStringLiteral("0 ") + item.unidad;
    }
    // NaN and infinity get a dash, since converting them to an integer is undefined behaviour.
    const QString cifra = std::isfinite(item.stock) ? QString::number(static_cast<long long>(std::trunc(item.stock)))
                                                    : QStringLiteral("—");
    return cifra + u' ' + item.unidad;
}

// Measures and paints the parts of a page. It keeps a reference to the data, and the blocks from
// cuerpo point back to it, so data and Maquetador must both outlive those blocks.
class Maquetador {
public:
    Maquetador(QPaintDevice& dispositivo, const StockReportDatos& datos) : _l(dispositivo), _d(datos) {
        // The two counts are independent: an item with both flags set is counted in both cards.
        for (const auto& i : datos.items) {
            _agotados += i.agotado ? 1 : 0;
            _pocos += i.pocoStock ? 1 : 0;
        }
    }

    // The row is as tall as the taller of its two columns: brand, title and business on the left;
    // date box, optional author and order on the right. The sums mirror the steps of y and yd in
    // cabecera.
    double altoFilaCabecera() const {
        const double izquierda =
            _l.alto(_l.negrita(10)) + 2 + _l.alto(_l.negrita(16)) + 2 + _l.alto(_l.semiNegrita(11));
        double derecha = _l.alto(_l.semiNegrita(9)) + 8;
        if (!_d.generadoPor.isEmpty()) {
            derecha += 3 + _l.alto(_l.regular(8.5));
        }
        derecha += 2 + _l.alto(_l.regular(8));
        return std::max(izquierda, derecha);
    }
    double altoTarjeta() const { return 8 + _l.alto(_l.regular(8)) + 2 + _l.alto(_l.negrita(12)) + 8; }
    // Adds the gaps and the 1-point rule that cabecera draws, plus 8 blank points that keep the
    // body off that rule.
    double altoCabecera() const { return altoFilaCabecera() + 12 + altoTarjeta() + 14 + 1 + 8; }
    // Rule and gap make 9 points, the offset at which pie places its text.
    double altoPie() const { return 1 + 8 + _l.alto(_l.regular(8)); }

    void cabecera(QPainter& p, double ancho) const {
        double y = 0;
        const QFont marca = espaciada(_l.negrita(10), 1.5);
        texto(p, QRectF(0, y, ancho * 0.6, _l.alto(marca)), QStringLiteral("KORVEL QUILLMAR"), marca, kAcento);
        y += _l.alto(marca) + 2;
        texto(p, QRectF(0, y, ancho * 0.6, _l.alto(_l.negrita(16))), QStringLiteral("INFORME DE RESURTIDO DE STOCK"),
              _l.negrita(16), kTexto);
        y += _l.alto(_l.negrita(16)) + 2;
        texto(p, QRectF(0, y, ancho * 0.6, _l.alto(_l.semiNegrita(11))), _d.negocio.toUpper(), _l.semiNegrita(11),
              kSecundario);

        const QString fecha = QStringLiteral("Fecha: ") + _d.generado.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        const QFont fFecha = _l.semiNegrita(9);
        // The box grows with its text, 8 points on each side, and stays flush with the right edge.
        const double anchoCaja = _l.medidas(fFecha).horizontalAdvance(fecha) + 16;
        const double altoCaja = _l.alto(fFecha) + 8;
        const QRectF caja(ancho - anchoCaja, 0, anchoCaja, altoCaja);
        p.setPen(QPen(kRegla, 1));
        p.setBrush(kCaja);
        p.drawRoundedRect(caja, 6, 6);
        p.setBrush(Qt::NoBrush);
        texto(p, caja, fecha, fFecha, kTexto, Qt::AlignCenter);
        double yd = altoCaja;
        const double anchoDerecha = ancho * 0.4;
        // Same condition as in altoFilaCabecera; if the two differ, the cards below no longer
        // clear this column.
        if (!_d.generadoPor.isEmpty()) {
            yd += 3;
            texto(p, QRectF(ancho - anchoDerecha, yd, anchoDerecha, _l.alto(_l.regular(8.5))),
                  QStringLiteral("Generado por: ") + _d.generadoPor, _l.regular(8.5), kSecundario,
                  Qt::AlignRight | Qt::AlignVCenter);
            yd += _l.alto(_l.regular(8.5));
        }
        yd += 2;
        texto(p, QRectF(ancho - anchoDerecha, yd, anchoDerecha, _l.alto(_l.regular(8))),
              QStringLiteral("Orden: ") + _d.orden, _l.regular(8), kSecundario, Qt::AlignRight | Qt::AlignVCenter);

        // Restarts from the measured row height, because either column may be the taller one.
        y = altoFilaCabecera() + 12;
        // Three cards with two gaps of 8: a width of 556 gives cards of 180 starting at 0, 188 and
        // 376.
        const double anchoTarjeta = (ancho - 16) / 3;
        const std::array<std::tuple<QString, QString, QColor>, 3> tarjetas = {
            std::tuple{QStringLiteral("Total a Surtir"), items(static_cast<qsizetype>(_d.items.size())), kAcento},
            std::tuple{QStringLiteral("Sin Stock (Agotados)"), items(_agotados), kAgotadoTexto},
            std::tuple{QStringLiteral("Poco Stock"), items(_pocos), kPocoTexto}};
        for (std::size_t i = 0; i < tarjetas.size(); ++i) {
            const auto& [etiqueta, valor, color] = tarjetas[i];
            const QRectF r(static_cast<double>(i) * (anchoTarjeta + 8), y, anchoTarjeta, altoTarjeta());
            p.setPen(QPen(kRegla, 1));
            p.setBrush(kTarjeta);
            p.drawRoundedRect(r, 6, 6);
            p.setBrush(Qt::NoBrush);
            const double x = r.left() + 10;
            texto(p, QRectF(x, r.top() + 8, r.width() - 20, _l.alto(_l.regular(8))), etiqueta, _l.regular(8),
                  kSecundario);
            texto(p, QRectF(x, r.top() + 8 + _l.alto(_l.regular(8)) + 2, r.width() - 20, _l.alto(_l.negrita(12))),
                  valor, _l.negrita(12), color);
        }
        y += altoTarjeta() + 14;
        p.fillRect(QRectF(0, y, ancho, 1), kRegla);
    }

    void pie(QPainter& p, double y, double ancho, int pagina, int total) const {
        p.fillRect(QRectF(0, y, ancho, 1), kRegla);
        // Both texts share this rectangle, one aligned left and the other right.
        const QRectF linea(0, y + 9, ancho, _l.alto(_l.regular(8)));
        texto(p, linea, QStringLiteral("Documento de Resurtido e Inventario Físico · Korvel POS"), _l.regular(8),
              kSecundario);
        texto(p, linea, QStringLiteral("Página %1 de %2").arg(pagina).arg(total), _l.semiNegrita(8), kTexto,
              Qt::AlignRight | Qt::AlignVCenter);
    }

    // The table's column edges for a width.
    std::array<double, 8> columnas(double ancho) const {
        std::array<double, 8> x{};
        // For a width of 556, 500 is left to share and the weights add up to 11.2, so the product
        // column takes 500 * 3.8 / 11.2, about 169.6, and runs from 24 to 193.6.
        const double flexible = ancho - kColNumero - kColListo;
        double suma = 0;
        for (double w : kPesos) {
            suma += w;
        }
        // x[0] stays 0 from the initialiser; column i spans x[i] to x[i + 1].
        x[1] = kColNumero;
        for (std::size_t i = 0; i < kPesos.size(); ++i) {
            x[i + 2] = x[i + 1] + flexible * kPesos[i] / suma;
        }
        // The weighted columns end at ancho - kColListo, which leaves exactly the LISTO column
        // before this last edge.
        x[7] = ancho;
        return x;
    }

    // Returns one block per item and fills cabeceraTabla, whose address each row block keeps. The
    // caller must therefore keep that object alive and in place while the blocks are in use.
    std::vector<Bloque> cuerpo(double ancho, Bloque& cabeceraTabla) const {
        std::vector<Bloque> bloques;
        // With no items the only block is a centred message with 32 points around it; its null
        // header pointer and the untouched cabeceraTabla mean no table header.
        if (_d.items.empty()) {
            const QFont f = _l.regular(12);
            bloques.push_back({_l.alto(f) + 64, false,
                               [this, f](QPainter& p, double x, double y, double w) {
                                   texto(p, QRectF(x + 32, y + 32, w - 64, _l.alto(f)),
                                         QStringLiteral("No hay productos que requieran resurtido con los filtros "
                                                        "seleccionados."),
                                         f, kSecundario, Qt::AlignCenter);
                               },
                               nullptr});
            return bloques;
        }
        const auto x = columnas(ancho);
        const QFont fCab = espaciada(_l.negrita(7.5), 0.5);
        cabeceraTabla.alto = _l.alto(fCab) + 2 * kRelleno;
        cabeceraTabla.pintar = [this, x, fCab](QPainter& p, double, double y, double) {
            const double alto = _l.alto(fCab) + 2 * kRelleno;
            p.fillRect(QRectF(0, y, x[7], alto), kAcento);
            const std::array<std::pair<QString, bool>, 7> titulos = {
                std::pair{QStringLiteral("#"), true}, {QStringLiteral("PRODUCTO / PRESENTACIÓN"), false},
                {QStringLiteral("CATEGORÍA"), false}, {QStringLiteral("SKU / CÓDIGO"), false},
                {QStringLiteral("STOCK ACT."), true}, {QStringLiteral("CANT. SURTIR"), true},
                {QStringLiteral("LISTO"), true}};
            for (std::size_t i = 0; i < titulos.size(); ++i) {
                // The same 4-point inset as the cells in fila, so titles line up with their
                // columns.
                const QRectF celda(x[i] + 4, y, x[i + 1] - x[i] - 8, alto);
                texto(p, celda, titulos[i].first, fCab, Qt::white,
                      (titulos[i].second ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
            }
        };
        for (std::size_t n = 0; n < _d.items.size(); ++n) {
            const StockReportItem& item = _d.items[n];
            const bool conPresentacion = item.presentacion && !item.presentacion->isEmpty();
            const double contenido = _l.alto(_l.semiNegrita(9)) + (conPresentacion ? 1 + _l.alto(_l.regular(8)) : 0.0);
            // The 16-point floor leaves room for the 14-point quantity box and the 12-point tick
            // box; with the padding no row is lower than 28.
            const double alto = std::max(contenido, 16.0) + 2 * kRelleno;
            // The closure carries the index and the measured height, so fila paints exactly the
            // space reserved here.
            bloques.push_back({alto, false,
                               [this, x, n, alto, conPresentacion](QPainter& p, double, double y, double) {
                                   fila(p, x, y, alto, n, conPresentacion);
                               },
                               &cabeceraTabla});
        }
        return bloques;
    }

    void fila(QPainter& p, const std::array<double, 8>& x, double y, double alto, std::size_t n,
              bool conPresentacion) const {
        const StockReportItem& item = _d.items[n];
        const QRectF r(0, y, x[7], alto);
        // The first row is white, the second tinted. n runs over the whole list, so the striping
        // does not restart on a new page.
        p.fillRect(r, (n + 1) % 2 == 0 ? kTarjeta : QColor(Qt::white));
        p.setPen(QPen(kRegla, 0.8));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        const auto celda = [&](std::size_t i) { return QRectF(x[i] + 4, y, x[i + 1] - x[i] - 8, alto); };
        texto(p, celda(0), QString::number(n + 1), _l.semiNegrita(8.5), kSecundario, Qt::AlignCenter);
        const QRectF nombre = celda(1);
        // Long texts are cut with an ellipsis because the row height allows for a single line
        // each.
        const QString elidido = _l.medidas(_l.semiNegrita(9)).elidedText(item.nombre, Qt::ElideRight, nombre.width());
        if (conPresentacion) {
            // Centres name and presentation as one group, 1 point apart. When they fill at least
            // 16 points together, this is y + kRelleno.
            const double arriba = y + (alto - _l.alto(_l.semiNegrita(9)) - 1 - _l.alto(_l.regular(8))) / 2;
            texto(p, QRectF(nombre.left(), arriba, nombre.width(), _l.alto(_l.semiNegrita(9))), elidido,
                  _l.semiNegrita(9), kTexto);
            const QString presentacion =
                _l.medidas(_l.regular(8))
                    .elidedText(QStringLiteral("Presentación: ") + *item.presentacion, Qt::ElideRight, nombre.width());
            texto(
                p,
                QRectF(nombre.left(), arriba + _l.alto(_l.semiNegrita(9)) + 1, nombre.width(), _l.alto(_l.regular(8))),
                presentacion, _l.regular(8), kVariante);
        } else {
            texto(p, nombre, elidido, _l.semiNegrita(9), kTexto);
        }
        const QFont fCat = _l.regular(8.5);
        // Only an absent category becomes "General"; one that is present but empty prints blank.
        // The SKU below treats both cases alike.
        texto(p, celda(2),
              _l.medidas(fCat).elidedText(item.categoria.value_or(QStringLiteral("General")), Qt::ElideRight,
                                          celda(2).width()),
              fCat, kSecundario);
        const bool conSku = item.sku && !item.sku->isEmpty();
        texto(p, celda(3),
              conSku ? _l.medidas(_l.mono(8)).elidedText(*item.sku, Qt::ElideRight, celda(3).width())
                     : QStringLiteral("—"),
              _l.mono(8), kTexto);

        const QFont fInsignia = _l.negrita(8);
        const QString insignia = textoInsignia(item);
        // agotado wins over pocoStock when both are set, in text and background alike.
        const QColor frente = item.agotado ? kAgotadoTexto : item.pocoStock ? kPocoTexto : kBienTexto;
        const QColor fondo = item.agotado ? kAgotadoFondo : item.pocoStock ? kPocoFondo : kBienFondo;
        // A long unit can widen the pill only up to its cell; half the height as radius gives it
        // round ends.
        const double anchoInsignia = std::min(celda(4).width(), _l.medidas(fInsignia).horizontalAdvance(insignia) + 12);
        const double altoInsignia = _l.alto(fInsignia) + 4;
        const QRectF pastilla(celda(4).center().x() - anchoInsignia / 2, y + (alto - altoInsignia) / 2, anchoInsignia,
                              altoInsignia);
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        p.drawRoundedRect(pastilla, altoInsignia / 2, altoInsignia / 2);
        // Without this reset the two outlines below would be filled with the pill's colour.
        p.setBrush(Qt::NoBrush);
        texto(p, pastilla, insignia, fInsignia, frente, Qt::AlignCenter);

        p.setPen(QPen(kBordeCaja, 0.8));
        p.drawRoundedRect(QRectF(celda(5).left(), y + (alto - 14) / 2, celda(5).width(), 14), 3, 3);
        p.setPen(QPen(kBordeCheck, 1));
        // Centred in the LISTO column, between its two edges.
        p.drawRoundedRect(QRectF((x[6] + x[7]) / 2 - 6, y + (alto - 12) / 2, 12, 12), 2, 2);
    }

private:
    Letras _l;
    const StockReportDatos& _d;
    qsizetype _agotados = 0;
    qsizetype _pocos = 0;
};

} // namespace

QPageLayout StockReportPdfService::pagina() {
    return pdf::paginaCarta(kMargen);
}

void StockReportPdfService::pintar(QPagedPaintDevice& dispositivo, const StockReportDatos& datos) {
    const Maquetador m(dispositivo, datos);
    // Taken in points, so the layout width does not depend on the device's resolution.
    const QSizeF area = dispositivo.pageLayout().paintRect(QPageLayout::Point).size();
    const double ancho = area.width();
    // Declared before the blocks that point to it, and alive until painting is done.
    Bloque cabeceraTabla;
    const std::vector<Bloque> bloques = m.cuerpo(ancho, cabeceraTabla);
    // The body lies between the header's height and 8 points above the footer.
    const auto paginas = pdf::paginar(bloques, m.altoCabecera(), area.height() - m.altoPie() - 8);
    pdf::pintarPaginas(
        dispositivo, paginas, ancho, [&](QPainter& p) { m.cabecera(p, ancho); },
        [&](QPainter& p, int pagina, int total) { m.pie(p, area.height() - m.altoPie(), ancho, pagina, total); });
}

StockReportPdf StockReportPdfService::generatePdf(StockReportDatos datos) {
    // A time given by the caller is kept. The stamp goes into the copy that is returned, so a
    // later print shows the same "Fecha".
    if (!datos.generado.isValid()) {
        datos.generado = core::Clock::now().toLocalTime();
    }
    // The inner scope destroys the writer and then its buffer before bytes is checked and moved
    // out.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        // At 72 dpi one device unit is one point.
        escritor.setResolution(72);
        escritor.setPageLayout(pagina());
        escritor.setCreator(QStringLiteral("Korvel"));
        escritor.setTitle(QStringLiteral("Informe de Resurtido de Stock - ") + datos.negocio);
        pintar(escritor, datos);
    }
    if (bytes.isEmpty()) {
        throw std::runtime_error("el documento quedó vacío");
    }
    return {std::move(bytes), std::move(datos)};
}

QString StockReportPdfService::nombreArchivo(const QString& negocio, const QDateTime& cuando) {
    return QStringLiteral("Informe_Stock_") + core::formatFilename(negocio) + u'_' +
           cuando.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

platform::DocumentoImpresion StockReportPdfService::documentoImpresion(const StockReportPdf& documento) {
    // The lambda owns a copy of the data, so it can paint after `documento` is gone. This name has
    // no time, unlike the one from nombreArchivo.
    return {QStringLiteral("Informe_Stock_") + core::formatFilename(documento.datos.negocio) + QStringLiteral(".pdf"),
            documento.bytes, pagina(), [datos = documento.datos](QPagedPaintDevice& d) { pintar(d, datos); }};
}

} // namespace korvel::data
