/*
 * Converts a kiosk to and from JSON under the same keys both ways, and tells whether it has a
 * table. Printer and creation date go through helpers in the estaciones namespace.
 */
#include "app/domain/entities/estaciones/estacion_autoservicio.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/domain/entities/estaciones/impresoras_estacion.h"

namespace korvel::domain {

using namespace core::json;

bool EstacionAutoservicio::tieneMesaAsignada() const {
    // An id made only of spaces counts as no table. The trimming serves this test alone; idMesa
    // keeps its spaces.
    return idMesa && !idMesa->trimmed().isEmpty();
}

EstacionAutoservicio EstacionAutoservicio::fromJson(const Json& json) {
    EstacionAutoservicio e;
    e.id = optTextForm(json, "id").value_or(QString());
    e.nombre = optTextForm(json, "nombre").value_or(QStringLiteral("Autoservicio"));
    e.tieneImpresora = trueOnly(json, "tiene_impresora");
    e.impresora = estaciones::leerImpresora(json, "impresora");
    e.idMesa = optTextForm(json, "id_mesa");
    e.nombreMesa = optTextForm(json, "nombre_mesa");
    e.activa = notFalse(json, "activa");
    e.creadoEn = estaciones::leerCreadoEn(json);
    return e;
}

Json EstacionAutoservicio::toJson() const {
    Json out;
    out["id"] = text(id);
    out["nombre"] = text(nombre);
    out["tiene_impresora"] = tieneImpresora;
    // The key is written even without a printer, as are those of the table below, so the output
    // has the same set of keys for every kiosk.
    out["impresora"] = estaciones::impresoraOrNull(impresora);
    out["id_mesa"] = textOrNull(idMesa);
    out["nombre_mesa"] = textOrNull(nombreMesa);
    out["activa"] = activa;
    out["creado_en"] = text(estaciones::isoPropia(creadoEn));
    return out;
}

} // namespace korvel::domain
