/*
 * Shows the figures of one cash register shift in a dialog and turns them into a PDF that can be
 * printed, saved or shared. The constructor lays out the summary once from the entry it receives.
 * The three action buttons all go through ejecutarAccion, which composes the PDF in the background
 * on first use, keeps it in _reporte and hands it to the pressed button's action. While that runs,
 * _ocupado blocks further actions. Results arrive through callbacks that hold a QPointer, because
 * the dialog may have been closed and deleted by then.
 */
#include "app/presentation/screens/caja/widgets/dialogs/informe_corte_caja_dialog.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/platform/documents/print_service.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/caja/widgets/caja_ui.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using caja::texto;
using core::FontWeight;

namespace {

// The instant is converted before it is split, so date and time belong to the same local day. For
// example, 02:30 UTC on the 5th in a UTC-6 zone is 20:30 on the 4th; taking the date without
// converting would show the 5th.
QString fechaHora(const QDateTime& instante) {
    const QDateTime local = instante.toLocalTime();
    return core::formatDate(local.date()) + u' ' + core::formatTime12h(local.time());
}

QColor rol(theme::Rol r) {
    return theme::color(r);
}

// One of the three figures: caption, amount, the line under it.
QWidget* cifra(const QString& nombre, const QString& leyenda, const QString& monto, const QColor& colorMonto,
               QLabel* debajo) {
    // Created without a parent: the caller's layout adopts it, and the layout here adopts
    // `debajo`, so the label passed in must not be placed anywhere else.
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    col->addWidget(texto(leyenda, 10, FontWeight::bold, rol(theme::Rol::textoTenue)));
    auto* m = texto(monto, 17, FontWeight::extraBold, colorMonto);
    // The name goes on the amount label rather than on the container, so looking up
    // "ventasInforme" finds the figure itself.
    m->setObjectName(nombre);
    col->addWidget(m);
    col->addWidget(debajo);
    return w;
}

} // namespace

