/*
 * Lays out the report of a cash shift and either returns it as PDF bytes or paints it again on a
 * print device. The figures are derived once, when the layout object is built; the body then
 * becomes a list of blocks, each with a height measured beforehand and a closure that draws it.
 * Pagination works on those heights before painting starts, so a height and the drawing that fills
 * it must change together. The logo and the issue time stay with the finished report, and printing
 * reuses them.
 */
#include "app/data/services/corte_caja_pdf_service.h"

#include "app/core/services/pdf_asset_cache.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/core/utils/nombre_archivo.h"
#include "app/data/services/pdf_paginas.h"
#include "app/domain/services/cortes_caja/totales_corte.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>

namespace korvel::data {

using domain::MovimientoCaja;
using domain::TipoMovimientoCaja;

namespace {

// The document's own colours (paper, not screen).
const QColor kRojo(0xC6, 0x28, 0x28);
const QColor kVerde(0x2E, 0x7D, 0x32);
const QColor kAzul(0x15, 0x65, 0xC0);
const QColor kTeal(0x00, 0x69, 0x5C);
const QColor kNaranja(0xFF, 0x6F, 0x00);
const QColor kGris(0x75, 0x75, 0x75);
const QColor kGrisOscuro(0x42, 0x42, 0x42);
const QColor kCasiNegro(0x21, 0x21, 0x21);
const QColor kGrisClaro(0xE0, 0xE0, 0xE0);
const QColor kFondoGris(0xF5, 0xF5, 0xF5);
const QColor kBordeAzulGris(0xB0, 0xBE, 0xC5);

constexpr double kMargen = 32.0;
// Side of the square logo box; altoCabecera and cabecera must agree on it.
constexpr double kLogo = 44.0;

// Date and time are both taken after the change to local time, so they belong to the same day:
// 02:00 UTC in a zone six hours behind prints as 8 in the evening of the day before.
QString fechaHora(const QDateTime& instante) {
    const QDateTime local = instante.toLocalTime();
    return core::formatDate(local.date()) + u' ' + core::formatTime12h(local.time());
}

using pdf::Bloque;
using pdf::espacio;
using pdf::Letras;
using pdf::texto;

// The report's derived figures.
struct Cifras {
    domain::ResumenMovimientosCorte resumen;
    double transferenciaEsperada = 0.0;
    double tarjetaEsperada = 0.0;
    double totalVentas = 0.0;
    // Copies in the order of the input; each list that is not empty becomes one table in the body.
    std::vector<MovimientoCaja> salidas, reembolsos, entradas;
};

Cifras cifrasDe(const ReporteCorteDatos& d) {
    Cifras c;
    c.resumen = domain::ResumenMovimientosCorte::fromMovimientos(d.movimientos, d.pagosDeVentas);
    // Sales by transfer plus transfer entries minus transfer outgoings: 500 + 100 - 50 gives 550.
    // The card figure below follows the same pattern.
    c.transferenciaEsperada =
        core::desdeCentavos(core::aCentavos(d.transferencia) + core::aCentavos(c.resumen.entradasTransferencia) -
                            core::aCentavos(c.resumen.salidasTransferencia));
    c.tarjetaEsperada = core::desdeCentavos(core::aCentavos(d.tarjeta) + core::aCentavos(c.resumen.entradasTarjeta) -
                                            core::aCentavos(c.resumen.salidasTarjeta));
    // Sales alone, over the four payment methods; cash movements do not change this total. For
    // example, 200 + 100 + 50 + 0 gives 350.
    c.totalVentas = core::desdeCentavos(core::aCentavos(d.efectivo) + core::aCentavos(d.tarjeta) +
                                        core::aCentavos(d.transferencia) + core::aCentavos(d.digital));
    // The last branch is the default: a movement that is neither salida nor reembolso is listed
    // among the entries.
    for (const auto& m : d.movimientos) {
        (m.tipo == TipoMovimientoCaja::salida      ? c.salidas
         : m.tipo == TipoMovimientoCaja::reembolso ? c.reembolsos
                                                   : c.entradas)
            .push_back(m);
    }
    return c;
}

// One row of the balance card. With regla set it is only a thin line and its texts are not drawn;
// without a color, pintarMetrica picks one according to negrita.
struct Metrica {
    QString etiqueta;
    QString valor;
    std::optional<QColor> color;
    bool negrita = false;
    bool regla = false;
};

// Measures and paints the report for one device. The blocks it returns capture this object's
// address, so it must stay alive, and in place, until they have been painted.
class Maquetador {
public:
    Maquetador(QPaintDevice& dispositivo, const ReporteCorteDatos& datos, const std::optional<QByteArray>& logo,
               const QDateTime& emision)
        : _l(dispositivo), _d(datos), _emision(emision), _c(cifrasDe(datos)) {
        if (logo) {
            // Bytes that cannot be decoded leave the image null; the header is then measured and
            // drawn as if there were no logo.
            _logo.loadFromData(*logo);
        }
    }

