/*
 * Tells car-wash products apart: an unset modality compares unequal, so the variants then decide,
 * inactive ones included.
 */
#include "app/domain/entities/catalogo/producto.h"

#include <algorithm>

namespace korvel::domain {

bool Producto::esAutolavado() const {
    return modalidadServicio == QStringLiteral("autolavado") ||
           std::any_of(variantes.begin(), variantes.end(),
                       [](const ProductoVariante& variante) { return variante.tipoVehiculo.has_value(); });
}

} // namespace korvel::domain
