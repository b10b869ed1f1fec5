/*
 * Lays out a sales report, or a partner's settlement, as a paged document and paints it on a paged
 * device. generateReportePdfBytes completes the data, componer runs pintar over an in-memory PDF
 * writer, and documentoImpresion hands the same pintar to printing, so both outputs share one
 * layout. Inside pintar, a Maquetador turns the data into a list of blocks with measured heights,
 * which is split into pages and then painted between a header and a footer. Blocks paint later
 * than they are built and read the Maquetador through captured pointers, so it must outlive them.
 */
#include "app/data/services/reporte_pdf_service.h"

#include "app/core/services/pdf_asset_cache.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/data/services/pdf_paginas.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <array>
#include <chrono>
#include <stdexcept>

namespace korvel::data {

using pdf::Bloque;
using pdf::espacio;
using pdf::Letras;
using pdf::texto;

namespace {

// The document's own colours (paper, not screen).
const QColor kGris(0x75, 0x75, 0x75);
const QColor kGrisOscuro(0x42, 0x42, 0x42);
const QColor kCasiNegro(0x21, 0x21, 0x21);
const QColor kGrisClaro(0xE0, 0xE0, 0xE0);
const QColor kFondoGris(0xF5, 0xF5, 0xF5);
// The blues belong to the settlement: its badge, its box and the commission figure. A plain sales
// report gets the greys in their place.
const QColor kAzul(0x15, 0x65, 0xC0);
const QColor kAzulOscuro(0x0D, 0x47, 0xA1);
const QColor kAzulClaro(0xE3, 0xF2, 0xFD);
const QColor kAzulBorde(0x90, 0xCA, 0xF9);
const QColor kVerde(0x2E, 0x7D, 0x32);

constexpr double kMargen = 32.0;
// Inner padding of a table cell, applied on all four sides: it adds 10 to the row's height and
// takes 10 from the width left for text.
constexpr double kRelleno = 5.0;

// Converts to the machine's local zone before formatting, so the period's limits and the
// generation date may be given in any time spec.
QString fecha(const QDateTime& instante) {
    return core::formatDateTime(instante.toLocalTime());
}

// Totals worked out once per document, so the settlement box and the table's total row print the
// same sale figure.
struct Cifras {
    double venta = 0.0;
    double piezas = 0.0;
    double pago = 0.0;
    double margen = 0.0;
    bool liquidacion = false;
};

// Sums every row as received, before cuerpo separates the ticket adjustment from the products, so
// the adjustment counts in the total. With sales of 2000 and 15 percent, pago is 300 and margen
// 1700.
Cifras cifrasDe(const ReportePdfDatos& d) {
    Cifras c;
    for (const auto& f : d.filas) {
        c.venta += f.totalGenerado;
        c.piezas += f.cantidadTotal;
    }
    // A zero or negative percentage pays nothing and leaves the whole sale as margin.
    c.pago = d.porcentaje > 0 ? c.venta * d.porcentaje / 100.0 : 0.0;
    c.margen = c.venta - c.pago;
    // A partner is enough to make it a settlement, even at 0 percent; so is a positive percentage
    // with no partner.
    c.liquidacion = d.socio.has_value() || d.porcentaje > 0;
    return c;
}

// Measures and paints every part of the report. It keeps a reference to the data, not a copy, so
// the data must stay alive and unchanged until painting ends. The alto... methods must reserve
// exactly what their painting counterparts use, because pages are split by those heights before
// anything is drawn.
class Maquetador {
public:
    Maquetador(QPaintDevice& dispositivo, const ReportePdfDatos& datos)
        : _l(dispositivo), _d(datos), _c(cifrasDe(datos)) {
        // Bytes that don't decode leave _logo null, which leads to the same placeholder square as
        // having no logo.
        if (datos.logo) {
            _logo.loadFromData(*datos.logo);
        }
    }

