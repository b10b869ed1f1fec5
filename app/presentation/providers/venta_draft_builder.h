#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/empleados/user_profile.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/domain/enums/user_role.h"
#include "app/presentation/providers/cart/cart_state.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::ui {

// Who is acting at the terminal: the active operator when one is set, else the signed-in profile.
struct OperadorPos {
    QString id;
    QString nombre;
    std::optional<domain::UserRole> rol;

    // Waiter or car-wash attendant.
    bool esMeseroOLavador() const;
    // Administrator or super administrator.
    bool esAdmin() const;
};

// The operator when set, else the profile (an empty id and "Cajero" when neither has one).
OperadorPos operadorEfectivo(const std::optional<OperadorPos>& operador,
                             const std::optional<domain::UserProfile>& perfil);

// "<days>|<HH:mm>" as the scheduling picker writes it: today plus the days at that time, local; none when
// absent or malformed (no bar, a day that is not a number, a time without minutes, an impossible time).
std::optional<QDateTime> parseScheduled(const std::optional<QString>& texto, const QDateTime& ahora);

// The order draft of the cart, or none without a profile with a business or without lines. The cart is
// read as it stands: callers run `reconciliarCuponYPuntos` first. `etiqueta` begins the diagnostic lines.
std::optional<domain::VentaDraft>
construirVentaDraft(const CartState& carrito, const std::optional<domain::UserProfile>& perfil,
                    const std::optional<OperadorPos>& operador, const std::vector<domain::Categoria>& categorias,
                    const QDateTime& ahora, const QString& etiqueta = QStringLiteral("[DEBUG DRAFT]"));

// One draft line of a cart line (package entry first, then the options).
domain::DetalleVentaDraft detalleDesdeLinea(const domain::CartItem& linea);

// The draft lines by the line's id, else its product id; a later line replaces an earlier one under the
// same key (kept at the earlier one's place). Kitchen printing matches these keys against sale-line ids.
using MapaDrafts = std::vector<std::pair<QString, domain::DetalleVentaDraft>>;
MapaDrafts mapaDrafts(const std::vector<domain::DetalleVentaDraft>& detalles);

} // namespace korvel::ui
