/*
 * Shows the cash registers as cards, combining stations from the printers holder with names from
 * the staff list. reconstruir runs for each redraw and calls tarjeta per station, which looks up
 * this device's pinned caja and the staff assigned to that caja. Switches, edits and deletions go
 * back to the holder through callbacks that own a copy of the station. Callbacks that may outlive
 * the tab check a QPointer before they touch it.
 */
#include "app/presentation/screens/settings/widgets/cajas_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionCaja;
using theme::Rol;

namespace {

// Matched to the fields of TabEstaciones::Textos by position, so the order here must follow that
// struct; two exchanged strings would compile and show up in the wrong places.
constexpr TabEstaciones::Textos kTextos{
    "CajasTab",
    "cajasContenido",
    "Caja",
    "ESTACIONES DE CAJA / TERMINALES",
    "Recargar cajas",
    "recargarCajas",
    "Nueva Caja",
    "nuevaCaja",
    "sinCajas",
    "point_of_sale",
    48,
    "No hay cajas configuradas",
    "Configura las cajas o terminales de cobro (ej: \"Caja Principal\", \"Caja Terraza\"). Cada cajero o mesero podrá "
    "asignarse a su respectiva caja para imprimir tickets y cortes.",
    "Crear Primera Caja",
    "crearPrimeraCaja"};

} // namespace

QString CajasTab::lineaImpresoras(const EstacionCaja& c) {
    return lineaImpresorasEstacion(c, QStringLiteral("Sin impresora de tickets asignada"));
}

CajasTab::CajasTab(ImpresorasServicios servicios, std::function<void()> refrescar, QWidget* parent)
    : TabEstaciones(kTextos, EstacionDispositivoBanner::kPistaCajas, std::move(servicios), std::move(refrescar),
                    parent) {
    // The header is placed once as a row of the tab itself, outside the list, so reconstruir does
    // not build it again.
    ponerFila(cabecera(this));
    // The staff list is passed as a second source because the access line on each card depends on
    // it: assigning an employee to a caja changes a card although no station changed.
    ponerLista(_s.printers.get(), _s.empleados.get());
}

void CajasTab::abrirFormulario(const std::optional<EstacionCaja>& caja) {
    CajaFormSheet::show(this, _s, caja);
}

void CajasTab::nuevaEstacion() {
    abrirFormulario(std::nullopt);
}

void CajasTab::reconstruir() {
    // A null holder is treated as having no stations. The early return then keeps tarjeta, which
    // uses the holder unchecked, from being reached.
    const auto cajas = _s.printers ? _s.printers->cajas() : std::vector<EstacionCaja>();
    if (cajas.empty()) {
        lista()->addWidget(vacio(padreLista()));
        return;
    }
    for (const EstacionCaja& caja : cajas) {
        lista()->addWidget(tarjeta(caja));
    }
}

QWidget* CajasTab::tarjeta(const EstacionCaja& caja) {
    const auto local = _s.printers->localCaja();
    // True just for the card whose id equals the pinned one; with no pinned caja, every card
    // offers the "Usar en este equipo" button.
    const bool aqui = local && local->id == caja.id;
    const auto [t, col] = tarjetaEstacion(
        {.id = caja.id,
         .aqui = aqui,
         .icono = iconoEstacion(caja.activa ? core::MaterialIcon("point_of_sale") : core::MaterialIcon("money_off"),
                                caja.activa ? Rol::indigo : Rol::textoTenue),
         .titulo = caja.nombre,
         .lineaImpresoras = lineaImpresoras(caja),
         .acciones = {.nombre = QStringLiteral("caja"),
                      .acento = Rol::indigo,
                      .activa = caja.activa,
                      .alCambiar = [this, caja](bool v) { (void)_s.printers->toggleCajaActiva(caja, v, this); },
                      .editar = [this, caja] { abrirFormulario(caja); },
                      .eliminar = [this, caja] { confirmarEliminar(caja); }},
         .ajustarTextos = true,
         .impresoras = &caja,
         .alEncenderImpresora = [this, caja](const QString& id, bool on) {
             (void)_s.printers->toggleImpresoraEnCaja(caja, id, on, this);
         }});
    col->addWidget(lineaTarjeta(caja.enviarComandaCocina
                                    ? QStringLiteral("Envía comandas locales según las reglas de Cocinas")
                                    : QStringLiteral("Solo cobro local (no dispara comandas en ventas POS)"),
                                QStringLiteral("lineaComandas"), t, "font-size: 12px; color: @textoMedio;"));
    // The member pointer selects which assignment of the employee is compared with this caja's id.
    // The result holds the texts shown on the card, not ids.
    const QStringList asignadas = asignados(&domain::Empleado::idCajaAsignada, caja.id);
    auto* filaAcceso = new QHBoxLayout;
    auto* acceso =
        lineaTarjeta(QStringLiteral("Abierta a cualquier cajero o administrador"), QStringLiteral("lineaAcceso"), t);
    // One assigned employee is enough to replace the open-access text. With "Ana" and "Luis"
    // assigned the line reads "Restringidos a esta caja: Ana, Luis".
    if (!asignadas.isEmpty()) {
        acceso->setText(QStringLiteral("Restringidos a esta caja: ") + asignadas.join(QStringLiteral(", ")));
        acceso->setStyleSheet(theme::hoja("font-size: 12px; font-weight: 600; color: @indigo;"));
    }
    filaAcceso->addWidget(acceso, 1);
    if (!aqui) {
        auto* usar =
            botonEsteEquipo(QStringLiteral("Usar en este equipo"), QStringLiteral("usarEnEsteEquipo"), Rol::indigo, t);
        QPointer<CajasTab> yo(this);
        // The lambda has its own copy of the holder's pointer and of the station, so pinning needs
        // nothing from the tab. The tab is looked up again after setLocalCaja, since the message
        // needs a live widget and that call can set off other work.
        connect(usar, &QPushButton::clicked, this, [yo, printers = _s.printers, caja] {
            printers->setLocalCaja(caja.id);
            if (yo) {
                SnackBar::show(yo, QStringLiteral("Este equipo ahora opera como \"%1\".").arg(caja.nombre),
                               SnackBar::Kind::success);
            }
        });
        filaAcceso->addWidget(usar);
    }
    col->addLayout(filaAcceso);
    return t;
}

void CajasTab::confirmarEliminar(const EstacionCaja& caja) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("confirmarEliminarCaja");
    c.nombreNo = QStringLiteral("cancelarEliminarCaja");
    c.nombreSi = QStringLiteral("eliminarCajaSi");
    c.titulo = QStringLiteral("Eliminar Caja");
    c.texto =
        QStringLiteral("¿Deseas eliminar la caja \"%1\"? Los cajeros asignados pasarán a operar sin terminal fija.")
            .arg(caja.nombre);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligro);
    // The answer arrives after this method has returned, and the tab may be closed by then. The
    // guarded pointer turns to null in that case, and the callback leaves without deleting
    // anything.
    QPointer<CajasTab> yo(this);
    // The station is copied into the callback because the reference received here may not last
    // until the user answers.
    confirmarAccion(this, c, [yo, caja] {
        if (!yo) {
            return;
        }
        (void)yo->_s.printers->removeCaja(caja.id);
        SnackBar::show(yo, QStringLiteral("Caja \"%1\" eliminada.").arg(caja.nombre), SnackBar::Kind::success);
    });
}

} // namespace korvel::ui
