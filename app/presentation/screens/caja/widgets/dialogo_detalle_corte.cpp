/*
 * Shows one cash cut in a dialog that moves between a loading, an error and a detail state, each
 * built from scratch inside one replaceable content widget. The constructor shows the loading
 * state and asks the provider for the cut; the answer is stored in _detalle and drawn, or an error
 * is drawn instead. The detail view, the ticket reprint and the PDF report all derive their
 * figures from _detalle through CifrasDetalleCorte::de, so the three agree. Ticket printing is
 * asynchronous and guarded by _imprimiendo, which is reapplied whenever the detail is rebuilt.
 */
#include "app/presentation/screens/caja/widgets/dialogo_detalle_corte.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/screens/caja/widgets/corte/corte_paneles.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using caja::texto;
using core::FontWeight;
using domain::TipoMovimientoCaja;

namespace {

QColor rol(theme::Rol r) {
    return theme::color(r);
}

// Converts to local time before the date part is dropped, so an instant stored as 02:00 UTC reads
// as 8 at night on a terminal at UTC-6.
QString hora(const QDateTime& instante) {
    return core::formatTime12h(instante.toLocalTime().time());
}

double suma(std::initializer_list<double> montos) {
    std::int64_t c = 0;
    for (double m : montos) {
        c += core::aCentavos(m);
    }
    return core::desdeCentavos(c);
}

// A sign before the amount, never before a zero.
QString conSigno(QChar signo, double monto) {
    // The sign is put in front of whatever formatMoney returns, so callers pass magnitudes: 40
    // with '-' reads "-$40.00". An amount that is already negative would carry two signs.
    return core::compararMontos(monto, 0) == 0 ? core::formatMoney(0) : signo + core::formatMoney(monto);
}

QFrame* separador() {
    auto* l = new QFrame;
    l->setFixedHeight(1);
    l->setStyleSheet(theme::hoja("background: @borde;"));
    return l;
}

// One labelled amount of a panel.
QWidget* filaMetrica(const QString& etiqueta, const QString& valor, const std::optional<QColor>& color = std::nullopt,
                     bool negrita = false) {
    auto* w = new QWidget;
    auto* fila = new QHBoxLayout(w);
    fila->setContentsMargins(0, 2, 0, 2);
    // A given colour reaches the label only in a bold row; in a normal row the label stays in the
    // secondary tone and just the amount is tinted. The stretch of 1 goes to the label, which
    // pushes the amount to the right edge.
    fila->addWidget(texto(etiqueta, negrita ? 14 : 13, negrita ? FontWeight::bold : FontWeight::medium,
                          negrita ? color.value_or(rol(theme::Rol::textoPrincipal)) : rol(theme::Rol::textoSecundario)),
                    1);
    auto* v = texto(valor, negrita ? 16 : 13, negrita ? FontWeight::extraBold : FontWeight::semiBold,
                    color.value_or(rol(theme::Rol::textoPrincipal)));
    // The object name is built from the visible label, for example "metrica_Fondo Inicial", so
    // rewording a label also changes the name by which the amount can be found.
    v->setObjectName(QStringLiteral("metrica_") + etiqueta);
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fila->addWidget(v);
    return w;
}

// Adds the title and then an empty card to `destino`, and returns the card's inner layout for the
// caller to fill with rows. The card owns that layout, so the caller must not delete it.
QVBoxLayout* panel(QVBoxLayout* destino, const QString& nombre, const QString& titulo) {
    destino->addWidget(texto(titulo, 11, FontWeight::bold, rol(theme::Rol::textoTenue)));
    auto* p = caja::tarjeta(nombre, theme::css(theme::Rol::superficieTenue));
    auto* col = new QVBoxLayout(p);
    col->setContentsMargins(14, 10, 14, 10);
    col->setSpacing(4);
    destino->addWidget(p);
    return col;
}

} // namespace

// The minus of a shortage comes from formatMoney itself, so only the plus is added here; writing a
// minus too would double it.
QString textoDiferenciaDetalle(double diferencia) {
    return (core::compararMontos(diferencia, 0) >= 0 ? QStringLiteral("+") : QString()) + core::formatMoney(diferencia);
}