// Everything shown is fixed at construction. Later changes touch only the buttons, through
// setOcupado, so a different entry needs a new dialog.
InformeCorteCajaDialog::InformeCorteCajaDialog(InformeCorteServicios servicios, InformeCorteEntrada entrada,
                                               QWidget* parent)
    : QDialog(parent), _s(std::move(servicios)), _e(std::move(entrada)) {
    setObjectName(QStringLiteral("InformeCorteCajaDialog"));
    setWindowTitle(QStringLiteral("Informe de corte de caja"));
    setMaximumWidth(560);
    setMinimumWidth(460);
    // The selector matches by object name, so the background applies to this dialog and not to its
    // children. Renaming the object means changing the selector too.
    setStyleSheet(theme::hoja("QDialog#InformeCorteCajaDialog { background: @superficie; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 18, 22, 20);
    col->setSpacing(14);

    // Reads the code through _e, which the initialiser list has already filled. The parameters
    // `servicios` and `entrada` have been moved from, so the body must use the members.
    const QString codigo = codigoTurno();
    // Title row.
    auto* cabecera = new QHBoxLayout;
    auto* icono = new QLabel;
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("description").pixmap(24, rol(theme::Rol::primario)));
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 12px;"));
    cabecera->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(
        texto(QStringLiteral("INFORME DE CORTE DE CAJA"), 10, FontWeight::bold, rol(theme::Rol::textoTenue)));
    auto* titulo = texto(QStringLiteral("Corte Turno %1 (PDF)").arg(codigo), 18, FontWeight::extraBold,
                         rol(theme::Rol::textoPrincipal));
    titulo->setObjectName(QStringLiteral("tituloInforme"));
    titulos->addWidget(titulo);
    cabecera->addLayout(titulos, 1);
    auto* cerrar = new IconBtn(
        core::MaterialIcon("close").icon(20, rol(theme::Rol::textoPrincipal)), [this] { reject(); },
        QStringLiteral("Cerrar"), nullptr, 36);
    cerrar->setObjectName(QStringLiteral("cerrarInforme"));
    cabecera->addWidget(cerrar, 0, Qt::AlignTop);
    col->addLayout(cabecera);

    // Summary card.
    auto* tarjeta = caja::tarjeta(QStringLiteral("resumenInforme"), theme::css(theme::Rol::superficieTenue));
    auto* tc = new QVBoxLayout(tarjeta);
    tc->setContentsMargins(16, 14, 16, 14);
    tc->setSpacing(10);
    auto* linea1 = new QHBoxLayout;
    auto* turno = texto(QStringLiteral("Turno ") + codigo, 11, FontWeight::bold, rol(theme::Rol::textoInverso));
    turno->setStyleSheet(theme::hoja("color: @textoInverso; background: @panelOscuro; border-radius: 6px;"
                                     " padding: 2px 8px;"));
    linea1->addWidget(turno);
    linea1->addWidget(texto(_e.nombreCaja, 13, FontWeight::semiBold, rol(theme::Rol::textoPrincipal)), 1);
    // Two labels only: any state other than `cerrada` is shown as "ABIERTO".
    const bool cerrada = _e.corte.estado == domain::CorteCajaEstado::cerrada;
    linea1->addWidget(caja::insignia(QStringLiteral("estadoInforme"),
                                     cerrada ? QStringLiteral("CERRADO") : QStringLiteral("ABIERTO"),
                                     cerrada ? rol(theme::Rol::textoApagado) : rol(theme::Rol::exitoFuerte)));
    tc->addLayout(linea1);
    auto* linea2 = new QHBoxLayout;
    linea2->setSpacing(6);
    auto* persona = new QLabel;
    persona->setPixmap(core::MaterialIcon("person").pixmap(16, rol(theme::Rol::textoSecundario)));
    linea2->addWidget(persona);
    // Created empty so that its own font metrics can measure the name before it is cut to 180
    // pixels. The tooltip keeps the full name.
    auto* operador = texto(QString(), 12, FontWeight::medium, rol(theme::Rol::textoSecundario));
    operador->setText(operador->fontMetrics().elidedText(_e.nombreOperador, Qt::ElideRight, 180));
    operador->setToolTip(_e.nombreOperador);
    linea2->addWidget(operador, 1);
    auto* reloj = new QLabel;
    reloj->setPixmap(core::MaterialIcon("schedule").pixmap(16, rol(theme::Rol::textoSecundario)));
    linea2->addWidget(reloj);
    // This is the opening time, for closed shifts as well.
    linea2->addWidget(
        texto(fechaHora(_e.corte.fechaApertura), 12, FontWeight::medium, rol(theme::Rol::textoSecundario)));
    tc->addLayout(linea2);
    auto* regla = new QFrame;
    regla->setFixedHeight(1);
    regla->setStyleSheet(theme::hoja("background: @borde;"));
    tc->addWidget(regla);

    // Each payment method is turned into whole cents before adding, so binary fractions do not
    // build up in the total. With 100.10 in cash and 50.20 by card, 10010 + 5020 = 15030 cents,
    // which becomes 150.30.
    const auto& t = _e.totales;
    const double total = core::desdeCentavos(core::aCentavos(t.efectivo) + core::aCentavos(t.tarjeta) +
                                             core::aCentavos(t.transferencia) + core::aCentavos(t.digital));
    // Only a count of exactly 1 takes the singular: "0 pedidos", "1 pedido", "2 pedidos".
    auto* pedidos = texto(QStringLiteral("%1 pedido%2").arg(t.count).arg(t.count == 1 ? "" : "s"), 11,
                          FontWeight::medium, rol(theme::Rol::textoSecundario));
    pedidos->setObjectName(QStringLiteral("pedidosInforme"));
    auto* fondo = texto(QStringLiteral("Fondo: ") + core::formatMoney(_e.corte.fondoInicial), 11, FontWeight::medium,
                        rol(theme::Rol::textoSecundario));
    // `contado` separates "nothing was counted" from "counted zero". It is tested before the sign
    // below, so the 0.0 fallback of an uncounted shift is not presented as an exact match.
    const bool contado = _e.contado.has_value();
    const double diferencia = _e.diferencia.value_or(0.0);
    // Only the sign of the comparison is used. A shortage of 12.50 arrives as -12.50, gives a
    // negative sign and is formatted as '-' plus the positive amount, so the minus is written
    // once. A surplus gets '+'.
    const int signo = core::compararMontos(diferencia, 0);
    const QString textoDif = !contado     ? domain::kSinConteo
                             : signo == 0 ? QStringLiteral("Exacto (") + core::formatMoney(0) + u')'
                             : signo > 0  ? u'+' + core::formatMoney(diferencia)
                                          : u'-' + core::formatMoney(-diferencia);
    // The colour cases follow the same order as the text cases; a case added to one must be added
    // to the other.
    auto* dif = texto(textoDif, 11, FontWeight::bold,
                      !contado     ? rol(theme::Rol::textoSecundario)
                      : signo == 0 ? rol(theme::Rol::exitoFuerte)
                      : signo > 0  ? rol(theme::Rol::info)
                                   : rol(theme::Rol::peligroFuerte));
    dif->setObjectName(QStringLiteral("diferenciaInforme"));
    auto* cifras = new QHBoxLayout;
    cifras->setSpacing(12);
    cifras->addWidget(cifra(QStringLiteral("ventasInforme"), QStringLiteral("VENTAS TOTALES"), core::formatMoney(total),
                            rol(theme::Rol::textoPrincipal), pedidos),
                      1);
    cifras->addWidget(cifra(QStringLiteral("esperadoInforme"), QStringLiteral("EFECTIVO ESPERADO"),
                            core::formatMoney(_e.esperado), rol(theme::Rol::info), fondo),
                      1);
    cifras->addWidget(cifra(QStringLiteral("contadoInforme"), QStringLiteral("EFECTIVO CONTADO"),
                            contado ? core::formatMoney(*_e.contado) : domain::kSinConteo,
                            rol(theme::Rol::textoPrincipal), dif),
                      1);
    tc->addLayout(cifras);
    col->addWidget(tarjeta);

    auto* nota = texto(QStringLiteral("El reporte PDF incluye desglose por método de pago, arqueo de efectivo, "
                                      "entradas/salidas auditadas y firmas de auditoría."),
                       12, FontWeight::regular, rol(theme::Rol::textoSecundario));
    nota->setWordWrap(true);
    col->addWidget(nota);

    // The three action buttons are kept as members because setOcupado disables them together and
    // rewrites this one's label.
    _imprimir = caja::botonTexto(QStringLiteral("imprimirInforme"), QStringLiteral("Imprimir / Ver Informe PDF"),
                                 theme::css(theme::Rol::primario), theme::css(theme::Rol::textoInverso));
    _imprimir->setIcon(core::MaterialIcon("print").icon(20, rol(theme::Rol::textoInverso)));
    connect(_imprimir, &QPushButton::clicked, this, &InformeCorteCajaDialog::imprimir);
    col->addWidget(_imprimir);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    _guardar = caja::botonTexto(QStringLiteral("guardarInforme"), QStringLiteral("Guardar PDF"),
                                theme::css(theme::Rol::superficieApagada), theme::css(theme::Rol::textoPrincipal));
    _guardar->setIcon(core::MaterialIcon("download").icon(20, rol(theme::Rol::textoPrincipal)));
    connect(_guardar, &QPushButton::clicked, this, &InformeCorteCajaDialog::guardar);
    _compartir = caja::botonTexto(QStringLiteral("compartirInforme"), QStringLiteral("Compartir"),
                                  theme::css(theme::Rol::superficieApagada), theme::css(theme::Rol::textoPrincipal));
    _compartir->setIcon(core::MaterialIcon("share").icon(20, rol(theme::Rol::textoPrincipal)));
    connect(_compartir, &QPushButton::clicked, this, &InformeCorteCajaDialog::compartir);
    fila->addWidget(_guardar, 1);
    fila->addWidget(_compartir, 1);
    col->addLayout(fila);
}

// Returns at once, since open() does not wait for the dialog to finish. The dialog deletes itself
// when closed, so a caller that keeps the returned pointer beyond that needs a QPointer.
InformeCorteCajaDialog* InformeCorteCajaDialog::show(QWidget* contexto, const InformeCorteServicios& servicios,
                                                     const InformeCorteEntrada& entrada) {
    auto* d = new InformeCorteCajaDialog(servicios, entrada, contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->open();
    return d;
}

// Title, badge, file names and share subject all take the code from here, so they agree with one
// another.
QString InformeCorteCajaDialog::codigoTurno() const {
    return data::CorteCajaPdfService::shiftCode(_e.corte.idCorte);
}

// Calling an empty std::function throws, so a missing `negocio` service is checked first. No
// service and no business both give an empty name.
std::optional<QString> InformeCorteCajaDialog::nombreNegocio() const {
    const auto negocio = _s.negocio ? _s.negocio() : std::nullopt;
    return negocio ? std::optional(negocio->nombre) : std::nullopt;
}

// Builds an independent copy of the entry, which can be handed to another thread. The business is
// asked for on each call, while the rest comes from the entry fixed at construction.
data::ReporteCorteDatos InformeCorteCajaDialog::datosReporte() const {
    data::ReporteCorteDatos d;
    d.corte = _e.corte;
    d.nombreCaja = _e.nombreCaja;
    d.nombreOperador = _e.nombreOperador;
    d.movimientos = _e.movimientos;
    d.negocio = _s.negocio ? _s.negocio() : std::nullopt;
    d.numeroVentas = _e.totales.count;
    d.efectivo = _e.totales.efectivo;
    d.tarjeta = _e.totales.tarjeta;
    d.transferencia = _e.totales.transferencia;
    d.digital = _e.totales.digital;
    d.pagosDeVentas = _e.totales.pagosDeVentas;
    d.esperado = _e.esperado;
    d.contado = _e.contado;
    d.diferencia = _e.diferencia;
    return d;
}

// The flag and the buttons change together, so each setOcupado(true) needs a matching
// setOcupado(false) on success and on failure, or the actions stay blocked.
void InformeCorteCajaDialog::setOcupado(bool ocupado) {
    _ocupado = ocupado;
    for (auto* b : {_imprimir, _guardar, _compartir}) {
        b->setEnabled(!ocupado);
    }
    _imprimir->setText(ocupado ? QStringLiteral("Generando…") : QStringLiteral("Imprimir / Ver Informe PDF"));
}

// A callback can arrive after the dialog was hidden but before it is deleted. The message is then
// dropped, as there is no visible window to carry it.
void InformeCorteCajaDialog::avisarError(const QString& error) {
    if (isVisible()) {
        SnackBar::show(this, QStringLiteral("Error al procesar el reporte: ") + error, SnackBar::Kind::error);
    }
}

void InformeCorteCajaDialog::avisarGuardado(const QString& ruta) {
    if (!isVisible()) {
        return;
    }
    // Copied into the lambda so that "Abrir" does not reach through this dialog for the service.
    auto documentos = _s.documentos;
    // Stays until dismissed: the path is what the user came for.
    SnackBar::show(
        this, QStringLiteral("Guardado en: ") + ruta, SnackBar::Kind::info, QStringLiteral("Abrir"),
        [documentos, ruta] {
            if (documentos) {
                documentos->abrir(ruta);
            }
        },
        24 * 60 * 60 * 1000);
}

// Runs an action with the composed report: immediately when one is kept, otherwise after the
// background work finishes. Callers therefore cannot assume the action has run when this returns.
void InformeCorteCajaDialog::ejecutarAccion(Accion accion) {
    // Disabled buttons already stop clicks; this check also stops direct calls, so two
    // compositions cannot overlap.
    if (_ocupado) {
        return;
    }
    Haptics::light();
    // Printing and then saving composes once: the first press fills _reporte and the second reuses
    // it. A failed composition leaves it empty, so the next press tries again.
    if (_reporte) {
        accion(*_reporte);
        return;
    }
    setOcupado(true);
    // Uses the supplied generator when there is one, else the PDF service. It is held in a local
    // so the background task captures a copy instead of reading _s from another thread.
    auto generar = _s.generar ? _s.generar : [](const data::ReporteCorteDatos& d) {
        return data::CorteCajaPdfService::generateCortePdfBytes(d);
    };
    QPointer<InformeCorteCajaDialog> yo(this);
    // datosReporte() runs here, while the lambda is being created, so the task works on its own
    // data and does not touch the dialog's members.
    enSegundoPlano(
        this, [generar, datos = datosReporte()] { return generar(datos); },
        [yo, accion](Resultado<data::ReporteCortePdf> r) {
            if (!yo) {
                return;
            }
            // Released before the result is examined, so the buttons come back after an error too.
            yo->setOcupado(false);
            if (!r.ok()) {
                yo->avisarError(r.error);
                return;
            }
            ++yo->_composiciones;
            // Stored before the action runs, because the action receives a reference to the kept
            // report and not to the temporary result.
            yo->_reporte = *r.valor;
            accion(*yo->_reporte);
        });
}

void InformeCorteCajaDialog::imprimir() {
    // Capturing `this` directly holds because ejecutarAccion runs the action either within this
    // call or after checking its QPointer. The callback given to the print service outlives that
    // check and needs its own QPointer.
    ejecutarAccion([this](const data::ReporteCortePdf& reporte) {
        if (!_s.impresion) {
            avisarError(QStringLiteral("no hay impresión de documentos en este equipo"));
            return;
        }
        QPointer<InformeCorteCajaDialog> yo(this);
        _s.impresion->imprimirPdf(this, data::CorteCajaPdfService::documentoImpresion(reporte, datosReporte()),
                                  [yo](const std::optional<QString>& error) {
                                      if (yo && error) {
                                          yo->avisarError(*error);
                                      }
                                  });
    });
}

void InformeCorteCajaDialog::guardar() {
    ejecutarAccion([this](const data::ReporteCortePdf& reporte) {
        if (!_s.documentos) {
            avisarError(QStringLiteral("no se puede guardar en este equipo"));
            return;
        }
        // The time is taken when the action runs, not when the PDF was composed, so saving the
        // same kept report again passes a new time to the file name.
        const QString nombre = data::CorteCajaPdfService::nombreArchivoGuardado(codigoTurno(), nombreNegocio(),
                                                                                QDateTime::currentDateTime());
        QPointer<InformeCorteCajaDialog> yo(this);
        _s.documentos->guardar(this, nombre, reporte.bytes, [yo](const platform::SalidaDocumentos::Resultado& r) {
            if (!yo) {
                return;
            }
            // Three outcomes: a path is announced, an error text is shown, and a result with
            // neither ends silently.
            if (r.ruta) {
                yo->avisarGuardado(*r.ruta);
            } else if (!r.error.isEmpty()) {
                yo->avisarError(r.error);
            }
        });
    });
}

void InformeCorteCajaDialog::compartir() {
    ejecutarAccion([this](const data::ReporteCortePdf& reporte) {
        if (!_s.documentos) {
            avisarError(QStringLiteral("no se puede guardar en este equipo"));
            return;
        }
        const QString nombre =
            data::CorteCajaPdfService::nombreArchivoCompartido(codigoTurno(), QDateTime::currentDateTime());
        QPointer<InformeCorteCajaDialog> yo(this);
        // Sends the same kept bytes as saving does, with a subject line and a separate file name.
        // The result is handled as in guardar, so a returned path is announced with the option to
        // open it.
        _s.documentos->compartir(this, data::CorteCajaPdfService::asuntoCompartido(codigoTurno(), nombreNegocio()),
                                 nombre, QStringLiteral("pdf"), reporte.bytes,
                                 [yo](const platform::SalidaDocumentos::Resultado& r) {
                                     if (!yo) {
                                         return;
                                     }
                                     if (r.ruta) {
                                         yo->avisarGuardado(*r.ruta);
                                     } else if (!r.error.isEmpty()) {
                                         yo->avisarError(r.error);
                                     }
                                 });
    });
}

} // namespace korvel::ui
