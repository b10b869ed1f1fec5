/*
 * Builds the form that sets the weekly payroll cut-off day and starts or restarts the accrual
 * period, saving through the configuration provider. The chosen day lives in _diaCorte: the
 * constructor seeds it from the stored configuration, the day chips change it and actualizar()
 * paints it back. Both save buttons end in guardar(), which locks the form and chains three
 * asynchronous steps: store the period, sync the payroll accrual, reload the employees. An error
 * in the first step unlocks the form for another try; otherwise the form closes and a snack bar
 * confirms the change.
 */
#include "app/presentation/screens/empleados/nominas/modal_periodo_nomina_config.h"

#include "app/core/theme/material_icon.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/liquidacion_comun.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// Monday first: day d, from 1 to 7, reads kChips[d - 1], so day 6 shows "Sáb". The accents are why
// the constructor decodes the texts with fromUtf8.
const char* const kChips[] = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};

} // namespace

ModalPeriodoNominaConfig::ModalPeriodoNominaConfig(ServiciosNominas servicios, QString idNegocio, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("ModalPeriodoNominaConfig"));
    setMinimumWidth(360);
    setMaximumWidth(520);
    const auto& configuracion = _s.configuracion->configuracion();
    _diaCorte = configuracion ? configuracion->diaCorteNomina : 6;
    // A stored day outside 1 to 7 falls back to 6, as a missing configuration does. Without this,
    // a stored 0 would leave no chip marked and guardar() would send it on.
    if (_diaCorte < 1 || _diaCorte > 7) {
        _diaCorte = 6;
    }

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(22, 18, 22, 20);
    col->setSpacing(14);
    col->addWidget(kit::cabecera("event_repeat", QStringLiteral("Periodo Semanal de Nómina"),
                                 QStringLiteral("Cada semana tras el corte se acumula automáticamente el sueldo."),
                                 QStringLiteral("cerrarPeriodo"), &_cerrar, Rol::primario));
    connect(_cerrar, &QToolButton::clicked, this, &ModalPeriodoNominaConfig::cerrar);

    auto* estado = new QHBoxLayout;
    _iconoEstado = new QLabel;
    _iconoEstado->setFixedSize(22, 22);
    estado->addWidget(_iconoEstado);
    _estado = kit::etiqueta({}, 13, FontWeight::semiBold, Rol::textoPrincipal, u"estadoPeriodo");
    estado->addWidget(_estado, 1);
    col->addLayout(estado);

    col->addWidget(
        kit::etiqueta(QStringLiteral("DÍA DE CORTE DE PAGOS SEMANAL"), 11, FontWeight::extraBold, Rol::textoFuerte));
    auto* chips = new QHBoxLayout;
    chips->setSpacing(6);
    // The chips are appended in day order, so _dias[d - 1] is the chip of day d; actualizar()
    // counts on that.
    for (int d = 1; d <= 7; ++d) {
        auto* chip = botonEleccion(QString::fromUtf8(kChips[d - 1]), QStringLiteral("dia_%1").arg(d), Rol::primario);
        chip->setMinimumHeight(44);
        // A click changes only the pending day; nothing is stored until guardar() runs.
        connect(chip, &QPushButton::clicked, this, [this, d] {
            _diaCorte = d;
            actualizar();
        });
        chips->addWidget(chip, 1);
        _dias.push_back(chip);
    }
    col->addLayout(chips);

    auto* fila = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(kit::etiqueta(QStringLiteral("Reiniciar saldos acumulados a $0.00 al reiniciar"), 14,
                                    FontWeight::semiBold, Rol::textoPrincipal));
    textos->addWidget(kit::etiqueta(QStringLiteral("Útil si empiezas un ciclo limpio desde hoy."), 12,
                                    FontWeight::regular, Rol::textoSecundario));
    fila->addLayout(textos, 1);
    _reiniciarSaldos = new ToggleSwitch;
    _reiniciarSaldos->setObjectName(QStringLiteral("reiniciarSaldos"));
    // Starts on when no period has a start date yet, and off when one is running, so a restart
    // asks for the balances to be cleared only if the user turns it on. It is set just once, here,
    // so later refreshes keep the user's choice.
    _reiniciarSaldos->setChecked(!configuracion || !configuracion->fechaInicioNomina);
    fila->addWidget(_reiniciarSaldos, 0, Qt::AlignVCenter);
    col->addLayout(fila);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    botones->addStretch();
    _soloDia = kit::botonSecundario(QStringLiteral("Solo cambiar día"), QStringLiteral("soloCambiarDia"));
    connect(_soloDia, &QPushButton::clicked, this, [this] { guardar(false); });
    _principal =
        kit::botonPrincipal(QStringLiteral("Iniciar Periodo"), QStringLiteral("reiniciarPeriodo"), Rol::primario);
    _principal->setMinimumWidth(190);
    _contenidoPrincipal = kit::contenidoConRueda(_principal);
    connect(_principal, &QPushButton::clicked, this, [this] { guardar(true); });
    botones->addWidget(_soloDia);
    botones->addWidget(_principal);
    col->addLayout(botones);

    // A configuration change refreshes the status and buttons but does not reread the cut-off day,
    // so a day picked and not yet saved survives.
    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &ModalPeriodoNominaConfig::actualizar);
    // Must come after all the widgets exist, because it uses them without null checks.
    actualizar();
}

