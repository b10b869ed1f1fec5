/*
 * Refuses a coupon at its first failing field, in the order code, value, stock.
 */
#include "app/domain/usecases/marketing/validar_cupon.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/entities/marketing/cupon.h"

namespace korvel::domain {

void validarCamposCupon(const Cupon& cupon) {
    if (cupon.codigo.trimmed().isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("El código del cupón no puede estar vacío"));
    }
    // The negated comparison also refuses NaN, which `valor <= 0` would let through.
    if (!(cupon.valor > 0)) {
        throw core::InvalidArgumentError(QStringLiteral("El valor del descuento debe ser mayor a 0"));
    }
    if (cupon.stockMaximo <= 0) {
        throw core::InvalidArgumentError(QStringLiteral("El stock máximo debe ser mayor a 0"));
    }
}

} // namespace korvel::domain