    // Takes the taller of the business side and the badge side, then adds an 8 point gap and the 1
    // point rule. The address and phone conditions mirror the lines that cabecera prints; changing
    // one without the other would run text into the rule or leave a hole.
    double altoCabecera() const {
        double izquierda = _l.alto(_l.negrita(16));
        const auto& n = _d.negocio;
        if (n && n->direccion && !n->direccion->isEmpty()) {
            izquierda += _l.alto(_l.regular(9));
        }
        if (n && n->telefono && !n->telefono->isEmpty()) {
            izquierda += _l.alto(_l.regular(9));
        }
        // The image side counts as 54 with a logo and 48 with the placeholder, the sizes that
        // cabecera draws, so short text never lets the rule cross the picture.
        izquierda = std::max(izquierda, _logo.isNull() ? 48.0 : 54.0);
        const double derecha = _l.alto(_l.negrita(10)) + 8 + 4 + _l.alto(_l.regular(8));
        return std::max(izquierda, derecha) + 8 + 1;
    }

    double altoPie() const { return 10 + _l.alto(_l.regular(7.5)); }

    void cabecera(QPainter& p, double ancho) const {
        const auto& n = _d.negocio;
        double x = 0;
        if (!_logo.isNull()) {
            // Fits the logo in a 54 point square without distortion: 200x100 becomes 54x27, and
            // smaller images are enlarged. The text still starts at 66 whatever the resulting
            // width.
            const QSizeF tam = QSizeF(_logo.size()).scaled(QSizeF(54, 54), Qt::KeepAspectRatio);
            p.drawImage(QRectF(0, 0, tam.width(), tam.height()), _logo);
            x = 54 + 12;
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(kGrisClaro);
            p.drawRoundedRect(QRectF(0, 0, 48, 48), 8, 8);
            // The placeholder shows the business's initial, or K when there is no business or its
            // name is empty.
            const QString letra = n && !n->nombre.isEmpty() ? n->nombre.left(1).toUpper() : QStringLiteral("K");
            texto(p, QRectF(0, 0, 48, 48), letra, _l.negrita(22), kGrisOscuro, Qt::AlignCenter);
            x = 48 + 12;
        }
        // The title block, right-aligned.
        const QFont fInsignia = _l.negrita(10);
        const QString insignia =
            _c.liquidacion ? QStringLiteral("LIQUIDACIÓN DE SOCIO") : QStringLiteral("REPORTE DE VENTAS");
        // The badge is as wide as its text plus 8 points on each side. It has to be measured
        // before the business block, whose width depends on it: with ancho 500, a badge of 150 and
        // x at 66, the name gets 272.
        const double anchoInsignia = _l.medidas(fInsignia).horizontalAdvance(insignia) + 16;
        const QRectF caja(ancho - anchoInsignia, 0, anchoInsignia, _l.alto(fInsignia) + 8);
        p.setPen(QPen(_c.liquidacion ? kAzul : kGris, 1));
        p.setBrush(_c.liquidacion ? kAzulClaro : kFondoGris);
        p.drawRoundedRect(caja, 4, 4);
        texto(p, caja, insignia, fInsignia, _c.liquidacion ? kAzulOscuro : kGrisOscuro, Qt::AlignCenter);
        const QFont fFecha = _l.regular(8);
        texto(p, QRectF(ancho - 200, caja.bottom() + 4, 200, _l.alto(fFecha)),
              QStringLiteral("Fecha: ") + fecha(_d.generado), fFecha, kGris, Qt::AlignRight | Qt::AlignVCenter);
        // The business block takes what is left.
        const double anchoNegocio = ancho - anchoInsignia - 12 - x;
        const QFont fNombre = _l.negrita(16);
        const QFont fLinea = _l.regular(9);
        double y = 0;
        const QString nombre = n ? n->nombre.toUpper() : QStringLiteral("MI NEGOCIO");
        texto(p, QRectF(x, y, anchoNegocio, _l.alto(fNombre)),
              _l.medidas(fNombre).elidedText(nombre, Qt::ElideRight, anchoNegocio), fNombre, kCasiNegro);
        y += _l.alto(fNombre);
        const QString lineas[2] = {n && n->direccion ? *n->direccion : QString(),
                                   n && n->telefono && !n->telefono->isEmpty() ? QStringLiteral("Tel: ") + *n->telefono
                                                                               : QString()};
        for (const auto& l : lineas) {
            // An absent line takes no height, so the phone moves up under the name when there is
            // no address.
            if (l.isEmpty()) {
                continue;
            }
            texto(p, QRectF(x, y, anchoNegocio, _l.alto(fLinea)),
                  _l.medidas(fLinea).elidedText(l, Qt::ElideRight, anchoNegocio), fLinea, kGris);
            y += _l.alto(fLinea);
        }
        // Sits in the last point of the height altoCabecera reserves, whichever side turned out
        // taller.
        p.fillRect(QRectF(0, altoCabecera() - 1, ancho, 1), kGrisClaro);
    }

