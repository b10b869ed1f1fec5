/*
 * Checks a coupon before passing its changes to the repository, and switches coupons on or off by
 * id.
 */
#include "app/domain/usecases/marketing/editar_cupon_use_case.h"

#include "app/core/errors/korvel_exception.h"
#include "app/domain/usecases/marketing/validar_cupon.h"

namespace korvel::domain {

void EditarCuponUseCase::call(const Cupon& cupon) const {
    if (cupon.idCupon.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("El ID del cupón no puede estar vacío al editar"));
    }
    validarCamposCupon(cupon);
    // With 30 uses made, a maximum of 20 is rejected and 30 is still accepted.
    if (cupon.stockMaximo < cupon.stockUsado) {
        throw core::InvalidArgumentError(
            QStringLiteral("El stock máximo (%1) no puede ser menor al stock ya utilizado (%2)")
                .arg(cupon.stockMaximo)
                .arg(cupon.stockUsado));
    }
    _repository.editarCupon(cupon);
}

// Needs only the id, so the coupon's other fields are not validated here.
void EditarCuponUseCase::toggleActivo(const QString& idCupon, bool activo) const {
    if (idCupon.isEmpty()) {
        throw core::InvalidArgumentError(QStringLiteral("El ID del cupón no puede estar vacío"));
    }
    _repository.toggleActivoCupon(idCupon, activo);
}

} // namespace korvel::domain
