/*
 * Deletes a coupon through the marketing repository once two checks on the entity pass: its id is
 * not empty and it has no recorded use.
 */
#include "app/domain/usecases/marketing/eliminar_cupon_use_case.h"

#include "app/core/errors/korvel_exception.h"

namespace korvel::domain {

void EliminarCuponUseCase::call(const Cupon& cupon) const {
    if (cupon.idCupon.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("El ID del cupón no puede estar vacío"));
    }
    // Both checks throw before the repository is touched.
    if (cupon.stockUsado > 0) {
        throw core::InvalidStateError(
            QStringLiteral("No se puede eliminar un cupón que ya ha sido utilizado por clientes. "
                           "Desactívalo para que nadie más lo use."));
    }
    _repository.eliminarCupon(cupon.idCupon);
}

} // namespace korvel::domain
