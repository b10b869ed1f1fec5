/*
 * Builds the cash-register form and turns what it holds into an EstacionCaja that is added or
 * updated through the printers holder. Whether _editada holds a station decides the starting
 * values and which of the two calls is made. guardar first checks the name, then the printers, and
 * builds the station only when both pass. Pinning this device, the success message and the
 * guardada signal belong to the step handed to guardarCon along with the pending save.
 */
#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"

#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCaja;
using domain::PrinterConfig;
using theme::Rol;

namespace {

// A panel with a bold line, a note under it and a switch at the right.
QWidget* panelConInterruptor(const QString& titulo, const QString& nota, ToggleSwitch* interruptor, QWidget* padre) {
    // The switch is created by the caller with the sheet as parent and moves to this panel, which
    // from then on owns and deletes it. The caller's pointer stays usable as long as the panel
    // lives.
    auto* panel = new QWidget(padre);
    theme::aplicarEstilo(panel, theme::Estilo::tarjeta);
    auto* fila = new QHBoxLayout(panel);
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiquetaEstacion(titulo, "font-size: 14px; font-weight: 700; color: @textoPrincipal;", panel));
    textos->addWidget(etiquetaEstacion(nota, "font-size: 12px; color: @textoApagado;", panel));
    fila->addLayout(textos, 1);
    interruptor->setParent(panel);
    fila->addWidget(interruptor, 0, Qt::AlignVCenter);
    return panel;
}

} // namespace

CajaFormSheet::CajaFormSheet(ImpresorasServicios servicios, std::optional<EstacionCaja> caja, QWidget* parent)
    : HojaFormularioEstacion({QStringLiteral("Caja"), QStringLiteral("Caja"), QStringLiteral("Nueva")},
                             std::move(servicios), std::move(caja), parent) {
    QVBoxLayout* col = columna();
    _nombre = ponerNombreEstacion(col, this, QStringLiteral("NOMBRE DE LA CAJA / TERMINAL"),
                                  QStringLiteral("Ej: Caja Principal, Caja Carnicería, Caja Barbacoa"),
                                  QStringLiteral("Ingresa el nombre (ej: Caja Principal)"));

    _impresoras = new PanelImpresorasEstacion(
        conImpresorasEditadas(PanelImpresorasEstacion::Datos{
            .nombre = QStringLiteral("panelImpresorasCaja"),
            .titulo = QStringLiteral("IMPRESORAS DE TICKETS DE CAJA"),
            .nombreInterruptor = QStringLiteral("interruptorImpresorasCaja"),
            .acento = Rol::indigo,
            .explicacion = QStringLiteral("Agrega una o más impresoras (ej. principal + respaldo). Todas las que estén "
                                          "encendidas imprimirán y abrirán su cajón de dinero.")}),
        _s.printers, this);
    // The panel calls back with the printer to test, and probar reads the name field at that
    // moment, so the page carries the name as typed, saved or not.
    _impresoras->setProbar([this](const PrinterConfig& p) { return probar(p); });
    col->addWidget(_impresoras);

    _comandas = new ToggleSwitch(this);
    _comandas->setObjectName(QStringLiteral("interruptorComandasCaja"));
    _comandas->setAccent(theme::color(Rol::indigo));
    // A new caja starts with kitchen tickets on; an existing one shows its stored choice, so a
    // caja saved with false opens with the switch off.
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
    // This name must equal the one in the "#panelEsteEquipoCaja" selector below, or the highlight
    // stops showing. The selector also keeps the border and background off the labels inside the
    // panel.
    _panelEquipo->setObjectName(QStringLiteral("panelEsteEquipoCaja"));
    // Reads _panelEquipo when it runs, so the panel must be assigned before the first call. An
    // empty style sheet takes the highlight away again.
    const auto resaltar = [this](bool encendido) {
        _panelEquipo->setStyleSheet(encendido ? theme::hoja("#panelEsteEquipoCaja { background: @primarioFondo; "
                                                            "border: 1px solid @indigo; border-radius: 12px; }")
                                              : QString());
    };
    connect(_esteEquipo, &ToggleSwitch::toggled, this, resaltar);
    col->addWidget(_panelEquipo);
    col->addStretch(1);

    // The printers' list grows and shrinks with the switch and the selector: the sheet follows it.
    BottomSheet::followHeightOf(this);
    // After the first frame: this device's own station shows as such.
    QTimer::singleShot(0, this, [this, resaltar] {
        // Without a holder, for a new caja, or when another caja is pinned, the switch ends up
        // off: editing "c1" while "c2" is pinned gives false.
        const auto local = _s.printers ? _s.printers->localCaja() : std::nullopt;
        _esteEquipo->setChecked(_editada && local && local->id == _editada->id);
        // Called directly so that the panel's look matches the switch even if setChecked changed
        // nothing and no toggled signal came.
        resaltar(_esteEquipo->isChecked());
    });
}

// The typed name is trimmed and put in capitals, so " Caja Terraza " prints as "CAJA TERRAZA". A
// blank name prints as "CAJA", so a test needs no valid form.
QFuture<void> CajaFormSheet::probar(const PrinterConfig& printer) {
    PruebaImpresion prueba;
    prueba.titulo = QStringLiteral("PRUEBA TICKETS DE CAJA");
    const QString nombre = _nombre->text().trimmed().toUpper();
    prueba.empleadoNombre = nombre.isEmpty() ? QStringLiteral("CAJA") : nombre;
    return enviarPruebaEstacion(this, _s.printers.get(), printer, prueba);
}

QFuture<void> CajaFormSheet::guardar() {
    const QString nombre = nombreParaGuardar();
    if (nombre.isEmpty()) {
        // A default QFuture counts as finished and cancelled in Qt, so a caller waiting on it does
        // not hang. No save has been started at this point.
        return {};
    }
    // An empty result means the printers were not accepted, and the save stops before the holder
    // is touched.
    const auto impresoras = _impresoras->paraGuardar(
        domain::PrinterRole::cajero, QStringLiteral("Agrega al menos una impresora de tickets para esta caja."), this);
    if (!impresoras) {
        return {};
    }
    EstacionCaja caja;
    // Runs on the blank caja before the fields are filled, so the form's values win wherever both
    // write the same field.
    sellar(caja);
    caja.nombre = nombre;
    _impresoras->guardarEn(caja, *impresoras);
    caja.enviarComandaCocina = _comandas->isChecked();
    // These two do not come from the form: whatever general kitchen mode or printer an edited caja
    // had is cleared on each save.
    caja.modoCocinaGeneral = false;
    caja.impresoraCocinaGeneral.reset();
    // Normalised before the save, so the holder, the pin and the guardada signal all get the same
    // version.
    caja = caja.normalizada();

    // The choices are read before the save starts and copied into the lambda, so moving the switch
    // while the save is pending does not change its outcome.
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
