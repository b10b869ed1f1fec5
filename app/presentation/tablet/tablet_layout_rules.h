#pragma once

#include "app/core/json/json.h"
#include "app/domain/enums/user_role.h"

#include <QDateTime>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui::tablet {

inline constexpr int kRailCollapsedWidth = 76;
inline constexpr int kRailExpandedWidth = 252;
inline constexpr int kRailAnimationMs = 260;

inline const QString kVistaPos = QStringLiteral("pos");
inline const QString kVistaKds = QStringLiteral("kds");

// Where everything of the shell goes for one window size. Recomputed on every resize.
struct TabletGeometry {
    bool expanded = false;
    bool pinned = false;     // the rail stands in the row (never in a medium window)
    int railStrip = 76;      // width the row reserves at the left
    int endDrawerWidth = 0;  // 0: no end drawer (expanded windows)
    int cartPanelWidth = 0;  // docked panel (expanded) or the drawer's panel (medium)
    bool dockedCart = false; // expanded: the cart panel stands at the right
};
TabletGeometry tabletGeometry(QSize window, bool pinnedPreference);

// Notifications show unless a waiter-like operator has them switched off (unset counts as allowed).
bool notificacionesPermitidas(std::optional<domain::UserRole> rol, std::optional<bool> puedeRecibir);

// "kds" for a cook or a device pinned to a kitchen station, else "pos".
QString vistaInicial(std::optional<domain::UserRole> rol, bool cocinaFijada);

// Whether the effective role may open a rail key; an unknown key is never allowed.
bool puedeAbrirClave(const QString& clave, std::optional<domain::UserRole> rol);

// The system back action, first match only.
enum class AccionAtras {
    cerrarDrawer,
    cerrarOverlay,
    volverSeccion,
    quitarPinCocina,
    nada,
};
struct EstadoAtras {
    bool drawerAbierto = false;
    bool overlay = false;
    bool seccionAbierta = false;
    bool vistaKds = false;
    bool cocinaFijada = false;
    std::optional<domain::UserRole> rol;
};
AccionAtras decidirAtras(const EstadoAtras& estado);

// "$1,234" for whole pesos, "$1,234.50" when there are centavos: the counter's money label.
QString dineroRail(double monto);

// Lower-case, trimmed, Spanish accents and ñ folded: what the branch search compares.
QString normalizarBusqueda(const QString& texto);

// The historic-demand row the kitchen should be warned about now, or none (rows in the backend's order).
struct PrediccionCocina {
    double promedio = 0;
    int hora = 0;
    bool horaActual = false; // else the next hour
    QString mensaje() const;
    QString insignia() const; // "~1.5 ped/hr"
};
std::optional<PrediccionCocina> elegirPrediccion(const std::vector<core::json::Json>& filas, const QDateTime& ahora);
QString horaPrediccion(int hora); // "12:00 AM", "3:00 PM"

// A branch switch would move the ticket in progress to another business: refused while the cart has lines
// or edits an order.
bool puedeCambiarSucursal(int lineasEnCarrito, bool editandoPedido);
inline const QString kMensajeTicketEnCurso =
    QStringLiteral("Termina o vacía el ticket en curso antes de cambiar de sucursal.");

} // namespace korvel::ui::tablet