    // `y` is the top of the band that altoPie measures; the first 10 points stay blank as
    // separation from the body.
    void pie(QPainter& p, double y, double ancho, int pagina, int paginas) const {
        const QFont f = _l.regular(7.5);
        texto(p, QRectF(0, y + 10, ancho, _l.alto(f)),
              QStringLiteral("Página %1 de %2  •  Generado con Korvel Quillmar POS").arg(pagina).arg(paginas), f, kGris,
              Qt::AlignRight | Qt::AlignVCenter);
    }

    // The table's header row lives as long as the blocks that repeat it.
    std::vector<Bloque> cuerpo(double ancho, Bloque& cabeceraTabla) const {
        std::vector<Bloque> b;
        b.push_back(informacion());
        if (_c.liquidacion) {
            b.push_back(espacio(12));
            b.push_back(liquidacion());
        }
        b.push_back(espacio(16));
        const QFont fSeccion = _l.negrita(11);
        // Separates the products from the ticket adjustment, so the section's count covers
        // products only.
        const auto filas = domain::FilasReporteProductos::de(_d.filas);
        const QString seccion = QStringLiteral("DETALLE DE PRODUCTOS VENDIDOS (%1)").arg(filas.productos.size());
        b.push_back({_l.alto(fSeccion), false, [=, this](QPainter& p, double x, double y, double w) {
                         texto(p, QRectF(x, y, w, _l.alto(fSeccion)), seccion, fSeccion, kCasiNegro);
                     }});
        b.push_back(espacio(6));
        // Stored in the caller's variable because rows point to it. A pointer to the copy inside
        // `b` would dangle as soon as the vector grew.
        cabeceraTabla = fila({QStringLiteral("PRODUCTO"), QStringLiteral("CATEGORÍA"), QStringLiteral("P. UNIT. PROM."),
                              QStringLiteral("CANTIDAD"), QStringLiteral("TOTAL")},
                             ancho, true, false);
        b.push_back(cabeceraTabla);
        for (const auto& f : filas.productos) {
            b.push_back(fila({f.nombreProducto, f.nombreCategoria, core::formatMoney(f.precioPromedio),
                              core::formatCantidad(f.cantidadTotal), core::formatMoney(f.totalGenerado)},
                             ancho, false, false));
            // Lets a row that starts a new page bring the column titles with it. The adjustment
            // and total rows do the same, so neither appears on a page without titles.
            b.back().repetir = &cabeceraTabla;
        }
        // The tickets' discounts and charges: no product, a line of its own below them.
        if (filas.ajusteDelTicket) {
            b.push_back(fila({filas.ajusteDelTicket->nombreProducto, QString(), QString(), QString(),
                              core::formatMoney(filas.ajusteDelTicket->totalGenerado)},
                             ancho, false, false));
            b.back().repetir = &cabeceraTabla;
        }
        // Prints the figures from cifrasDe, not a sum of the rows above. With no rows at all, the
        // table is just its titles and this line.
        b.push_back(fila({QStringLiteral("TOTAL ACUMULADO"), QString(), QString(), core::formatCantidad(_c.piezas),
                          core::formatMoney(_c.venta)},
                         ancho, false, true));
        b.back().repetir = &cabeceraTabla;
        if (_c.liquidacion) {
            // Blank height above the signature rules, where the signatures go.
            b.push_back(espacio(36));
            b.push_back(firmas());
        }
        return b;
    }

private:
    Bloque informacion() const {
        const QFont fCaption = _l.negrita(8);
        const QFont fLinea = _l.regular(9);
        const QFont fBenef = _l.negrita(10);
        const bool conTel = _d.socio && _d.socio->telefono && !_d.socio->telefono->isEmpty();
        const double relleno = 10;
        // The text under the captions is as tall as the longer side: two date lines on the left,
        // or the name plus an optional phone on the right.
        const double alto = 2 * relleno + _l.alto(fCaption) + 2 +
                            std::max(2 * _l.alto(fLinea), _l.alto(fBenef) + (conTel ? _l.alto(fLinea) : 0));
        // Fonts and measures are copied into the closure, but _d is read through `this` when the
        // block is painted.
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(kFondoGris);
                    p.drawRoundedRect(QRectF(x, y, ancho, alto), 6, 6);
                    // Two equal halves with padding at both ends and between them: for ancho 500
                    // each is 235, the left one spanning 10 to 245 and the right one 255 to 490.
                    const double mitad = (ancho - 3 * relleno) / 2;
                    const double xi = x + relleno;
                    const double xd = x + ancho - relleno - mitad;
                    double yi = y + relleno;
                    texto(p, QRectF(xi, yi, mitad, _l.alto(fCaption)), QStringLiteral("PERÍODO ANALIZADO:"), fCaption,
                          kGris);
                    texto(p, QRectF(xd, yi, mitad, _l.alto(fCaption)), QStringLiteral("BENEFICIARIO / DESTINATARIO:"),
                          fCaption, kGris, Qt::AlignRight | Qt::AlignVCenter);
                    yi += _l.alto(fCaption) + 2;
                    texto(p, QRectF(xi, yi, mitad, _l.alto(fLinea)), QStringLiteral("Desde: ") + fecha(_d.inicio),
                          fLinea, kCasiNegro);
                    texto(p, QRectF(xi, yi + _l.alto(fLinea), mitad, _l.alto(fLinea)),
                          QStringLiteral("Hasta:  ") + fecha(_d.fin), fLinea, kCasiNegro);
                    const QString benef =
                        _d.socio ? _d.socio->nombre.toUpper() : QStringLiteral("General (Reporte Libre)");
                    texto(p, QRectF(xd, yi, mitad, _l.alto(fBenef)),
                          _l.medidas(fBenef).elidedText(benef, Qt::ElideRight, mitad), fBenef, kCasiNegro,
                          Qt::AlignRight | Qt::AlignVCenter);
                    if (conTel) {
                        texto(p, QRectF(xd, yi + _l.alto(fBenef), mitad, _l.alto(fLinea)),
                              QStringLiteral("Tel: ") + *_d.socio->telefono, fLinea, kGris,
                              Qt::AlignRight | Qt::AlignVCenter);
                    }
                }};
    }

