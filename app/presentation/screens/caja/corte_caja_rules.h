#pragma once

#include "app/domain/entities/cortes_caja/corte_caja.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/enums/user_role.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui::corte {

// Pieces counted per denomination (pesos), largest first.
using Conteo = std::map<double, int, std::greater<>>;

inline const std::vector<double> kBilletes{1000, 500, 200, 100, 50, 20};
inline const std::vector<double> kMonedas{10, 5, 2, 1, 0.5};

Conteo conteoInicial();
double totalContado(const Conteo& conteo);
// Something was counted: a total above 0 or any piece.
bool hayConteo(const Conteo& conteo);
// "$1000", "$20", "$0.5".
QString etiquetaDenominacion(double denominacion);

// What the viewer may see of the cash cut.
enum class Vista {
    restringida, // neither administrator nor cashier
    cajero,      // blind count
    admin,       // expected amounts, any cashier
};
Vista vistaPara(std::optional<domain::UserRole> rol);

// The cut shown and whose register it is.
struct Mostrado {
    std::optional<QString> usuarioCajaId;
    std::optional<domain::CorteCaja> corte;
};
Mostrado corteMostrado(Vista vista, const std::optional<QString>& idOperador, const std::optional<QString>& idPerfil,
                       const std::optional<QString>& focusedUsuarioId,
                       const std::optional<domain::CorteCaja>& focusedCorte,
                       const std::optional<domain::CorteCaja>& corteActivo);

// The display name of a register's user: the profile's own, a staff member's, else a placeholder.
QString nombreUsuarioCaja(const QString& id, const std::optional<domain::UserProfile>& perfil,
                          const std::vector<domain::Empleado>& staff, bool staffOcupado);

// The cashiers an administrator can pick, in order (id, name); the shown one is added when missing.
std::vector<std::pair<QString, QString>> opcionesCajero(const std::optional<domain::UserProfile>& perfil,
                                                        std::optional<domain::UserRole> rolOperador,
                                                        const std::vector<domain::Empleado>& staff,
                                                        const std::optional<QString>& usuarioCajaId,
                                                        const QString& nombreCajero);

QString inicialesCajero(const QString& nombre);
// "Turno Cerrado" or "Turno T-3F9A2".
QString tituloTurno(const std::optional<domain::CorteCaja>& corte);
// "Sin turno de caja abierto" or "Apertura 12:05 AM · 3 pedidos" (local time).
QString subtituloCajero(const std::optional<domain::CorteCaja>& corte, int cantidadVentas);

// Pending sales before the close.
double montoPendiente(const domain::Venta& venta);
QString etiquetaMesa(const domain::Venta& venta);
QString fechaHoraVenta(const QDateTime& creadoEn, const QDateTime& ahora);
QString clienteVenta(const domain::Venta& venta);

} // namespace korvel::ui::corte
