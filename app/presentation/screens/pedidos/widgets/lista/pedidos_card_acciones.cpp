#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"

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

const Tono kVerde{QColor(0xEC, 0xFD, 0xF5), QColor(0xA7, 0xF3, 0xD0), QColor(0x04, 0x78, 0x57)};
const Tono kAzul{QColor(0xEF, 0xF6, 0xFF), QColor(0xBF, 0xDB, 0xFE), QColor(0x1D, 0x4E, 0xD8)};
const Tono kMorado{QColor(0xF5, 0xF3, 0xFF), QColor(0xDD, 0xD6, 0xFE), QColor(0x6D, 0x28, 0xD9)};
const Tono kPizarra{QColor(0xF1, 0xF5, 0xF9), QColor(0xCB, 0xD5, 0xE1), QColor(0x33, 0x41, 0x55)};
const Tono kGris{QColor(0xF3, 0xF4, 0xF6), QColor(0xE5, 0xE7, 0xEB), QColor(0x4B, 0x55, 0x63)};
const Tono kRojo{QColor(0xFE, 0xF2, 0xF2), QColor(0xFE, 0xCA, 0xCA), QColor(0xB9, 0x1C, 0x1C)};

AccionTarjeta accionTarjeta(Accion tipo, const char* etiqueta, core::MaterialIcon icono, const Tono& tono,
                            bool destructiva = false) {
    return {tipo, QString::fromUtf8(etiqueta), icono, tono.fondo, tono.borde, tono.acento, destructiva};
}

bool noEnBlanco(const std::optional<QString>& texto) {
    return texto && !texto->trimmed().isEmpty();
}

} // namespace

bool cancelada(const domain::Venta& v) {
    return v.estadoVenta == EstadoVenta::cancelada || v.estadoPedido == EstadoPedido::cancelado;
}

std::vector<AccionTarjeta> construirAcciones(const domain::Venta& v, std::optional<UserRole> rol) {
    if (cancelada(v)) {
        return {};
    }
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
    if (recoger && abierta) {
        if (v.estadoPedido == EstadoPedido::preparado) {
            acciones.push_back(accionTarjeta(Accion::entregarCliente, "Entregar al cliente", "how_to_reg", kAzul));
        } else {
            acciones.push_back(
                accionTarjeta(Accion::notificarPreparado, "Marcar preparado", "notifications_active", kMorado));
        }
    } else if (!recoger && pagada && abierta && !vehiculo) {
        if (envio) {
            acciones.push_back(accionTarjeta(Accion::entregar, "Entregar a Repartidor", "delivery_dining", kAzul));
        } else if (mesa) {
            acciones.push_back(accionTarjeta(Accion::limpiarMesa, "Limpiar mesa", "cleaning_services", kVerde));
        } else {
            acciones.push_back(accionTarjeta(Accion::entregar, "Entregar", "done_all", kAzul));
        }
    }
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
