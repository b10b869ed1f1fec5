/*
 * Turns register data into what the cash cut page shows: the counted total, the view a role gets,
 * whose cut is on screen, and the Spanish labels. The functions keep no state and take their
 * inputs, even the current time, as arguments. A viewer's role goes through vistaPara first; the
 * resulting view steers corteMostrado, and the user id found there can then be named by
 * nombreUsuarioCaja and added to the list of opcionesCajero.
 */
#include "app/presentation/screens/caja/corte_caja_rules.h"

#include "app/core/utils/formatters.h"
#include "app/core/utils/nombre_mesa.h"
#include "app/core/utils/rounding.h"

#include <cmath>

namespace korvel::ui::corte {

using domain::UserRole;

// The eleven known denominations all start at 0 pieces, so a fresh count already has an entry for
// each of them.
Conteo conteoInicial() {
    Conteo conteo;
    for (double d : kBilletes) {
        conteo[d] = 0;
    }
    for (double d : kMonedas) {
        conteo[d] = 0;
    }
    return conteo;
}

double totalContado(const Conteo& conteo) {
    // In centavos, so 0.5 coins add up exactly.
    long long centavos = 0;
    // One 500 note and three 0.5 coins give 50000 + 3 × 50 = 50150 centavos, returned as 501.5.
    for (const auto& [denominacion, piezas] : conteo) {
        centavos += std::llround(denominacion * 100) * piezas;
    }
    return static_cast<double>(centavos) / 100.0;
}

bool hayConteo(const Conteo& conteo) {
    for (const auto& [denominacion, piezas] : conteo) {
        if (piezas > 0) {
            return true;
        }
    }
    return totalContado(conteo) > 0;
}

QString etiquetaDenominacion(double d) {
    return core::formatMetaMoney(d);
}

// An empty optional equals none of the roles compared here, so a viewer without a role ends in
// restringida.
Vista vistaPara(std::optional<UserRole> rol) {
    if (rol == UserRole::admin || rol == UserRole::superAdmin) {
        return Vista::admin;
    }
    return rol == UserRole::cajero ? Vista::cajero : Vista::restringida;
}

Mostrado corteMostrado(Vista vista, const std::optional<QString>& idOperador, const std::optional<QString>& idPerfil,
                       const std::optional<QString>& focusedUsuarioId,
                       const std::optional<domain::CorteCaja>& focusedCorte,
                       const std::optional<domain::CorteCaja>& corteActivo) {
    Mostrado m;
    // A cashier gets the active cut under the operator's own id; a focus set on another user is
    // ignored in this view.
    if (vista == Vista::cajero) {
        m.usuarioCajaId = idOperador;
        m.corte = corteActivo;
        return m;
    }
    // A focused user wins even when that user has no cut: the result then has an owner but no cut,
    // and does not fall back to corteActivo. Without a focus, the owner is the active cut's user,
    // then the operator, then the profile.
    const std::optional<domain::CorteCaja> enFoco = focusedUsuarioId ? focusedCorte : corteActivo;
    if (focusedUsuarioId) {
        m.usuarioCajaId = focusedUsuarioId;
    } else if (enFoco) {
        m.usuarioCajaId = enFoco->idUsuario;
    } else if (idOperador) {
        m.usuarioCajaId = idOperador;
    } else {
        m.usuarioCajaId = idPerfil;
    }
    m.corte = focusedUsuarioId ? focusedCorte : corteActivo;
    return m;
}

QString nombreUsuarioCaja(const QString& id, const std::optional<domain::UserProfile>& perfil,
                          const std::vector<domain::Empleado>& staff, bool staffOcupado) {
    // The order matters: an empty id means nobody is assigned, while an unknown id reads as
    // loading for as long as the staff list is busy.
    if (id.isEmpty()) {
        return QStringLiteral("Sin caja asignada");
    }
    if (perfil && perfil->id == id) {
        return perfil->nombre;
    }
    for (const auto& e : staff) {
        if (e.id == id) {
            return e.nombre;
        }
    }
    return staffOcupado ? QStringLiteral("Cargando...") : QStringLiteral("Cajero Desconocido");
}

std::vector<std::pair<QString, QString>> opcionesCajero(const std::optional<domain::UserProfile>& perfil,
                                                        std::optional<UserRole> rolOperador,
                                                        const std::vector<domain::Empleado>& staff,
                                                        const std::optional<QString>& usuarioCajaId,
                                                        const QString& nombreCajero) {
    std::vector<std::pair<QString, QString>> opciones;
    // Keeps ids unique. A repeated id stays at its first position and takes the newer name, so a
    // profile that is also in the staff list appears once, under the staff name.
    const auto poner = [&](const QString& id, const QString& nombre) {
        for (auto& [existente, n] : opciones) {
            if (existente == id) {
                n = nombre; // a later entry renames in place
                return;
            }
        }
        opciones.emplace_back(id, nombre);
    };
    const bool operadorSuper = rolOperador == UserRole::superAdmin;
    // A superAdmin profile is listed only when the operator is superAdmin too; the staff loop
    // applies the same rule to members whose only matching role is superAdmin.
    if (perfil && !(perfil->rol == UserRole::superAdmin && !operadorSuper)) {
        poner(perfil->id, perfil->nombre);
    }
    for (const auto& e : staff) {
        const bool caja = e.tieneRol(UserRole::cajero) || e.tieneRol(UserRole::admin);
        const bool super = e.tieneRol(UserRole::superAdmin);
        if (caja || (super && operadorSuper)) {
            poner(e.id, e.nombre);
        }
    }
    // With no candidates the list stays empty; the shown user is appended only to a list that
    // already has someone.
    if (opciones.empty()) {
        return opciones;
    }
    if (usuarioCajaId &&
        std::none_of(opciones.begin(), opciones.end(), [&](const auto& o) { return o.first == *usuarioCajaId; })) {
        opciones.emplace_back(*usuarioCajaId, nombreCajero);
    }
    return opciones;
}

QString inicialesCajero(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        return QStringLiteral("CJ");
    }
    return limpio.left(2).toUpper();
}

