/*
 * Holds the decisions behind the tablet shell as free functions without state: window size to
 * panel widths, role to permitted views and keys, back press to one action, and demand rows to a
 * kitchen warning. The time and the window size come in as arguments, so nothing here reads the
 * clock or a widget. The warning takes two steps: elegirPrediccion picks a row, and the value it
 * returns then words its own message and badge.
 */
#include "app/presentation/tablet/tablet_layout_rules.h"

#include "app/core/theme/responsive_utils.h"
#include "app/core/utils/accent_folding.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/data/models/reportes/demanda_historica_model.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/navigation/pos_nav_items.h"

#include <algorithm>

namespace korvel::ui::tablet {

using domain::UserRole;

namespace {

bool esMeseroLike(std::optional<UserRole> rol) {
    return rol == UserRole::mesero || rol == UserRole::lavador;
}

} // namespace

TabletGeometry tabletGeometry(QSize window, bool pinnedPreference) {
    TabletGeometry g;
    g.expanded = core::ResponsiveUtils::isExpanded(QSizeF(window));
    g.pinned = g.expanded && pinnedPreference;
    g.railStrip = g.pinned ? kRailExpandedWidth : kRailCollapsedWidth;
    if (g.expanded) {
        g.dockedCart = true;
        g.cartPanelWidth = window.width() >= 1024 ? 380 : 336;
    } else {
        // A medium window gives the drawer 85 % of its width, held between 300 and 380: 320 gives
        // 272 and is raised to 300, 400 gives 340, and 600 gives 510 and is cut to 380.
        g.endDrawerWidth = std::clamp(static_cast<int>(window.width() * 0.85), 300, 380);
        g.cartPanelWidth = g.endDrawerWidth;
    }
    return g;
}

bool notificacionesPermitidas(std::optional<UserRole> rol, std::optional<bool> puedeRecibir) {
    // An empty optional compares unequal to false, so only an explicit false closes notifications,
    // and only for the two roles above.
    return !(esMeseroLike(rol) && puedeRecibir == false);
}

QString vistaInicial(std::optional<UserRole> rol, bool cocinaFijada) {
    return rol == UserRole::cocinero || cocinaFijada ? kVistaKds : kVistaPos;
}

bool puedeAbrirClave(const QString& clave, std::optional<UserRole> rol) {
    if (clave == kVistaPos) {
        return true;
    }
    if (clave == kVistaKds) {
        return !esMeseroLike(rol);
    }
    const NavDestination* destino = findDestination(clave);
    // Entries the drawer has but the rail never offers stay closed here.
    if (destino == nullptr || clave == QStringLiteral("perfil_negocio")) {
        return false;
    }
    NavigationContext contexto;
    contexto.rol = rol;
    contexto.admin = isAdministrator(rol);
    // A fixed non-empty id fills the business field, so the outcome turns on the role and not on
    // which business is loaded.
    contexto.idNegocio = QStringLiteral("-");
    return passesCheck(destino->check, contexto);
}

AccionAtras decidirAtras(const EstadoAtras& e) {
    if (e.drawerAbierto) {
        return AccionAtras::cerrarDrawer;
    }
    if (e.overlay) {
        return AccionAtras::cerrarOverlay;
    }
    if (e.seccionAbierta) {
        return AccionAtras::volverSeccion;
    }
    // A cook is left on the kitchen view, because vistaInicial would choose it again even without
    // the pin.
    if (e.vistaKds && e.cocinaFijada && e.rol != UserRole::cocinero) {
        return AccionAtras::quitarPinCocina;
    }
    return AccionAtras::nada;
}

QString dineroRail(double monto) {
    return core::formatMetaMoney(monto);
}

QString normalizarBusqueda(const QString& texto) {
    QString out = texto.toLower().trimmed();
    for (QChar& c : out) {
        c = core::foldAccent(c, core::AccentSet::Spanish);
    }
    return out;
}

QString horaPrediccion(int hora) {
    if (hora == 0) {
        return QStringLiteral("12:00 AM");
    }
    if (hora == 12) {
        return QStringLiteral("12:00 PM");
    }
    return hora < 12 ? QStringLiteral("%1:00 AM").arg(hora) : QStringLiteral("%1:00 PM").arg(hora - 12);
}

QString PrediccionCocina::mensaje() const {
    if (horaActual) {
        return QStringLiteral(
            "Estamos en hora de alta demanda histórica. Mantén parrillas calientes e ingredientes listos.");
    }
    return QStringLiteral("Se aproxima una hora de alta demanda histórica (%1). Te sugerimos encender parrillas y "
                          "preparar stock.")
        .arg(horaPrediccion(hora));
}

QString PrediccionCocina::insignia() const {
    return QStringLiteral("~%1 ped/hr").arg(core::formatFixed(promedio, 1));
}

std::optional<PrediccionCocina> elegirPrediccion(const std::vector<core::json::Json>& filas, const QDateTime& ahora) {
    // Qt counts Monday as 1 up to Sunday as 7; the remainder turns 7 into 0 and leaves the other
    // days unchanged.
    const int dia = ahora.date().dayOfWeek() % 7; // Sunday is 0 in the statistics
    const int hora = ahora.time().hour();
    // From minute 15 the coming hour counts too: at 14:20 rows for 14 and 15 qualify, at 14:10
    // only those for 14.
    const bool mirarSiguiente = ahora.time().minute() >= 15;
    for (const data::DemandaHistoricaModel& fila : data::DemandaHistoricaModel::fromRows(filas)) {
        const double promedio = fila.promedioPedidos;
        const auto& diaFila = fila.diaSemana;
        const auto& horaFila = fila.hora;
        if (promedio < 0.8 || !diaFila || !horaFila || static_cast<int>(*diaFila) != dia) {
            continue;
        }
        const int h = static_cast<int>(*horaFila);
        if (h == hora || (mirarSiguiente && h == hora + 1)) {
            // The first qualifying row wins, so a row for the next hour that stands earlier in the
            // list beats one for the current hour.
            return PrediccionCocina{promedio, h, h == hora};
        }
    }
    return std::nullopt;
}

bool puedeCambiarSucursal(int lineasEnCarrito, bool editandoPedido) {
    return lineasEnCarrito == 0 && !editandoPedido;
}

} // namespace korvel::ui::tablet
