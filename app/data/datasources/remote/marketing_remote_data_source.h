#pragma once

#include "app/domain/entities/marketing/cupon.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's coupons in the backend table `cupones`. Calls block and throw on failure.
class MarketingRemoteDataSource {
public:
    explicit MarketingRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // Newest first.
    std::vector<domain::Cupon> getCupones(const QString& idNegocio);
    // The coupon whose code equals the trimmed code without regard to case. A code that is not only letters,
    // digits, "_" and "-" finds nothing and sends no request.
    std::optional<domain::Cupon> getCuponPorCodigo(const QString& codigo, const QString& idNegocio);
    // A code already in use: "Ya existe un cupón con el código "<codigo>"."
    void crearCupon(const domain::Cupon& cupon);
    // A code already in use: "Ya existe otro cupón con el código "<codigo>"."
    void editarCupon(const domain::Cupon& cupon);
    void eliminarCupon(const QString& idCupon);
    void toggleActivoCupon(const QString& idCupon, bool activo);

    // Whether a typed code may be looked up: only letters, digits, "_" and "-" after trimming.
    static bool codigoValido(const QString& codigo);

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