QString tituloTurno(const std::optional<domain::CorteCaja>& corte) {
    if (!corte) {
        return QStringLiteral("Turno Cerrado");
    }
    // An idCorte starting with "3f9a2" gives "Turno T-3F9A2".
    return QStringLiteral("Turno T-") + corte->idCorte.left(5).toUpper();
}

QString subtituloCajero(const std::optional<domain::CorteCaja>& corte, int cantidadVentas) {
    if (!corte) {
        return QStringLiteral("Sin turno de caja abierto");
    }
    return QStringLiteral("Apertura %1 · %2 pedidos")
        .arg(core::formatTime12h(corte->fechaApertura.toLocalTime().time()))
        .arg(cantidadVentas);
}

// A total of 100 with 30 paid leaves 70. When the remainder is zero or negative, the full total is
// returned instead.
double montoPendiente(const domain::Venta& venta) {
    const double resto = core::roundMoney(venta.total - venta.montoPagado, 2);
    return resto > 0 ? resto : venta.total;
}

QString etiquetaMesa(const domain::Venta& venta) {
    const QString nombre = venta.nombreMesa.value_or(QString()).trimmed();
    if (!nombre.isEmpty()) {
        return core::nombreMesa(nombre);
    }
    // A table id without a usable name still marks the sale as a table's; only a sale with neither
    // is labelled as counter or takeaway.
    if (!venta.idMesa.value_or(QString()).trimmed().isEmpty()) {
        return QStringLiteral("Mesa");
    }
    return QStringLiteral("Mostrador / Llevar");
}

QString fechaHoraVenta(const QDateTime& creadoEn, const QDateTime& ahora) {
    const QDateTime local = creadoEn.toLocalTime();
    const QDateTime hoy = ahora.toLocalTime();
    const QString hora = core::formatTime12h(local.time(), true, core::Meridiem::EsMx);
    // Calendar days in local time are compared, not elapsed hours: a sale at 23:50 seen at 00:10
    // already reads "Ayer".
    if (local.date() == hoy.date()) {
        return QStringLiteral("Hoy · ") + hora;
    }
    if (local.date() == hoy.addSecs(-86400).date()) {
        return QStringLiteral("Ayer · ") + hora;
    }
    return QStringLiteral("%1 %2 · %3").arg(local.date().day()).arg(core::shortMonthName(local.date().month()), hora);
}

// Trimming only decides whether a value counts as blank; the text returned keeps its spaces.
QString clienteVenta(const domain::Venta& venta) {
    if (venta.nombreClienteMostrador && !venta.nombreClienteMostrador->trimmed().isEmpty()) {
        return *venta.nombreClienteMostrador;
    }
    if (venta.telefonoCliente && !venta.telefonoCliente->trimmed().isEmpty()) {
        return QStringLiteral("Tel: ") + *venta.telefonoCliente;
    }
    return QStringLiteral("Sin cliente");
}

} // namespace korvel::ui::corte
