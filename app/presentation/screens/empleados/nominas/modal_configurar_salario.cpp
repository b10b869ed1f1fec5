/*
 * Fills a form from a copy of one employee, checks what was typed and stores it as a
 * ConfiguracionSalarial through the payroll provider. The values stay in the widgets until guardar
 * reads them, except the deduction cap, which lives in _topeRetencion so that a value between the
 * slider's steps survives. Saving takes two awaited steps: the settings go out first, then the
 * staff list is loaded again, and after that the form closes and a notice shows over its window.
 * Either answer can arrive once the form is gone, so the callbacks reach it through a QPointer.
 */
#include "app/presentation/screens/empleados/nominas/modal_configurar_salario.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/domain/repositories/nominas_repository.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/nominas_provider.h"
#include "app/presentation/screens/empleados/asistencias/widgets/dialogo_asistencias_kit.h"
#include "app/presentation/screens/empleados/nominas/liquidacion_comun.h"
#include "app/presentation/screens/empleados/nominas/nominas_reglas.h"
#include "app/presentation/screens/mesas/hoja_opciones.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using core::FontWeight;
using theme::Rol;
namespace kit = dialogo_asistencias;

namespace {

// The bonus when neither the employee nor the business settings give an amount, and also when the
// custom field cannot be read on saving.
constexpr double kBonoPorDefecto = 150.0;

QLabel* titulo(const QString& texto) {
    return kit::etiqueta(texto, 11, FontWeight::extraBold, Rol::textoFuerte);
}

// The field starts empty with pista showing. A stored salary or instalment of zero leaves it that
// way, so the user sees the hint and not a typed amount.
CampoMonto* campo(const QString& nombre, const QString& pista) {
    auto* c = new CampoMonto;
    c->setExigeDigitoInicial(true);
    c->setObjectName(nombre);
    c->setPlaceholderText(pista);
    c->setMinimumHeight(44);
    return c;
}

// The "$" sits in a label of its own, so the field's text stays a bare number that leer can parse.
// The layout makes both widgets children of the returned one; extra may be null.
QWidget* conPrefijo(QWidget* campo, QWidget* extra = nullptr) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    h->addWidget(kit::etiqueta(QStringLiteral("$"), 16, FontWeight::bold, Rol::textoSecundario));
    h->addWidget(campo, 1);
    if (extra) {
        h->addWidget(extra);
    }
    return w;
}

// Rounds for display only: a stored cap of 33.4 reads "33% del sueldo" and is still saved as 33.4.
QString textoTope(double tope) {
    return QString::number(tope, 'f', 0) + QStringLiteral("% del sueldo");
}

// A text read as a number: none when it does not read.
std::optional<double> leer(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional(v) : std::nullopt;
}

} // namespace