    // Gets the header's height without painting, so it has to count the same lines that cabecera
    // draws. The taller side wins, then come a gap of 12 and a rule of 1. With text lines of 20,
    // 11 and 11 the left side is 42, the logo raises it to 44, and a right side of 34 does not
    // matter: 44 + 12 + 1 = 57.
    double altoCabecera() const {
        const auto& neg = _d.negocio;
        double izquierda = _l.alto(_l.negrita(16));
        if (neg && neg->direccion && !neg->direccion->isEmpty()) {
            izquierda += _l.alto(_l.regular(8.5));
        }
        if (neg && neg->telefono && !neg->telefono->isEmpty()) {
            izquierda += _l.alto(_l.regular(8.5));
        }
        if (!_logo.isNull()) {
            izquierda = std::max(izquierda, kLogo);
        }
        // The badge's text with 8 of padding, a gap of 4, then the issue time; these numbers
        // repeat those used in cabecera.
        const double derecha = _l.alto(_l.negrita(9)) + 8 + 4 + _l.alto(_l.regular(8));
        return std::max(izquierda, derecha) + 12 + 1;
    }

    // The 6 is the distance from the footer's line to its text, the same one pie uses.
    double altoPie() const { return 6 + _l.alto(_l.regular(7.5)); }

    void cabecera(QPainter& p, double ancho) const {
        double x = 0;
        if (!_logo.isNull()) {
            const QRectF caja(0, 0, kLogo, kLogo);
            QPainterPath redondo;
            redondo.addRoundedRect(caja, 6, 6);
            // Saving and restoring the painter confines the rounded clip to the logo; otherwise it
            // would also cut the header text drawn afterwards.
            p.save();
            p.setClipPath(redondo);
            // Cover the square and cut to it.
            const QSizeF tam = QSizeF(_logo.size()).scaled(caja.size(), Qt::KeepAspectRatioByExpanding);
            // The image is centred on the box and the clip drops what sticks out. A 200 by 100
            // logo scales to 88 by 44, so its left edge falls at 22 - 44 = -22 and 22 units are
            // lost on each side.
            p.drawImage(QRectF(caja.center().x() - tam.width() / 2, caja.center().y() - tam.height() / 2, tam.width(),
                               tam.height()),
                        _logo);
            p.restore();
            x = kLogo + 12;
        }
        const auto& neg = _d.negocio;
        double y = 0;
        const QFont titulo = _l.negrita(16);
        const QFont pequena = _l.regular(8.5);
        // The left column ends at 60% of the width whether or not there is a logo. With a width of
        // 500 and a logo, x is 56 and 300 - 56 = 244 remains for text.
        const double anchoIzq = ancho * 0.6 - x;
        texto(p, QRectF(x, y, anchoIzq, _l.alto(titulo)),
              _l.medidas(titulo).elidedText(neg ? neg->nombre : QStringLiteral("Korvel POS"), Qt::ElideRight, anchoIzq),
              titulo, kCasiNegro);
        y += _l.alto(titulo);
        for (const auto& linea :
             {neg && neg->direccion ? *neg->direccion : QString(), neg && neg->telefono && !neg->telefono->isEmpty()
                                                                       ? QStringLiteral("Tel: ") + *neg->telefono
                                                                       : QString()}) {
            // A missing line is skipped without moving y, so the phone moves up when there is no
            // address. altoCabecera leaves out the same lines.
            if (linea.isEmpty()) {
                continue;
            }
            texto(p, QRectF(x, y, anchoIzq, _l.alto(pequena)),
                  _l.medidas(pequena).elidedText(linea, Qt::ElideRight, anchoIzq), pequena, kGris);
            y += _l.alto(pequena);
        }
        // The badge and the issue time, to the right.
        const QFont insignia = _l.negrita(9);
        const QString textoInsignia = QStringLiteral("CORTE DE CAJA OFICIAL");
        // The 16 gives 8 of air on each side of the text. The box starts at the full width minus
        // its own, so it ends at the right edge.
        const double anchoInsignia = _l.medidas(insignia).horizontalAdvance(textoInsignia) + 16;
        const QRectF caja(ancho - anchoInsignia, 0, anchoInsignia, _l.alto(insignia) + 8);
        p.setPen(QPen(kGrisClaro, 0.5));
        p.setBrush(kFondoGris);
        p.drawRoundedRect(caja, 3, 3);
        texto(p, caja, textoInsignia, insignia, kCasiNegro, Qt::AlignCenter);
        const QFont emision = _l.regular(8);
        texto(p, QRectF(0, caja.bottom() + 4, ancho, _l.alto(emision)),
              QStringLiteral("Emisión: ") + fechaHora(_emision), emision, kGris, Qt::AlignRight | Qt::AlignVCenter);
        // The rule takes the last unit of the header's height, so the body's area begins directly
        // beneath it.
        const double regla = altoCabecera() - 1;
        p.fillRect(QRectF(0, regla, ancho, 1), kGrisClaro);
    }

