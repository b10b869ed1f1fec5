/*
 * Decides what a car-wash order's card section says and offers, without drawing anything. The wash
 * state is worked out once for the given time, then texts, the optional title-row button and one
 * phase area are filled from it. Cancelled wins over busy, and busy wins over the phase items, so
 * a section never mixes them. The action carried by a button is later turned into the backend's
 * phase and the confirmation text by the two small switches here.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_vehiculo.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/pedidos/widgets/lista/vehiculo_lavado_helper.h"

namespace korvel::ui::pedidos_card_vehiculo {

using domain::Venta;

namespace {

const QColor kCielo = theme::color(theme::Rol::cielo);
const QColor kVerde = theme::color(theme::Rol::exitoOscuro);
const QColor kAzul = theme::color(theme::Rol::infoTexto);
const QColor kAmbar = theme::color(theme::Rol::avisoTexto);
const QColor kRojo = theme::color(theme::Rol::peligroFuerte);

// Takes the colour by value, so the shared constants stay opaque.
QColor tinte(QColor c, double alfa) {
    c.setAlphaF(alfa);
    return c;
}

BotonLavado boton(AccionLavado accion, const QString& texto, core::MaterialIcon icono, const QColor& acento) {
    return {accion, texto, icono, tinte(acento, 0.10), tinte(acento, 0.35), acento};
}

BotonLavado iniciar() {
    return boton(AccionLavado::iniciar, QStringLiteral("Iniciar Lavado"), "play_arrow", kCielo);
}
BotonLavado terminar() {
    return boton(AccionLavado::terminar, QStringLiteral("Terminar Lavado"), "check", kVerde);
}

// Leaves the button half empty: an item carries either a button or a chip, and the painter reads
// the chip whenever there is no button.
ElementoFase chip(const QString& texto, core::MaterialIcon icono, const QColor& color) {
    return {std::nullopt, ChipLavado{texto, icono, tinte(color, 0.12), color}};
}

} // namespace

QString nombreVehiculo(const Venta& venta) {
    const auto descripcion = venta.vehiculoDescripcion();
    return descripcion && !descripcion->trimmed().isEmpty() ? descripcion->trimmed() : QStringLiteral("Vehículo");
}

std::optional<QString> fase(AccionLavado accion) {
    switch (accion) {
    case AccionLavado::iniciar:
        return QStringLiteral("iniciar_lavado");
    case AccionLavado::terminar:
        return QStringLiteral("terminar_lavado");
    case AccionLavado::entregar:
        return QStringLiteral("entregar");
    case AccionLavado::whatsapp:
        break;
    }
    // Reached for the WhatsApp notice, which changes no phase.
    return std::nullopt;
}

QString mensaje(AccionLavado accion, const QString& nombre) {
    switch (accion) {
    case AccionLavado::iniciar:
        return QStringLiteral("Lavado iniciado para ") + nombre;
    case AccionLavado::terminar:
        return QStringLiteral("Lavado completado para ") + nombre;
    case AccionLavado::entregar:
        return QStringLiteral("Vehículo entregado al cliente");
    case AccionLavado::whatsapp:
        break;
    }
    return {};
}

SeccionVehiculo construir(const Venta& venta, bool ventanaAmplia, bool ocupado, const QDateTime& ahora) {
    const EstadoLavado e = VehiculoLavadoHelper::calcularEstado(venta, ahora);
    SeccionVehiculo s;
    s.nombre = nombreVehiculo(venta);
    s.tapetes = QStringLiteral("%1 tapetes").arg(venta.numeroTapetes);
    if (venta.observacionesRecepcion && !venta.observacionesRecepcion->trimmed().isEmpty()) {
        s.observaciones = QStringLiteral("Obs: ") + venta.observacionesRecepcion->trimmed();
    }
    // The title-row button needs a wide window and a wash that can still be started or finished.
    // Pending is tested first, so it decides if both flags are set.
    if (ventanaAmplia && !e.cancelado && !ocupado && (e.pendiente || e.lavando)) {
        s.botonGrande = e.pendiente ? iniciar() : terminar();
    }
    if (e.cancelado) {
        s.area = AreaFase::cancelada;
        return s;
    }
    if (ocupado) {
        s.area = AreaFase::ocupada;
        return s;
    }
    const bool conBoton = s.botonGrande.has_value();
    // With the title-row button, a pending wash has nothing left for the phase area, and neither
    // has a running one without a time. A running wash with a time goes on, to show its timer chip
    // alone.
    if (conBoton && !(e.lavando && e.tiempo) && !e.listo && !e.entregado) {
        s.area = AreaFase::nada;
        return s;
    }
    s.area = AreaFase::elementos;
    auto& items = s.elementos;
    if (e.pendiente && !conBoton) {
        items.push_back({iniciar(), std::nullopt});
    }
    if (e.lavando) {
        if (e.tiempo) {
            items.push_back(chip(*e.tiempo, "timer", kAmbar));
        }
        // Skipped when the title row already offers the same action, so it appears once.
        if (!conBoton) {
            items.push_back({terminar(), std::nullopt});
        }
    }
    if (e.listo) {
        if (e.tiempo) {
            items.push_back(chip(QStringLiteral("Lavado: ") + *e.tiempo, "timer", kVerde));
        }
        // The notice needs a phone number; a blank one counts as none, and handing the car over
        // stays available.
        if (venta.telefonoCliente && !venta.telefonoCliente->trimmed().isEmpty()) {
            items.push_back(
                {boton(AccionLavado::whatsapp, QStringLiteral("Auto Listo WhatsApp"), "chat", kVerde), std::nullopt});
        }
        items.push_back({boton(AccionLavado::entregar, QStringLiteral("Entregar Auto"), "key", kAzul), std::nullopt});
    }
    if (e.entregado) {
        items.push_back(
            chip(e.tiempo ? QStringLiteral("Lavado completado en ") + *e.tiempo : QStringLiteral("Vehículo entregado"),
                 "check_circle", kVerde));
    }
    return s;
}

} // namespace korvel::ui::pedidos_card_vehiculo
