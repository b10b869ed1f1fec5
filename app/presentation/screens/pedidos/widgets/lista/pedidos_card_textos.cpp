/*
 * Turns a sale into what its order card shows: colours, short texts and badges. The functions keep
 * no state and don't depend on one another, so they can be called in any order. Colours are looked
 * up by theme role on each call, except the driver's, which come from a palette keyed by name. A
 * text with nothing to say comes back empty or as no value, so the caller can leave its place out.
 */
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_textos.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/montos.h"
#include "app/presentation/providers/pedidos/pedidos_vistas.h"
#include "app/presentation/screens/pedidos/widgets/lista/driver_color_palette.h"

namespace korvel::ui::pedidos_card {

using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::TipoEntrega;

// For a scheduled order the delivery type alone decides, while a local one splits on having a
// table id or name. The two remaining types share one test, `esEnvio`, so either can get either
// colour.
QColor tono(const domain::Venta& v) {
    switch (v.tipoEntrega) {
    case TipoEntrega::agendar:
        return theme::color(theme::Rol::avisoFuerte);
    case TipoEntrega::local:
        return v.idMesa || v.nombreMesa ? theme::color(theme::Rol::exitoOscuro) : theme::color(theme::Rol::cielo);
    case TipoEntrega::domicilio:
    case TipoEntrega::llevar:
        return pedidos::esEnvio(v) ? theme::color(theme::Rol::violeta) : theme::color(theme::Rol::naranjaFuerte);
    }
    return theme::color(theme::Rol::cielo);
}

Estado estado(const domain::Venta& v) {
    const QColor rojo = theme::color(theme::Rol::peligro);
    const QColor verde = theme::color(theme::Rol::exito);
    // A cancelled sale wins over the order's own state: one cancelled while "Preparando" reads
    // "Cancelado".
    if (v.estadoVenta == EstadoVenta::cancelada) {
        return {rojo, QStringLiteral("Cancelado")};
    }
    switch (v.estadoPedido) {
    case EstadoPedido::recibido:
        return {theme::color(theme::Rol::textoSecundario), QStringLiteral("Recibido")};
    case EstadoPedido::enPreparacion:
        return {theme::color(theme::Rol::aviso), QStringLiteral("Preparando")};
    // Ready, on the way and driver at the door all read "Listo"; the card does not tell them
    // apart.
    case EstadoPedido::preparado:
    case EstadoPedido::enCamino:
    case EstadoPedido::repartidorEnPuerta:
        return {verde, QStringLiteral("Listo")};
    case EstadoPedido::entregado:
        return {verde, QStringLiteral("Entregado")};
    case EstadoPedido::cancelado:
        return {rojo, QStringLiteral("Cancelado")};
    }
    return {rojo, QStringLiteral("Cancelado")};
}

QString hora(const domain::Venta& v) {
    return core::formatTime12h(v.creadoEn.toLocalTime().time());
}

QString subtitulo(const domain::Venta& v, const std::optional<QString>& nombreMesero) {
    QStringList partes;
    if (v.idMesa) {
        partes << v.nombreMesa.value_or(QStringLiteral("Mesa ") + *v.idMesa);
    }
    // The waiter appears only with a table or a tip. Table id 7 without a name and waiter Ana give
    // "Mesa 7 · Ana"; with no table and no tip the result is an empty string.
    if (nombreMesero && !nombreMesero->trimmed().isEmpty() && (v.idMesa || v.propina > 0)) {
        partes << nombreMesero->trimmed();
    }
    return partes.join(QStringLiteral(" · "));
}

// Looks the name up from the most specific source to the least: the employee lookup, then the
// operator, then the profile, the last two only if their id is the sale's user. The operator name
// stored in the sale is used only when the sale has no user id. Blank names count as missing, so
// the search goes on past them.
std::optional<QString> nombreMesero(const domain::Venta& v,
                                    const std::function<std::optional<QString>(const QString& id)>& empleado,
                                    const std::optional<Persona>& operador, const std::optional<Persona>& perfil) {
    const auto noEnBlanco = [](const std::optional<QString>& t) -> std::optional<QString> {
        if (!t || t->trimmed().isEmpty()) {
            return std::nullopt;
        }
        return t->trimmed();
    };
    const QString usuario = v.idUsuario.value_or(QString()).trimmed();
    if (usuario.isEmpty()) {
        return noEnBlanco(v.nombreOperador);
    }
    // `empleado` may be an empty function; calling it unchecked would throw.
    if (const auto nombre = noEnBlanco(empleado ? empleado(usuario) : std::nullopt)) {
        return nombre;
    }
    for (const auto& persona : {operador, perfil}) {
        if (persona && persona->id == usuario) {
            if (const auto nombre = noEnBlanco(persona->nombre)) {
                return nombre;
            }
        }
    }
    return std::nullopt;
}

QString monto(const domain::Venta& v) {
    // Shipping is left out of the amount: a total of 250 with 40 of shipping shows 210.
    return core::formatMetaMoney(v.total - v.costoEnvio);
}

QString articulos(const domain::Venta& v) {
    const auto n = v.detalles.size();
    return QString::number(n) + (n == 1 ? QStringLiteral(" art.") : QStringLiteral(" arts."));
}

QString pago(const domain::Venta& v) {
    // Tested before the method, so an unpaid sale reads "Por cobrar" even if a payment method is
    // already set.
    if (v.estadoVenta == EstadoVenta::pendientePago) {
        return QStringLiteral("Por cobrar");
    }
    if (!v.metodoPago) {
        return {};
    }
    switch (*v.metodoPago) {
    case domain::MetodoPago::efectivo:
        return QStringLiteral("efectivo");
    case domain::MetodoPago::tarjeta:
        return QStringLiteral("tarjeta");
    case domain::MetodoPago::transferencia:
        return QStringLiteral("transferencia");
    case domain::MetodoPago::credito:
        // Credit depends on what is still owed: total 500 with 200 paid gives "Pagado (En
        // Crédito)", and 500 with 500 paid gives "Crédito Liquidado".
        return core::compararMontos(v.total, v.montoPagado) > 0 ? QStringLiteral("Pagado (En Crédito)")
                                                                : QStringLiteral("Crédito Liquidado");
    }
    return {};
}

std::optional<QString> folioOffline(const domain::Venta& v) {
    // Given only when it differs from the main folio, so the card does not show the same number
    // twice.
    if (v.folioOffline && !v.folioOffline->isEmpty() && *v.folioOffline != v.folio) {
        return v.folioOffline;
    }
    return std::nullopt;
}

std::optional<QString> agendado(const domain::Venta& v) {
    if (!v.agendadoPara) {
        return std::nullopt;
    }
    return QStringLiteral("Para las ") + core::formatTime12h(v.agendadoPara->toLocalTime().time(), false);
}

bool conLogoPlataforma(const domain::Venta& v) {
    return v.origenVenta == QStringLiteral("b2c") || v.origenVenta == QStringLiteral("cliente");
}

// The push order is the order on the card: recipient, pending authorisation, driver. The result
// may be empty, and then the layout adds no height.
std::vector<Insignia> insignias(const domain::Venta& v, bool autorizacionPendiente, bool vistaEnvios) {
    std::vector<Insignia> fila;
    const QString recibe = v.nombreDestinatario.value_or(QString()).trimmed();
    if (!recibe.isEmpty()) {
        const QColor azul = theme::color(theme::Rol::infoTexto);
        fila.push_back({"person", QStringLiteral("Recibe: ") + recibe, theme::color(theme::Rol::primarioFondo),
                        theme::color(theme::Rol::primarioBorde), azul, azul});
    }
    if (autorizacionPendiente) {
        fila.push_back({"schedule", QStringLiteral("Autorización Pendiente"), theme::color(theme::Rol::avisoFondo),
                        theme::color(theme::Rol::avisoBorde), theme::color(theme::Rol::avisoTexto),
                        theme::color(theme::Rol::avisoFuerte)});
    }
    const QString repartidor = v.nombreRepartidor.value_or(QString()).trimmed();
    // The driver's badge belongs to the deliveries view only. The palette gets the trimmed name,
    // so stray spaces around it cannot change the driver's colours.
    if (vistaEnvios && !repartidor.isEmpty()) {
        const auto colores = DriverColorPalette::forName(repartidor);
        fila.push_back(
            {"local_shipping", repartidor, colores.background, colores.border, colores.text, colores.accent});
    }
    return fila;
}

} // namespace korvel::ui::pedidos_card