    void pie(QPainter& p, double y, double ancho, int pagina, int paginas) const {
        p.fillRect(QRectF(0, y, ancho, 0.5), kGrisClaro);
        const QFont f = _l.regular(7.5);
        // Both footer texts share this box, one aligned left and the other right.
        const QRectF caja(0, y + 6, ancho, _l.alto(f));
        texto(p, caja, QStringLiteral("Ecosistema Korvel · Registro de Auditoría Anti-Fraude"), f, kGris);
        texto(p, caja, QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas), f, kGris,
              Qt::AlignRight | Qt::AlignVCenter);
    }

    // Builds the body from top to bottom; block order is reading order. The %1 in the section
    // titles is filled in by seccion with the number of movements.
    std::vector<Bloque> cuerpo(double ancho) const {
        std::vector<Bloque> b;
        b.push_back(espacio(10));
        b.push_back(tarjetaIdentificacion());
        b.push_back(espacio(12));
        b.push_back(resumenFinanciero(ancho));
        seccion(b, ancho, _c.salidas, QStringLiteral("SALIDAS Y GASTOS DE EFECTIVO (%1)"), kRojo, u'-', kRojo);
        seccion(b, ancho, _c.reembolsos, QStringLiteral("CANCELACIONES Y REEMBOLSOS AUDITADOS (%1)"), kNaranja, u'-',
                kRojo);
        seccion(b, ancho, _c.entradas, QStringLiteral("ENTRADAS ADICIONALES DE CAJA (%1)"), kVerde, u'+', kVerde);
        b.push_back(espacio(36));
        b.push_back(firmas());
        return b;
    }

private:
    Bloque tarjetaIdentificacion() const {
        const bool cerrada = _d.corte.estado == domain::CorteCajaEstado::cerrada;
        struct Linea {
            QString t;
            QFont f;
            QColor c;
        };
        const std::vector<Linea> izquierda = {
            {QStringLiteral("IDENTIFICACIÓN MULTICAJA"), _l.negrita(7.5), kGris},
            {QStringLiteral("Caja: ") + _d.nombreCaja, _l.negrita(10), kCasiNegro},
            {QStringLiteral("Operador: ") + _d.nombreOperador, _l.regular(9), kGrisOscuro},
        };
        std::vector<Linea> derecha = {
            {QStringLiteral("DETALLES DEL TURNO"), _l.negrita(7.5), kGris},
            {QStringLiteral("Turno: %1 (%2)")
                 .arg(CorteCajaPdfService::shiftCode(_d.corte.idCorte),
                      cerrada ? QStringLiteral("CERRADA") : QStringLiteral("ABIERTA")),
             _l.negrita(10), kCasiNegro},
            {QStringLiteral("Apertura: ") + fechaHora(_d.corte.fechaApertura), _l.regular(8.5), kGrisOscuro},
        };
        // A shift without a closing date has three lines on the right instead of four.
        if (_d.corte.fechaCierre) {
            derecha.push_back(
                {QStringLiteral("Cierre: ") + fechaHora(*_d.corte.fechaCierre), _l.regular(8.5), kGrisOscuro});
        }
        // Each line takes its font height plus 1. The painting loop below advances by the same
        // step, and the card would be too short or too tall if only one of them changed.
        const auto altoDe = [this](const std::vector<Linea>& ls) {
            double a = 0;
            for (const auto& l : ls) {
                a += _l.alto(l.f) + 1;
            }
            return a;
        };
        const double relleno = 10;
        const double alto = 2 * relleno + std::max(altoDe(izquierda), altoDe(derecha));
        // The line lists and the height are captured by value, because the closure runs after this
        // method has returned.
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    p.setPen(QPen(kGrisClaro, 0.5));
                    p.setBrush(kFondoGris);
                    p.drawRoundedRect(QRectF(x, y, ancho, alto), 6, 6);
                    // Three paddings are taken off: left edge, middle and right edge. At a width
                    // of 500 each half is (500 - 30) / 2 = 235; the left one ends at 245 and the
                    // right one starts at 255.
                    const double mitad = (ancho - 3 * relleno) / 2;
                    for (int lado = 0; lado < 2; ++lado) {
                        double fy = y + relleno;
                        for (const auto& l : lado == 0 ? izquierda : derecha) {
                            const QRectF caja(lado == 0 ? x + relleno : x + ancho - relleno - mitad, fy, mitad,
                                              _l.alto(l.f));
                            texto(p, caja, _l.medidas(l.f).elidedText(l.t, Qt::ElideRight, mitad), l.f, l.c,
                                  (lado == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
                            fy += _l.alto(l.f) + 1;
                        }
                    }
                }};
    }

