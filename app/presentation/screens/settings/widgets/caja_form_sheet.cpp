#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/estacion_form_apertura.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_eleccion.h"
#include "app/presentation/screens/settings/widgets/estacion_impresoras_selector_card.h"
#include "app/presentation/screens/settings/widgets/estaciones_kit.h"
#include "app/presentation/widgets/al_terminar_futuro.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCaja;
using domain::PrinterConfig;
using theme::Rol;

namespace {

QLabel* etiqueta(const QString& texto, theme::Hoja estilo, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja(estilo));
    return l;
}

// A panel with a bold line, a note under it and a switch at the right.
QWidget* panelConInterruptor(const QString& titulo, const QString& nota, ToggleSwitch* interruptor, QWidget* padre) {
    auto* panel = new QWidget(padre);
    theme::aplicarEstilo(panel, theme::Estilo::tarjeta);
    auto* fila = new QHBoxLayout(panel);
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiqueta(titulo, "font-size: 14px; font-weight: 700; color: @textoPrincipal;", panel));
    textos->addWidget(etiqueta(nota, "font-size: 12px; color: @textoApagado;", panel));
    fila->addLayout(textos, 1);
    interruptor->setParent(panel);
    fila->addWidget(interruptor, 0, Qt::AlignVCenter);
    return panel;
}

} // namespace

CajaFormSheet* CajaFormSheet::show(QWidget* contexto, ImpresorasServicios servicios, std::optional<EstacionCaja> caja,
                                   AlTerminar alTerminar) {
    auto* form = new CajaFormSheet(std::move(servicios), std::move(caja));
    abrirFormularioEstacion<CajaFormSheet, EstacionCaja>(contexto, form, std::move(alTerminar));
    return form;
}

