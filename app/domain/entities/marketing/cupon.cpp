#include "app/domain/entities/marketing/cupon.h"

#include "app/core/utils/clock.h"
#include "app/core/utils/rounding.h"

#include <algorithm>

namespace korvel::domain {

double Cupon::calcularDescuento(double subtotal) const {
    if (subtotal < compraMinima) {
        return 0.0;
    }
    const double descuento = tipoDescuento == u"porcentaje" ? valor / 100.0 * subtotal : valor;
    // Rounded before the cap: capping first let a fixed 50 on 30.60 round up to 31, above the subtotal.
    return std::min(core::roundMoney(descuento, 0), subtotal);
}

bool Cupon::esVigente() const {
    if (fechaLimite && *fechaLimite < core::Clock::now()) {
        return false;
    }
    return activo && stockUsado < stockMaximo;
}

bool Cupon::esValidoParaCliente(const std::optional<QString>& idClienteDado) const {
    if (!idCliente || idCliente->trimmed().isEmpty()) {
        return true;
    }
    if (!idClienteDado) {
        return false;
    }
    return idClienteDado->trimmed() == idCliente->trimmed();
}

} // namespace korvel::domain