    // Used both for adding up a column and for stepping through it while painting, which keeps the
    // two in line. A bold row is measured with its value's size 9, the larger of its two fonts.
    double altoMetrica(const Metrica& m) const {
        if (m.regla) {
            return 7;
        }
        return (m.negrita ? _l.alto(_l.negrita(9)) : _l.alto(_l.regular(8))) + 3;
    }

    void pintarMetrica(QPainter& p, const Metrica& m, double x, double y, double ancho) const {
        if (m.regla) {
            // Drawn 3 below the top of a row 7 high, which leaves about the same space above and
            // below.
            p.fillRect(QRectF(x, y + 3, ancho, 0.5), kGrisClaro);
            return;
        }
        const double alto = altoMetrica(m);
        const QRectF caja(x, y, ancho, alto);
        if (m.negrita) {
            texto(p, caja, m.etiqueta, _l.negrita(8.5), kCasiNegro);
            texto(p, caja, m.valor, _l.negrita(9), m.color.value_or(kCasiNegro), Qt::AlignRight | Qt::AlignVCenter);
        } else {
            texto(p, caja, m.etiqueta, _l.regular(8), kGris);
            texto(p, caja, m.valor, _l.regular(8), m.color.value_or(kGrisOscuro), Qt::AlignRight | Qt::AlignVCenter);
        }
    }