// The slider and the bonus mode get their first values before their signals are connected, so
// filling the form runs no handler; the actualizar at the end brings the cap's text and the bonus
// row into line. The ERP service may be null, but the settings, payroll and staff services are
// used untested and must be set.
ModalConfigurarSalario::ModalConfigurarSalario(ServiciosNominas servicios, domain::Empleado empleado, QString idNegocio,
                                               QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _empleado(std::move(empleado)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("ModalConfigurarSalario"));
    setMinimumWidth(360);
    setMaximumSize(480, 680);
    // A cap of zero or less counts as not set and becomes 50, which a save then stores even if the
    // slider was never touched.
    _topeRetencion = _empleado.topeRetencion > 0 ? _empleado.topeRetencion : 50.0;
    const auto& configuracion = _s.configuracion->configuracion();

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(20, 16, 20, 16);
    raiz->setSpacing(12);
    raiz->addWidget(kit::cabecera("request_quote", QStringLiteral("Configuración Salarial"), _empleado.nombre,
                                  QStringLiteral("cerrarSalario"), &_cerrar, Rol::primario));
    connect(_cerrar, &QToolButton::clicked, this, &ModalConfigurarSalario::cerrar);

    auto* cuerpo = new QWidget;
    auto* col = new QVBoxLayout(cuerpo);
    col->setContentsMargins(0, 0, 4, 0);
    col->setSpacing(8);

    col->addWidget(titulo(QStringLiteral("SUELDO BASE (MXN)")));
    _sueldo = campo(QStringLiteral("sueldoBase"), QStringLiteral("0.00"));
    if (_empleado.sueldoBase > 0) {
        _sueldo->setText(core::formatFixed(_empleado.sueldoBase, 2));
    }
    _calculadora = new QToolButton;
    _calculadora->setObjectName(QStringLiteral("calculadoraSueldo"));
    _calculadora->setIcon(core::MaterialIcon("calculate").icon(22, theme::color(Rol::primario)));
    _calculadora->setIconSize(QSize(22, 22));
    _calculadora->setFixedSize(44, 44);
    _calculadora->setToolTip(QStringLiteral("Calculadora"));
    _calculadora->setStyleSheet(theme::hoja("QToolButton { background: @primarioFondo; border: none; border-radius: "
                                            "12px; }"));
    // The click handler calls abrirCalculadora without testing it; hiding the button when no
    // calculator was given is what keeps an empty function from being called.
    _calculadora->setVisible(static_cast<bool>(_s.abrirCalculadora));
    QPointer<ModalConfigurarSalario> yo(this);
    // The plain this serves the call itself, made while the button still exists. The result may
    // come after the form has closed, so it goes through yo. A result of zero or less leaves the
    // typed salary as it was.
    connect(_calculadora, &QToolButton::clicked, this, [this, yo] {
        _s.abrirCalculadora(this, [yo](double valor) {
            if (yo && valor > 0) {
                yo->_sueldo->setText(core::formatFixed(valor, 2));
            }
        });
    });
    col->addWidget(conPrefijo(_sueldo, _calculadora));
    _errorSueldo = errorCampo(QStringLiteral("errorSueldo"));
    col->addWidget(_errorSueldo);

    col->addWidget(titulo(QStringLiteral("PERÍODO DE PAGO")));
    _periodo = new QComboBox;
    _periodo->setObjectName(QStringLiteral("periodoPago"));
    _periodo->setMinimumHeight(44);
    _periodo->addItem(QStringLiteral("Diario"), QStringLiteral("diario"));
    _periodo->addItem(QStringLiteral("Semanal"), QStringLiteral("semanal"));
    _periodo->addItem(QStringLiteral("Quincenal"), QStringLiteral("quincenal"));
    _periodo->addItem(QStringLiteral("Mensual"), QStringLiteral("mensual"));
    // findData gives -1 for a period that is not in the list. Index 1, "semanal", is then
    // selected, and saving writes it for that employee.
    const int periodo = _periodo->findData(_empleado.periodoPago);
    _periodo->setCurrentIndex(periodo >= 0 ? periodo : 1);
    col->addWidget(_periodo);

    col->addWidget(titulo(QStringLiteral("UNIDAD / CENTRO DE COSTO ASIGNADO")));
    // Without an ERP provider there is no default group and the list below is empty: the combo
    // keeps only its first entry, and the salary is saved with no group.
    const std::optional<QString> predeterminado =
        _s.credito.erp
            ? _s.credito.erp->resolveDefaultGrupoId(configuracion ? configuracion->idGrupoPredeterminado : std::nullopt)
            : std::nullopt;
    const std::vector<domain::GrupoNegocio> sinGrupos;
    _grupo =
        liquidacion::comboGrupos(_s.credito.erp ? _s.credito.erp->grupos() : sinGrupos,
                                 nominas::grupoDeEmpleado(_empleado, predeterminado), QStringLiteral("grupoSalario"));
    col->addWidget(_grupo);

    auto* topeFila = new QHBoxLayout;
    topeFila->addWidget(titulo(QStringLiteral("TOPE MÁXIMO DE DEDUCCIÓN")), 1);
    _tope = kit::etiqueta({}, 13, FontWeight::bold, Rol::primario, u"textoTope");
    _tope->setWordWrap(false);
    topeFila->addWidget(_tope);
    col->addLayout(topeFila);
    _deslizador = new QSlider(Qt::Horizontal);
    _deslizador->setObjectName(QStringLiteral("deslizadorTope"));
    _deslizador->setRange(1, 10); // tens of percent
    _deslizador->setPageStep(1);
    _deslizador->setMinimumHeight(36);
    _deslizador->setStyleSheet(
        theme::hoja("QSlider::groove:horizontal { height: 6px; background: @superficieApagada; border-radius: 3px; }"
                    "QSlider::sub-page:horizontal { background: @primario; border-radius: 3px; }"
                    "QSlider::handle:horizontal { background: @superficie; border: 2px solid @primario; width: 20px;"
                    " margin: -8px 0; border-radius: 11px; }"));
    {
        // The handle moves in tens, so it can only sit near a stored cap: 35 gives lround(3.5) = 4
        // and the handle stands at 40 while _topeRetencion stays 35. A cap of 4 gives 0, which
        // clamp raises to 1.
        const QSignalBlocker quieto(_deslizador);
        _deslizador->setValue(std::clamp(static_cast<int>(std::lround(_topeRetencion / 10.0)), 1, 10));
    }
    // Only a move of the user reaches here: the stored cap stays as it is until then.
    connect(_deslizador, &QSlider::valueChanged, this, [this](int decenas) {
        _topeRetencion = decenas * 10.0;
        actualizar();
    });
    col->addWidget(_deslizador);

    col->addWidget(titulo(QStringLiteral("ABONO FIJO SUGERIDO DE PRÉSTAMO (OPCIONAL)")));
    _descuentoPrestamo = campo(QStringLiteral("abonoFijo"), QStringLiteral("0.00 (usar % tope de retención)"));
    if (_empleado.descuentoPrestamoSemanal > 0) {
        _descuentoPrestamo->setText(core::formatFixed(_empleado.descuentoPrestamoSemanal, 2));
    }
    col->addWidget(conPrefijo(_descuentoPrestamo));

    col->addWidget(titulo(QStringLiteral("BONO DE PUNTUALIDAD (INDIVIDUAL)")));
    _modoBono = new QComboBox;
    _modoBono->setObjectName(QStringLiteral("modoBono"));
    _modoBono->setMinimumHeight(44);
    _modoBono->addItem(QStringLiteral("Usar regla general del negocio"), QStringLiteral("heredar"));
    _modoBono->addItem(QStringLiteral("Monto personalizado para este empleado"), QStringLiteral("personalizado"));
    _modoBono->addItem(QStringLiteral("No aplica bono de puntualidad"), QStringLiteral("desactivado"));
    // With neither a flag nor an amount the employee follows the business. A flag that is
    // explicitly false means no bonus, even if an amount is stored. What remains is custom,
    // including an amount stored without a flag.
    QString modo = QStringLiteral("personalizado");
    if (!_empleado.bonoPuntualidadActivo && !_empleado.bonoPuntualidadMonto) {
        modo = QStringLiteral("heredar");
    } else if (_empleado.bonoPuntualidadActivo == false) {
        modo = QStringLiteral("desactivado");
    }
    _modoBono->setCurrentIndex(_modoBono->findData(modo));
    connect(_modoBono, &QComboBox::currentIndexChanged, this, &ModalConfigurarSalario::actualizar);
    col->addWidget(_modoBono);
    _filaBonoMonto = new QWidget;
    auto* bonoCol = new QVBoxLayout(_filaBonoMonto);
    bonoCol->setContentsMargins(0, 0, 0, 0);
    bonoCol->addWidget(kit::etiqueta(QStringLiteral("Bono puntualidad personalizado"), 12, FontWeight::semiBold,
                                     Rol::textoSecundario));
    _bonoMonto = campo(QStringLiteral("bonoPersonalizado"), QStringLiteral("0.00"));
    // Filled even while its row is hidden, so that switching to the custom mode starts from an
    // amount: the employee's own, else the business's, else 150.
    const double monto =
        _empleado.bonoPuntualidadMonto.value_or(configuracion ? configuracion->bonoPuntualidadMonto : kBonoPorDefecto);
    _bonoMonto->setText(core::formatFixed(monto, 2));
    bonoCol->addWidget(conPrefijo(_bonoMonto));
    col->addWidget(_filaBonoMonto);
    col->addStretch();
    raiz->addWidget(areaDesplazable(cuerpo), 1);

    auto* botones = new QHBoxLayout;
    botones->setSpacing(10);
    _cancelar = kit::botonSecundario(QStringLiteral("Cancelar"), QStringLiteral("cancelarSalario"));
    connect(_cancelar, &QPushButton::clicked, this, &ModalConfigurarSalario::cerrar);
    _guardar = kit::botonPrincipal(QStringLiteral("Guardar"), QStringLiteral("guardarSalario"), Rol::primario);
    _contenidoGuardar = kit::contenidoConRueda(_guardar);
    connect(_guardar, &QPushButton::clicked, this, &ModalConfigurarSalario::guardar);
    botones->addWidget(_cancelar, 1);
    botones->addWidget(_guardar, 1);
    raiz->addLayout(botones);
    actualizar();
}