CajaFormSheet::CajaFormSheet(ImpresorasServicios servicios, std::optional<EstacionCaja> caja, QWidget* parent)
    : HojaFormulario(QStringLiteral("CajaFormSheet"), parent), _s(std::move(servicios)), _editada(std::move(caja)) {
    if (_editada) {
        _eleccion = EleccionImpresorasEstacion(_editada->impresoras, _editada->impresorasApagadas);
    }
    QVBoxLayout* col = columna();

    const CabeceraFormulario cabecera =
        cabeceraFormularioEstacion(this, _editada ? QStringLiteral("Editar Caja") : QStringLiteral("Nueva Caja"),
                                   QStringLiteral("Caja"), [this] { (void)guardar(); });
    setCabecera(cabecera.fila, cabecera.guardar, cabecera.progreso);

    _nombre = ponerCampoNombre(col, this,
                               {.etiqueta = QStringLiteral("NOMBRE DE LA CAJA / TERMINAL"),
                                .nombre = QStringLiteral("nombreCaja"),
                                .texto = _editada ? _editada->nombre : QString(),
                                .ejemplo = QStringLiteral("Ej: Caja Principal, Caja Carnicería, Caja Barbacoa"),
                                .error = QStringLiteral("Ingresa el nombre (ej: Caja Principal)"),
                                .nombreError = QStringLiteral("errorNombreCaja")});

    auto* impresoras = new QWidget(this);
    impresoras->setObjectName(QStringLiteral("panelImpresorasCaja"));
    theme::aplicarEstilo(impresoras, theme::Estilo::tarjeta);
    auto* ic = new QVBoxLayout(impresoras);
    auto* fila = new QHBoxLayout;
    auto* icono = new QLabel(impresoras);
    icono->setPixmap(core::MaterialIcon("print").pixmap(20, theme::color(Rol::primario)));
    fila->addWidget(icono);
    fila->addWidget(etiqueta(QStringLiteral("IMPRESORAS DE TICKETS DE CAJA"),
                             "font-size: 12px; font-weight: bold; color: @textoApagado;", impresoras),
                    1);
    _conImpresora = new ToggleSwitch(impresoras);
    _conImpresora->setObjectName(QStringLiteral("interruptorImpresorasCaja"));
    _conImpresora->setAccent(theme::color(Rol::indigo));
    _conImpresora->setChecked(_editada && _editada->tieneImpresora);
    connect(_conImpresora, &ToggleSwitch::toggled, this, [this](bool encendido) {
        if (encendido && _eleccion.ids().isEmpty()) {
            elegirImpresoraPorDefecto();
        }
        refrescarImpresoras();
    });
    fila->addWidget(_conImpresora);
    ic->addLayout(fila);
    ic->addWidget(etiqueta(QStringLiteral("Agrega una o más impresoras (ej. principal + respaldo). Todas las que estén "
                                          "encendidas imprimirán y abrirán su cajón de dinero."),
                           "font-size: 12px; color: @textoApagado;", impresoras));
    auto acciones = _eleccion.acciones([this] { refrescarImpresoras(); });
    acciones.probar = [this](const PrinterConfig& p) { return probar(p); };
    _selector = new EstacionImpresorasSelectorCard(std::move(acciones), impresoras);
    ic->addWidget(_selector);
    col->addWidget(impresoras);

    _comandas = new ToggleSwitch(this);
    _comandas->setObjectName(QStringLiteral("interruptorComandasCaja"));
    _comandas->setAccent(theme::color(Rol::indigo));
    _comandas->setChecked(_editada ? _editada->enviarComandaCocina : true);
    col->addWidget(panelConInterruptor(QStringLiteral("Enviar comandas en ventas locales"),
                                       QStringLiteral("Las reglas de enrutamiento y pedidos App (B2C) se configuran "
                                                      "una sola vez en la pestaña \"Cocinas\"."),
                                       _comandas, this));

    _esteEquipo = new ToggleSwitch(this);
    _esteEquipo->setObjectName(QStringLiteral("interruptorEsteEquipoCaja"));
    _esteEquipo->setAccent(theme::color(Rol::indigo));
    _panelEquipo = panelConInterruptor(QStringLiteral("Usar esta caja en este equipo"),
                                       QStringLiteral("Quien inicie sesión en esta PC o tablet (incluido el Admin) "
                                                      "imprimirá automáticamente en esta caja."),
                                       _esteEquipo, this);
    _panelEquipo->setObjectName(QStringLiteral("panelEsteEquipoCaja"));
    const auto resaltar = [this](bool encendido) {
        _panelEquipo->setStyleSheet(encendido ? theme::hoja("#panelEsteEquipoCaja { background: @primarioFondo; "
                                                            "border: 1px solid @indigo; border-radius: 12px; }")
                                              : QString());
    };
    connect(_esteEquipo, &ToggleSwitch::toggled, this, resaltar);
    col->addWidget(_panelEquipo);
    col->addStretch(1);

    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, &CajaFormSheet::refrescarImpresoras);
    }
    refrescarImpresoras();
    // The printers' list grows and shrinks with the switch and the selector: the sheet follows it.
    BottomSheet::followHeightOf(this);
    // After the first frame: this device's own station shows as such, and a first printer is offered
    // whatever the switch shows (saving with the switch off drops it).
    QTimer::singleShot(0, this, [this, resaltar] {
        const auto local = _s.printers ? _s.printers->localCaja() : std::nullopt;
        _esteEquipo->setChecked(_editada && local && local->id == _editada->id);
        resaltar(_esteEquipo->isChecked());
        if (_eleccion.ids().isEmpty()) {
            elegirImpresoraPorDefecto();
        }
        refrescarImpresoras();
    });
}

void CajaFormSheet::elegirImpresoraPorDefecto() {
    _eleccion.elegirPorDefecto(_s.printers ? _s.printers->printers() : std::vector<PrinterConfig>());
}

std::vector<PrinterConfig> CajaFormSheet::impresorasSeleccionadas() const {
    return resolverImpresorasElegidas(_eleccion.ids(),
                                      _s.printers ? _s.printers->printers() : std::vector<PrinterConfig>(),
                                      _editada ? _editada->impresoras : std::vector<PrinterConfig>());
}