    // Four equal columns in one tinted box. The percentage is rounded to one decimal for display
    // only; the payment was computed from the full value, so 33.33 shows as 33.3% without changing
    // the amount.
    Bloque liquidacion() const {
        struct Columna {
            QString caption;
            QString valor;
            double tam;
            QColor color;
            QColor colorCaption;
        };
        const std::vector<Columna> columnas = {
            {QStringLiteral("VENTA TOTAL"), core::formatMoney(_c.venta), 13, kCasiNegro, kGris},
            {QStringLiteral("% COMISIÓN"), QString::number(_d.porcentaje, 'f', 1) + QLatin1Char('%'), 13, kAzul, kGris},
            {QStringLiteral("PAGO A SOCIO"), core::formatMoney(_c.pago), 14, kVerde, kVerde},
            {QStringLiteral("MARGEN NEGOCIO"), core::formatMoney(_c.margen), 13, kCasiNegro, kGris},
        };
        const QFont fCaption = _l.regular(8);
        const double relleno = 10;
        // Reserves the value line for size 14, the largest in the columns. A larger size there
        // would need this height raised too.
        const double alto = 2 * relleno + _l.alto(fCaption) + 4 + _l.alto(_l.negrita(14));
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    p.setPen(QPen(kAzulBorde, 1));
                    p.setBrush(kAzulClaro);
                    p.drawRoundedRect(QRectF(x, y, ancho, alto), 6, 6);
                    const double col = ancho / 4;
                    for (int i = 0; i < 4; ++i) {
                        const auto& c = columnas[static_cast<size_t>(i)];
                        const double cx = x + i * col;
                        if (i > 0) {
                            p.fillRect(QRectF(cx, y + relleno, 0.5, alto - 2 * relleno), kAzulBorde);
                        }
                        texto(p, QRectF(cx, y + relleno, col, _l.alto(fCaption)), c.caption, fCaption, c.colorCaption,
                              Qt::AlignCenter);
                        const QFont fValor = _l.negrita(c.tam);
                        // All values are centred in a box of the same height, which keeps the size
                        // 13 figures level with the size 14 one.
                        texto(p, QRectF(cx, y + relleno + _l.alto(fCaption) + 4, col, _l.alto(_l.negrita(14))), c.valor,
                              fValor, c.color, Qt::AlignCenter);
                    }
                }};
    }

    // One table line, used for the titles, the products, the adjustment and the total. Its height
    // is a single text line plus padding, since long cells are cut with an ellipsis and don't
    // wrap.
    Bloque fila(const std::array<QString, 5>& celdas, double ancho, bool cabecera, bool ultima) const {
        // The shares add up to 1, so the columns fill the row exactly: 500 gives 170, 110, 75, 60
        // and 85. They are fixed here, while the background and rule use the painting width, so
        // both widths must be the same.
        const double anchos[5] = {ancho * 0.34, ancho * 0.22, ancho * 0.15, ancho * 0.12, ancho * 0.17};
        const QFont f = cabecera ? _l.negrita(8.5) : _l.regular(8.5);
        const double alto = _l.alto(f) + 2 * kRelleno;
        return {alto, false, [=, this](QPainter& p, double x, double y, double w) {
                    if (cabecera) {
                        p.fillRect(QRectF(x, y, w, alto), kFondoGris);
                    }
                    double cx = x;
                    for (int i = 0; i < 5; ++i) {
                        const QRectF dentro(cx + kRelleno, y, anchos[i] - 2 * kRelleno, alto);
                        texto(p, dentro,
                              _l.medidas(f).elidedText(celdas[static_cast<size_t>(i)], Qt::ElideRight, dentro.width()),
                              f, cabecera ? kCasiNegro : kGrisOscuro,
                              (i < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
                        cx += anchos[i];
                    }
                    // The rule is drawn inside the row's own height, so it needs no extra room;
                    // the total row gets a thicker and darker one.
                    if (ultima) {
                        p.fillRect(QRectF(x, y + alto - 1, w, 1), kGris);
                    } else {
                        p.fillRect(QRectF(x, y + alto - 0.5, w, 0.5), kGrisClaro);
                    }
                }};
    }

    Bloque firmas() const {
        const QFont fCaption = _l.negrita(8);
        const QFont fNombre = _l.regular(7.5);
        const double alto = 1 + 6 + _l.alto(fCaption) + 2 + _l.alto(fNombre);
        const QString entrega = _d.negocio ? _d.negocio->nombre.toUpper() : QStringLiteral("ADMINISTRACIÓN");
        const QString recibe = _d.socio ? _d.socio->nombre.toUpper() : QStringLiteral("SOCIO / CONCESIONARIO");
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    const double linea = 170;
                    // Splits the free width into three equal gaps: with ancho 520 each is 60, and
                    // the rules start at 60 and 290. Below 340 the gap would turn negative and the
                    // two rules would overlap.
                    const double hueco = (ancho - 2 * linea) / 3;
                    const std::pair<QString, QString> bloques[2] = {{QStringLiteral("ENTREGA CONFORME"), entrega},
                                                                    {QStringLiteral("RECIBE CONFORME"), recibe}};
                    for (int i = 0; i < 2; ++i) {
                        const double bx = x + hueco + i * (linea + hueco);
                        p.fillRect(QRectF(bx, y, linea, 1), kGris);
                        // The 7 is the 1 point rule plus the 6 point gap counted in alto.
                        texto(p, QRectF(bx, y + 7, linea, _l.alto(fCaption)), bloques[i].first, fCaption, kCasiNegro,
                              Qt::AlignCenter);
                        texto(p, QRectF(bx, y + 7 + _l.alto(fCaption) + 2, linea, _l.alto(fNombre)),
                              _l.medidas(fNombre).elidedText(bloques[i].second, Qt::ElideRight, linea), fNombre, kGris,
                              Qt::AlignCenter);
                    }
                }};
    }

    Letras _l;
    const ReportePdfDatos& _d;
    Cifras _c;
    QImage _logo;
};

} // namespace