// Gives the key stored with the item, not its visible label. The comparisons in actualizar and
// guardar depend on these keys, so the labels can be reworded freely.
QString ModalConfigurarSalario::modoBono() const {
    return _modoBono->currentData().toString();
}

QString ModalConfigurarSalario::periodoPago() const {
    return _periodo->currentData().toString();
}

// Showing or hiding the bonus row changes the form's height, so the sheet is fitted after the
// visibility is set. While the constructor runs the form is not in a sheet yet, hence the test.
void ModalConfigurarSalario::actualizar() {
    _tope->setText(textoTope(_topeRetencion));
    _filaBonoMonto->setVisible(modoBono() == u"personalizado");
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->fitContent();
    }
}

void ModalConfigurarSalario::guardar() {
    if (_guardando) {
        return;
    }
    const QString texto = _sueldo->text().trimmed();
    // leer gives none for an empty text as well as for an unreadable one, so the empty case is
    // tested first to get its own message. "-5" is refused as "Monto inválido"; "0" passes.
    const auto sueldo = leer(texto);
    if (texto.isEmpty()) {
        mostrarErrorCampo(_errorSueldo, QStringLiteral("Ingresa el sueldo base"));
        return;
    }
    if (!sueldo || *sueldo < 0) {
        mostrarErrorCampo(_errorSueldo, QStringLiteral("Monto inválido"));
        return;
    }
    mostrarErrorCampo(_errorSueldo, {});
    domain::ConfiguracionSalarial c;
    c.sueldoBase = *sueldo;
    c.periodoPago = periodoPago();
    c.idGrupo = liquidacion::grupoElegido(_grupo);
    c.topeRetencion = _topeRetencion;
    // The instalment is optional: an empty or unreadable field is saved as 0, and a negative one
    // is raised to 0.
    c.descuentoPrestamoSemanal = std::max(0.0, leer(_descuentoPrestamo->text()).value_or(0.0));
    const QString modo = modoBono();
    // When the employee follows the business only this flag is set, and the bonus fields of c keep
    // their defaults. The disabled mode sends the false flag without an amount.
    c.bonoSigueAlNegocio = modo == u"heredar";
    if (modo == u"personalizado") {
        c.bonoPuntualidadActivo = true;
        // A cleared field falls back to 150, not to zero; to store a zero bonus the user has to
        // type 0.
        c.bonoPuntualidadMonto = std::max(0.0, leer(_bonoMonto->text()).value_or(kBonoPorDefecto));
    } else if (modo == u"desactivado") {
        c.bonoPuntualidadActivo = false;
    }
    // Locked before the request goes out, so that a second click on save returns at the _guardando
    // test.
    ocupado(true);
    QPointer<ModalConfigurarSalario> yo(this);
    // Taken now because the notice is shown after the form has closed, when window() can no longer
    // be asked.
    QPointer<QWidget> ventana = window();
    const auto empleados = _s.empleados;
    const QString idNegocio = _idNegocio;
    // The provider is passed as the context of the wait, not the form, which may be destroyed
    // before the answer comes.
    esperarFuturo(
        _s.nominas.get(), _s.nominas->actualizarConfiguracionSalarial(_empleado.id, _idNegocio, c),
        [yo, ventana, empleados, idNegocio](const Resultado<QStringList>& r) {
            if (!yo) {
                return;
            }
            if (!r.ok()) {
                // The typed values are untouched, so unlocking is enough for the user to try
                // again.
                yo->ocupado(false);
                SnackBar::show(yo, QStringLiteral("Error al guardar configuración: ") + r.error, SnackBar::Kind::error);
                return;
            }
            // The save answers with a list, and a non-empty one means that the salary was stored
            // without some of the fields; the notice below then becomes a warning.
            const bool sinColumnas = r.valor && !r.valor->isEmpty();
            // The result of the reload is ignored on purpose of the flow: the settings are stored
            // by now, so a failed reload still closes the form and reports the save.
            alTerminarFuturo(empleados.get(), empleados->cargarEmpleados(idNegocio),
                             [yo, ventana, sinColumnas](const std::optional<QString>&) {
                                 if (yo) {
                                     yo->_guardando = false;
                                     yo->cerrar();
                                 }
                                 // Tested apart from yo, since the form and the window can
                                 // disappear independently. The notice needs only the window.
                                 if (!ventana) {
                                     return;
                                 }
                                 if (sinColumnas) {
                                     SnackBar::show(ventana,
                                                    QStringLiteral("Se guardó el sueldo, pero el servidor "
                                                                   "no admite el bono ni el abono fijo."),
                                                    SnackBar::Kind::warning, 6000);
                                 } else {
                                     SnackBar::show(ventana,
                                                    QStringLiteral("Configuración salarial actualizada correctamente."),
                                                    SnackBar::Kind::success, 4000);
                                 }
                             });
        });
}

// Page 1 of the button's stack is the busy one and page 0 the normal text. Each path that calls
// this with true must later unlock the form or close it.
void ModalConfigurarSalario::ocupado(bool si) {
    _guardando = si;
    _cancelar->setEnabled(!si);
    _guardar->setEnabled(!si);
    _contenidoGuardar->setCurrentIndex(si ? 1 : 0);
}

// Closing goes through the sheet that holds the form; outside a sheet this does nothing.
void ModalConfigurarSalario::cerrar() {
    if (auto* hoja = BottomSheet::of(this)) {
        hoja->finish();
    }
}

ModalConfigurarSalario* ModalConfigurarSalario::mostrar(QWidget* contexto, const ServiciosNominas& servicios,
                                                        const domain::Empleado& empleado, const QString& idNegocio) {
    // Created without a parent, then handed to the sheet. A tap outside closes it, unlike the
    // payment dialog, because until guardar runs nothing has been sent.
    auto* modal = new ModalConfigurarSalario(servicios, empleado, idNegocio);
    liquidacion::abrirDialogoNomina(contexto, modal, 480, true);
    return modal;
}

} // namespace korvel::ui
