/*
 * Shows the kiosk stations as cards and turns each card's controls into calls on the shared
 * printers holder. A redraw enters at reconstruir, which reads the stations and this device's
 * pinned station from the holder, then has tarjeta build a card for each one. The card callbacks
 * carry their own copy of the station, so they still work after the list they were built from is
 * gone. Edits go to the form sheet, while deletion waits for an answer before it reaches the
 * holder.
 */
#include "app/presentation/screens/settings/widgets/autoservicio_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/settings/widgets/autoservicio_form_sheet.h"
#include "app/presentation/screens/settings/widgets/estacion_dispositivo_banner.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::EstacionAutoservicio;
using theme::Rol;

namespace {

// The values are matched to the fields of TabEstaciones::Textos by position. Two swapped strings
// still compile, so a change in that struct's field order has to be repeated here.
constexpr TabEstaciones::Textos kTextos{
    "AutoservicioTab",
    "autoservicioContenido",
    "Autoservicio",
    "ESTACIONES DE AUTOSERVICIO",
    "Recargar estaciones",
    "recargarAutoservicios",
    "Nuevo Autoservicio",
    "nuevoAutoservicio",
    "sinAutoservicios",
    "tablet_mac",
    56,
    "No hay estaciones de autoservicio",
    "Configura una o varias tablets de autoservicio para la entrada (con impresora de Ticket de Espera o solo foto) o "
    "asignadas a una mesa específica.",
    "Crear Primer Autoservicio",
    "crearPrimerAutoservicio"};

} // namespace

QString AutoservicioTab::lineaImpresora(const EstacionAutoservicio& e) {
    // Both the flag and the printer are needed. With tieneImpresora true but impresora empty, or a
    // printer kept while the flag is off, the card shows the photo-only line.
    if (e.tieneImpresora && e.impresora) {
        return QStringLiteral("\U0001F5A8\uFE0F ") + e.impresora->name + QStringLiteral(" (Ticket de espera)");
    }
    return QStringLiteral("📸 Solo foto de folio (sin impresora)");
}

QString AutoservicioTab::lineaModo(const EstacionAutoservicio& e) {
    if (e.tieneMesaAsignada()) {
        // Falls back from the table's name to its id, then to an empty text. With idMesa "m4" and
        // no nombreMesa the line starts "Mesa: m4".
        return QStringLiteral("Mesa: ") + e.nombreMesa.value_or(e.idMesa.value_or(QString())) +
               QStringLiteral(" · Notifica al cajero para aceptar y enviar a cocina");
    }
    return QStringLiteral("General (Entrada) · Envía a cocina al pagarse en caja");
}

AutoservicioTab::AutoservicioTab(ImpresorasServicios servicios, std::function<void()> recargar, QWidget* parent)
    : TabEstaciones(kTextos, EstacionDispositivoBanner::kPistaAutoservicio, std::move(servicios), std::move(recargar),
                    parent) {
    // The printers holder is the one source passed, because nothing on these cards is read from
    // the staff list.
    ponerLista(_s.printers.get());
}

// Adds widgets and removes none, so it counts on being called with an emptied list. The header is
// part of the list here and is built again on each call, also when there are no stations.
void AutoservicioTab::reconstruir() {
    auto* padre = padreLista();
    lista()->addWidget(cabecera(padre));
    // A null holder gives an empty vector and so takes the early return below. That is why the
    // code after it can use _s.printers without another check.
    const auto estaciones = _s.printers ? _s.printers->autoservicios() : std::vector<EstacionAutoservicio>();
    if (estaciones.empty()) {
        lista()->addWidget(vacio(padre));
        return;
    }
    // Read once for the whole pass, so the cards are compared with the same pin. With stations a,
    // b, c and b pinned, tarjeta gets false, true, false; with no pin, all get false.
    const auto pin = _s.printers->localAutoservicio();
    for (const EstacionAutoservicio& e : estaciones) {
        lista()->addWidget(tarjeta(e, pin && pin->id == e.id));
    }
}

QWidget* AutoservicioTab::tarjeta(const EstacionAutoservicio& e, bool esteEquipo) {
    auto* icono = new QLabel;
    icono->setObjectName(QStringLiteral("iconoAutoservicio"));
    icono->setFixedSize(44, 44);
    icono->setAlignment(Qt::AlignCenter);
    icono->setStyleSheet(e.activa ? theme::hoja("background: @exitoFondo; border-radius: 12px;")
                                  : theme::hoja("background: @superficieApagada; border-radius: 12px;"));
    const QColor tono = theme::color(e.activa ? Rol::exito : Rol::textoTenue);
    icono->setPixmap(e.tieneMesaAsignada() ? core::MaterialIcon("table_restaurant").pixmap(24, tono)
                                           : core::MaterialIcon("tablet_mac").pixmap(24, tono));
    // The callbacks capture e by value because it refers to an element of reconstruir's local
    // vector, which is destroyed when that method returns, long before a click. Capturing it by
    // reference would leave them dangling.
    const auto [t, col] = tarjetaEstacion(
        {.id = e.id,
         .aqui = esteEquipo,
         .icono = icono,
         .titulo = e.nombre,
         .lineaImpresoras = lineaImpresora(e),
         .acciones = {.nombre = QStringLiteral("estación"),
                      .acento = Rol::exito,
                      .activa = e.activa,
                      .alCambiar = [this, e](bool v) { (void)_s.printers->toggleAutoservicioActiva(e, v); },
                      .editar = [this, e] { abrirFormulario(e); },
                      .eliminar = [this, e] { confirmarEliminar(e); }},
         .nombreLineaImpresoras = QStringLiteral("lineaImpresora")});
    auto* filaModo = new QHBoxLayout;
    filaModo->addWidget(
        lineaTarjeta(lineaModo(e), QStringLiteral("lineaModo"), t, "font-size: 12px; color: @textoMedio;"), 1);
    // The card of the station already pinned to this device gets no button, and its mode line
    // takes the whole row.
    if (!esteEquipo) {
        auto* usar = botonEsteEquipo(QStringLiteral("Usar en este equipo"), QStringLiteral("usarEnEsteEquipo"),
                                     Rol::primario, t);
        connect(usar, &QPushButton::clicked, this, [this, e] { usarEnEsteEquipo(e); });
        filaModo->addWidget(usar);
    }
    col->addLayout(filaModo);
    return t;
}

// The pin is stored by id, the same value reconstruir compares, so at the next rebuild this
// station's card is the one without the button.
void AutoservicioTab::usarEnEsteEquipo(const EstacionAutoservicio& e) {
    _s.printers->setLocalAutoservicio(e.id);
    SnackBar::show(this, QStringLiteral("Este equipo ahora opera como \"%1\".").arg(e.nombre), SnackBar::Kind::success);
}

void AutoservicioTab::abrirFormulario(const std::optional<EstacionAutoservicio>& estacion) {
    AutoservicioFormSheet::show(this, _s, estacion);
}

void AutoservicioTab::nuevaEstacion() {
    abrirFormulario(std::nullopt);
}

// Both texts are built now, with the current name. The deletion runs after the user answers, when
// e may no longer exist, so its lambda keeps a copy of the id.
void AutoservicioTab::confirmarEliminar(const EstacionAutoservicio& e) {
    eliminarTrasConfirmar(QStringLiteral("¿Deseas eliminar la estación \"%1\"?").arg(e.nombre),
                          QStringLiteral("Estación \"%1\" eliminada.").arg(e.nombre),
                          [this, id = e.id] { return _s.printers->removeAutoservicio(id); });
}

} // namespace korvel::ui
