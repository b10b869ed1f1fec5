#include "app/domain/usecases/marketing/validar_cupon.h"

#include "app/domain/entities/marketing/cupon.h"
#include "app/domain/errors/korvel_exception.h"

namespace korvel::domain {

void validarCamposCupon(const Cupon& cupon) {
    if (cupon.codigo.trimmed().isEmpty()) {
        throw InvalidArgumentError(QStringLiteral("El código del cupón no puede estar vacío"));
    }
    if (!(cupon.valor > 0)) {
        throw InvalidArgumentError(QStringLiteral("El valor del descuento debe ser mayor a 0"));
    }
    if (cupon.stockMaximo <= 0) {
        throw InvalidArgumentError(QStringLiteral("El stock máximo debe ser mayor a 0"));
    }
}

} // namespace korvel::domain
