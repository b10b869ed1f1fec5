/*
 * Settles one employee's payroll for a period: it shows the figures, has the payment authorised
 * and sends it, then reloads the data and prints the receipt. The figures come from calculo, which
 * redibujar displays and pagar freezes into an Envio. Paying waits for two answers, the attendance
 * evaluation and the pending tips. Control then runs from confirmar through the authorisation to
 * pagar, enviar and terminarConExito. While _enParte holds a payment the fields stay fixed and a
 * new click sends that same payroll again; while _procesando is set the dialog refuses to close.
 */
#include "app/presentation/screens/empleados/nominas/modal_liquidar_nomina.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/creditos_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/liquidacion_comun.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// The earliest day handed to the period picker; the latest is today.
const QDate kPrimerDia(2025, 1, 1);

// Empty, unreadable and non-finite texts count as 0, which suits the bonus and the extras. The
// deduction is not read with this, because there an empty field has a meaning of its own.
double numeroDe(const CampoMonto* campo) {
    bool ok = false;
    const double v = campo->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString fechaPeriodo(const QDateTime& t) {
    return t.date().toString(QStringLiteral("dd")) + u' ' + core::shortMonthName(t.date().month());
}

// Starts with no text; redibujar writes the amount. Word wrap is off so that a long amount stays
// on one line.
QLabel* cifra(const QString& nombre, Rol color = Rol::textoPrincipal, double tam = 14) {
    auto* l = kit::etiqueta({}, tam, FontWeight::bold, color, nombre);
    l->setWordWrap(false);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QHBoxLayout* filaCifra(const QString& etiqueta, QWidget* valor, Rol colorEtiqueta = Rol::textoSecundario,
                       FontWeight peso = FontWeight::medium) {
    auto* h = new QHBoxLayout;
    h->addWidget(kit::etiqueta(etiqueta, 13, peso, colorEtiqueta), 1);
    h->addWidget(valor);
    return h;
}

// The prefix goes into the placeholder, the tooltip and a property, never into the text, so "$ "
// or "-$ " cannot get in the way when the text is read as a number.
CampoMonto* campoMonto(const QString& nombre, const QString& prefijo) {
    auto* c = new CampoMonto;
    c->setObjectName(nombre);
    c->setMinimumHeight(42);
    c->setMaximumWidth(160);
    c->setAlignment(Qt::AlignRight);
    c->setProperty("prefijo", prefijo);
    c->setToolTip(prefijo.trimmed());
    c->setPlaceholderText(prefijo + QStringLiteral("0.00"));
    return c;
}

QLabel* seccion(const QString& texto) {
    return kit::etiqueta(texto, 11, FontWeight::extraBold, Rol::textoFuerte);
}

} // namespace

// The payroll id is drawn once, here, and not per attempt: every send from this dialog carries the
// same id, which is what lets a payment stored in part be completed and not duplicated.
ModalLiquidarNomina::ModalLiquidarNomina(ServiciosNominas servicios, std::optional<domain::EmpleadoCartera> cartera,
                                         domain::Empleado empleado, QString idNegocio, QString idUsuario,
                                         QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _cartera(std::move(cartera)), _empleado(std::move(empleado)),
      _idNegocio(std::move(idNegocio)), _idUsuario(std::move(idUsuario)), _idNomina(core::nuevoId()) {
    setObjectName(QStringLiteral("ModalLiquidarNomina"));
    setMinimumWidth(360);
    // The first period follows from the employee's pay period and the current time; elegirPeriodo
    // can replace it later.
    const auto periodo = nominas::periodoDePago(_empleado.periodoPago, core::Clock::now());
    _inicio = periodo.inicio;
    _fin = periodo.fin;

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(12);
    raiz->addWidget(kit::cabecera("payments", QStringLiteral("Liquidar Nómina"),
                                  _empleado.nombre + QStringLiteral(" • ") + domain::toWire(_empleado.rol).toUpper(),
                                  QStringLiteral("cerrarLiquidar"), &_cerrar, Rol::exito));
    connect(_cerrar, &QToolButton::clicked, this, &ModalLiquidarNomina::cerrar);

    auto* cuerpo = new QWidget;
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(12);
    _periodo = kit::botonSecundario({}, QStringLiteral("periodoLiquidar"));
    connect(_periodo, &QPushButton::clicked, this, &ModalLiquidarNomina::elegirPeriodo);
    col->addWidget(_periodo);
    // Both builders only create widgets and leave them without figures. They have to run before
    // the first redibujar, which writes to the labels they create.
    col->addWidget(construirPercepciones());
    col->addWidget(construirDeducciones());

    auto* netoCaja = tarjetaFormulario(QStringLiteral("cajaNeto"), Rol::exitoBorde);
    auto* n = new QHBoxLayout(netoCaja);
    n->setContentsMargins(14, 10, 14, 10);
    auto* netoTextos = new QVBoxLayout;
    netoTextos->addWidget(
        kit::etiqueta(QStringLiteral("TOTAL A PAGAR AL TRABAJADOR"), 11, FontWeight::extraBold, Rol::exitoTexto));
    netoTextos->addWidget(
        kit::etiqueta(QStringLiteral("Sueldo Neto Líquido"), 12, FontWeight::medium, Rol::textoSecundario));
    n->addLayout(netoTextos, 1);
    _neto = cifra(QStringLiteral("netoLiquidar"), Rol::exito, 22);
    n->addWidget(_neto);
    col->addWidget(netoCaja);

    auto* elecciones = new QHBoxLayout;
    auto* grupoCol = new QVBoxLayout;
    grupoCol->addWidget(seccion(QStringLiteral("Cuenta que Paga")));
    const auto& configuracion = _s.configuracion->configuracion();
    // The ERP service is optional here: without it there is no default group, the list is empty
    // and the payment goes out with no group.
    const std::optional<QString> predeterminado =
        _s.credito.erp
            ? _s.credito.erp->resolveDefaultGrupoId(configuracion ? configuracion->idGrupoPredeterminado : std::nullopt)
            : std::nullopt;
    const std::vector<domain::GrupoNegocio> sinGrupos;
    _grupo = liquidacion::comboGrupos(_s.credito.erp ? _s.credito.erp->grupos() : sinGrupos,
                                      nominas::grupoDeEmpleado(_empleado, predeterminado), QStringLiteral("grupoPaga"));
    grupoCol->addWidget(_grupo);
    auto* metodoCol = new QVBoxLayout;
    metodoCol->addWidget(seccion(QStringLiteral("Método de Pago")));
    _metodo = liquidacion::comboMetodo(QStringLiteral("metodoPago"));
    metodoCol->addWidget(_metodo);
    elecciones->addLayout(grupoCol, 1);
    elecciones->addLayout(metodoCol, 1);
    col->addLayout(elecciones);

    auto* imprimirFila = new QHBoxLayout;
    imprimirFila->addWidget(kit::etiqueta(QStringLiteral("Imprimir recibo térmico de nómina"), 13, FontWeight::semiBold,
                                          Rol::textoPrincipal),
                            1);
    _imprimir = new ToggleSwitch;
    _imprimir->setObjectName(QStringLiteral("imprimirRecibo"));
    _imprimir->setChecked(true);
    imprimirFila->addWidget(_imprimir);
    col->addLayout(imprimirFila);
    col->addStretch();
    raiz->addWidget(areaDesplazable(cuerpo), 1);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarLiquidar"));
    connect(_cancelar, &QPushButton::clicked, this, &ModalLiquidarNomina::cerrar);
    _confirmar =
        kit::botonPrincipal(QStringLiteral("Confirmar y Pagar"), QStringLiteral("confirmarLiquidar"), Rol::exito);
    _contenidoConfirmar = kit::contenidoConRueda(_confirmar);
    connect(_confirmar, &QPushButton::clicked, this, &ModalLiquidarNomina::confirmar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_confirmar, 1);
    raiz->addLayout(botones);

    for (QComboBox* c : {_grupo, _metodo}) {
        connect(c, &QComboBox::currentIndexChanged, this, &ModalLiquidarNomina::redibujar);
    }
    // The debt can change while the dialog is open. redibujar asks for it again through calculo,
    // so the deduction and the net amount follow.
    if (_s.credito.creditos) {
        connect(_s.credito.creditos.get(), &CreditosProvider::changed, this, &ModalLiquidarNomina::redibujar);
    }

    // The tips source answers at once; the line still reads "Consultando..." until it has.
    QPointer<ModalLiquidarNomina> yo(this);
    // Runs on the next turn of the event loop, after the constructor has returned. confirmar
    // refuses to go on until the flag set here has dropped.
    QTimer::singleShot(0, this, [yo] {
        if (yo) {
            yo->_propinas = NominasProvider::obtenerPropinasPendientes(yo->_empleado.id);
            yo->_cargandoPropinas = false;
            yo->redibujar();
        }
    });
    // Last in the constructor, because both calls end up writing to widgets from all over the
    // dialog, the confirm button included.
    evaluar();
    redibujar();
}

QWidget* ModalLiquidarNomina::construirPercepciones() {
    auto* caja = new QWidget;
    auto* col = new QVBoxLayout(caja);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    col->addWidget(seccion(QStringLiteral("PERCEPCIONES DEVENGADAS")));
    _base = cifra(QStringLiteral("sueldoBaseLiquidar"));
    col->addLayout(filaCifra(QStringLiteral("Sueldo Base:"), _base));
    _propinasTexto = cifra(QStringLiteral("propinasLiquidar"));
    col->addLayout(filaCifra(QStringLiteral("Propinas del POS:"), _propinasTexto));

    // The object name is what the #cajaBono rules in redibujar match; renaming it would lose the
    // box's colours.
    _cajaBono = new QWidget;
    _cajaBono->setObjectName(QStringLiteral("cajaBono"));
    _cajaBono->setAttribute(Qt::WA_StyledBackground);
    auto* b = new QHBoxLayout(_cajaBono);
    b->setContentsMargins(12, 10, 12, 10);
    auto* textos = new QVBoxLayout;
    textos->addWidget(kit::etiqueta(QStringLiteral("Bono de Puntualidad"), 13, FontWeight::bold, Rol::textoPrincipal));
    _motivoBono = kit::etiqueta({}, 11.5, FontWeight::medium, Rol::textoSecundario, u"motivoBono");
    textos->addWidget(_motivoBono);
    b->addLayout(textos, 1);
    _bono = campoMonto(QStringLiteral("bonoLiquidar"), QStringLiteral("$ "));
    // Once the user has typed a bonus, the evaluation no longer overwrites it. Choosing another
    // period clears the mark.
    connect(_bono, &CampoMonto::montoEditado, this, [this] {
        _bonoEditado = true;
        redibujar();
    });
    b->addWidget(_bono);
    col->addWidget(_cajaBono);

    _extras = campoMonto(QStringLiteral("extrasLiquidar"), QStringLiteral("$ "));
    connect(_extras, &CampoMonto::montoEditado, this, &ModalLiquidarNomina::redibujar);
    col->addLayout(filaCifra(QStringLiteral("Otros Bonos / Extras:"), _extras));
    _percepciones = cifra(QStringLiteral("totalPercepciones"), Rol::textoPrincipal, 15);
    col->addLayout(
        filaCifra(QStringLiteral("TOTAL PERCEPCIONES:"), _percepciones, Rol::textoPrincipal, FontWeight::bold));
    return caja;
}

QWidget* ModalLiquidarNomina::construirDeducciones() {
    auto* caja = new QWidget;
    auto* col = new QVBoxLayout(caja);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(seccion(QStringLiteral("DEDUCCIONES Y CRÉDITOS")), 1);
    _insigniaDeuda = kit::etiqueta({}, 11, FontWeight::bold, Rol::avisoTexto, u"insigniaDeuda");
    _insigniaDeuda->setWordWrap(false);
    cabeza->addWidget(_insigniaDeuda);
    col->addLayout(cabeza);

    // This block and the _sinDeuda text below are both built once; redibujar shows exactly one of
    // them, depending on whether there is a debt.
    _conDeuda = new QWidget;
    auto* d = new QVBoxLayout(_conDeuda);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(6);
    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(
        kit::etiqueta(QStringLiteral("Descuento de Préstamo / Vales:"), 13, FontWeight::semiBold, Rol::textoPrincipal));
    _subDescuento = kit::etiqueta({}, 11.5, FontWeight::medium, Rol::textoSecundario, u"subDescuento");
    textos->addWidget(_subDescuento);
    fila->addLayout(textos, 1);
    _deduccion = campoMonto(QStringLiteral("deduccionManual"), QStringLiteral("-$ "));
    connect(_deduccion, &CampoMonto::montoEditado, this, &ModalLiquidarNomina::redibujar);
    fila->addWidget(_deduccion);
    d->addLayout(fila);
    _restante = cifra(QStringLiteral("saldoRestante"), Rol::aviso);
    d->addLayout(filaCifra(QStringLiteral("Saldo pendiente tras esta nómina (se imprime en ticket):"), _restante));
    col->addWidget(_conDeuda);
    _sinDeuda = kit::etiqueta(QStringLiteral("El colaborador no tiene créditos ni deudas pendientes."), 12.5,
                              FontWeight::medium, Rol::textoSecundario, u"sinDeuda");
    col->addWidget(_sinDeuda);
    _deducciones = cifra(QStringLiteral("totalDeducciones"), Rol::peligro, 15);
    col->addLayout(
        filaCifra(QStringLiteral("TOTAL DEDUCCIONES:"), _deducciones, Rol::textoPrincipal, FontWeight::bold));
    return caja;
}

// Works out the payroll from the fields, the tips and the current debt without changing anything,
// so it can be called as often as needed. The display, the authorisation text and the payment all
// use it, which keeps them on the same rules.
domain::CalculoNomina ModalLiquidarNomina::calculo() const {
    domain::EntradaCalculoNomina entrada;
    // A salary balance still pending is paid in place of the full base: with 400 pending the base
    // becomes 400. Otherwise the entry is left unset and the calculation settles the base from the
    // employee.
    if (_empleado.saldoSueldoPendiente > 0) {
        entrada.sueldoBase = _empleado.saldoSueldoPendiente;
    }
    entrada.bonoPuntualidad = numeroDe(_bono);
    entrada.propinas = _propinas;
    entrada.deudaActual = _s.credito.creditos ? _s.credito.creditos->saldoDeudaTotalEmpleado(_empleado) : 0.0;
    entrada.percepcionesExtra = numeroDe(_extras);
    // An empty field leaves deduccionManual unset and the deduction is worked out automatically. A
    // typed "0" is different: it is passed on as a deduction of 0, so nothing is withheld this
    // time.
    const QString manual = _deduccion->text().trimmed();
    bool ok = false;
    const double valor = manual.toDouble(&ok);
    if (!manual.isEmpty() && ok && std::isfinite(valor)) {
        entrada.deduccionManual = valor;
    }
    return NominasProvider::calcularNominaAutomatica(_empleado, entrada);
}

// Asks for the period's attendance and turns it into a bonus. The redibujar at the start disables
// the confirm button and shows the waiting text until the answer arrives.
void ModalLiquidarNomina::evaluar() {
    _evaluando = true;
    // Numbers each request so that a late answer is recognised. If request 1 is pending when a new
    // period starts request 2, the answer to 1 finds the counter at 2 and is dropped; _evaluando
    // stays set until the answer to 2.
    const int generacion = ++_generacionEvaluacion;
    redibujar();
    QPointer<ModalLiquidarNomina> yo(this);
    esperarFuturo(this,
                  _s.asistencias->consultarAsistenciasParaNomina(_idNegocio, _inicio.date(), _fin.date(), _empleado.id),
                  [yo, generacion](const Resultado<std::vector<domain::AsistenciaEmpleado>>& r) {
                      if (!yo || generacion != yo->_generacionEvaluacion) {
                          return; // a newer period asked again
                      }
                      // Dropped before the result is looked at, so a failed query is logged but
                      // does not block the payment: the bonus field can still be filled by hand.
                      yo->_evaluando = false;
                      if (!r.ok()) {
                          qWarning().noquote() << "[ModalLiquidarNomina] Error evaluando puntualidad: " + r.error;
                          yo->redibujar();
                          return;
                      }
                      // The end of the period comes before its start in this call; both are dates
                      // of the same type, so swapping them would still compile.
                      yo->_evaluacion = domain::EvaluadorPuntualidadNomina::evaluar(
                          *r.valor, yo->_s.configuracion->configuracion(), yo->_empleado, yo->_fin, yo->_inicio);
                      // The evaluated bonus reaches the totals only through this field, since
                      // calculo reads the text and not _evaluacion. That is why it must be written
                      // before redibujar.
                      if (!yo->_bonoEditado) {
                          yo->_bono->setText(core::formatFixed(yo->_evaluacion->bonoGanado, 2));
                      }
                      yo->redibujar();
                  });
}

// The period is part of the stored payroll, so it cannot change during a send or while a payment
// stored in part waits to be completed.
void ModalLiquidarNomina::elegirPeriodo() {
    if (_procesando || _enParte) {
        return;
    }
    QPointer<ModalLiquidarNomina> yo(this);
    SelectorRangoFechas::elegir(this, QStringLiteral("Periodo de la nómina"), {_inicio.date(), _fin.date()}, kPrimerDia,
                                core::Clock::now().date(), [yo](std::optional<RangoFechas> rango) {
                                    // No range means that the picker was left without choosing,
                                    // and the period stays as it was.
                                    if (!yo || !rango) {
                                        return;
                                    }
                                    // The range runs from 00:00:00 on the first day to 23:59:59 on
                                    // the last, so the closing day belongs to the period in full.
                                    yo->_inicio = QDateTime(rango->desde, QTime(0, 0));
                                    yo->_fin = QDateTime(rango->hasta, QTime(23, 59, 59));
                                    // Must come before evaluar: a bonus typed for the old period
                                    // would otherwise stay in the field and be paid for the new
                                    // one.
                                    yo->_bonoEditado = false;
                                    yo->evaluar();
                                });
}

// Recomputes the payroll and rewrites every figure. It writes to the fields' placeholders but not
// to their texts, so it can run on each keystroke without disturbing what is being typed.
void ModalLiquidarNomina::redibujar() {
    const domain::CalculoNomina c = calculo();
    const QString periodo = QStringLiteral("%1 al %2").arg(fechaPeriodo(_inicio), fechaPeriodo(_fin));
    _periodo->setText(QStringLiteral("Periodo: ") + periodo);
    _base->setText(core::formatMoney(c.sueldoBase));
    _propinasTexto->setText(_cargandoPropinas ? QStringLiteral("Consultando...") : core::formatMoney(_propinas));
    // While a new answer is awaited the earlier evaluation is still stored, so the flag keeps the
    // box from showing its lost bonus for the new period.
    const bool perdido = !_evaluando && _evaluacion && _evaluacion->bonoPerdido;
    if (_evaluando) {
        _motivoBono->setText(QStringLiteral("Evaluando asistencias del periodo..."));
    } else if (_evaluacion && !_evaluacion->motivo.isEmpty()) {
        // The counts of the line are the period's: it says which days they cover, as the week's matrix does.
        // The period wraps as one piece.
        _motivoBono->setText(_evaluacion->reglaActiva ? _evaluacion->motivo + QStringLiteral(" · ") +
                                                            QString(periodo).replace(u' ', QChar(0x00A0))
                                                      : _evaluacion->motivo);
    } else {
        _motivoBono->setText(QStringLiteral("Regla inactiva"));
    }
    _cajaBono->setProperty("bonoPerdido", perdido);
    _cajaBono->setStyleSheet(perdido ? theme::hoja("#cajaBono { background: @naranjaFondo; border: 1px solid "
                                                   "@naranjaBorde; border-radius: 12px; }")
                                     : theme::hoja("#cajaBono { background: @exitoFondo; border: 1px solid "
                                                   "@exitoBorde; border-radius: 12px; }"));
    _percepciones->setText(core::formatMoney(c.totalPercepciones));

    const double deuda = c.saldoDeudorAnterior;
    const bool conDeuda = deuda > 0;
    _insigniaDeuda->setVisible(conDeuda);
    _insigniaDeuda->setText(QStringLiteral("Deuda: ") + core::formatMoney(deuda));
    _conDeuda->setVisible(conDeuda);
    _sinDeuda->setVisible(!conDeuda);
    if (conDeuda) {
        const auto cuenta = _s.credito.creditos ? _s.credito.creditos->buscarCuentaPorCobrarEmpleado(_empleado)
                                                : std::optional<domain::CreditoCliente>();
        // Counts only what is still open: pending vouchers, and tickets whose balance is above
        // zero as compararMontos sees it. Two vouchers and three tickets, one of them settled,
        // give "2 vale(s) y 2 ticket(s)".
        int vales = 0;
        int tickets = 0;
        if (cuenta) {
            for (const auto& v : cuenta->vales) {
                vales += v.esPendiente() ? 1 : 0;
            }
            for (const auto& d : cuenta->deudas) {
                tickets += core::compararMontos(d.saldoPendiente, 0.0) > 0 ? 1 : 0;
            }
        }
        // There is a debt but no open voucher or ticket to count, so the line shows the suggested
        // maximum and the employee's cap instead.
        if (vales == 0 && tickets == 0) {
            _subDescuento->setText(
                QStringLiteral("Máximo sugerido: %1 (%2%)")
                    .arg(core::formatMoney(c.maxRetenible), QString::number(_empleado.topeRetencion, 'f', 0)));
        } else {
            _subDescuento->setText(
                QStringLiteral("%1 vale(s) y %2 ticket(s) (se liquidan del más antiguo al más nuevo)")
                    .arg(vales)
                    .arg(tickets));
        }
        // With the field empty the placeholder is the automatic deduction, so the user sees the
        // amount that will be withheld if nothing is typed.
        _deduccion->setPlaceholderText(core::formatFixed(c.deduccionPrestamo, 2));
        _restante->setText(core::formatMoney(c.saldoDeudorRestante));
    }
    _deducciones->setText(u'-' + core::formatMoney(c.totalDeducciones));
    _neto->setText(core::formatMoney(c.sueldoNeto));

    // Both waits hold the button back, because the bonus and the tips enter the total and paying
    // early would leave them out.
    const bool esperando = _evaluando || _cargandoPropinas;
    _confirmar->setEnabled(!_procesando && !esperando);
    _confirmar->setToolTip(esperando ? QStringLiteral("Evaluando asistencias del periodo...") : QString());
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

// The order is fixed: pending answers first, then a payment waiting to be completed, then the
// question about an overlapping payroll, then the authorisation. Nothing is sent or stored in
// _enParte before pagar.
void ModalLiquidarNomina::confirmar() {
    if (_procesando || _evaluando || _cargandoPropinas) {
        return;
    }
    if (_enParte) {
        enviar(); // the payment stored in part: the same payroll again, no new question
        return;
    }
    const auto cruzada = nominas::nominaQueSeCruza(_s.nominas->nominas(), _empleado.id, _inicio, _fin, _idNomina);
    // Made into text here, for the authorisation message alone; pagar works out the figures again
    // when it runs.
    const QString neto = core::formatMoney(calculo().sueldoNeto);
    QPointer<ModalLiquidarNomina> yo(this);
    // Used in two ways, called directly or after the user accepts the overlap question. It holds
    // only a QPointer because the dialog may be gone by the time that question is answered.
    auto autorizarYPagar = [yo, neto] {
        if (!yo) {
            return;
        }
        // The id that comes back is the payer's, which need not be _idUsuario: it is the PIN's
        // owner when a PIN was asked. It is stored in the payroll as idUsuario.
        liquidacion::autorizar(
            yo, yo->_s, yo->_idUsuario, QStringLiteral("Autorizar Pago de Nómina"),
            QStringLiteral("Ingresa tu PIN de 6 dígitos para liquidar a %1.").arg(yo->_empleado.nombre),
            QStringLiteral("Neto a pagar: ") + neto, [yo](const QString& idUsuario) {
                if (yo) {
                    yo->pagar(idUsuario);
                }
            });
    };
    if (!cruzada) {
        autorizarYPagar();
        return;
    }
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarNominaCruzada");
    c.nombreNo = QStringLiteral("noPagarCruzada");
    c.nombreSi = QStringLiteral("pagarCruzada");
    c.titulo = QStringLiteral("Nómina ya pagada");
    c.texto = nominas::preguntaNominaCruzada(_empleado.nombre, *cruzada);
    c.textoSi = QStringLiteral("Pagar de todos modos");
    c.colorSi = theme::color(Rol::aviso);
    confirmarAccion(this, c, autorizarYPagar);
}

// Freezes the figures, the choices and the payer into an Envio, then sends it. From here on a
// retry uses this copy and does not read the fields again.
void ModalLiquidarNomina::pagar(const QString& idUsuario) {
    if (_procesando) {
        return;
    }
    const domain::CalculoNomina c = calculo();
    // The fallback is a temporary vector; binding the result to a const reference keeps it alive
    // until the function ends.
    const auto& grupos = _s.credito.erp ? _s.credito.erp->grupos() : std::vector<domain::GrupoNegocio>();
    const std::optional<QString> idGrupo = liquidacion::grupoElegido(_grupo);
    // With the first entry chosen idGrupo stays none, and only the name is filled in: the first
    // group's name when there are groups, kNombreMatriz when there are none.
    QString nombreGrupo = nominas::kNombreMatriz;
    if (idGrupo) {
        nombreGrupo = nominas::nombreGrupo(grupos, idGrupo);
    } else if (!grupos.empty()) {
        nombreGrupo = grupos.front().nombre;
    }
    // Read once, so that the payment date and the creation date are identical.
    const QDateTime ahora = core::Clock::now();
    Envio envio;
    domain::Nomina& n = envio.nomina;
    n.idNomina = _idNomina;
    n.idNegocio = _idNegocio;
    n.idEmpleado = _empleado.id;
    n.idGrupo = idGrupo;
    n.idUsuario = idUsuario;
    n.fechaInicio = _inicio;
    n.fechaFin = _fin;
    n.fechaPago = ahora;
    n.creadoEn = ahora;
    n.sueldoBase = c.sueldoBase;
    // The pending salary balance that these figures were worked out from travels with the payroll,
    // next to the base derived from it.
    n.saldoSueldoLeido = _empleado.saldoSueldoPendiente;
    n.propinas = c.propinas;
    n.bonoPuntualidad = c.bonoPuntualidad;
    n.percepcionesExtra = c.percepcionesExtra;
    n.totalPercepciones = c.totalPercepciones;
    n.deduccionPrestamos = c.deduccionPrestamo;
    n.deduccionesExtra = c.deduccionesExtra;
    n.totalDeducciones = c.totalDeducciones;
    n.sueldoNeto = c.sueldoNeto;
    n.saldoDeudaAnterior = c.saldoDeudorAnterior;
    n.saldoDeudaRestante = c.saldoDeudorRestante;
    // Without an evaluation, for instance when the first attendance query failed, the summary
    // keeps its default and the payment still goes ahead.
    if (_evaluacion) {
        n.resumenAsistencia = _evaluacion->toAuditJson();
    }
    n.metodoPago = _metodo->currentData().toString();
    n.nombreEmpleado = _empleado.nombre;
    n.telefono = _empleado.telefono;
    n.rol = domain::toWire(_empleado.rol);
    // nombre carries the name of the paying group; the employee's own name is in nombreEmpleado.
    n.nombre = nombreGrupo;
    envio.deduccion = c.deduccionPrestamo;
    // The provider's current portfolio is preferred, as it may have changed since the dialog
    // opened; the one given to the constructor serves only when the provider has none.
    std::optional<domain::EmpleadoCartera> cartera =
        _s.credito.creditos ? _s.credito.creditos->buscarCarteraEmpleado(_empleado.id) : std::nullopt;
    if (!cartera) {
        cartera = _cartera;
    }
    if (cartera) {
        // Subtracted in whole cents to avoid binary remainders: charges of 500.10 and payments of
        // 200.05 give 50010 - 20005 = 30005, that is 300.05. Payments above the charges count as
        // no balance.
        const double saldo =
            core::desdeCentavos(core::aCentavos(cartera->totalCargos) - core::aCentavos(cartera->totalAbonos));
        envio.saldoCreditoPersonal = saldo > 0 ? saldo : 0.0;
    }
    _enParte = envio; // held until the answer says whether it must be sent again as it is
    enviar();
}

// Sends what _enParte holds, for a first attempt and for a retry alike. The receivable account is
// looked up afresh each time, while the payroll and its amounts stay as pagar left them.
void ModalLiquidarNomina::enviar() {
    if (!_enParte || _procesando) {
        return;
    }
    ocupado(true);
    // A copy, so the arguments do not depend on _enParte, which the answer may clear.
    const Envio envio = *_enParte;
    const auto cuenta = _s.credito.creditos ? _s.credito.creditos->buscarCuentaPorCobrarEmpleado(_empleado)
                                            : std::optional<domain::CreditoCliente>();
    QPointer<ModalLiquidarNomina> yo(this);
    esperarFuturo(
        _s.nominas.get(),
        _s.nominas->liquidarNomina(cuenta, _idNegocio, envio.nomina, envio.deduccion, envio.saldoCreditoPersonal),
        [yo](const Resultado<domain::LiquidacionNomina>& r) {
            if (!yo) {
                return;
            }
            if (!r.ok()) {
                // Has to come before ocupado(false), which reads _enParte: cleared, the fields
                // open again and the button keeps its usual text; still set, they stay fixed and
                // the button reads "Reintentar".
                if (!liquidacion::aplicadoEnParte(r.fallo)) {
                    yo->_enParte.reset(); // nothing stored: the figures may change, the id stays
                }
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("Error al liquidar nómina: ") + r.error, SnackBar::Kind::error);
                return;
            }
            // _procesando is left set on success, so the dialog stays locked until the reload has
            // finished and the same payroll cannot be sent twice.
            yo->terminarConExito(r.valor->nomina);
        });
}

// The debt before and after is taken from the payment that was sent, and from the returned payroll
// only if none is held. The later debt is raised to 0 if negative, so the receipt shows no debt
// below zero.
void ModalLiquidarNomina::terminarConExito(const domain::Nomina& pagada) {
    const double antes = _enParte ? _enParte->nomina.saldoDeudaAnterior : pagada.saldoDeudaAnterior;
    double despues = _enParte ? _enParte->nomina.saldoDeudaRestante : pagada.saldoDeudaRestante;
    despues = std::max(0.0, despues);
    // The switch is read before the reload, so moving it meanwhile does not change whether the
    // receipt is printed.
    const bool imprimir = _imprimir->isChecked();
    QPointer<ModalLiquidarNomina> yo(this);
    QPointer<QWidget> ventana = window();
    // The receipt goes through the dialog's own services: a copy held here would keep every provider alive
    // while the reload runs, past a program that closes meanwhile.
    liquidacion::recargarTrasPago(
        _s.nominas.get(), _s, _idNegocio,
        [yo, ventana, pagada, antes, despues, imprimir](const std::optional<QString>& error) {
            // Printing comes before closing because it needs the dialog's services and the dialog
            // as its context. If the dialog is already gone no receipt is printed.
            if (yo && imprimir && yo->_s.imprimir) {
                liquidacion::imprimirRecibo(yo->_s.nominas.get(), yo->_s, yo, QStringLiteral("Recibo de Nómina"),
                                            pagada, antes, despues);
            }
            if (yo) {
                // Must be cleared first: cerrar returns at once while _procesando is set, and the
                // dialog would stay open.
                yo->_procesando = false;
                yo->cerrar();
            }
            // Outside the test on yo, so the success is announced even if the dialog has gone. An
            // error here belongs to the reload; the payment itself is done.
            liquidacion::avisarPago(ventana, QStringLiteral("Nómina liquidada y egreso asentado en el ERP con éxito."),
                                    error);
        });
}

// Sets the lock for a send and releases it afterwards. Closing depends only on si, so after a
// failure the dialog can be closed even though a payment stored in part still holds its fields.
void ModalLiquidarNomina::ocupado(bool si) {
    _procesando = si;
    _cerrar->setEnabled(!si);
    _cancelar->setEnabled(!si);
    _contenidoConfirmar->setCurrentIndex(si ? 1 : 0);
    // A payment stored in part is completed with what was sent: nothing can be changed until then.
    const bool fijo = si || _enParte.has_value();
    // The element type is spelled out because the widgets are of different classes, and a plain
    // braced list would find no common type.
    for (QWidget* w : std::initializer_list<QWidget*>{_periodo, _bono, _extras, _deduccion, _grupo, _metodo}) {
        w->setEnabled(!fijo);
    }
    if (auto* texto = qobject_cast<QLabel*>(_contenidoConfirmar->widget(0))) {
        // "Reintentar" shows only when a payment is held and no send is running. During the send
        // the stack is on page 1, so this label is hidden.
        texto->setText(_enParte && !si ? QStringLiteral("Reintentar") : QStringLiteral("Confirmar y Pagar"));
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
    // The confirm button is not set above: redibujar enables it, and it needs the new _procesando
    // to do so.
    redibujar();
}

// Refuses during a send, so the user is still there to see the result and to retry if it fails.
void ModalLiquidarNomina::cerrar() {
    if (_procesando) {
        return;
    }
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

ModalLiquidarNomina* ModalLiquidarNomina::mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                                  const std::optional<domain::EmpleadoCartera>& cartera,
                                                  const domain::Empleado& empleado, const QString& idNegocio,
                                                  const QString& idUsuario) {
    // A tap outside does not close this one, so that typed amounts and a payment waiting to be
    // completed are not lost by accident.
    auto* modal = new ModalLiquidarNomina(servicios, cartera, empleado, idNegocio, idUsuario);
    liquidacion::abrirDialogoNomina(contexto, modal, 520, false);
    // The redraws in the constructor ran before the dialog was in a sheet; this one finds it and
    // fits it to the content.
    modal->redibujar();
    return modal;
}

} // namespace korvel::ui