QPageLayout ReportePdfService::pagina() {
    return pdf::paginaCarta(kMargen);
}

void ReportePdfService::pintar(QPagedPaintDevice& dispositivo, const ReportePdfDatos& datos) {
    const Maquetador m(dispositivo, datos);
    const QSizeF area = dispositivo.pageLayout().paintRect(QPageLayout::Point).size();
    const double ancho = area.width();
    // Must stay in place until pintarPaginas returns, because table rows hold its address. The
    // same holds for `m`, which the blocks' closures use.
    Bloque cabeceraTabla;
    const std::vector<Bloque> bloques = m.cuerpo(ancho, cabeceraTabla);
    // Measured first, so every footer knows the count.
    // Every page's body starts 12 points under the header's rule.
    const auto paginas = pdf::paginar(bloques, m.altoCabecera() + 12, area.height() - m.altoPie());
    pdf::pintarPaginas(
        dispositivo, paginas, ancho, [&](QPainter& p) { m.cabecera(p, ancho); },
        [&](QPainter& p, int pagina, int total) { m.pie(p, area.height() - m.altoPie(), ancho, pagina, total); });
}

// Returns the finished PDF, or throws std::runtime_error when nothing was written.
QByteArray ReportePdfService::componer(const ReportePdfDatos& datos) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        // At 72 dots per inch one device unit is one point, the unit in which pintar takes the
        // page area.
        escritor.setResolution(72);
        escritor.setPageLayout(pagina());
        escritor.setCreator(QStringLiteral("Korvel"));
        pintar(escritor, datos);
    }
    // Checked after the inner scope has destroyed the writer and then its buffer, so the bytes are
    // no longer being written.
    if (bytes.isEmpty()) {
        throw std::runtime_error("el documento quedó vacío");
    }
    return bytes;
}