QColor colorDiferenciaDetalle(double diferencia) {
    // Taking the absolute value lets one test cover both sides. The limit itself is outside the
    // green band: -0.49 is green, -0.50 is red and 0.50 is amber. Since amounts near zero have
    // returned by now, the plain sign test below is enough.
    if (core::compararMontos(std::abs(diferencia), 0.5) < 0) {
        return rol(theme::Rol::exitoFuerte);
    }
    return diferencia > 0 ? rol(theme::Rol::avisoFuerte) : rol(theme::Rol::peligroFuerte);
}

// Single source of the derived figures. The order matters: the expected cash needs the movement
// summary, and the difference needs the expected cash.
CifrasDetalleCorte CifrasDetalleCorte::de(const domain::DetalleCorteCompleto& d) {
    CifrasDetalleCorte c;
    c.resumen = domain::ResumenMovimientosCorte::fromMovimientos(d.movimientos, d.totales.pagosDeVentas);
    c.esperado = domain::efectivoEsperadoCorte(d.corte.fondoInicial, d.totales, c.resumen);
    c.contado = d.corte.efectivoContado;
    // Without a count there is no difference either.
    if (c.contado) {
        c.diferencia = domain::diferenciaCorte(*c.contado, c.esperado);
    }
    // Sales by transfer plus the manual entries minus the manual withdrawals by the same method:
    // 500 sold, 100 in and 40 out give 560. The card figure below follows the same rule.
    c.transferenciaEsperada =
        suma({d.totales.transferencia, c.resumen.entradasTransferencia, -c.resumen.salidasTransferencia});
    c.tarjetaEsperada = suma({d.totales.tarjeta, c.resumen.entradasTarjeta, -c.resumen.salidasTarjeta});
    // Adds the four payment methods and nothing else. Manual movements, the opening fund,
    // efectivoApartado, abonos and markupRetenido are not addends: 300 cash, 200 card, 100
    // transfer and 0 digital give 600, whatever those hold.
    c.totalVentas = suma({d.totales.efectivo, d.totales.tarjeta, d.totales.transferencia, d.totales.digital});
    return c;
}