void CajaFormSheet::refrescarImpresoras() {
    _selector->setVisible(_conImpresora->isChecked());
    _selector->setDatos(_s.printers ? _s.printers->printers() : std::vector<PrinterConfig>(), impresorasSeleccionadas(),
                        _eleccion.apagadas(),
                        QStringLiteral("No hay impresoras térmicas configuradas. Ve a Ajustes > Impresoras para "
                                       "agregar una."),
                        QStringLiteral("Agregar impresora"));
}

QFuture<void> CajaFormSheet::probar(const PrinterConfig& printer) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    if (!_s.printers) {
        promesa->finish();
        return salida;
    }
    PruebaImpresion prueba;
    prueba.titulo = QStringLiteral("PRUEBA TICKETS DE CAJA");
    const QString nombre = _nombre->text().trimmed().toUpper();
    prueba.empleadoNombre = nombre.isEmpty() ? QStringLiteral("CAJA") : nombre;
    QPointer<CajaFormSheet> yo(this);
    _s.printers->sendTestPrint(printer, prueba)
        .then(this,
              [yo, printer, promesa](const data::PrintResult& r) {
                  if (yo) {
                      if (r.impreso()) {
                          SnackBar::show(yo, QStringLiteral("Prueba enviada a \"%1\" exitosamente.").arg(printer.name),
                                         SnackBar::Kind::success);
                      } else {
                          SnackBar::show(yo,
                                         QStringLiteral("Error al conectar con \"%1\": %2").arg(printer.name, r.motivo),
                                         SnackBar::Kind::error);
                      }
                  }
                  promesa->finish();
              })
        .onFailed([promesa] { promesa->finish(); });
    return salida;
}

QFuture<void> CajaFormSheet::guardar() {
    if (guardando() || !_s.printers) {
        return {};
    }
    const QString nombre = nombreExigido();
    if (nombre.isEmpty()) {
        return {};
    }
    std::vector<PrinterConfig> impresoras;
    if (_conImpresora->isChecked()) {
        for (PrinterConfig p : impresorasSeleccionadas()) {
            p.role = domain::PrinterRole::cajero;
            impresoras.push_back(std::move(p));
        }
        if (impresoras.empty()) {
            SnackBar::show(this, QStringLiteral("Agrega al menos una impresora de tickets para esta caja."),
                           SnackBar::Kind::error, 4000);
            return {};
        }
    }
    EstacionCaja caja;
    caja.id = _editada ? _editada->id : QUuid::createUuid().toString(QUuid::WithoutBraces);
    caja.nombre = nombre;
    caja.tieneImpresora = _conImpresora->isChecked();
    caja.impresoras = impresoras;
    caja.impresorasApagadas = _conImpresora->isChecked() ? _eleccion.apagadas() : QStringList();
    caja.enviarComandaCocina = _comandas->isChecked();
    caja.modoCocinaGeneral = false;
    caja.impresoraCocinaGeneral.reset();
    caja.activa = _editada ? _editada->activa : true;
    caja.creadoEn = _editada ? _editada->creadoEn : QDateTime::currentDateTime();
    caja = caja.normalizada();

    const bool nueva = !_editada;
    const bool usarAqui = _esteEquipo->isChecked();
    const auto local = _s.printers->localCaja();
    const bool eraLocal = !nueva && local && local->id == caja.id;
    QFuture<void> guardado = nueva ? _s.printers->addCaja(caja) : _s.printers->updateCaja(caja, this);
    return guardarCon(guardado, QStringLiteral("Error al guardar la caja: "), [this, caja, nueva, usarAqui, eraLocal] {
        if (usarAqui) {
            _s.printers->setLocalCaja(caja.id);
        } else if (eraLocal) {
            _s.printers->setLocalCaja(std::nullopt);
        }
        SnackBar::show(this,
                       nueva ? QStringLiteral("Caja creada con éxito") : QStringLiteral("Caja actualizada con éxito"),
                       SnackBar::Kind::success);
        emit guardada(caja);
    });
}

} // namespace korvel::ui