    Bloque resumenFinanciero(double anchoTotal) const {
        const auto dinero = [](double v) { return core::formatMoney(v); };
        std::vector<Metrica> izq = {
            {QStringLiteral("Fondo Inicial (Apertura)"), dinero(_d.corte.fondoInicial)},
            {QStringLiteral("Ventas Efectivo"), dinero(_d.efectivo)},
            {QStringLiteral("Ventas Tarjeta"), dinero(_d.tarjeta)},
            {QStringLiteral("Ventas Transferencia 1:1"), dinero(_d.transferencia)},
        };
        // Digital sales get a row only when there are any, though the total below includes them in
        // any case.
        if (core::compararMontos(_d.digital, 0) > 0) {
            izq.push_back({QStringLiteral("Ventas Digitales / App"), dinero(_d.digital)});
        }
        izq.push_back({{}, {}, {}, false, true});
        izq.push_back({QStringLiteral("Total Ventas (%1 pedidos)").arg(_d.numeroVentas), dinero(_c.totalVentas),
                       std::nullopt, true});
        // Shown only when movements changed the figure. Sales of 500 with no transfer movements
        // would repeat the row above; with an entry of 100 the row appears with 600.
        if (core::compararMontos(_c.transferenciaEsperada, _d.transferencia) != 0) {
            izq.push_back({QStringLiteral("Transferencia Esperada"), dinero(_c.transferenciaEsperada), kAzul});
        }
        if (core::compararMontos(_c.tarjetaEsperada, _d.tarjeta) != 0) {
            izq.push_back({QStringLiteral("Tarjeta Esperada"), dinero(_c.tarjetaEsperada), kTeal});
        }
        // The right column leads to the cash expected in the drawer. Its entry, outgoing and
        // refund rows appear only for amounts above zero, while the rule and the rows after it are
        // present in each report.
        std::vector<Metrica> der;
        if (core::compararMontos(_c.resumen.entradasEfectivo, 0) > 0) {
            der.push_back({QStringLiteral("Entradas Adicionales"), u'+' + dinero(_c.resumen.entradasEfectivo), kVerde});
        }
        if (core::compararMontos(_c.resumen.salidasEfectivo, 0) > 0) {
            der.push_back(
                {QStringLiteral("Salidas / Gastos Auditados"), u'-' + dinero(_c.resumen.salidasEfectivo), kRojo});
        }
        if (core::compararMontos(_c.resumen.reembolsosEfectivo, 0) > 0) {
            der.push_back(
                {QStringLiteral("Reembolsos / Devoluciones"), u'-' + dinero(_c.resumen.reembolsosEfectivo), kRojo});
        }
        der.push_back({{}, {}, {}, false, true});
        der.push_back({QStringLiteral("Esperado en Caja"), dinero(_d.esperado), std::nullopt, true});
        if (_d.contado) {
            der.push_back({QStringLiteral("Efectivo Real Contado"), dinero(*_d.contado), std::nullopt, true});
            const double diferencia = _d.diferencia.value_or(0.0);
            // The sign picks the colour just as textoDiferencia picks the word: zero is green, a
            // surplus blue, a shortage red.
            const int signo = core::compararMontos(diferencia, 0);
            der.push_back({QStringLiteral("Diferencia de Arqueo"), CorteCajaPdfService::textoDiferencia(diferencia),
                           signo == 0 ? kVerde : (signo > 0 ? kAzul : kRojo), true});
        } else {
            // Without a count there is nothing to compare, so both rows stay and show the no-count
            // text instead of an amount.
            der.push_back({QStringLiteral("Efectivo Real Contado"), domain::kSinConteo, std::nullopt, true});
            der.push_back({QStringLiteral("Diferencia de Arqueo"), domain::kSinConteo, std::nullopt, true});
        }

        const auto altoColumna = [this](const std::vector<Metrica>& ms) {
            double a = 0;
            for (const auto& m : ms) {
                a += altoMetrica(m);
            }
            return a;
        };
        const double relleno = 12;
        const QFont titulo = _l.negrita(10);
        // Padding above and below, the title, a gap of 8 and the taller column. The closure starts
        // its rows at the same offset, held in arriba.
        const double alto = 2 * relleno + _l.alto(titulo) + 8 + std::max(altoColumna(izq), altoColumna(der));
        (void)anchoTotal;
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    p.setPen(QPen(kBordeAzulGris, 1));
                    p.setBrush(Qt::white);
                    p.drawRoundedRect(QRectF(x, y, ancho, alto), 6, 6);
                    texto(p, QRectF(x + relleno, y + relleno, ancho - 2 * relleno, _l.alto(titulo)),
                          QStringLiteral("BALANCE FINANCIERO Y AUDITORÍA DE CAJA"), titulo, kCasiNegro);
                    // Two paddings of 12 and a gutter of 24 come off the width. At 500 each column
                    // is (500 - 48) / 2 = 226; the second starts at 12 + 226 + 24 = 262 and ends
                    // at 488, 12 from the edge.
                    const double columna = (ancho - 2 * relleno - 24) / 2;
                    const double arriba = y + relleno + _l.alto(titulo) + 8;
                    for (int lado = 0; lado < 2; ++lado) {
                        double fy = arriba;
                        const double fx = x + relleno + lado * (columna + 24);
                        for (const auto& m : lado == 0 ? izq : der) {
                            pintarMetrica(p, m, fx, fy, columna);
                            fy += altoMetrica(m);
                        }
                    }
                }};
    }

    // Appends a title, a header row and one block per movement, so each row is a separate unit for
    // pagination. An empty list adds nothing, not even the gap before the title.
    void seccion(std::vector<Bloque>& b, double ancho, const std::vector<MovimientoCaja>& movimientos,
                 const QString& titulo, const QColor& colorTitulo, QChar signo, const QColor& colorMonto) const {
        if (movimientos.empty()) {
            return;
        }
        b.push_back(espacio(16));
        const QFont fTitulo = _l.negrita(9.5);
        const QString t = titulo.arg(movimientos.size());
        b.push_back({_l.alto(fTitulo), false, [=, this](QPainter& p, double x, double y, double w) {
                         texto(p, QRectF(x, y, w, _l.alto(fTitulo)), t, fTitulo, colorTitulo);
                     }});
        b.push_back(espacio(6));
        // The shares 2.5, 5.5 and 2.0 add up to 10, so the columns fill the width: 125, 275 and
        // 100 at 500. The closures draw with these widths and not with the one they are handed,
        // because the text was wrapped to them.
        const double anchos[3] = {ancho * 2.5 / 10, ancho * 5.5 / 10, ancho * 2.0 / 10};
        const double relleno = 4;
        const QFont cabecera = _l.negrita(8);
        const QFont celda = _l.regular(8);
        const QFont celdaNegrita = _l.negrita(8);
        // Height of the table's header row. Inside this method the name hides the altoCabecera
        // method, which measures the page header.
        const double altoCabecera = _l.alto(cabecera) + 2 * relleno;
        b.push_back({altoCabecera, false, [=, this](QPainter& p, double x, double y, double) {
                         const QString titulos[3] = {QStringLiteral("Fecha y Hora (12h)"),
                                                     QStringLiteral("Concepto / Autorización Admin"),
                                                     QStringLiteral("Monto")};
                         double cx = x;
                         for (int i = 0; i < 3; ++i) {
                             const QRectF caja(cx, y, anchos[i], altoCabecera);
                             p.setPen(QPen(kGrisClaro, 0.5));
                             p.setBrush(kFondoGris);
                             p.drawRect(caja);
                             texto(p, caja.adjusted(relleno, 0, -relleno, 0), titulos[i], cabecera, kCasiNegro,
                                   (i == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
                             cx += anchos[i];
                         }
                     }});
        for (const auto& m : movimientos) {
            const QString fecha = fechaHora(m.creadoEn);
            const QString concepto = m.concepto;
            // The sign comes from the section and is put before the formatted amount; the
            // movement's own type is not looked at here.
            const QString monto = signo + core::formatMoney(m.monto);
            // Finds how tall the wrapped concept will be; the 10000 is just a height the text is
            // not expected to reach. Font, width and wrapping must match the drawText call below,
            // or the text would not fit the row made for it. With a column of 275 the text wraps
            // at 275 - 8 = 267.
            const QRectF medida = _l.medidas(celda).boundingRect(QRectF(0, 0, anchos[1] - 2 * relleno, 10000),
                                                                 Qt::TextWordWrap | Qt::AlignLeft, concepto);
            // An empty or one-line concept still gets a full line, which the date and the amount
            // need.
            const double alto = std::max(medida.height(), _l.alto(celda)) + 2 * relleno;
            b.push_back({alto, false, [=, this](QPainter& p, double x, double y, double) {
                             double cx = x;
                             for (int i = 0; i < 3; ++i) {
                                 const QRectF caja(cx, y, anchos[i], alto);
                                 p.setPen(QPen(kGrisClaro, 0.5));
                                 p.setBrush(Qt::NoBrush);
                                 p.drawRect(caja);
                                 // Takes the padding off each side, which leaves the text the
                                 // height measured above.
                                 const QRectF dentro = caja.adjusted(relleno, relleno, -relleno, -relleno);
                                 if (i == 0) {
                                     texto(p, dentro, fecha, celda, kGrisOscuro, Qt::AlignLeft | Qt::AlignTop);
                                 } else if (i == 1) {
                                     p.setFont(celda);
                                     p.setPen(kGrisOscuro);
                                     p.drawText(dentro, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, concepto);
                                 } else {
                                     texto(p, dentro, monto, celdaNegrita, colorMonto, Qt::AlignRight | Qt::AlignTop);
                                 }
                                 cx += anchos[i];
                             }
                         }});
        }
    }

    // The height adds the line (1), a gap of 6, the caption, a gap of 2 and the name. The closure
    // places the caption at y + 7, which is the same 1 + 6.
    Bloque firmas() const {
        const QFont leyenda = _l.regular(8.5);
        const QFont nombre = _l.negrita(9);
        const double alto = 1 + 6 + _l.alto(leyenda) + 2 + _l.alto(nombre);
        const QString operador = _d.nombreOperador;
        return {alto, false, [=, this](QPainter& p, double x, double y, double ancho) {
                    const double linea = 170;
                    // Splits what the two lines leave into three equal gaps. At a width of 500,
                    // (500 - 340) / 3 is about 53.3, so the lines start at about 53.3 and 276.7.
                    const double hueco = (ancho - 2 * linea) / 3;
                    const std::pair<QString, QString> bloques[2] = {
                        {QStringLiteral("Entregado por (Operador)"), operador},
                        {QStringLiteral("Recibido y Auditado por"), QStringLiteral("Administrador / Auditor")}};
                    for (int i = 0; i < 2; ++i) {
                        const double bx = x + hueco + i * (linea + hueco);
                        p.fillRect(QRectF(bx, y, linea, 1), kGris);
                        texto(p, QRectF(bx, y + 7, linea, _l.alto(leyenda)), bloques[i].first, leyenda, kGris,
                              Qt::AlignCenter);
                        texto(p, QRectF(bx, y + 7 + _l.alto(leyenda) + 2, linea, _l.alto(nombre)),
                              _l.medidas(nombre).elidedText(bloques[i].second, Qt::ElideRight, linea), nombre,
                              kCasiNegro, Qt::AlignCenter);
                    }
                }};
    }

    Letras _l;
    // A reference to the caller's data, which must outlive this object.
    const ReporteCorteDatos& _d;
    QDateTime _emision;
    Cifras _c;
    QImage _logo;
};

} // namespace