// Takes the data by value, fills in the logo and date if missing, and returns it with the bytes,
// so a later print shows the same ones.
ReportePdf ReportePdfService::generateReportePdfBytes(ReportePdfDatos datos) {
    // A logo already supplied wins over the business's URL. The lookup is given 4 seconds, and if
    // no logo comes of it the report still goes out with the placeholder.
    if (!datos.logo && datos.negocio && datos.negocio->urlLogo && !datos.negocio->urlLogo->isEmpty()) {
        datos.logo =
            core::PdfAssetCache::instance().getOptimizedLogoBytes(*datos.negocio->urlLogo, std::chrono::seconds(4));
    }
    // Keeps a date set by the caller; only an invalid one is replaced by the current time.
    if (!datos.generado.isValid()) {
        datos.generado = core::Clock::now();
    }
    QByteArray bytes = componer(datos);
    return {std::move(bytes), std::move(datos)};
}

// Offers both the ready PDF bytes and a function that repaints on a given device. The closure
// holds its own copy of the data, so it can run after `documento` is gone.
platform::DocumentoImpresion ReportePdfService::documentoImpresion(const QString& nombre, const ReportePdf& documento) {
    return {nombre + QStringLiteral(".pdf"), documento.bytes, pagina(),
            [datos = documento.datos](QPagedPaintDevice& d) { pintar(d, datos); }};
}

} // namespace korvel::data
