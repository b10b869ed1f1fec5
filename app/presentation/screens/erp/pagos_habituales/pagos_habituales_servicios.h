#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {
class ErpProvider;
class PagosHabitualesProvider;
class ProveedoresProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the recurring payments screen, its form and its booking dialog read and call.
struct PagosHabitualesServicios {
    std::shared_ptr<PagosHabitualesProvider> pagos;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<ProveedoresProvider> proveedores; // may be null
    // The signed-in profile's business id (empty without one) and user id (none without a profile).
    std::function<QString()> negocio;
    std::function<std::optional<QString>()> usuario;

    QString idNegocio() const { return negocio ? negocio() : QString(); }
    std::optional<QString> idUsuario() const { return usuario ? usuario() : std::nullopt; }
};

} // namespace korvel::ui::erp