DialogoDetalleCorte::DialogoDetalleCorte(DetalleCorteServicios servicios, const QString& idCorte,
                                         const QString& nombreCajero, QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _idCorte(idCorte), _nombreCajero(nombreCajero) {
    setObjectName(QStringLiteral("DialogoDetalleCorte"));
    setWindowTitle(QStringLiteral("Detalle del corte"));
    setMaximumSize(560, 720);
    setMinimumWidth(480);
    setStyleSheet(theme::hoja("QDialog#DialogoDetalleCorte { background: @superficie; }"));
    // The root layout must exist before the first state is shown, because limpiar() adds the new
    // content widget to it.
    _raiz = new QVBoxLayout(this);
    _raiz->setContentsMargins(0, 0, 0, 0);
    mostrarCargando();
    // Without a provider there is nothing to wait for, so the dialog goes straight to its error
    // state and stays usable enough to be closed.
    if (!_s.cortes) {
        mostrarError(QStringLiteral("No se encontraron datos"));
        return;
    }
    QPointer<DialogoDetalleCorte> yo(this);
    // Passing `this` as context runs the continuation in the dialog's thread, where widgets may be
    // touched. The user can close the dialog while the load is pending, hence the QPointer check
    // before any member is used.
    _s.cortes->getDetalleCorteCompleto(idCorte).then(this, [yo](const Resultado<domain::DetalleCorteCompleto>& r) {
        if (!yo) {
            return;
        }
        // Three outcomes are told apart: a failure shows its own message, or the generic one when
        // that is empty; a success without a value counts as not found; only a success with a
        // value reaches the detail.
        if (!r.ok()) {
            yo->mostrarError(r.error.isEmpty() ? QStringLiteral("No se encontraron datos") : r.error);
            return;
        }
        if (!r.valor) {
            yo->mostrarError(QStringLiteral("No se encontraron datos"));
            return;
        }
        // Stored before drawing, since mostrarDetalle() dereferences _detalle without checking it.
        // It also unlocks the reprint and the report, which return early while it is empty.
        yo->_detalle = *r.valor;
        yo->mostrarDetalle();
    });
}

// Returns at once, since open() does not block. The dialog is deleted when it closes, so a caller
// that keeps the returned pointer should hold it in a QPointer. A null `contexto` gives a dialog
// without a parent.
DialogoDetalleCorte* DialogoDetalleCorte::show(QWidget* contexto, const DetalleCorteServicios& servicios,
                                               const QString& idCorte, const QString& nombreCajero) {
    auto* d =
        new DialogoDetalleCorte(servicios, idCorte, nombreCajero, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

// Every state change starts here. The old content is hidden at once because deleteLater() frees it
// only when control returns to the event loop, and until then it would still be visible and take
// up room in the layout.
void DialogoDetalleCorte::limpiar() {
    if (_contenido != nullptr) {
        _contenido->hide();
        _contenido->deleteLater();
    }
    _contenido = new QWidget;
    _raiz->addWidget(_contenido);
    // The button belonged to the content being discarded. Clearing the pointer lets
    // setImprimiendo() run in the loading and error states, where no ticket button exists.
    _botonTicket = nullptr;
}

void DialogoDetalleCorte::mostrarCargando() {
    limpiar();
    _contenido->setMinimumHeight(280);
    auto* col = new QVBoxLayout(_contenido);
    auto* barra = new QProgressBar;
    barra->setObjectName(QStringLiteral("cargandoDetalle"));
    // A range of 0 to 0 puts the bar in its busy mode, as the load reports no progress.
    barra->setRange(0, 0);
    barra->setTextVisible(false);
    barra->setFixedSize(160, 6);
    col->addWidget(barra, 0, Qt::AlignCenter);
}

// Final state for this instance: it offers a close button and no retry, because the load is
// started only by the constructor. Opening the cut again means a new dialog.
void DialogoDetalleCorte::mostrarError(const QString& detalleError) {
    limpiar();
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(28, 28, 28, 24);
    col->setSpacing(10);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("error_outline").pixmap(44, rol(theme::Rol::peligroFuerte)));
    col->addWidget(icono, 0, Qt::AlignHCenter);
    auto* titulo = texto(QStringLiteral("Error al cargar el detalle del corte"), 16, FontWeight::bold,
                         rol(theme::Rol::textoPrincipal));
    titulo->setAlignment(Qt::AlignCenter);
    col->addWidget(titulo);
    auto* error = texto(detalleError, 13, FontWeight::regular, rol(theme::Rol::textoSecundario));
    error->setObjectName(QStringLiteral("errorDetalle"));
    error->setWordWrap(true);
    error->setAlignment(Qt::AlignCenter);
    col->addWidget(error);
    auto* cerrar = caja::botonTexto(QStringLiteral("cerrarDetalle"), QStringLiteral("Cerrar"),
                                    theme::css(theme::Rol::superficieApagada), theme::css(theme::Rol::textoPrincipal));
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    col->addWidget(cerrar);
}

// Prefers the name stored in the loaded cut and falls back to the one given by the opener when the
// cut is not loaded yet or its name is missing or empty. The heading, the ticket, the vouchers and
// the report all use this result.
QString DialogoDetalleCorte::nombre() const {
    if (_detalle && _detalle->corte.nombreUsuario && !_detalle->corte.nombreUsuario->isEmpty()) {
        return *_detalle->corte.nombreUsuario;
    }
    return _nombreCajero;
}

// Requires _detalle to be filled. Builds a fixed header, a scrolling body and a fixed footer, then
// sizes the dialog to fit.
void DialogoDetalleCorte::mostrarDetalle() {
    limpiar();
    const auto& d = *_detalle;
    const CifrasDetalleCorte c = CifrasDetalleCorte::de(d);
    const bool abierta = d.corte.estado == domain::CorteCajaEstado::abierta;
    auto* col = new QVBoxLayout(_contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Header.
    auto* cabecera = new QWidget;
    auto* hc = new QHBoxLayout(cabecera);
    hc->setContentsMargins(20, 16, 14, 10);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    auto* fila = new QHBoxLayout;
    auto* titulo =
        texto(QStringLiteral("Corte de Caja · ") + core::formatDate(d.corte.fechaApertura.toLocalTime().date()), 18,
              FontWeight::extraBold, rol(theme::Rol::textoPrincipal));
    titulo->setObjectName(QStringLiteral("tituloDetalle"));
    fila->addWidget(titulo);
    fila->addWidget(caja::insignia(QStringLiteral("estadoDetalle"),
                                   abierta ? QStringLiteral("ABIERTA") : QStringLiteral("CERRADA"),
                                   abierta ? rol(theme::Rol::exitoFuerte) : rol(theme::Rol::primario)));
    fila->addStretch(1);
    titulos->addLayout(fila);
    // The three values go in through one arg() call, which replaces all markers in a single pass,
    // so a cashier name containing "%2" is printed as it is. Chained calls would treat it as a
    // marker.
    auto* abrio = texto(QStringLiteral("Abrió: %1 (%2 - %3)")
                            .arg(nombre(), hora(d.corte.fechaApertura),
                                 d.corte.fechaCierre ? hora(*d.corte.fechaCierre) : QStringLiteral("En curso")),
                        13, FontWeight::medium, rol(theme::Rol::textoSecundario));
    abrio->setObjectName(QStringLiteral("abrioDetalle"));
    titulos->addWidget(abrio);
    hc->addLayout(titulos, 1);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, rol(theme::Rol::textoPrincipal)), [this] { reject(); },
        QStringLiteral("Cerrar"), nullptr, 36);
    hc->addWidget(cerrar, 0, Qt::AlignTop);
    col->addWidget(cabecera);

    // Body.
    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoDetalle"));
    auto* bc = new QVBoxLayout(cuerpo);
    bc->setContentsMargins(20, 4, 20, 12);
    bc->setSpacing(8);

    auto* oscuro = new QFrame;
    oscuro->setObjectName(QStringLiteral("panelEsperado"));
    // The id selector keeps the dark background and the rounded corners on this frame; a bare
    // declaration would also be inherited by the labels inside it.
    oscuro->setStyleSheet(theme::hoja("#panelEsperado { background: @panelOscuro; border-radius: 16px; }"));
    auto* oc = new QVBoxLayout(oscuro);
    oc->setContentsMargins(18, 14, 18, 14);
    oc->setSpacing(4);
    oc->addWidget(
        texto(QStringLiteral("EFECTIVO ESPERADO EN CAJA"), 11, FontWeight::bold, rol(theme::Rol::textoTenue)));
    oc->addWidget(texto(QStringLiteral("Fondo + Ventas Efe. + Entradas - Salidas"), 11, FontWeight::regular,
                        rol(theme::Rol::textoTenue)));
    auto* esperado = texto(core::formatMoney(c.esperado), 30, FontWeight::extraBold, rol(theme::Rol::textoInverso));
    esperado->setObjectName(QStringLiteral("esperadoDetalle"));
    oc->addWidget(esperado);
    // Counted cash and difference belong to a closed cut; while it is open the panel ends at the
    // expected amount.
    if (!abierta) {
        auto* linea = new QFrame;
        linea->setFixedHeight(1);
        linea->setStyleSheet(theme::hoja("background: @textoMedio;"));
        oc->addWidget(linea);
        auto* fc = new QHBoxLayout;
        auto* izq = new QVBoxLayout;
        izq->addWidget(texto(QStringLiteral("EFECTIVO CONTADO"), 10, FontWeight::bold, rol(theme::Rol::textoTenue)));
        auto* contado = texto(c.contado ? core::formatMoney(*c.contado) : domain::kSinConteo, 18, FontWeight::bold,
                              rol(theme::Rol::textoInverso));
        contado->setObjectName(QStringLiteral("contadoDetalle"));
        izq->addWidget(contado);
        fc->addLayout(izq, 1);
        auto* der = new QVBoxLayout;
        auto* lDif = texto(QStringLiteral("DIFERENCIA DE ARQUEO"), 10, FontWeight::bold, rol(theme::Rol::textoTenue));
        lDif->setAlignment(Qt::AlignRight);
        der->addWidget(lDif);
        // The 0.0 is a filler that is never displayed: the difference is set exactly when there is
        // a count, and without a count both labels show kSinConteo.
        const double dif = c.diferencia.value_or(0.0);
        auto* diferencia = texto(c.contado ? textoDiferenciaDetalle(dif) : domain::kSinConteo, 18, FontWeight::bold,
                                 c.contado ? colorDiferenciaDetalle(dif) : rol(theme::Rol::textoTenue));
        diferencia->setObjectName(QStringLiteral("diferenciaDetalle"));
        diferencia->setAlignment(Qt::AlignRight);
        der->addWidget(diferencia);
        fc->addLayout(der);
        oc->addLayout(fc);
    }
    bc->addWidget(oscuro);

    const auto& t = d.totales;
    auto* ventas = panel(bc, QStringLiteral("panelVentas"), QStringLiteral("VENTAS DEL TURNO"));
    ventas->addWidget(filaMetrica(QStringLiteral("Fondo Inicial"), core::formatMoney(d.corte.fondoInicial)));
    ventas->addWidget(separador());
    ventas->addWidget(filaMetrica(QStringLiteral("Ventas en Efectivo"), core::formatMoney(t.efectivo)));
    // Optional lines appear only above zero: cash set aside, payments on account, digital wallet
    // and markup. Of these, only the digital wallet is added separately into the sales total
    // below.
    if (core::compararMontos(t.efectivoApartado, 0) > 0) {
        ventas->addWidget(filaMetrica(kLineaEfectivoApartado, core::formatMoney(t.efectivoApartado)));
    }
    ventas->addWidget(filaMetrica(QStringLiteral("Ventas con Tarjeta"), core::formatMoney(t.tarjeta)));
    ventas->addWidget(filaMetrica(QStringLiteral("Ventas por Transferencia"), core::formatMoney(t.transferencia)));
    if (core::compararMontos(t.abonos, 0) > 0) {
        ventas->addWidget(filaMetrica(kLineaAbonos, core::formatMoney(t.abonos)));
    }
    if (core::compararMontos(t.digital, 0) > 0) {
        ventas->addWidget(filaMetrica(QStringLiteral("Ventas Billetera Digital"), core::formatMoney(t.digital)));
    }
    if (core::compararMontos(t.markupRetenido, 0) > 0) {
        ventas->addWidget(filaMetrica(QStringLiteral("Markup retenido Korvel"), core::formatMoney(t.markupRetenido),
                                      rol(theme::Rol::avisoFuerte)));
    }
    ventas->addWidget(separador());
    ventas->addWidget(filaMetrica(QStringLiteral("Total Ventas (%1 pedidos)").arg(t.count),
                                  core::formatMoney(c.totalVentas), rol(theme::Rol::primario), true));
    // Shown only when manual movements changed the figure. With 500 sold, 100 in and 100 out, the
    // expected amount is 500 again and the line is left out. The card line works the same way.
    if (core::compararMontos(c.transferenciaEsperada, t.transferencia) != 0) {
        ventas->addWidget(filaMetrica(QStringLiteral("Transferencia esperada (con movs.)"),
                                      core::formatMoney(c.transferenciaEsperada)));
    }
    if (core::compararMontos(c.tarjetaEsperada, t.tarjeta) != 0) {
        ventas->addWidget(
            filaMetrica(QStringLiteral("Tarjeta esperada (con movs.)"), core::formatMoney(c.tarjetaEsperada)));
    }

    auto* efectivo = panel(bc, QStringLiteral("panelMovimientos"), QStringLiteral("MOVIMIENTOS DE EFECTIVO"));
    efectivo->addWidget(filaMetrica(QStringLiteral("Entradas adicionales"), conSigno(u'+', c.resumen.entradasEfectivo),
                                    rol(theme::Rol::exitoFuerte)));
    efectivo->addWidget(filaMetrica(QStringLiteral("Salidas / Gastos"), conSigno(u'-', c.resumen.salidasEfectivo),
                                    rol(theme::Rol::peligroFuerte)));
    efectivo->addWidget(filaMetrica(QStringLiteral("Reembolsos"), conSigno(u'-', c.resumen.reembolsosEfectivo),
                                    rol(theme::Rol::avisoFuerte)));

    if (!d.movimientos.empty()) {
        bc->addWidget(texto(QStringLiteral("DETALLE DE MOVIMIENTOS (%1)").arg(d.movimientos.size()), 11,
                            FontWeight::bold, rol(theme::Rol::textoTenue)));
        int i = 0;
        for (const auto& m : d.movimientos) {
            // Anything that is neither an entry nor a withdrawal is drawn as a refund, with the
            // warning colour and the undo icon. The sign further down has two cases: plus for
            // entries, minus for the rest.
            const QColor color = m.tipo == TipoMovimientoCaja::entrada  ? rol(theme::Rol::exitoFuerte)
                                 : m.tipo == TipoMovimientoCaja::salida ? rol(theme::Rol::peligroFuerte)
                                                                        : rol(theme::Rol::avisoFuerte);
            auto* filaM = caja::tarjeta(QStringLiteral("movimiento_%1").arg(i++), theme::css(theme::Rol::superficie));
            auto* fm = new QHBoxLayout(filaM);
            fm->setContentsMargins(12, 8, 8, 8);
            auto* icono = new QLabel;
            icono->setPixmap((m.tipo == TipoMovimientoCaja::entrada  ? core::MaterialIcon("arrow_downward")
                              : m.tipo == TipoMovimientoCaja::salida ? core::MaterialIcon("arrow_upward")
                                                                     : core::MaterialIcon("undo"))
                                 .pixmap(20, color));
            fm->addWidget(icono);
            auto* textos = new QVBoxLayout;
            textos->setSpacing(0);
            auto* concepto = texto(m.concepto, 13, FontWeight::semiBold, rol(theme::Rol::textoPrincipal));
            concepto->setWordWrap(true);
            textos->addWidget(concepto);
            textos->addWidget(texto(hora(m.creadoEn) + QStringLiteral(" · ") + m.metodoPago.toUpper(), 11,
                                    FontWeight::regular, rol(theme::Rol::textoSecundario)));
            fm->addLayout(textos, 1);
            auto* monto = texto(conSigno(m.tipo == TipoMovimientoCaja::entrada ? u'+' : u'-', m.monto), 14,
                                FontWeight::bold, color);
            monto->setObjectName(QStringLiteral("montoMovimiento"));
            fm->addWidget(monto);
            // The service is optional, and an empty std::function throws when called, so the
            // button exists only when there is something to call.
            if (_s.reimprimirMovimiento) {
                auto* reimprimir = new QToolButton;
                reimprimir->setObjectName(QStringLiteral("reimprimirMovimiento"));
                reimprimir->setToolTip(QStringLiteral("Reimprimir comprobante"));
                reimprimir->setIcon(core::MaterialIcon("print").icon(18, rol(theme::Rol::textoSecundario)));
                reimprimir->setFixedSize(44, 44);
                reimprimir->setAutoRaise(true);
                reimprimir->setCursor(Qt::PointingHandCursor);
                // Captures a copy of the movement because the click comes long after the loop has
                // ended. The name is resolved at click time.
                connect(reimprimir, &QToolButton::clicked, this,
                        [this, m] { _s.reimprimirMovimiento(this, m, nombre()); });
                fm->addWidget(reimprimir);
            }
            bc->addWidget(filaM);
        }
    }
    // The scroll area stretches the body to its own height, so this spacer takes the surplus and
    // keeps the panels packed at the top.
    bc->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrollDetalle"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(core::AppTheme::scrollBarStyleSheet(false));
    // The scroll area takes ownership of the body. Header and footer stay outside it, so the
    // actions remain in view however many movements there are.
    scroll->setWidget(cuerpo);
    col->addWidget(scroll, 1);

    // Footer.
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(20, 10, 20, 16);
    pie->setSpacing(10);
    auto* cerrarPie = new IconBtn(
        core::MaterialIcon("close").icon(20, rol(theme::Rol::textoPrincipal)), [this] { reject(); },
        QStringLiteral("Cerrar"));
    pie->addWidget(cerrarPie);
    auto* informe = caja::botonTexto(QStringLiteral("informePdf"), QStringLiteral("Informe PDF"),
                                     theme::css(theme::Rol::superficieApagada), theme::css(theme::Rol::textoPrincipal));
    informe->setIcon(core::MaterialIcon("picture_as_pdf").icon(20, rol(theme::Rol::peligroFuerte)));
    connect(informe, &QPushButton::clicked, this, &DialogoDetalleCorte::abrirInforme);
    pie->addWidget(informe, 1);
    _botonTicket = caja::botonTexto(QStringLiteral("reimprimirTicket"), QStringLiteral("Reimprimir Ticket"),
                                    theme::css(theme::Rol::primario), theme::css(theme::Rol::textoInverso));
    _botonTicket->setIcon(core::MaterialIcon("print").icon(20, rol(theme::Rol::textoInverso)));
    connect(_botonTicket, &QPushButton::clicked, this, &DialogoDetalleCorte::reimprimirTicket);
    pie->addWidget(_botonTicket, 1);
    col->addLayout(pie);
    // Carries the current printing state over to the newly created button, which would otherwise
    // start enabled.
    setImprimiendo(_imprimiendo);
    // Layouts ignore hidden widgets when they compute a size hint, so the content has to be shown
    // before the measurement on the next line.
    _contenido->show();
    // The body's height is added to the dialog's hint, and the sum is capped at the maximum
    // height: 300 + 250 gives 550, while 300 + 600 is cut to 720 and the body scrolls.
    resize(560, std::min(720, sizeHint().height() + cuerpo->sizeHint().height()));
}

// The flag is stored even when there is no button, so it can be applied once the detail is drawn.
void DialogoDetalleCorte::setImprimiendo(bool imprimiendo) {
    _imprimiendo = imprimiendo;
    if (_botonTicket != nullptr) {
        _botonTicket->setEnabled(!imprimiendo);
        _botonTicket->setText(imprimiendo ? QStringLiteral("Imprimiendo…") : QStringLiteral("Reimprimir Ticket"));
    }
}

void DialogoDetalleCorte::reimprimirTicket() {
    // One print at a time. The flag is checked here as well as disabling the button, because this
    // method is public and can be called without a click.
    if (_imprimiendo || !_detalle || !_s.imprimirTicket) {
        return;
    }
    Haptics::light();
    // Set before the service is called, so a second request arriving while the first is under way
    // returns at the guard above.
    setImprimiendo(true);
    const auto& d = *_detalle;
    const CifrasDetalleCorte c = CifrasDetalleCorte::de(d);
    TicketCorteDatos t;
    t.corte = d.corte;
    t.nombreCajero = nombre();
    t.numeroVentas = d.totales.count;
    t.movimientos = d.movimientos;
    // Difference and count stay optional, so a cut without a count reaches the ticket as such and
    // not as zero.
    t.diferencia = c.diferencia;
    t.efectivoEsperado = c.esperado;
    t.efectivoContado = c.contado;
    // Entries, refunds and withdrawals are the cash figures only; card and transfer movements
    // travel in the movement list.
    t.entradas = c.resumen.entradasEfectivo;
    t.reembolsos = c.resumen.reembolsosEfectivo;
    t.salidas = c.resumen.salidasEfectivo;
    t.totales = d.totales;
    t.esCierrePreliminarOffline = false;
    QPointer<DialogoDetalleCorte> yo(this);
    _s.imprimirTicket(this, t)
        .then(this,
              [yo](int impresas) {
                  // The answer may arrive after the dialog was closed or destroyed, and then there
                  // is no place to show a notice.
                  if (!yo || !yo->isVisible()) {
                      return;
                  }
                  // The value is the number of printers that printed, so a future that completes
                  // with 0 is a warning and not a success.
                  if (impresas > 0) {
                      SnackBar::show(yo, QStringLiteral("Ticket de corte enviado a imprimir."),
                                     SnackBar::Kind::success);
                  } else {
                      SnackBar::show(yo, QStringLiteral("El ticket de corte no se imprimió."), SnackBar::Kind::warning);
                  }
                  yo->setImprimiendo(false);
              })
        .onFailed(this, [yo] {
            if (yo && yo->isVisible()) {
                SnackBar::show(yo, QStringLiteral("Error al imprimir: no se pudo enviar el ticket"),
                               SnackBar::Kind::error);
                yo->setImprimiendo(false);
            }
        });
}

// Does not look at _imprimiendo, so the report can be opened while a ticket is still printing.
void DialogoDetalleCorte::abrirInforme() {
    if (!_detalle) {
        return;
    }
    Haptics::light();
    const auto& d = *_detalle;
    const CifrasDetalleCorte c = CifrasDetalleCorte::de(d);
    InformeCorteEntrada e;
    // The station name is read at each opening. A missing callback and an empty name end in the
    // same default.
    QString estacion = _s.nombreEstacion ? _s.nombreEstacion() : QString();
    e.nombreCaja = estacion.isEmpty() ? QStringLiteral("Caja Principal") : estacion;
    e.nombreOperador = nombre();
    e.corte = d.corte;
    e.movimientos = d.movimientos;
    e.totales = d.totales;
    e.diferencia = c.diferencia;
    e.esperado = c.esperado;
    e.contado = c.contado;
    InformeCorteCajaDialog::show(this, _s.informe, e);
}

} // namespace korvel::ui