// Takes the first five characters in upper case: "a1b2c3d4" gives "T-A1B2C". A shorter id is used
// whole, and an empty one leaves just "T-".
QString CorteCajaPdfService::shiftCode(const QString& idCorte) {
    return QStringLiteral("T-") + idCorte.left(5).toUpper();
}

// Writes the sign by hand and formats the amount as a positive number: -12.5 gives a minus, the
// text for 12.5 and " (Faltante)". A difference that compararMontos takes as zero is printed as a
// plain 0, so no stray sign or remainder shows.
QString CorteCajaPdfService::textoDiferencia(double diferencia) {
    const int signo = core::compararMontos(diferencia, 0);
    if (signo == 0) {
        return core::formatMoney(0) + QStringLiteral(" (Exacto)");
    }
    if (signo > 0) {
        return u'+' + core::formatMoney(diferencia) + QStringLiteral(" (Sobrante)");
    }
    return u'-' + core::formatMoney(-diferencia) + QStringLiteral(" (Faltante)");
}

// Shared by the PDF writer and the print document, so both ask for the same page and margins.
QPageLayout CorteCajaPdfService::pagina() {
    return pdf::paginaCarta(kMargen);
}

void CorteCajaPdfService::pintar(QPagedPaintDevice& dispositivo, const ReporteCorteDatos& datos,
                                 const std::optional<QByteArray>& logo, const QDateTime& emision) {
    // Built on the target device and declared before the blocks, whose closures point back to it
    // while the pages are painted.
    const Maquetador m(dispositivo, datos, logo, emision);
    // The printable area in points, with the margins already taken off; positions therefore start
    // at 0 inside the margins.
    const QSizeF area = dispositivo.pageLayout().paintRect(QPageLayout::Point).size();
    const double ancho = area.width();
    const double arriba = m.altoCabecera();
    // Keeps 8 free between the body and the footer. With an area 700 high and a footer of 16, the
    // body must end at 676 and the footer starts at 684.
    const double abajo = area.height() - m.altoPie() - 8;
    // Pages first, so every footer knows the count.
    const std::vector<Bloque> bloques = m.cuerpo(ancho);
    const auto paginas = pdf::paginar(bloques, arriba, abajo);
    pdf::pintarPaginas(
        dispositivo, paginas, ancho, [&](QPainter& p) { m.cabecera(p, ancho); },
        [&](QPainter& p, int pagina, int total) { m.pie(p, area.height() - m.altoPie(), ancho, pagina, total); });
}

