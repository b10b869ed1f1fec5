/*
 * Derives what a table on the floor plan shows from its stored status, its sales, its reservations
 * and an optional cart. vistaMesa does the deciding and returns a VistaMesa; colorEstado,
 * opacidadRelleno and textosMesa only turn that result into colour, opacity and lines of text.
 */
#include "app/presentation/screens/mesas/mesa_estado.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/mesas/mesas_reglas.h"

namespace korvel::ui {

using domain::EstadoVenta;
using domain::MesaEstatus;

namespace {

QString hora(const domain::Reservacion& r) {
    return core::formatTime12h(r.fechaHora.toLocalTime().time(), false);
}

} // namespace

VistaMesa vistaMesa(const domain::Mesa& mesa, const std::vector<domain::Venta>& ventas,
                    const std::optional<domain::Reservacion>& enVentana,
                    const std::optional<domain::Reservacion>& proxima,
                    const std::optional<std::pair<double, int>>& carrito) {
    VistaMesa v;
    bool pagadas = false;
    for (const auto& venta : ventas) {
        if (venta.idMesa != mesa.id || !mesas::ventaActivaEnMesa(venta)) {
            continue;
        }
        v.ventas.push_back(venta);
        // Keeps the first pending sale in list order; later ones are still collected in v.ventas.
        if (venta.estadoVenta == EstadoVenta::pendientePago && !v.ventaPendiente) {
            v.ventaPendiente = venta;
        }
        pagadas = pagadas || venta.estadoVenta == EstadoVenta::pagada;
    }
    // A pending sale makes the table occupied whatever its stored status. Without one, a paid sale
    // overrides a stored `ocupada`: a table marked occupied whose only active sale is paid comes
    // out as to be cleaned, while one paid plus one pending sale stays occupied.
    v.ocupada = v.ventaPendiente.has_value() || (mesa.estatus == MesaEstatus::ocupada && !pagadas);
    v.porLimpiar = !v.ocupada && (mesa.estatus == MesaEstatus::porLimpiar || pagadas);
    v.reservaEnVentana = enVentana;
    v.proximaReserva = enVentana ? std::nullopt : proxima;
    // The first two cases exclude each other; a reservation in its window shows only when neither
    // holds.
    if (v.porLimpiar) {
        v.estado = EstadoMostrado::porLimpiar;
    } else if (v.ocupada) {
        v.estado = EstadoMostrado::ocupada;
    } else if (enVentana) {
        v.estado = EstadoMostrado::reservada;
    }
    if (v.ocupada) {
        // The cart takes precedence over the stored sale. With neither, the amount stays unset and
        // textosMesa writes "Ocupada" instead of figures.
        if (carrito) {
            v.monto = carrito->first;
            v.articulos = carrito->second;
        } else if (v.ventaPendiente) {
            v.monto = v.ventaPendiente->total;
            for (const auto& d : v.ventaPendiente->detalles) {
                v.articulos += d.cantidad;
            }
        }
    }
    return v;
}

QColor colorEstado(EstadoMostrado estado) {
    switch (estado) {
    case EstadoMostrado::porLimpiar:
        return theme::color(theme::Rol::aviso);
    case EstadoMostrado::ocupada:
        return theme::color(theme::Rol::peligro);
    case EstadoMostrado::reservada:
        return theme::color(theme::Rol::violeta);
    case EstadoMostrado::libre:
        // Leaves the switch so that the free colour is also the fallback return.
        break;
    }
    return theme::color(theme::Rol::exito);
}

double opacidadRelleno(EstadoMostrado estado) {
    return estado == EstadoMostrado::reservada ? 0.16 : 0.15;
}

QStringList textosMesa(const domain::Mesa& mesa, const VistaMesa& v) {
    QStringList lineas{mesa.nombre};
    if (v.porLimpiar) {
        lineas << QStringLiteral("Por limpiar");
    } else if (v.ocupada) {
        if (v.monto) {
            lineas << core::formatMetaMoney(*v.monto) << QStringLiteral("%1 ítems").arg(v.articulos);
        } else {
            lineas << QStringLiteral("Ocupada");
        }
    } else if (v.reservaEnVentana) {
        lineas << QStringLiteral("Res. ") + hora(*v.reservaEnVentana);
        // Only the first word is shown: "Ana López" gives "Ana", and a blank name adds no line.
        const QString nombre = v.reservaEnVentana->nombreCliente.trimmed().section(u' ', 0, 0);
        if (!nombre.isEmpty()) {
            lineas << nombre;
        }
    } else if (v.proximaReserva) {
        lineas << hora(*v.proximaReserva);
    }
    return lineas;
}

} // namespace korvel::ui
