/*
 * Decides which buttons an order card offers, from the order's sale state, order state, delivery
 * type and the role in use. construirAcciones appends the actions in display order and
 * accionPrimaria then takes the first one in that list that moves the order on, so the order of
 * the appends is also the priority. The result is plain data with label, icon and colours; nothing
 * here runs an action or checks that a service for it exists.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"

#include "app/core/theme/theme_roles.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"

namespace korvel::ui::pedidos_card {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::UserRole;

namespace {

struct Tono {
    QColor fondo;
    QColor borde;
    QColor acento;
};

const Tono kVerde{theme::color(theme::Rol::exitoFondo), theme::color(theme::Rol::exitoBorde),
                  theme::color(theme::Rol::exitoTexto)};
const Tono kAzul{theme::color(theme::Rol::primarioFondo), theme::color(theme::Rol::primarioBorde),
                 theme::color(theme::Rol::infoTexto)};
const Tono kMorado{theme::color(theme::Rol::violetaFondo), theme::color(theme::Rol::violetaBorde),
                   theme::color(theme::Rol::violetaTexto)};
const Tono kPizarra{theme::color(theme::Rol::superficieApagada), theme::color(theme::Rol::bordeFuerte),
                    theme::color(theme::Rol::textoFuerte)};
const Tono kGris{theme::color(theme::Rol::superficieApagada), theme::color(theme::Rol::borde),
                 theme::color(theme::Rol::textoMedio)};
const Tono kRojo{theme::color(theme::Rol::peligroFondo), theme::color(theme::Rol::peligroBorde),
                 theme::color(theme::Rol::peligroTexto)};

AccionTarjeta accionTarjeta(Accion tipo, const char* etiqueta, core::MaterialIcon icono, const Tono& tono,
                            bool destructiva = false) {
    return {tipo, QString::fromUtf8(etiqueta), icono, tono.fondo, tono.borde, tono.acento, destructiva};
}

// A text of only spaces counts as missing, so a blank table id or phone number offers no action.
bool noEnBlanco(const std::optional<QString>& texto) {
    return texto && !texto->trimmed().isEmpty();
}

} // namespace

// Sale state and order state are separate fields, and either one alone is enough to count as
// cancelled.
bool cancelada(const domain::Venta& v) {
    return v.estadoVenta == EstadoVenta::cancelada || v.estadoPedido == EstadoPedido::cancelado;
}

std::vector<AccionTarjeta> construirAcciones(const domain::Venta& v, std::optional<UserRole> rol) {
    if (cancelada(v)) {
        return {};
    }
    // Without a role all four flags are false. WhatsApp, edit and cancel are then left out, but
    // charging is still listed, because it is withheld only from floor staff.
    const bool admin = rol == UserRole::admin || rol == UserRole::superAdmin;
    const bool cajero = rol == UserRole::cajero;
    const bool piso = rol == UserRole::mesero || rol == UserRole::lavador;
    const bool staff = admin || cajero || piso;
    const bool pendiente = v.estadoVenta == EstadoVenta::pendientePago;
    const bool pagada = v.estadoVenta == EstadoVenta::pagada;
    const bool abierta = v.estadoPedido != EstadoPedido::entregado && v.estadoPedido != EstadoPedido::cancelado;
    const bool recoger = v.tipoEntrega == domain::TipoEntrega::llevar && v.subTipoEntrega == QStringLiteral("pasa");
    const bool envio = pedidos::esEnvio(v);
    const bool vehiculo = pedidos::tieneVehiculo(v);
    const bool mesa = noEnBlanco(v.idMesa);

    std::vector<AccionTarjeta> acciones;
    if (pendiente && !piso) {
        acciones.push_back(accionTarjeta(Accion::cobrar, "Cobrar", "point_of_sale", kVerde));
    }
    // A pick-up order goes through two steps, prepared and then handed over, and payment is not a
    // condition here. If it is unpaid, Cobrar was appended before and so stays the primary action
    // for a cashier.
    if (recoger && abierta) {
        if (v.estadoPedido == EstadoPedido::preparado) {
            acciones.push_back(accionTarjeta(Accion::entregarCliente, "Entregar al cliente", "how_to_reg", kAzul));
        } else {
            acciones.push_back(
                accionTarjeta(Accion::notificarPreparado, "Marcar preparado", "notifications_active", kMorado));
        }
    } else if (!recoger && pagada && abierta && !vehiculo) {
        // Only paid, open orders without a vehicle get here. Delivery is tested before the table,
        // so an order with both goes to a driver.
        if (envio) {
            acciones.push_back(accionTarjeta(Accion::entregar, "Entregar a Repartidor", "delivery_dining", kAzul));
        } else if (mesa) {
            acciones.push_back(accionTarjeta(Accion::limpiarMesa, "Limpiar mesa", "cleaning_services", kVerde));
        } else {
            acciones.push_back(accionTarjeta(Accion::entregar, "Entregar", "done_all", kAzul));
        }
    }
    // Not limited by role: for floor staff this can become the primary action, since they get no
    // Cobrar.
    if (pendiente) {
        acciones.push_back(accionTarjeta(Accion::precuenta, "Precuenta", "receipt", kPizarra));
    }
    if (staff && noEnBlanco(v.telefonoCliente)) {
        acciones.push_back(accionTarjeta(Accion::whatsapp, "WhatsApp", "chat", kVerde));
    }
    acciones.push_back(accionTarjeta(Accion::copiarDatos, "Copiar datos", "content_copy", kPizarra));
    if (admin || cajero) {
        acciones.push_back(accionTarjeta(Accion::editar, "Editar pedido", "edit", kGris));
        acciones.push_back(accionTarjeta(Accion::cancelar, "Cancelar pedido", "cancel", kRojo, true));
    }
    return acciones;
}

// The result is an index into the list passed in and means nothing for another list. For an unpaid
// table order a cashier's list starts with Cobrar, index 0; a waiter's starts with Precuenta, also
// index 0.
std::optional<size_t> accionPrimaria(const std::vector<AccionTarjeta>& acciones, std::optional<UserRole> rol) {
    const bool piso = rol == UserRole::mesero || rol == UserRole::lavador;
    for (size_t i = 0; i < acciones.size(); ++i) {
        switch (acciones[i].tipo) {
        case Accion::cobrar:
        case Accion::notificarPreparado:
        case Accion::entregarCliente:
        case Accion::limpiarMesa:
        case Accion::entregar:
            return i;
        case Accion::precuenta:
            // Other roles skip the pre-bill and it stays in the menu. Floor staff reach it only if
            // no earlier action matched: on an unpaid pick-up order, Marcar preparado comes first
            // and wins.
            if (piso) {
                return i;
            }
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

} // namespace korvel::ui::pedidos_card
