/*
 * Reads fields of a proposed change as text; a missing "accion" gives an empty text and so does
 * not count as a deactivation.
 */
#include "app/domain/entities/catalogo/stock_ia.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

QString campoCambio(const CambioStock& cambio, const char* clave) {
    const auto* valor = core::json::find(cambio, clave);
    return core::json::isAbsent(valor) ? QString() : core::json::textForm(*valor);
}

bool esDesactivacion(const CambioStock& cambio) {
    return campoCambio(cambio, "accion") == QStringLiteral("desactivado");
}

} // namespace korvel::domain