void ModalPeriodoNominaConfig::actualizar() {
    const auto& configuracion = _s.configuracion->configuracion();
    const bool iniciado = configuracion && configuracion->fechaInicioNomina;
    if (iniciado) {
        const QDateTime t = configuracion->fechaInicioNomina->toLocalTime();
        _estado->setText(QStringLiteral("Contando desde: %1 %2 %3, %4")
                             .arg(t.date().toString(QStringLiteral("dd")), core::shortMonthName(t.date().month()),
                                  QString::number(t.date().year()), t.time().toString(QStringLiteral("HH:mm"))));
        _iconoEstado->setPixmap(core::MaterialIcon("check_circle").pixmap(20, theme::color(Rol::exito)));
    } else {
        _estado->setText(QStringLiteral("Periodo sin iniciar. Inicia el conteo para acumular deudas semanales."));
        _iconoEstado->setPixmap(core::MaterialIcon("error_outline").pixmap(20, theme::color(Rol::aviso)));
    }
    for (int d = 1; d <= 7; ++d) {
        // Qt ignores setChecked() on a button that is not checkable, so this comes first. A click
        // also toggles a checkable button by itself: pressing the chosen day again would unmark
        // it, and the next line marks it back.
        _dias[static_cast<std::size_t>(d - 1)]->setCheckable(true);
        _dias[static_cast<std::size_t>(d - 1)]->setChecked(d == _diaCorte);
    }
    // Changing only the day keeps the running start date, so the button is offered only once there
    // is one.
    _soloDia->setVisible(iniciado);
    if (auto* texto = qobject_cast<QLabel*>(_contenidoPrincipal->widget(0))) {
        texto->setText(iniciado ? QStringLiteral("Reiniciar desde Hoy") : QStringLiteral("Iniciar Periodo"));
    }
    // The status text and the visible buttons may have changed the height. The first call, from
    // the constructor, comes before mostrar() opens the sheet, hence the null check.
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

void ModalPeriodoNominaConfig::guardar(bool reiniciar) {
    if (_guardando) {
        return;
    }
    const auto& configuracion = _s.configuracion->configuracion();
    const QDateTime ahora = core::Clock::now();
    // A restart counts from now; a day-only change keeps the stored start, or uses now if there is
    // none. With a start of 3 March, saving day 5 alone on 20 March sends day 5 and 3 March.
    const QDateTime inicio =
        reiniciar ? ahora
                  : (configuracion && configuracion->fechaInicioNomina ? *configuracion->fechaInicioNomina : ahora);
    // The switch counts only for a restart: "Solo cambiar día" sends false even when it is on.
    const bool reiniciarSaldos = reiniciar && _reiniciarSaldos->isChecked();
    const int dia = _diaCorte;
    ocupado(true);
    // The form may be destroyed before the futures finish. The callbacks therefore work on copies
    // of the services, id and day, and reach the widgets through QPointers, which become null on
    // deletion.
    QPointer<ModalPeriodoNominaConfig> yo(this);
    QPointer<QWidget> ventana = window();
    const ServiciosNominas s = _s;
    const QString id = _idNegocio;
    alTerminarFuturo(
        _s.configuracion.get(), _s.configuracion->reiniciarPeriodoNomina(dia, inicio, id, reiniciarSaldos),
        [yo, ventana, s, id, dia, reiniciar](const std::optional<QString>& error) {
            // Only this first step can stop the chain: the accrual is not synced, and the form
            // stays open with its choices.
            if (error) {
                if (yo) {
                    yo->ocupado(false);
                    SnackBar::show(yo, QStringLiteral("Error al configurar periodo: ") + *error, SnackBar::Kind::error);
                }
                return;
            }
            // The accrual and the staff reload keep their own failures.
            esperarFuturo(s.nominas.get(), s.nominas->sincronizarDevengoNomina(id),
                          [yo, ventana, s, id, dia, reiniciar](const Resultado<int>&) {
                              alTerminarFuturo(
                                  s.empleados.get(), s.empleados->cargarEmpleados(id),
                                  [yo, ventana, dia, reiniciar](const std::optional<QString>&) {
                                      if (yo) {
                                          // Clears just the flag; the controls stay disabled while
                                          // the form closes.
                                          yo->_guardando = false;
                                          yo->cerrar();
                                      }
                                      // Checked apart from the form, so the confirmation still
                                      // appears if the form is already gone but its window
                                      // remains.
                                      if (ventana) {
                                          const QString nombre = nominas::nombreDiaCorte(dia);
                                          SnackBar::show(
                                              ventana,
                                              reiniciar ? QStringLiteral("Periodo semanal iniciado (%1).").arg(nombre)
                                                        : QStringLiteral("Día de corte actualizado a %1.").arg(nombre),
                                              SnackBar::Kind::success, 4000);
                                      }
                                  });
                          });
        });
}

// Locks or unlocks every control together with the sheet's own dismissal, so the user cannot leave
// halfway through a save. Page 1 of the main button's stack shows while busy, page 0 holds its
// label.
void ModalPeriodoNominaConfig::ocupado(bool si) {
    _guardando = si;
    _cerrar->setEnabled(!si);
    for (QPushButton* d : _dias) {
        d->setEnabled(!si);
    }
    _reiniciarSaldos->setEnabled(!si);
    _soloDia->setEnabled(!si);
    _principal->setEnabled(!si);
    _contenidoPrincipal->setCurrentIndex(si ? 1 : 0);
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->setDismissible(!si);
    }
}

// Does nothing when the form is not inside a sheet.
void ModalPeriodoNominaConfig::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

ModalPeriodoNominaConfig* ModalPeriodoNominaConfig::mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                                            const QString& idNegocio) {
    auto* modal = new ModalPeriodoNominaConfig(servicios, idNegocio);
    liquidacion::abrirDialogoNomina(contexto, modal, 520, true);
    return modal;
}

} // namespace korvel::ui