ReporteCortePdf CorteCajaPdfService::componer(const ReporteCorteDatos& datos, const std::optional<QByteArray>& logo,
                                              const QDateTime& emision) {
    QByteArray bytes;
    {
        // The inner scope destroys the writer first and then the buffer it writes to, before the
        // bytes are looked at.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter escritor(&buffer);
        // At 72 dots per inch one device unit is one point, the unit in which pintar takes the
        // page's size.
        escritor.setResolution(72);
        // Must come before pintar, which reads the page layout back from the device.
        escritor.setPageLayout(pagina());
        pintar(escritor, datos, logo, emision);
    }
    // Nothing written counts as a failure, so the caller gets an exception and not an empty
    // report.
    if (bytes.isEmpty()) {
        throw std::runtime_error("el documento quedó vacío");
    }
    return {bytes, logo, emision};
}

ReporteCortePdf CorteCajaPdfService::generateCortePdfBytes(const ReporteCorteDatos& datos) {
    std::optional<QByteArray> logo;
    // With no business, no URL or an empty one the cache is not asked, and the report goes without
    // a logo.
    if (datos.negocio && datos.negocio->urlLogo && !datos.negocio->urlLogo->isEmpty()) {
        logo = core::PdfAssetCache::instance().getOptimizedLogoBytes(*datos.negocio->urlLogo, std::chrono::seconds(2));
    }
    // The clock is read once, here; componer takes the time as an argument and stores it in the
    // report.
    return componer(datos, logo, QDateTime::currentDateTime());
}

