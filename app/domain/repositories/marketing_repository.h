#pragma once

#include "app/domain/entities/marketing/cupon.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// The business's coupons.
class MarketingRepository {
public:
    virtual ~MarketingRepository() = default;

    // Newest first.
    virtual std::vector<Cupon> getCupones(const QString& idNegocio) = 0;
    // Matches the trimmed code without regard to case; none for a blank code.
    virtual std::optional<Cupon> getCuponPorCodigo(const QString& codigo, const QString& idNegocio) = 0;
    // A code already used in the business fails with a message naming it.
    virtual void crearCupon(const Cupon& cupon) = 0;
    virtual void editarCupon(const Cupon& cupon) = 0;
    virtual void eliminarCupon(const QString& idCupon) = 0;
    virtual void toggleActivoCupon(const QString& idCupon, bool activo) = 0;
};

} // namespace korvel::domain