QString CorteCajaPdfService::nombreArchivoGuardado(const QString& codigo, const std::optional<QString>& nombreNegocio,
                                                   const QDateTime& ahora) {
    QString nombre = codigo;
    // A name of only spaces is left out together with its underscore, so the file name goes from
    // the code straight to the local time.
    if (nombreNegocio && !nombreNegocio->trimmed().isEmpty()) {
        nombre += u'_' + core::formatFilename(*nombreNegocio);
    }
    return nombre + u'_' + ahora.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

// Unlike the name for saving, this one leaves out the business, which asuntoCompartido puts in the
// subject.
QString CorteCajaPdfService::nombreArchivoCompartido(const QString& codigo, const QDateTime& ahora) {
    return codigo + u'_' + ahora.toLocalTime().toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".pdf");
}

QString CorteCajaPdfService::asuntoCompartido(const QString& codigo, const std::optional<QString>& nombreNegocio) {
    QString asunto = QStringLiteral("Reporte de Corte de Turno ") + codigo;
    // The trim only tests for a blank name; the subject carries the name as it was given.
    if (nombreNegocio && !nombreNegocio->trimmed().isEmpty()) {
        asunto += QStringLiteral(" - ") + *nombreNegocio;
    }
    return asunto;
}

platform::DocumentoImpresion CorteCajaPdfService::documentoImpresion(const ReporteCortePdf& reporte,
                                                                     const ReporteCorteDatos& datos) {
    const QString nombre = QStringLiteral("Corte_%1_%2.pdf").arg(shiftCode(datos.corte.idCorte), datos.nombreCaja);
    // The closure owns copies of the data and the report, so it can run after the caller's objects
    // are gone. It lays the report out afresh, because text measurements and page area belong to
    // the device, but with the stored logo and issue time, so the paper shows the same ones as the
    // PDF.
    return {nombre, reporte.bytes, pagina(),
            [datos, reporte](QPagedPaintDevice& d) { pintar(d, datos, reporte.logo, reporte.emision); }};
}

} // namespace korvel::data
